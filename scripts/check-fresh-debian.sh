#!/usr/bin/env bash
# Makes a minimal Debian 12 (debootstrap's minbase) and runs the README's two
# commands inside it, in order, from a fresh clone of this repository's last
# commit: scripts/run.sh with a tape that quits at once, then scripts/test.sh.
# It prints, for each, the packages it installed, their download and
# installed sizes, and the time it took. Run it before a release, not in
# every CI run: it downloads some 700 MB from the Debian mirror.
# Needs root and debootstrap.
# Usage: scripts/check-fresh-debian.sh [-j JOBS] [--keep] [FOLDER]
#   JOBS    compiles and tests at once (every core by default)
#   --keep  leave the system in FOLDER afterwards (it is removed otherwise)
#   FOLDER  where to make it (a new folder under /var/tmp by default)
# The mirror is the first Debian one apt uses here, or DEBIAN_MIRROR.
set -euo pipefail
repository="$(cd "$(dirname "$0")/.." && pwd)"

jobs="$(nproc)"
keep=0
root=""
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:-}"; shift 2 || true ;;
    -j*) jobs="${1#-j}"; shift ;;
    --keep) keep=1; shift ;;
    -*) echo "usage: scripts/check-fresh-debian.sh [-j JOBS] [--keep] [FOLDER]" >&2; exit 2 ;;
    *) root="$1"; shift ;;
  esac
done
case "$jobs" in ''|*[!0-9]*|0) echo "check-fresh-debian: -j needs a number of jobs" >&2; exit 2 ;; esac
[ "$(id -u)" -eq 0 ] || { echo "check-fresh-debian: needs root (debootstrap, chroot and mounts)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "check-fresh-debian: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

mirror="${DEBIAN_MIRROR:-}"
if [ -z "$mirror" ]; then
  mirror="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
            grep -o -E 'https?://[^ ]*/debian/?( |$)' | head -n 1 | tr -d ' ')" || true
  mirror="${mirror:-http://deb.debian.org/debian}"
fi
[ -n "$root" ] || root="$(mktemp -d /var/tmp/scriptroller-fresh.XXXXXX)"
mkdir -p "$root"
log="$root.log"
: > "$log"
echo "A minimal Debian 12 in $root from $mirror (the whole output in $log)"

mounted=()
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
  if [ "$keep" -eq 0 ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

began=$SECONDS
debootstrap --variant=minbase bookworm "$root" "$mirror" >> "$log" 2>&1
echo "debootstrap: $((SECONDS - began)) s, $(chroot "$root" dpkg-query -W -f '.\n' | wc -l) packages"

cp /etc/resolv.conf "$root/etc/resolv.conf"
for point in proc sys dev dev/pts; do
  mount --bind "/$point" "$root/$point"
  mounted+=("$root/$point")
done

# Inside, with nothing of this machine's environment: no display, no
# terminal, as CI runs.
inside() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL="$jobs" bash -c "$1" < /dev/null >> "$log" 2>&1
}
packages() { chroot "$root" dpkg-query -W -f '.\n' | wc -l; }
# What apt said it fetched and used for the step that just ran.
apt_figures() {
  local from="$1" fetched used
  fetched="$(tail -n +"$from" "$log" | sed -n 's/^Need to get \([^ ]* [kMG]*B\).*/\1/p' | paste -sd+ -)"
  used="$(tail -n +"$from" "$log" | sed -n 's/^After this operation, \([^ ]* [kMG]*B\) of additional.*/\1/p' | paste -sd+ -)"
  echo "${fetched:-nothing} downloaded, ${used:-nothing} more on disk"
}

# The user's own step: git, to clone with.
inside "apt-get update && apt-get install -y --no-install-recommends git"
git clone --quiet --no-hardlinks "$repository" "$root/root/scriptroller"
before="$(packages)"
echo "before the README's commands: git ($before packages), and a clone of $(git -C "$repository" log -1 --format=%h)"

# The README's two commands, as it gives them.
readme_command() {
  sed -n '/^## The two commands/,/^## /p' "$repository/README.md" | sed -n "s/^    \(scripts\/$1\.sh.*\)$/\1/p" | head -n 1
}
run_command="$(readme_command run)"
test_command="$(readme_command test)"
if [ -z "$run_command" ] || [ -z "$test_command" ]; then
  echo "check-fresh-debian: the README gives no run or test command" >&2
  exit 1
fi

printf 'quit\n' > "$root/root/quit.tape"
status=0
for step in run test; do
  if [ "$step" = run ]; then command="$run_command --tape /root/quit.tape"; else command="$test_command -j $jobs"; fi
  from=$(($(wc -l < "$log") + 1))
  count="$(packages)"
  began=$SECONDS
  echo "== $command" >> "$log"
  if inside "cd /root/scriptroller && $command"; then result="passed"; else result="FAILED"; status=1; fi
  elapsed=$((SECONDS - began))
  echo "$command: $result in $((elapsed / 60)) min $((elapsed % 60)) s;" \
       "$(($(packages) - count)) packages installed, $(apt_figures "$from")"
  [ "$step" = test ] && tail -n +"$from" "$log" | grep -E '^(build|build-sanitize|all|FAILED)[ :]' | sed 's/^/  /'
  [ "$status" -eq 0 ] || break
done
exit "$status"
