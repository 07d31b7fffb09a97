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
# A hard disk must be a folder; a floppy drive's missing folder is a drive
# with no disk in it, and the program runs.
printf 'quit\n' > quit.tape
expect 2 "--drive C=$dir/missing: no such folder" -- --drive "C=$dir/missing" --tape quit.tape
expect 2 "--drive d=$dir/quit.tape: not a folder" -- --drive "d=$dir/quit.tape" --tape quit.tape
expect 2 "--drive Z=$dir/missing/deeper: no such folder" -- --drive "C=$dir" --drive "Z=$dir/missing/deeper"
expect 0 "" -- --drive "A=$dir/no-disk" --drive "B=$dir/quit.tape" --tape quit.tape
expect 2 "usage:" -- --tape
expect 0 "--memory-rows N" -- --help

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
