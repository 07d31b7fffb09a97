#!/usr/bin/env bash
# Bad host options and faulty tapes end the run with status 2 and a message
# that names the fault.
set -u
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
failures=0

expect() {  # expect STATUS PATTERN -- ARGS...
  local status="$1" pattern="$2"
  shift 3
  local output
  output="$("$binary" "$@" 2>&1)"
  local actual=$?
  if [ "$actual" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$output"; then
    echo "FAIL: $* gave status $actual: $output"
    failures=$((failures + 1))
  fi
}

expect 2 "unknown option '--colour'" -- --colour
expect 2 "--adapter: unknown adapter 'ps2'" -- --adapter ps2
expect 2 "--mouse: bad value 'two'" -- --mouse two
expect 2 "--memory-rows: bad value '-5'" -- --memory-rows -5
expect 2 "--refuse-mode: bad mode 'zz'" -- --refuse-mode zz
expect 2 "--drive: bad mapping" -- --drive 1=/tmp
expect 2 "--terminal-graphics: unknown kind 'ascii'" -- --terminal-graphics ascii
expect 2 "--terminal-graphics needs" -- --terminal-graphics
expect 2 "--countdown: want 1 to 30 seconds, not '0'" -- --countdown 0
expect 2 "--countdown: want 1 to 30 seconds, not '31'" -- --countdown 31
expect 2 "--countdown: want 1 to 30 seconds, not 'five'" -- --countdown five
expect 2 "--countdown needs a number of seconds" -- --countdown
expect 2 "--display: want a monitor's number from 1, not '0'" -- --display 0
expect 2 "--display: want a monitor's number from 1, not 'left'" -- --display left
expect 2 "--display needs a monitor's number" -- --display
# A hard disk must be a folder; a floppy drive's missing folder is a drive
# with no disk in it, and the program runs.
printf 'quit\n' > quit.tape
expect 2 "--drive C=$dir/missing: no such folder" -- --drive "C=$dir/missing" --tape quit.tape
expect 2 "--drive d=$dir/quit.tape: not a folder" -- --drive "d=$dir/quit.tape" --tape quit.tape
expect 2 "--drive Z=$dir/missing/deeper: no such folder" -- --drive "C=$dir" --drive "Z=$dir/missing/deeper"
expect 0 "" -- --drive "A=$dir/no-disk" --drive "B=$dir/quit.tape" --tape quit.tape
expect 2 "usage:" -- --tape
expect 0 "--memory-rows N" -- --help
expect 0 "state FILE" -- --help
expect 2 "--serve needs" -- --headless --serve
expect 2 "--serve: bad address 'localhost:8080'" -- --headless --serve localhost:8080
expect 2 "--serve: bad address '70000'" -- --headless --serve 70000
expect 2 "--serve-token-file and --serve-max-clients need --serve" -- --headless --serve-token-file t
expect 2 "--serve-max-clients: bad value '0'" -- --headless --serve 0 --serve-max-clients 0
printf 'not a token\n' > badtoken
expect 2 "--serve-token-file: the first line of 'badtoken' is not a token" -- --headless --serve 0 --serve-token-file badtoken
# A port that is taken is said so at once.
"$binary" --headless --serve 127.0.0.1:0 2>serve.err &
server=$!
for _ in $(seq 100); do grep -q "remote at" serve.err 2>/dev/null && break; sleep 0.05; done
port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\)/remote#.*|\1|p' serve.err)
expect 2 "--serve: cannot listen on 127.0.0.1:$port" -- --headless --serve "127.0.0.1:$port"
kill "$server"
wait "$server" 2>/dev/null

printf 'screen s.txt\n\n# a comment\nbogus event\n' > bad.tape
expect 2 "tape line 4: unknown event 'bogus'" -- --tape bad.tape
[ -f s.txt ] || { echo "FAIL: lines before the bad one were not applied"; failures=$((failures + 1)); }
printf 'key NoSuchKey\n' > badkey.tape
expect 2 "tape line 1: unknown key 'NoSuchKey'" -- --tape badkey.tape
printf 'screen no/such/dir/s.txt\n' > badfile.tape
expect 2 "tape line 1: cannot write" -- --tape badfile.tape
printf 'picture p.pbm\n' > picture.tape
expect 2 "tape line 1: picture" -- --tape picture.tape
printf 'wait soon\n' > wait.tape
expect 2 "tape line 1: wait" -- --tape wait.tape
expect 2 "cannot read tape" -- --tape missing.tape

# A tape that ends, or quits, ends the run with status 0; the command tail
# never sees a host option.
printf 'mode m.txt\nquit\nscreen never.txt\n' > quit.tape
expect 0 "" -- --tape quit.tape -- --headless
[ "$(cat m.txt)" = "03" ] || { echo "FAIL: mode after quit tape"; failures=$((failures + 1)); }
[ -f never.txt ] && { echo "FAIL: quit did not end the run"; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "bad options: all passed"
