#!/usr/bin/env bash
# SDL and the libraries behind it (X11, audio) are loaded only when the
# window is chosen: a headless run and a terminal run never load them, and a
# window run does (which shows that the check sees libraries opened late).
set -u
binary="$1"
source "$(dirname "$0")/../support/cli_helpers.sh"
printf 'quit\n' > quit.tape
window_libraries='libSDL2|libX11|libasound|libpulse|libwayland|libGL'

# Every object the dynamic loader brought in, at start and later, for a run.
loaded() { cat "$dir/$1".* 2>/dev/null | grep -o 'file=[^ ]*' | sort -u; }
check_none() {
  local found
  found="$(loaded "$1" | grep -E "$window_libraries")"
  [ -z "$found" ] || fail "a $1 run loaded: $found"
  [ -n "$(loaded "$1")" ] || fail "nothing seen of the $1 run"
}

LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/headless" "$binary" --tape quit.tape
check_none headless

if command -v tmux >/dev/null; then
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "LD_DEBUG=files LD_DEBUG_OUTPUT='$dir/terminal' '$binary' --terminal --tape '$dir/quit.tape'; echo \$? > '$dir/status'"
  wait_for_file status
  check_none terminal
else
  echo "tmux missing: terminal not checked"
fi

if window_built && start_xvfb; then
  DISPLAY="$display" SDL_AUDIODRIVER=dummy LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/window" \
    timeout 30 "$binary" --window --tape quit.tape </dev/null
  loaded window | grep -q libSDL2 || fail "a window run did not load SDL"
fi

finish "window libraries only in the window"
