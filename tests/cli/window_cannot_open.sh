#!/usr/bin/env bash
# A window that cannot come up says why, naming the display: with --window
# the run ends with status 1; without it the program runs in the terminal
# when it has one (after a one-line note), else it ends with the message.
set -u
binary="$1"
source "$(dirname "$0")/../support/cli_helpers.sh"

if window_built; then
  # A display number that no X server answers.
  number=$((500 + $$ % 400))
  while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
  unreachable=":$number"
  run() { env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$unreachable" timeout 20 "$binary" "$@"; }

  message="$(run --window </dev/null 2>&1 >/dev/null)"; status=$?
  [ "$status" -eq 1 ] || fail "--window on an unreachable display ended with $status, want 1"
  grep -q "cannot open a window on DISPLAY=$unreachable" <<<"$message" || fail "--window said: $message"

  message="$(run </dev/null 2>&1 >/dev/null)"; status=$?
  [ "$status" -eq 1 ] || fail "no window and no terminal ended with $status, want 1"
  grep -q "cannot open a window on DISPLAY=$unreachable" <<<"$message" || fail "no terminal: $message"

  message="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$binary" --window </dev/null 2>&1 >/dev/null)"
  status=$?
  [ "$status" -eq 1 ] || fail "--window with no display ended with $status, want 1"
  grep -q "no display" <<<"$message" || fail "no display: $message"

  if command -v tmux >/dev/null; then
    tmux -L "$socket" new-session -d -x 80 -y 25 \
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY='$unreachable' '$binary' 2> '$dir/note.txt'; echo \$? > '$dir/status'"
    wait_for_pane "UNTITLED.TXT" || fail "the terminal did not show the editor"
    tmux -L "$socket" send-keys Escape
    # The answer only once the question shows: an n right after Esc would be Alt+N.
    wait_for_pane "Save First?" || fail "Esc did not ask to save first"
    tmux -L "$socket" send-keys n
    wait_for_file "$dir/status"
    [ "$(cat "$dir/status" 2>/dev/null)" = "0" ] || fail "the terminal run ended with '$(cat "$dir/status" 2>/dev/null)'"
    note="$(cat "$dir/note.txt" 2>/dev/null)"
    grep -q "cannot open a window on DISPLAY=$unreachable.*running in this terminal instead" <<<"$note" \
      || fail "the note was: $note"
    [ "$(grep -c . <<<"$note")" -eq 1 ] || fail "the note is not one line: $note"
  else
    echo "tmux missing: the fall-back to the terminal not checked"
  fi
else
  echo "this build has no window: nothing to check"
fi

finish "window cannot open"
