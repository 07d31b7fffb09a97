#!/usr/bin/env bash
# Installs the Debian packages that building and running scriptroller need,
# and with --tests those the tests need as well, when any is missing: with
# apt-get (as root, or through sudo), from the package archive.
# Usage: scripts/install-deps.sh [--tests]
set -euo pipefail

# To build the program and run it: the compiler and build tools, the window
# (SDL2), the terminal's images, the server, the voice and its English model.
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsixel-dev libpng-dev zlib1g-dev
  libboost1.81-dev libboost-json1.81-dev libqrencode-dev
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
  libzip-dev libpugixml-dev libpoppler-cpp-dev libxml2-dev libmd4c-dev libicu-dev
)
# To run every test: GoogleTest and Google Benchmark, clang's libFuzzer, the
# X server, window manager, terminals and browser the visible tests drive,
# speech and a real reading for the voice's tests, the font generator's
# FreeType, the package's checks, and the checkers scripts/lint.sh runs.
test_packages=(
  libgtest-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xdotool x11-apps x11-utils libx11-dev imagemagick tmux xterm mlterm kitty chromium openbox
  espeak-ng sox time iproute2 pocketsphinx-testdata
  libfreetype-dev fonts-dejavu-core fonts-noto-mono
  file dpkg-dev lintian desktop-file-utils man-db
  libreoffice-writer-nogui pandoc xclip
  clang-format clang-tidy cppcheck
)

case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [--tests]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Root installs; anyone else through sudo, when it may ask (a terminal) or
# need not.
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
  sudo=(sudo)
else
  echo "scriptroller needs these Debian packages, and installing them needs root:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  echo "Run that as root, then this command again." >&2
  exit 1
fi
echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
