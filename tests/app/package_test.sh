#!/usr/bin/env bash
# The .deb as a Debian user gets it: cpack builds it, lintian finds no error
# and no warning in it, it holds the copyright file (with the text of
# LICENSE), the changelog, both manual pages and the AppStream metadata, it
# depends on the Qt libraries, platform plugins and fonts, and its version is
# the project's wherever one is shown.  Unpacked into a throw-away root, the
# programs run, and corrcompare-cli's manual page says what its --help says.
# A lintian override is allowed only with its reason written beside it in
# usr/share/lintian/overrides/corrcompare.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR WORKDIR PROJECT_VERSION
set -euo pipefail
source_dir=$(realpath "$1")
build=$(realpath "$2")
work=$3
version=$4
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack lintian dpkg-deb dpkg-parsechangelog man; do
  command -v "$tool" >/dev/null || fail "missing $tool: run scripts/install-deps"
done

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
debs=("$work"/package/corrcompare_*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "cpack made no single .deb"
deb=${debs[0]}

# Informational tags are shown, but only errors and warnings fail.
lintian_output=$(lintian --tag-display-limit 0 --display-info --fail-on error,warning "$deb" 2>&1) || {
  echo "$lintian_output" >&2; fail "lintian failed on $(basename "$deb")"; }
echo "lintian $(basename "$deb"):"
grep -v 'running with root privileges' <<<"$lintian_output" || true
! grep -q '^[EW]: ' <<<"$lintian_output" || fail "lintian reports errors or warnings"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/corrcompare ./usr/bin/corrcompare-cli \
            ./usr/share/applications/io.github.corrcompare.corrcompare.desktop \
            ./usr/share/icons/hicolor/scalable/apps/corrcompare.svg \
            ./usr/share/metainfo/io.github.corrcompare.corrcompare.metainfo.xml \
            ./usr/share/doc/corrcompare/copyright ./usr/share/doc/corrcompare/changelog.gz \
            ./usr/share/man/man1/corrcompare.1.gz ./usr/share/man/man1/corrcompare-cli.1.gz; do
  grep -q " $path\$" <<<"$contents" || fail "$path missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libcups2 qt6-qpa-plugins fonts-liberation2; do
  grep -q "$dependency" <<<"$depends" || fail "the package does not depend on $dependency: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
doc="$root/usr/share/doc/corrcompare"
man1="$root/usr/share/man/man1"

# The licence: the copyright file's Expat paragraph is LICENSE word for word.
expat=$(awk 'on && /^$/ { exit } on; blank && /^License: Expat$/ { on = 1 } { blank = /^$/ }' "$doc/copyright" |
          sed 's/^ //; s/^\.$//')
[[ "$expat" == "$(tail -n +3 "$source_dir/LICENSE")" ]] || fail "the copyright file's Expat text is not LICENSE"

# One version everywhere: the package, the program, the newest changelog
# entry, the newest AppStream release and both manual pages.
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "package version $(dpkg-deb -f "$deb" Version), project $version"
[[ "$("$root/usr/bin/corrcompare-cli" --version)" == "corrcompare-cli $version" ]] ||
  fail "corrcompare-cli --version says '$("$root/usr/bin/corrcompare-cli" --version)'"
zcat "$doc/changelog.gz" >"$work/changelog"
[[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" == "$version" ]] ||
  fail "the newest changelog entry is not $version"
grep -m1 '<release ' "$root/usr/share/metainfo/io.github.corrcompare.corrcompare.metainfo.xml" | grep -q "version=\"$version\"" ||
  fail "the newest AppStream release is not $version"
for page in corrcompare corrcompare-cli; do
  zcat "$man1/$page.1.gz" | grep -q "^\.TH .*\"$page $version\"" || fail "$page.1 does not name version $version"
done

# corrcompare-cli's page says what --help says: every phrase of the help
# (its columns split at runs of two or more blanks) is in the rendered page.
page_text=$(MANWIDTH=1000 man -E ascii -l "$man1/corrcompare-cli.1.gz" 2>&1 | col -b | tr -s ' \t\n' '   ')
while IFS= read -r phrase; do
  [[ -z "$phrase" || "$phrase" =~ ^[A-Z][a-z\ ]*:$ ]] && continue
  [[ "$page_text" == *"$phrase"* ]] || fail "corrcompare-cli.1 lacks this part of --help: '$phrase'"
done < <("$root/usr/bin/corrcompare-cli" --help | sed -E 's/^ *(Usage|or): +//; s/^ +//; s/ {2,}/\n/g')
for page in corrcompare corrcompare-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man1/$page.1.gz" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man warns about $page.1: $warnings"
done

line=$(LC_ALL=C.UTF-8 "$root/usr/bin/corrcompare-cli" 0.5 50 0.3 60 | tail -1)
[[ "$line" == "  1    1.22    .2236" ]] || fail "the packaged corrcompare-cli printed '$line'"
QT_QPA_PLATFORM=offscreen timeout 10 "$root/usr/bin/corrcompare" >/dev/null 2>&1 &
pid=$!
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the packaged corrcompare did not start"
kill "$pid"
echo "package: ok"
