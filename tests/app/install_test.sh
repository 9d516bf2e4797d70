#!/usr/bin/env bash
# Installing as a user would: `cmake --install` into a prefix puts both
# programs, a valid desktop entry, its icon and valid AppStream metadata that
# launches it in their freedesktop places, and the manual pages, copyright
# file and changelog where man and Debian look for them.  The .deb is tested
# by package_test.sh.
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
desktop="$prefix/share/applications/io.github.corrcompare.corrcompare.desktop"
[[ -f "$desktop" ]] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=corrcompare' "$desktop" || fail "the desktop entry does not start corrcompare"
grep -qx 'Icon=corrcompare' "$desktop" || fail "the desktop entry names another icon"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/corrcompare.svg" ]] || fail "no icon"

# Software centres: validate-tree checks the metadata and that the desktop
# entry it launches is installed beside it, with no tag let through: the id
# is a reverse domain name, the desktop entry is named after it, and the id
# of the first release is still provided.
metainfo="$prefix/share/metainfo/io.github.corrcompare.corrcompare.metainfo.xml"
[[ -f "$metainfo" ]] || fail "no AppStream metadata"
grep -q '<launchable type="desktop-id">io.github.corrcompare.corrcompare.desktop</launchable>' "$metainfo" ||
  fail "the AppStream metadata does not launch io.github.corrcompare.corrcompare.desktop"
grep -q '<id>corrcompare.desktop</id>' "$metainfo" ||
  fail "the AppStream metadata does not provide the old id corrcompare.desktop"
[[ ! -e "$prefix/share/applications/corrcompare.desktop" ]] || fail "the old desktop entry is installed too"
validation=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || {
  echo "$validation" >&2; fail "the AppStream metadata is not valid"; }
! grep -qE '^[EW]: ' <<<"$validation" || { echo "$validation" >&2; fail "appstreamcli warns"; }

for path in share/man/man1/corrcompare.1.gz share/man/man1/corrcompare-cli.1.gz \
            share/doc/corrcompare/copyright share/doc/corrcompare/changelog.gz; do
  [[ -f "$prefix/$path" ]] || fail "$path not installed"
done
echo "install: ok"
