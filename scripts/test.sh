#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as built
# for use (in build/), and under AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs="$(nproc)"

# Runs the tests of one build folder, all at once. Only a visible test (one
# that drives a real X server, tmux, an X terminal or a browser on a shared
# machine) is run a second time when it fails, and only when nothing else
# failed; what was run again is printed, so that a flaky test shows.
run_tests() {
  local build="$1"
  local list="$build/Testing/Temporary/LastTestsFailed.log"
  rm -f "$list"
  if (cd "$build" && ctest --output-on-failure --no-tests=error -j"$jobs"); then
    return 0
  fi
  [ -f "$list" ] || return 1  # ctest failed before any test did
  local failed visible others
  failed="$(cut -d: -f1 "$list")"
  visible="$(cd "$build" && ctest -N -L '^visible$' | sed -n 's/^ *Test *#\([0-9]*\):.*/\1/p')"
  others="$(grep -Fxv -f <(printf '%s\n' "$visible") <<<"$failed" || true)"
  if [ -n "$others" ]; then
    echo "Tests failed that are not visible ones: nothing is run again."
    return 1
  fi
  echo "== Only visible tests failed; running them once more:"
  local retried
  retried="$(cut -d: -f2- "$list")"
  sed 's/^/   /' <<<"$retried"
  if (cd "$build" && ctest --output-on-failure --no-tests=error --rerun-failed -L '^visible$' -j"$jobs"); then
    echo "== RETRIED in $build: these visible tests failed once and passed when run again:"
    sed 's/^/   /' <<<"$retried"
    return 0
  fi
  return 1
}

# Warnings are errors here and in CI only, never in a user's or a packager's build.
scripts/build.sh build -DSCRIPTROLLER_TESTS=ON -DSCRIPTROLLER_BENCH=ON -DSCRIPTROLLER_WERROR=ON
run_tests build

scripts/build.sh build-sanitize -DSCRIPTROLLER_TESTS=ON -DSCRIPTROLLER_BENCH=OFF -DSCRIPTROLLER_SANITIZE=ON \
  -DSCRIPTROLLER_WERROR=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tests build-sanitize
