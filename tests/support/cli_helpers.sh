# What the command-line checks share, sourced by each after it sets binary:
# a scratch folder to work in (removed at the end), the tmux server and the
# Xvfb a check starts (ended at the end), and the count of failures.
support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="$(mktemp -d)"
# Under the sanitizers, leaks inside the libraries SDL loads are not ours.
export LSAN_OPTIONS="suppressions=$support/../data/window_lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"
socket="scriptroller-check-$$"
xvfb=""
failures=0
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  # tmux leaves its server's socket behind when the server ends.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir" || exit 1

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Whether the binary was built with its window.
window_built() { ! "$binary" --window --tape /dev/null 2>&1 </dev/null | grep -q "has no window"; }

# Starts Xvfb on a display it picks itself and sets display (":N"); false
# when Xvfb is missing or does not start.
start_xvfb() {
  command -v Xvfb >/dev/null || return 1
  local fd number
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 10 -u "$fd" number || return 1
  display=":$number"
}

# Waits up to ten seconds for a file to have something in it.
wait_for_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to ten seconds for the check's tmux pane to show a text.
wait_for_pane() {
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p 2>/dev/null | grep -q -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Ends the check: status 1 after any failure.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
  fi
  echo "$1: all passed"
}
