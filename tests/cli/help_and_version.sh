#!/usr/bin/env bash
# -h and --help show the same help, --version the project's version; every
# line of the help and of the usage fits 80 columns; -h after -- is part of
# the command tail, as every word there is.
set -u
binary="$1"
version="$2"
source "$(dirname "$0")/../support/cli_helpers.sh"

"$binary" -h > short.txt; [ $? -eq 0 ] || fail "-h status"
"$binary" --help > long.txt; [ $? -eq 0 ] || fail "--help status"
cmp -s short.txt long.txt || fail "-h and --help differ"
grep -q -- "--drive L=PATH" long.txt || fail "the help does not list --drive"
grep -q -- "--version" long.txt || fail "the help does not list --version"
"$binary" --colour 2> usage.txt; [ $? -eq 2 ] || fail "a bad option's status"
grep -q "^usage: scriptroller" usage.txt || fail "a bad option shows no usage"
for file in long.txt usage.txt; do
  long_lines="$(awk 'length($0) > 80' "$file")"
  [ -z "$long_lines" ] || fail "$file has lines over 80 columns: $long_lines"
done

out="$("$binary" --version)"; [ $? -eq 0 ] || fail "--version status"
case "$out" in
  "scriptroller $version"|"scriptroller $version (git "*")") ;;
  *) fail "--version says '$out', want scriptroller $version" ;;
esac

# After --, -h is the command tail: its h forces the Hercules display.
printf 'mode m.txt\nquit\n' > mode.tape
"$binary" --tape mode.tape -- -h > /dev/null; [ $? -eq 0 ] || fail "-- -h did not run the program"
[ "$(cat m.txt 2>/dev/null)" = "07" ] || fail "-- -h gave mode '$(cat m.txt 2>/dev/null)', want 07"

finish "help and version"
