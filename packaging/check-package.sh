#!/usr/bin/env bash
# Checks the trainer's Debian package as it lands on a machine:
#
#   check-package.sh BUILD_DIR    packs BUILD_DIR with cpack into a scratch folder
#                                 and checks that package
#   check-package.sh FILE.deb     checks a package made before
#
# It runs lintian on the package (no error and no warning may remain), unpacks it
# with dpkg-deb into a scratch root and checks its control fields and dependencies,
# the manual page and the changelog, the desktop entry and the AppStream metainfo
# (with their own validators), the icons, that the installed program gives its help
# and version without a display, and that, started from the scratch root on the
# offscreen platform, it shows its first window.
set -euo pipefail

app_id=example.zolderlab.hoofdrekenen
# What the program needs at run time: the Qt libraries it links, the platform
# plugins that open its window, the fonts its faces are mapped to, and the
# toolkit's Dutch texts.
required_depends=(libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6sql6 libqt6sql6-sqlite
                  libqt6printsupport6 qt6-qpa-plugins qt6-wayland fonts-liberation2 fonts-comic-neue fonts-urw-base35 qt6-translations-l10n)

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR | FILE.deb" >&2
  exit 2
fi

for tool in dpkg-deb:dpkg desktop-file-validate:desktop-file-utils appstreamcli:appstream \
            readelf:binutils timeout:coreutils od:coreutils lintian:lintian man:man-db zcat:gzip; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "package check: ${tool%%:*} is missing (Debian package ${tool#*:}; scripts/test.sh installs it)" >&2
    exit 1
  fi
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
started=$(date +%s%N)

if [ -d "$1" ]; then
  if [ ! -f "$1/CPackConfig.cmake" ]; then
    echo "package check: $1 has no CPackConfig.cmake; configure it with cmake first" >&2
    exit 1
  fi
  if ! cpack --config "$1/CPackConfig.cmake" -B "$scratch/pack" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "package check: cpack failed" >&2
    exit 1
  fi
  debs=("$scratch"/pack/*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    cat "$scratch/cpack.log" >&2
    echo "package check: cpack made no single .deb: ${debs[*]}" >&2
    exit 1
  fi
  deb="${debs[0]}"
else
  deb="$1"
fi

passed=0
failed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*" >&2; failed=$((failed + 1)); }
check() { # check DESCRIPTION COMMAND...: ok when COMMAND succeeds
  local what="$1"
  shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}

echo "package: $deb ($(stat -c %s "$deb") bytes)"
field() { dpkg-deb -f "$deb" "$1"; }

# --- control fields
check "package name is hoofdrekenen" test "$(field Package)" = hoofdrekenen
check "section is education" test "$(field Section)" = education
check "maintainer has an .example address" grep -Eq '<[^<>@]+@[^<>@]+\.example>$' <<<"$(field Maintainer)"
check "description is there" test -n "$(field Description)"

# --- lintian: no error and no warning (the overrides it honours, each with its
# reason, are in usr/share/lintian/overrides/hoofdrekenen)
if lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1; then
  ok "lintian has no error or warning"
  sed -n 's/^\([IP]: \)/  lintian \1/p' "$scratch/lintian"
else
  fail "lintian: $(cat "$scratch/lintian")"
fi

# --- dependencies: every name the program needs, each of them installed here in a
# version that satisfies the package (so that the program run below stands on
# exactly what the package declares).
depends="$(field Depends)"
echo "Depends: $depends"
declare -A named=()
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
  satisfied=no
  IFS='|' read -ra alternatives <<<"$group"
  for alternative in "${alternatives[@]}"; do
    read -r name op version <<<"$(sed -E 's/^ *([^ (]+) *(\(([<>=]+) *([^ )]+)\))? *$/\1 \3 \4/' <<<"$alternative")"
    name="${name%%:*}"
    named[$name]=1
    installed="$(dpkg-query -W -f='${Status} ${Version}\n' "$name" 2>/dev/null | awk '$3 == "installed" { print $4; exit }')"
    [ -n "$installed" ] || continue
    if [ -z "$op" ] || dpkg --compare-versions "$installed" "$op" "$version"; then
      satisfied=yes
    fi
  done
  [ "$satisfied" = yes ] || fail "dependency '${group# }' is not satisfied on this machine"
done
for name in "${required_depends[@]}"; do
  check "depends on $name" test -n "${named[$name]:-}"
done

# --- contents
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
outside="$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -Ev '^\./(usr(/.*)?)?$' || true)"
check "every file lies under /usr" test -z "$outside"

program="$root/usr/bin/hoofdrekenen"
elf_executable() { [ -x "$1" ] && readelf -h "$1" 2>/dev/null | grep -Eq 'Type: +(EXEC|DYN)'; }
no_run_path() { readelf -d "$1" >"$scratch/dynamic" 2>&1 && ! grep -Eq '\((RPATH|RUNPATH)\)' "$scratch/dynamic"; }
stripped() { readelf -S "$1" >"$scratch/sections" 2>&1 && ! grep -q '\.debug_info' "$scratch/sections"; }
check "usr/bin/hoofdrekenen is an ELF executable" elf_executable "$program"
check "the program carries no run path" no_run_path "$program"
check "the program is stripped" stripped "$program"
check "copyright file" test -s "$root/usr/share/doc/hoofdrekenen/copyright"
check "the class database's schema" grep -q 'CREATE ROLE hoofdrekenen_trainer' "$root/usr/share/hoofdrekenen/klas.sql"
check "recommends Qt's PostgreSQL driver" grep -q 'libqt6sql6-psql' <<<"$(field Recommends)"

# --- the manual page reads without a warning of man, and the Debian changelog's
# newest entry is this package's version
manpage="$root/usr/share/man/man1/hoofdrekenen.1.gz"
man_warnings() {
  [ -f "$manpage" ] || return 1
  local said
  said="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manpage" 2>&1 >/dev/null)"
  [ -z "$said" ] || { echo "$said" >&2; return 1; }
}
check "manual page hoofdrekenen(1) without warnings" man_warnings
changelog="$root/usr/share/doc/hoofdrekenen/changelog.Debian.gz"
check "changelog.Debian's newest version is the package's ($(field Version))" \
  test "$(zcat "$changelog" 2>/dev/null | sed -n '1s/^hoofdrekenen (\([^)]*\)).*/\1/p')" = "$(field Version)"

# --- the installed program answers --help and --version without any display
without_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH timeout 20 "$program" "$@"; }
check "hoofdrekenen --help without a display" grep -q '^Gebruik: hoofdrekenen' <<<"$(without_display --help 2>&1)"
upstream="$(field Version)"
upstream="${upstream%-*}"
check "hoofdrekenen --version without a display says $upstream" \
  test "$(without_display --version 2>&1)" = "hoofdrekenen ${upstream#*:}"

# --- desktop entry: valid, and pointing at the installed program and icon
# entry <file> <key>: the value of the key in a desktop entry.
entry() { sed -n "s/^$2=//p" "$1"; }
# validate <file>: desktop-file-validate has nothing to say about it.
validate() {
  local report
  report="$(desktop-file-validate "$1" 2>&1)" && [ -z "$report" ] \
    && ok "desktop-file-validate $(basename "$1")" \
    || fail "desktop-file-validate $(basename "$1"): $report"
}
desktop="$root/usr/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
  validate "$desktop"
  check "desktop entry: Type=Application" test "$(entry "$desktop" Type)" = Application
  check "desktop entry: Exec=hoofdrekenen" test "$(entry "$desktop" Exec)" = hoofdrekenen
  check "desktop entry: Icon=$app_id" test "$(entry "$desktop" Icon)" = "$app_id"
  check "desktop entry: Terminal=false" test "$(entry "$desktop" Terminal)" = false
  check "desktop entry: Categories=Education;Math;" test "$(entry "$desktop" Categories)" = "Education;Math;"
  check "desktop entry: Name and Comment" test -n "$(entry "$desktop" Name)" -a -n "$(entry "$desktop" Comment)"
else
  fail "no desktop entry usr/share/applications/$app_id.desktop"
fi

# --- the second desktop entry: the overview of the results
overview="$root/usr/share/applications/$app_id.resultaten.desktop"
if [ -f "$overview" ]; then
  validate "$overview"
  check "overview entry: Name is 'Hoofdrekenen – resultaten'" test "$(entry "$overview" Name)" = "Hoofdrekenen – resultaten"
  check "overview entry: Exec=hoofdrekenen --overzicht" test "$(entry "$overview" Exec)" = "hoofdrekenen --overzicht"
  check "overview entry: Icon=$app_id" test "$(entry "$overview" Icon)" = "$app_id"
else
  fail "no desktop entry usr/share/applications/$app_id.resultaten.desktop"
fi

# --- AppStream metainfo: valid (strictly; the one remark left is that the id's
# reserved domain is no known top-level domain), and agreeing with the package
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
  report="$(appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic "$metainfo" 2>&1)" \
    && ok "appstreamcli validate $app_id.metainfo.xml" \
    || fail "appstreamcli validate $app_id.metainfo.xml: $report"
  check "metainfo: id is $app_id" grep -q "<id>$app_id</id>" "$metainfo"
  check "metainfo: launchable is $app_id.desktop" \
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
  check "metainfo: provides the binary hoofdrekenen" grep -q '<binary>hoofdrekenen</binary>' "$metainfo"
  check "metainfo: OARS content rating" grep -q '<content_rating type="oars-1.1"' "$metainfo"
  check "metainfo: Dutch summary" grep -q '<summary xml:lang="nl">' "$metainfo"
  release="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)"
  version="$(field Version)"
  version="${version#*:}"
  check "metainfo: newest release ($release) is the package's version (${version%-*})" \
    test "$release" = "${version%-*}"
  urls="$(grep -Eo 'https?://[^<" ]+' "$metainfo" | grep -Ev '^https?://[^/]+\.example(/|$)' || true)"
  check "metainfo: every address lies under .example" test -z "$urls"
else
  fail "no metainfo usr/share/metainfo/$app_id.metainfo.xml"
fi

# --- icons
icons="$root/usr/share/icons/hicolor"
check "scalable icon is an SVG" grep -q '<svg' "$icons/scalable/apps/$app_id.svg"
png_size() { # prints "WIDTH HEIGHT" of a PNG file, or fails
  [ -f "$1" ] && [ "$(od -An -tx1 -N16 "$1" | tr -d ' \n')" = 89504e470d0a1a0a0000000d49484452 ] || return 1
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}
for size in 48 128 256; do
  png="$icons/${size}x${size}/apps/$app_id.png"
  check "icon ${size}x${size} is a PNG of $size by $size" test "$(png_size "$png" || true)" = "$size $size"
done

# --- the installed program shows its first window, on the system's libraries only
set +e
( cd "$scratch" && env -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH QT_QPA_PLATFORM=offscreen HOOFDREKENEN_FIRST_FRAME=1 \
    timeout 20 "$program" >"$scratch/run.out" 2>"$scratch/run.err" )
status=$?
set -e
if [ $status -eq 0 ] && grep -Eqx 'first frame [0-9]+' "$scratch/run.out" && [ "$(wc -l <"$scratch/run.out")" -eq 1 ]; then
  ok "installed program shows its first window ($(cat "$scratch/run.out") ms)"
else
  [ $status -eq 124 ] && status="124, timed out"
  fail "installed program did not show its first window (status $status)"
  sed 's/^/  stdout: /' "$scratch/run.out" >&2
  sed 's/^/  stderr: /' "$scratch/run.err" >&2
fi

# --- the installed overview shows its window, and finds the SQLite driver it
# needs among the system's plugins: a record that is an SQLite file (of another
# program: nothing is read from it) makes it load the driver.
mkdir -p "$scratch/data/hoofdrekenen"
python3 -c 'import sqlite3, sys; sqlite3.connect(sys.argv[1]).execute("CREATE TABLE t (x)")' \
  "$scratch/data/hoofdrekenen/resultaten.sqlite"
set +e
( cd "$scratch" && env -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH QT_QPA_PLATFORM=offscreen HOOFDREKENEN_FIRST_FRAME=1 \
    XDG_DATA_HOME="$scratch/data" timeout 20 "$program" --overzicht >"$scratch/overview.out" 2>"$scratch/overview.err" )
status=$?
set -e
if [ $status -eq 0 ] && grep -Eqx 'first frame [0-9]+' "$scratch/overview.out"; then
  ok "installed overview shows its window ($(cat "$scratch/overview.out") ms)"
else
  fail "installed overview did not show its window (status $status)"
  sed 's/^/  stderr: /' "$scratch/overview.err" >&2
fi
if grep -q 'driver not loaded' "$scratch/overview.err"; then
  fail "the installed overview cannot load the SQLite driver of Qt Sql"
  sed 's/^/  stderr: /' "$scratch/overview.err" >&2
else
  ok "the installed overview loads the SQLite driver of Qt Sql"
fi

echo "package check took $((($(date +%s%N) - started) / 1000000)) ms"
echo "package check: $passed passed, $failed failed"
[ $failed -eq 0 ]
