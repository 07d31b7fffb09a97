#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as built
# for use (in build/), and under AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs="$(nproc)"
# The window and terminal tests drive real X and tmux servers on a shared
# machine; a test that fails is run once more before it counts as failed.
retry=(--repeat until-pass:2)
# Warnings are errors here and in CI only, never in a user's or a packager's build.
scripts/build.sh build -DSCRIPTROLLER_TESTS=ON -DSCRIPTROLLER_BENCH=ON -DSCRIPTROLLER_WERROR=ON
(cd build && ctest --output-on-failure -j"$jobs" "${retry[@]}")

scripts/build.sh build-sanitize -DSCRIPTROLLER_TESTS=ON -DSCRIPTROLLER_BENCH=OFF -DSCRIPTROLLER_SANITIZE=ON \
  -DSCRIPTROLLER_WERROR=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-sanitize && ctest --output-on-failure -j"$jobs" "${retry[@]}")
