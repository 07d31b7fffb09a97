#!/usr/bin/env bash
# SDL and the libraries behind it (X11, audio) are loaded only when the
# window is chosen: a headless run and a terminal run never load them, and a
# window run does (which shows that the check sees libraries opened late).
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
export LSAN_OPTIONS="suppressions=$here/../data/window_lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"
socket="scriptroller-libraries-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir"
failures=0
printf 'quit\n' > quit.tape
window_libraries='libSDL2|libX11|libasound|libpulse|libwayland|libGL'

# Every object the dynamic loader brings in, at start and later, for HOST.
loaded() { cat "$dir/$1".* 2>/dev/null | grep -o 'file=[^ ]*' | sort -u; }
check_none() {
  local found
  found="$(loaded "$1" | grep -E "$window_libraries")"
  [ -z "$found" ] || { echo "FAIL: a $1 run loaded: $found"; failures=$((failures + 1)); }
  [ -n "$(loaded "$1")" ] || { echo "FAIL: nothing seen of the $1 run"; failures=$((failures + 1)); }
}

LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/headless" "$binary" --tape quit.tape
check_none headless

if command -v tmux >/dev/null; then
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "LD_DEBUG=files LD_DEBUG_OUTPUT='$dir/terminal' '$binary' --terminal --tape '$dir/quit.tape'; echo \$? > '$dir/status'"
  for _ in $(seq 100); do [ -s status ] && break; sleep 0.1; done
  check_none terminal
else
  echo "tmux missing: terminal not checked"
fi

if command -v Xvfb >/dev/null && ! "$binary" --window --tape /dev/null 2>&1 </dev/null | grep -q "has no window"; then
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 10 -u "$fd" number
  DISPLAY=":$number" SDL_AUDIODRIVER=dummy LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/window" \
    timeout 30 "$binary" --window --tape quit.tape </dev/null
  loaded window | grep -q libSDL2 || { echo "FAIL: a window run did not load SDL"; failures=$((failures + 1)); }
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "window libraries only in the window: all passed"
