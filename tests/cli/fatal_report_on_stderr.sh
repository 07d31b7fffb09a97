#!/usr/bin/env bash
# A fatal end leaves its report on the program's screen, which a window
# closes at once and a tape never shows: every host writes it to standard
# error too, and the exit status stays the program's. "Out of memory" (a
# store smaller than the smallest the program can use) stands for them all.
set -u
binary="$1"
source "$(dirname "$0")/../support/cli_helpers.sh"

check() {  # check HOST STATUS ERRORFILE
  [ "$2" = "7" ] || fail "$1 ended with '$2', want 7"
  grep -qx "Out of memory" "$3" 2>/dev/null || fail "$1 wrote: $(cat "$3" 2>/dev/null)"
}
printf 'quit\n' > quit.tape

"$binary" --memory-rows 100 --tape quit.tape 2> headless.txt
check headless $? headless.txt

if command -v tmux >/dev/null; then
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "'$binary' --terminal --memory-rows 100 2> '$dir/terminal.txt'; echo \$? > '$dir/terminal.status'"
  wait_for_file terminal.status
  check terminal "$(cat terminal.status 2>/dev/null)" terminal.txt
else
  echo "tmux missing: terminal not checked"
fi

if window_built && start_xvfb; then
  DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 30 "$binary" --window --memory-rows 100 2> window.txt </dev/null
  check window $? window.txt
else
  echo "Xvfb or the window missing: window not checked"
fi

finish "fatal report on standard error"
