#!/usr/bin/env bash
# Installing as a user or a packager would: `cmake --install` into a prefix
# puts both programs, a valid desktop entry and its icon in their freedesktop
# places, and `cpack` makes a .deb that holds them under /usr with the Qt
# libraries and platform plugins as dependencies.  The programs unpacked from
# the package run.
# Usage: install_test.sh BUILD_DIR WORKDIR
set -euo pipefail
build=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for program in corrcompare corrcompare-cli; do
  [[ -x "$prefix/bin/$program" ]] || fail "bin/$program not installed"
done
desktop="$prefix/share/applications/corrcompare.desktop"
[[ -f "$desktop" ]] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=corrcompare' "$desktop" || fail "the desktop entry does not start corrcompare"
grep -qx 'Icon=corrcompare' "$desktop" || fail "the desktop entry names another icon"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/corrcompare.svg" ]] || fail "no icon"

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
debs=("$work"/package/corrcompare_*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "cpack made no single .deb"
deb=${debs[0]}
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/corrcompare ./usr/bin/corrcompare-cli ./usr/share/applications/corrcompare.desktop \
            ./usr/share/icons/hicolor/scalable/apps/corrcompare.svg; do
  grep -q " $path\$" <<<"$contents" || fail "$path missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins; do
  grep -q "$dependency" <<<"$depends" || fail "the package does not depend on $dependency: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
line=$(LC_ALL=C.UTF-8 "$root/usr/bin/corrcompare-cli" 0.5 50 0.3 60 | tail -1)
[[ "$line" == "  1    1.22    .2236" ]] || fail "the packaged corrcompare-cli printed '$line'"
QT_QPA_PLATFORM=offscreen timeout 10 "$root/usr/bin/corrcompare" >/dev/null 2>&1 &
pid=$!
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the packaged corrcompare did not start"
kill "$pid"
echo "install and package: ok"
