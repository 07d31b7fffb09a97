#!/usr/bin/env bash
# A tape can never hang a run: loops that read only the mouse let the tape
# go on, and a tape that cannot be read is refused with a message.
set -u
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The right button held on an empty script: the editor and the display hand
# over to each other, reading only the mouse, until the tape lets go.
printf 'mouse right\nwait 10\nmouse none\nscreen e.txt\n' > empty.tape
timeout 60 "$binary" --tape empty.tape 2> bells.txt
status=$?
[ "$status" -eq 0 ] || fail "button held on an empty script: status $status"
grep -q "Editor Screen" e.txt 2>/dev/null || fail "button held on an empty script: no editor afterwards"

# A button held until the display stands at the end: the stand waits for its
# release reading only the mouse, then for a key.
printf 'text HI\nkey F2\nmouse left\nwait 200000\nmouse none\nwait 1000\nmode m.txt\nkey Esc\nscreen e.txt\n' > stand.tape
timeout 60 "$binary" --tape stand.tape 2> stand.txt
status=$?
[ "$status" -eq 0 ] || fail "button held to the end stand: status $status: $(cat stand.txt)"
[ "$(cat m.txt 2>/dev/null)" = "11" ] || fail "button held to the end stand: mode $(cat m.txt 2>/dev/null)"
grep -q "Editor Screen" e.txt 2>/dev/null || fail "button held to the end stand: no editor afterwards"

# A folder opens but holds no tape.
output="$("$binary" --tape "$dir" 2>&1)"
status=$?
[ "$status" -eq 2 ] || fail "a folder as the tape: status $status"
grep -q "cannot read tape '$dir': it is a folder" <<<"$output" || fail "a folder as the tape: $output"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "tapes always end: all passed"
