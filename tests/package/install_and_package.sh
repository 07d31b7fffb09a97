#!/usr/bin/env bash
# The install and the Debian package of a build: `cmake --install` to a
# prefix of its own, and the .deb that CPack makes, unpacked into a scratch
# root with dpkg -x. Each gives the program, its font, its window module, a
# manual page, a desktop entry and icons; the installed program, started from
# another folder, draws the rolling display with the installed font exactly as
# the build does; the package depends on what its files link, carries its
# copyright and changelog and passes lintian; no path of the source tree's
# data is compiled in.
# Usage: install_and_package.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build="$1"
source_dir="$2"
version="$3"
binary="$build/scriptroller"
source "$(dirname "$0")/../support/cli_helpers.sh"
work="$dir"

# The rolling display at the end of a short script, and the mode it stands in.
printf 'text Hello\nkey Enter\ntext World\nkey F3\nwait 5000\nmode m.txt\npicture p.pbm\nquit\n' > "$work/roll.tape"
mkdir "$work/expected"
(cd "$work/expected" && "$build/scriptroller" --tape ../roll.tape) || fail "the build's own run"

check_tree() {  # check_tree NAME ROOT (ROOT holds bin/, share/, lib...)
  local name="$1" root="$2" path
  for path in bin/scriptroller share/scriptroller/32col.fnt share/man/man1/scriptroller.1.gz \
              share/applications/scriptroller.desktop share/icons/hicolor/scalable/apps/scriptroller.svg \
              share/icons/hicolor/48x48/apps/scriptroller.png share/icons/hicolor/256x256/apps/scriptroller.png \
              share/doc/scriptroller/copyright share/doc/scriptroller/changelog.gz; do
    [ -f "$root/$path" ] || fail "$name has no $path"
  done
  [ -n "$(find "$root" -path '*/scriptroller/modules/window.so' 2>/dev/null)" ] || fail "$name has no window module"
  # Started from a folder of its own, far from the build and the source.
  local elsewhere="$work/elsewhere-$name"
  mkdir -p "$elsewhere"
  (cd "$elsewhere" && "$root/bin/scriptroller" --tape ../roll.tape) || fail "$name: the installed program's run"
  cmp -s "$work/expected/m.txt" "$elsewhere/m.txt" || fail "$name: mode '$(cat "$elsewhere/m.txt" 2>/dev/null)'"
  cmp -s "$work/expected/p.pbm" "$elsewhere/p.pbm" || fail "$name: the rolling display differs from the build's"
  local out
  out="$("$root/bin/scriptroller" --version)"
  case "$out" in "scriptroller $version"*) ;; *) fail "$name: --version says '$out'" ;; esac
  for file in "$root/bin/scriptroller" $(find "$root" -name window.so); do
    grep -q -F "$source_dir/data" "$file" && fail "$name: $file holds the source tree's data path"
  done
}

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
check_tree install "$work/prefix"

if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb") > "$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
  deb="$(ls "$work"/deb/*.deb 2>/dev/null | head -1)"
  if [ -n "$deb" ]; then
    depends="$(dpkg-deb -f "$deb" Depends)"
    for library in libc6 libstdc++6 libsdl2; do
      grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
    dpkg -x "$deb" "$work/root" || fail "dpkg -x"
    check_tree package "$work/root/usr"
    for file in "$work/root/usr/bin/scriptroller" $(find "$work/root" -name window.so); do
      grep -q -F "$source_dir" "$file" && fail "the package's $file holds the source tree's path"
    done
    # Debian's own checks of a package: no error and no warning.
    if command -v lintian >/dev/null; then
      # Its index files go to the scratch folder, which is removed, not to /tmp.
      findings="$(TMPDIR="$work" lintian --tag-display-limit 0 "$deb" 2>/dev/null | grep '^[EW]:')"
      [ -z "$findings" ] || fail "lintian: $findings"
    else
      echo "lintian missing: the package's own checks not run"
    fi
    if command -v man >/dev/null; then
      warnings="$(MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/scriptroller.1.gz" 2>&1 >/dev/null)"
      [ -z "$warnings" ] || fail "the manual page: $warnings"
    fi
    if command -v desktop-file-validate >/dev/null; then
      desktop-file-validate "$work/root/usr/share/applications/scriptroller.desktop" || fail "the desktop entry"
    fi
    # The packaged program opens its window module from the scratch root.
    if start_xvfb; then
      printf 'quit\n' > "$work/quit.tape"
      (cd "$work" && DISPLAY="$display" SDL_AUDIODRIVER=dummy timeout 30 \
        "$work/root/usr/bin/scriptroller" --window --tape quit.tape </dev/null) || fail "the packaged window"
    fi
  else
    cat "$work/cpack.log"
    fail "cpack made no .deb"
  fi
else
  echo "cpack or dpkg-dev missing: the package not checked"
fi

finish "install and package"
