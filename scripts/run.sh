#!/usr/bin/env bash
# Installs what building and running need, builds into build-run/ of the
# repository (apart from the tests' build/, so that alternating with
# scripts/test.sh rebuilds nothing), and starts scriptroller in the folder
# this was started from, with the given options.
set -euo pipefail
repository="$(cd "$(dirname "$0")/.." && pwd)"
"$repository/scripts/install-deps.sh"
dir="$repository/build-run"
log="$dir/build.log"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  echo "scriptroller: building into $dir/ for the first time (a minute or two on a few cores; later runs build only what changed)" >&2
fi
mkdir -p "$dir"
if ! "$repository/scripts/build.sh" "$dir" -DSCRIPTROLLER_TESTS=OFF -DSCRIPTROLLER_BENCH=OFF > "$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "scriptroller: the build failed; the whole log is in $log" >&2
  exit 1
fi
exec "$dir/scriptroller" "$@"
