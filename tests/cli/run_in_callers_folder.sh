#!/usr/bin/env bash
# scripts/run.sh builds in the repository but runs the program in the folder
# it was started from: a saved script and the settings land there, and
# nothing lands in the repository.
set -u
binary="$1"
source "$(dirname "$0")/../support/cli_helpers.sh"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

# A repository with the real run.sh, its set-up and build already done: the
# built program stands in build-run/.
mkdir -p repo/scripts repo/build-run caller
cp "$source_dir/scripts/run.sh" repo/scripts/
printf '#!/bin/sh\nexit 0\n' > repo/scripts/install-deps.sh
printf '#!/bin/sh\nexit 0\n' > repo/scripts/build.sh
chmod +x repo/scripts/*.sh
ln -s "$binary" repo/build-run/scriptroller
touch repo/build-run/CMakeCache.txt

# Type a line, save it as TALK (the name field first emptied, 15 keys at a
# time), then save the settings.
{
  echo "text Hello"
  echo "key F10"
  for _ in 1 2 3 4; do echo "key$(printf ' Backspace%.0s' $(seq 15))"; done
  echo "text TALK"
  echo "key Enter"
  echo "key Alt+C"
  echo "key S"
  echo "quit"
} > caller/save.tape
(cd caller && ../repo/scripts/run.sh --tape save.tape) || fail "run.sh ended with status $?"
[ "$(head -c 5 caller/TALK.SRL 2>/dev/null)" = "Hello" ] || fail "the script was not saved in the caller's folder"
[ -f caller/SETUP.DAT ] || fail "the settings were not saved in the caller's folder"
left="$(find repo -name '*.SRL' -o -name SETUP.DAT)"
[ -z "$left" ] || fail "the run wrote into the repository: $left"

finish "run in the caller's folder"
