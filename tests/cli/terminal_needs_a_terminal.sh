#!/usr/bin/env bash
# --terminal without a terminal says so and fails, leaving nothing behind.
set -u
binary=$(realpath "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
message=$("$binary" --terminal </dev/null 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 2 ]; then echo "status $status, want 2"; exit 1; fi
case "$message" in
  *"needs a terminal"*) ;;
  *) echo "unexpected message: $message"; exit 1 ;;
esac
if [ -n "$(ls -A)" ]; then echo "files left behind: $(ls -A)"; exit 1; fi
