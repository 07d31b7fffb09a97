#!/usr/bin/env bash
# A tape given to a visible host plays the person there too: the terminal
# under tmux (and the window under Xvfb, where both are installed) write the
# same screens as the headless host for the same tape.
set -u
binary="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
# Under the sanitizers, leaks inside the libraries SDL loads are not ours.
export LSAN_OPTIONS="suppressions=$here/../data/window_lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"
socket="scriptroller-tape-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir"
printf 'text Hello there\nkey Enter\ntext second line\nwait 300\nscreen s.txt\nattrs a.txt\nstate st.json\nkey F3\nwait 1500\nmode m.txt\nkey Esc\nwait 300\nscreen s2.txt\nquit\n' > t.tape
failures=0

mkdir headless && (cd headless && "$binary" --tape ../t.tape) || { echo "FAIL: headless run"; exit 1; }

compare() {  # compare HOST
  # The state is the same but for the clock, which is real in a visible host.
  sed 's/,"clockMs":[^,}]*//' "$1/st.json" > "$1/state.txt" 2>/dev/null
  [ -f headless/state.txt ] || sed 's/,"clockMs":[^,}]*//' headless/st.json > headless/state.txt
  for file in s.txt a.txt m.txt s2.txt state.txt; do
    if ! cmp -s "headless/$file" "$1/$file"; then
      echo "FAIL: $1 wrote a different $file"
      diff "headless/$file" "$1/$file" | head -5
      failures=$((failures + 1))
    fi
  done
}

if command -v tmux >/dev/null; then
  mkdir terminal
  tmux -L "$socket" new-session -d -x 80 -y 25 "cd '$dir/terminal' && '$binary' --terminal --tape ../t.tape; echo \$? > status"
  for _ in $(seq 100); do [ -f terminal/status ] && break; sleep 0.1; done
  [ "$(cat terminal/status 2>/dev/null)" = "0" ] || { echo "FAIL: terminal run ended with '$(cat terminal/status 2>/dev/null)'"; failures=$((failures + 1)); }
  compare terminal
else
  echo "tmux missing: terminal not checked"
fi

if command -v Xvfb >/dev/null && ! "$binary" --window --tape /dev/null 2>&1 | grep -q "has no window"; then
  display=":$((90 + $$ % 100))"
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  mkdir window
  (cd window && DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 60 "$binary" --window --tape ../t.tape) \
    || { echo "FAIL: window run"; failures=$((failures + 1)); }
  compare window
else
  echo "Xvfb missing: window not checked"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "visible hosts play tapes: all passed"
