#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing:
# with apt-get (through sudo when not run as root), from the package archive.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev fonts-dejavu-core
  libsixel-dev libpng-dev zlib1g-dev
  clang libclang-rt-dev
  xvfb xdotool x11-apps x11-utils imagemagick tmux xterm
  dpkg-dev desktop-file-utils man-db
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us espeak-ng sox time
  libboost1.81-dev libboost-json1.81-dev libqrencode-dev chromium iproute2
  mlterm libx11-dev
  clang-format clang-tidy cppcheck
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
