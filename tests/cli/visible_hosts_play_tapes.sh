#!/usr/bin/env bash
# A tape given to a visible host plays the person there too: the terminal
# under tmux (and the window under Xvfb, where both are installed) write the
# same screens and state as the headless host for the same tape.
set -u
binary="$1"
source "$(dirname "$0")/../support/cli_helpers.sh"
printf 'text Hello there\nkey Enter\ntext second line\nwait 300\nscreen s.txt\nattrs a.txt\nstate st.json\nkey F3\nwait 1500\nmode m.txt\nkey Esc\nwait 300\nscreen s2.txt\nquit\n' > t.tape

mkdir headless && (cd headless && "$binary" --tape ../t.tape) || { echo "FAIL: headless run"; exit 1; }

compare() {  # compare HOST
  # The state is the same but for the clock, which is real in a visible host.
  sed 's/,"clockMs":[^,}]*//' "$1/st.json" > "$1/state.txt" 2>/dev/null
  [ -f headless/state.txt ] || sed 's/,"clockMs":[^,}]*//' headless/st.json > headless/state.txt
  for file in s.txt a.txt m.txt s2.txt state.txt; do
    if ! cmp -s "headless/$file" "$1/$file"; then
      fail "$1 wrote a different $file"
      diff "headless/$file" "$1/$file" | head -5
    fi
  done
}

if command -v tmux >/dev/null; then
  mkdir terminal
  tmux -L "$socket" new-session -d -x 80 -y 25 "cd '$dir/terminal' && '$binary' --terminal --tape ../t.tape; echo \$? > status"
  wait_for_file terminal/status
  [ "$(cat terminal/status 2>/dev/null)" = "0" ] || fail "terminal run ended with '$(cat terminal/status 2>/dev/null)'"
  compare terminal
else
  echo "tmux missing: terminal not checked"
fi

if window_built && start_xvfb; then
  mkdir window
  (cd window && DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 60 "$binary" --window --tape ../t.tape) \
    || fail "window run"
  compare window
else
  echo "Xvfb missing: window not checked"
fi

finish "visible hosts play tapes"
