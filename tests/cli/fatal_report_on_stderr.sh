#!/usr/bin/env bash
# A fatal end leaves its report on the program's screen, which a window
# closes at once and a tape never shows: every host writes it to standard
# error too, and the exit status stays the program's. "Out of memory" (a
# store smaller than the smallest the program can use) stands for them all.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
export LSAN_OPTIONS="suppressions=$here/../data/window_lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"
socket="scriptroller-fatal-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir"
failures=0
check() {  # check HOST STATUS ERRORFILE
  [ "$2" = "7" ] || { echo "FAIL: $1 ended with '$2', want 7"; failures=$((failures + 1)); }
  grep -qx "Out of memory" "$3" 2>/dev/null || { echo "FAIL: $1 wrote: $(cat "$3" 2>/dev/null)"; failures=$((failures + 1)); }
}
printf 'quit\n' > quit.tape

"$binary" --memory-rows 100 --tape quit.tape 2> headless.txt
check headless $? headless.txt

if command -v tmux >/dev/null; then
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "'$binary' --terminal --memory-rows 100 2> '$dir/terminal.txt'; echo \$? > '$dir/terminal.status'"
  for _ in $(seq 100); do [ -s terminal.status ] && break; sleep 0.1; done
  check terminal "$(cat terminal.status 2>/dev/null)" terminal.txt
else
  echo "tmux missing: terminal not checked"
fi

if command -v Xvfb >/dev/null && ! "$binary" --window --tape /dev/null 2>&1 </dev/null | grep -q "has no window"; then
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 10 -u "$fd" number
  DISPLAY=":$number" SDL_AUDIODRIVER=dummy timeout 30 "$binary" --window --memory-rows 100 2> window.txt </dev/null
  check window $? window.txt
else
  echo "Xvfb or the window missing: window not checked"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "fatal report on standard error: all passed"
