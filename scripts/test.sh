#!/usr/bin/env bash
# Installs what is missing (the test tools too), checks the sources with
# scripts/lint.sh while it builds scriptroller twice, as built for use (in build/)
# and under AddressSanitizer and UndefinedBehaviorSanitizer (in
# build-sanitize/), and runs every test in each. It prints a line for each
# build and each test run, what the second build leaves out, and a verdict;
# the whole output of each step is kept in its build folder.
# Usage: scripts/test.sh [-j JOBS]   (JOBS: compiles and tests at once; by default
# CMAKE_BUILD_PARALLEL_LEVEL, else every core)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:-}"; shift 2 || true ;;
    -j*) jobs="${1#-j}"; shift ;;
    *) echo "usage: scripts/test.sh [-j JOBS]" >&2; exit 2 ;;
  esac
done
case "$jobs" in ''|*[!0-9]*|0) echo "scripts/test.sh: -j needs a number of jobs" >&2; exit 2 ;; esac

scripts/install-deps.sh --tests
start=$SECONDS

# The sources' checks (format, clang-tidy, cppcheck) run beside the builds
# on half the jobs; a finding stops the run before any test.
mkdir -p build-lint
JOBS="$(( jobs >= 2 ? jobs / 2 : 1 ))" scripts/lint.sh > build-lint/lint.log 2>&1 &
lint_pid=$!
trees=(build build-sanitize)
declare -A options=(
  # Warnings are errors here and in CI only, never in a user's or a packager's build.
  [build]="-DSCRIPTROLLER_TESTS=ON -DSCRIPTROLLER_BENCH=ON -DSCRIPTROLLER_WERROR=ON"
  [build-sanitize]="-DSCRIPTROLLER_TESTS=ON -DSCRIPTROLLER_BENCH=OFF -DSCRIPTROLLER_SANITIZE=ON -DSCRIPTROLLER_WERROR=ON"
)

seconds() { echo "$((SECONDS - $1)) s"; }

# Configures and builds one tree, its output in TREE/build.log.
build_tree() {
  local tree="$1" generator=()
  command -v ninja >/dev/null && [ ! -f "$tree/CMakeCache.txt" ] && generator=(-G Ninja)
  mkdir -p "$tree"
  # shellcheck disable=SC2086
  { cmake -S . -B "$tree" "${generator[@]}" ${options[$tree]} && cmake --build "$tree" -j"$jobs"; } \
    > "$tree/build.log" 2>&1
}

# The two builds side by side when the machine has the memory for both (half
# a gigabyte for each compile at once: they take a quarter on average, the
# few heaviest over one), else one after the other.
available_mb="$(awk '/^MemAvailable:/ {print int($2 / 1024)}' /proc/meminfo)"
failed_builds=()
if [ "$available_mb" -ge $((2 * jobs * 512)) ]; then
  declare -A pids
  for tree in "${trees[@]}"; do
    build_tree "$tree" &
    pids[$tree]=$!
  done
  for tree in "${trees[@]}"; do
    if wait "${pids[$tree]}"; then
      echo "$tree: built ($(seconds "$start") since the start, side by side with the other; log in $tree/build.log)"
    else
      failed_builds+=("$tree")
    fi
  done
else
  for tree in "${trees[@]}"; do
    began=$SECONDS
    if build_tree "$tree"; then
      echo "$tree: built in $(seconds "$began") (log in $tree/build.log)"
    else
      failed_builds+=("$tree")
    fi
  done
fi
lint_failed=0
if wait "$lint_pid"; then
  echo "lint: no findings ($(seconds "$start") since the start; log in build-lint/lint.log)"
else
  lint_failed=1
  echo "lint FAILED; its findings (all of them in build-lint/lint.log):"
  grep -v '^==' build-lint/lint.log | head -n 60 | sed 's/^/  /'
fi
for tree in "${failed_builds[@]}"; do
  echo "$tree: the build FAILED; the end of $tree/build.log:"
  grep -E -m 20 -A 12 "FAILED:|error:|CMake Error" "$tree/build.log" | head -n 60 | sed 's/^/  /'
done
if [ ${#failed_builds[@]} -ne 0 ]; then
  echo "FAILED: ${failed_builds[*]} did not build, so no test was run"
  exit 1
fi
if [ "$lint_failed" -ne 0 ]; then
  echo "FAILED: scripts/lint.sh has findings, so no test was run"
  exit 1
fi

# Runs CTest in a tree, its output (without the dots that pad each line) in
# TREE/Testing/test.log; a failing test is printed as it ends.
run_ctest() {
  local tree="$1" log="$2"
  shift 2
  (cd "$tree" && ctest --output-on-failure --no-tests=error -j"$jobs" "$@") 2>&1 |
    sed -u -E 's/ \.{3,}/ /' | tee -a "$log" |
    sed -u -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .*\*\*\*(.*)$/  FAILED \1: \2/p'
  return "${PIPESTATUS[0]}"
}

# What each failing test of a run wrote, from the log: the lines after its
# result, up to the next test's, forty at most.
failure_output() {
  awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*\*\*\*/ { name = $4; shown = 0; next }
       /^ *[0-9]+\/[0-9]+ Test +#|^ *Start +[0-9]+:|^[0-9]+% tests passed/ { name = ""; next }
       name != "" && NF && shown < 40 { print "  " name "| " $0; shown++ }' "$1"
}

# The tests of one tree, with a private temporary folder that must be empty
# again at the end. Only a visible test (one that drives a real X server,
# tmux, an X terminal or a browser) is run a second time when it fails, and
# only when nothing else failed; what was run again is printed, so that a
# flaky test shows.
declare -A summary total
run_tests() {
  local tree="$1" began=$SECONDS
  local log="$tree/Testing/test.log" list="$tree/Testing/Temporary/LastTestsFailed.log"
  mkdir -p "$tree/Testing"
  : > "$log"
  rm -f "$list"
  total[$tree]="$(cd "$tree" && ctest -N | sed -n 's/^Total Tests: //p')"
  local scratch status=0
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/scriptroller-tests.XXXXXX")"
  export TMPDIR="$scratch" TMUX_TMPDIR="$scratch"
  if [ "$tree" = build-sanitize ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  fi
  run_ctest "$tree" "$log" || status=$?
  if [ "$status" -ne 0 ] && [ -f "$list" ]; then
    local failed visible others
    failed="$(cut -d: -f1 "$list")"
    visible="$(cd "$tree" && ctest -N -L '^visible$' | sed -n 's/^ *Test *#\([0-9]*\):.*/\1/p')"
    others="$(grep -Fxv -f <(printf '%s\n' "$visible") <<<"$failed" || true)"
    if [ -z "$others" ]; then
      local retried
      retried="$(cut -d: -f2- "$list" | paste -sd ' ' -)"
      echo "  only visible tests failed; running them once more: $retried"
      echo "== Run again: $retried" >> "$log"
      status=0
      run_ctest "$tree" "$log" --rerun-failed -L '^visible$' || status=$?
      [ "$status" -eq 0 ] && summary[$tree]="(these failed once and passed when run again: $retried)"
    fi
  fi
  unset TMPDIR TMUX_TMPDIR ASAN_OPTIONS UBSAN_OPTIONS
  # tmux makes a folder for its sockets; each test removes its own socket.
  rmdir "$scratch/tmux-$(id -u)" 2>/dev/null || true
  local left
  left="$(cd "$scratch" && find . -mindepth 1 -maxdepth 2 | head -n 10 | paste -sd ' ' -)"
  rm -rf "$scratch"
  if [ "$status" -eq 0 ]; then
    echo "$tree: all ${total[$tree]} tests passed in $(seconds "$began")${summary[$tree]:+ ${summary[$tree]}}"
  else
    local names
    names="$(cut -d: -f2- "$list" 2>/dev/null | paste -sd ' ' -)"
    echo "$tree: $(wc -l < "$list" 2>/dev/null || echo some) of ${total[$tree]} tests FAILED in $(seconds "$began"): $names (log in $log)"
    failure_output "$log"
    summary[$tree]="failed: $names"
  fi
  if [ -n "$left" ]; then
    echo "$tree: the tests left files in their temporary folder: $left"
    status=1
    summary[$tree]="${summary[$tree]:+${summary[$tree]}; }left files in the temporary folder"
  fi
  return "$status"
}

failures=()
for tree in "${trees[@]}"; do
  run_tests "$tree" || failures+=("$tree")
done

# What the sanitizer build leaves out, and why.
names() { (cd "$1" && ctest -N | sed -n -E 's/^ *Test *#[0-9]+: ([^ ]+).*/\1/p' | sort); }
missing="$(comm -23 <(names build) <(names build-sanitize))"
if [ -n "$missing" ]; then
  echo "build-sanitize leaves out $(wc -l <<<"$missing") of build's tests: $(paste -sd ' ' - <<<"$missing")" \
       "(the package is made from the build for use, and the fuzzers are built by clang with sanitizers of their own)"
fi

if [ ${#failures[@]} -eq 0 ]; then
  echo "all $((total[build] + total[build-sanitize])) tests passed in both builds ($(seconds "$start") in all)"
else
  for tree in "${failures[@]}"; do echo "FAILED in $tree: ${summary[$tree]}"; done
  exit 1
fi
