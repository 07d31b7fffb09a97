#!/usr/bin/env bash
# Checks the sources with clang-format (.clang-format; src, tests, bench and
# tools), clang-tidy (.clang-tidy) and cppcheck
# (scripts/cppcheck-suppressions.txt), the last two on src/, and fails on
# any finding.
#
#   scripts/lint.sh [--no-format] [--no-tidy] [--no-cppcheck]
#
# clang-tidy and cppcheck read the compile commands of a clang tree,
# configured (never built) in build-lint/. JOBS (default 5) runs that many
# files at once. A file clang-format would change is put right with
# clang-format -i FILE.
set -uo pipefail
cd "$(dirname "$0")/.."

check_format=on
check_tidy=on
check_cppcheck=on
for argument in "$@"; do
  case "$argument" in
    --no-format) check_format=off ;;
    --no-tidy) check_tidy=off ;;
    --no-cppcheck) check_cppcheck=off ;;
    *) echo "usage: scripts/lint.sh [--no-format] [--no-tidy] [--no-cppcheck]" >&2; exit 2 ;;
  esac
done
jobs="${JOBS:-5}"
build=build-lint
failed=0

for tool in clang-format clang-tidy run-clang-tidy cppcheck clang++; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

if [ "$check_format" = on ]; then
  echo "== clang-format"
  mapfile -t sources < <(git ls-files src tests bench tools | grep -E '\.(cpp|h)$')
  if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "lint: clang-format would change the files above (clang-format -i FILE)"
    failed=1
  fi
fi

if [ "$check_tidy" = on ] || [ "$check_cppcheck" = on ]; then
  mkdir -p "$build"
  if ! cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
       -DSCRIPTROLLER_TESTS=OFF -DSCRIPTROLLER_BENCH=OFF >"$build/configure.log" 2>&1; then
    echo "lint: configuring $build failed: see $build/configure.log" >&2
    exit 2
  fi
  # The program's own files only: the generated ones are not written before a build.
  mkdir -p "$build/src-only"
  python3 - "$build/compile_commands.json" "$build/src-only/compile_commands.json" "$(pwd)/src/" <<'PYTHON'
import json, os, sys
commands = json.load(open(sys.argv[1]))
source = os.path.realpath(sys.argv[3]) + os.sep
kept = [c for c in commands if os.path.realpath(os.path.join(c["directory"], c["file"])).startswith(source)]
json.dump(kept, open(sys.argv[2], "w"), indent=1)
PYTHON
fi

if [ "$check_tidy" = on ]; then
  echo "== clang-tidy"
  if ! run-clang-tidy -p "$build/src-only" -j "$jobs" -quiet "$(pwd)/src/.*\\.cpp\$" >"$build/clang-tidy.log" 2>&1; then
    sed "s/\x1b\[[0-9;]*m//g" "$build/clang-tidy.log" | grep -E "(warning|error):" | sort -u
    echo "lint: clang-tidy has findings (all of its output: $build/clang-tidy.log)"
    failed=1
  fi
fi

if [ "$check_cppcheck" = on ]; then
  echo "== cppcheck"
  report="$build/cppcheck.log"
  cppcheck --project="$build/src-only/compile_commands.json" --enable=warning,performance,portability --std=c++20 \
    -j "$jobs" --quiet --inline-suppr --suppress=missingIncludeSystem \
    --suppressions-list=scripts/cppcheck-suppressions.txt --error-exitcode=1 \
    --template='{file}:{line}: {severity}: {message} [{id}]' 2>"$report"
  status=$?
  if [ "$status" -ne 0 ] || [ -s "$report" ]; then
    cat "$report"
    echo "lint: cppcheck has findings"
    failed=1
  fi
fi

[ "$failed" -eq 0 ] && echo "lint: no findings"
exit "$failed"
