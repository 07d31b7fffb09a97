#!/usr/bin/env bash
# Installs what is missing, builds, and starts scriptroller with the given options.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DSCRIPTROLLER_TESTS=OFF -DSCRIPTROLLER_BENCH=OFF >/dev/null
exec build/scriptroller "$@"
