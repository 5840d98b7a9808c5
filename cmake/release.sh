#!/usr/bin/env bash
# Builds the release archives dist/Ostrel-<version>-win32.zip and -win64.zip, each
# holding Ostrel.exe, a README for users and the licence, and the installer
# dist/Ostrel-<version>-setup.exe with the 32-bit program, and writes
# dist/SHA256SUMS for the three. Then checks that each archive's Ostrel.exe starts
# on a clean Wine prefix with no other file beside it, and runs the installer's
# tests (packaging/test-installer.sh).
#
# The same commit gives the same bytes on any machine with the same tool versions
# (the script prints them): every time stored in the files is SOURCE_DATE_EPOCH,
# which defaults to the commit's time (the installer's header keeps that of NSIS's
# stub), and nothing else of the machine is stored.
#   cmake/release.sh                 build, then the Wine checks
#   cmake/release.sh --no-checks     build only
#   cmake/release.sh --verify DIR    build only, then compare dist/ with the files
#                                    of a download in DIR, byte for byte
set -u
usage() { echo "usage: $0 [--no-checks | --verify DIR]" >&2; exit 2; }
checks=yes
verify=""
case "${1:-}" in
    "") ;;
    --no-checks) [ $# -eq 1 ] || usage; checks=no ;;
    --verify) [ $# -eq 2 ] || usage; checks=no; verify=$(cd "$2" && pwd) || exit 1 ;;
    *) usage ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source cmake/install-deps.sh
source cmake/wine-session.sh
ostrel_install_deps zip unzip || exit 1

# The version is set once, in CMakeLists.txt's project().
version=$(sed -n -E 's/^project\(Ostrel VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        { echo "not a git checkout: set SOURCE_DATE_EPOCH to the commit's time" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH
commit=$(git rev-parse HEAD 2>/dev/null || echo unknown)
echo "release $version of commit $commit, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
    echo "note: the tree has changes that are not committed; this release is not the commit's" >&2
fi
echo "tools: $(dpkg-query -W -f='${Package} ${Version}, ' g++-mingw-w64-i686-win32 \
    g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 \
    mingw-w64-i686-dev mingw-w64-x86-64-dev nsis zip 2>/dev/null | sed 's/, $//')"
# Zip stores local times; the time zone must not change them.
export TZ=UTC

# The TimeDateStamp of a PE file's header (little-endian, as od reads it on x86).
pe_time() {
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    od -An -tu4 -j$((header + 8)) -N4 "$1" | tr -d ' '
}
mkdir -p dist

for arch in i686:win32 x86_64:win64; do
    preset=${arch%%:*}
    suffix=${arch##*:}
    tree="build/release/$preset"
    # A fresh tree: an Ostrel.exe left from another commit would not be linked again.
    rm -rf "$tree"
    cmake --preset "$preset" -B "$tree" -DOSTREL_TESTS=OFF -DOSTREL_WERROR=ON >/dev/null || exit 1
    cmake --build "$tree" --target Ostrel -j "$(nproc)" || exit 1
    # The linker stamps the header with SOURCE_DATE_EPOCH; one that does not would
    # make every build differ.
    stamp=$(pe_time "$tree/Ostrel.exe")
    [ "$stamp" = "$SOURCE_DATE_EPOCH" ] ||
        { echo "$tree/Ostrel.exe is stamped $stamp, not SOURCE_DATE_EPOCH" >&2; exit 1; }
    stage=$(mktemp -d)
    cp "$tree/Ostrel.exe" "$stage/Ostrel.exe"
    sed "s/@VERSION@/$version/" docs/user-readme.txt | sed 's/$/\r/' >"$stage/README.txt"
    sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
    # Zip keeps each file's time and mode: the commit's time, and one mode whatever
    # the umask; -X leaves out the owner and the extra time fields.
    chmod 644 "$stage"/*
    touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
    zip="dist/Ostrel-$version-$suffix.zip"
    rm -f "$zip"
    (cd "$stage" && zip -q -X "$top/$zip" Ostrel.exe README.txt LICENSE.txt) || exit 1
    rm -rf "$stage"
    echo "built $zip"
done

# The installer carries the 32-bit program, which runs on every Windows.
setup="dist/Ostrel-$version-setup.exe"
packaging/build-installer.sh build/release/i686/Ostrel.exe "$setup" || exit 1
echo "built $setup"
(cd dist && sha256sum "Ostrel-$version-win32.zip" "Ostrel-$version-win64.zip" \
    "Ostrel-$version-setup.exe" >SHA256SUMS) || exit 1
echo "wrote dist/SHA256SUMS"

if [ -n "$verify" ]; then
    status=0
    compared=0
    for file in "Ostrel-$version-win32.zip" "Ostrel-$version-win64.zip" \
        "Ostrel-$version-setup.exe" SHA256SUMS; do
        [ -f "$verify/$file" ] || continue
        compared=$((compared + 1))
        if cmp -s "dist/$file" "$verify/$file"; then
            echo "same: $file"
        else
            echo "DIFFERENT: $file" >&2
            status=1
        fi
    done
    [ $compared -gt 0 ] || { echo "no release file of version $version in $verify" >&2; exit 1; }
    exit $status
fi
[ "$checks" = yes ] || exit 0

# Each archive's Ostrel.exe, alone in a folder, on a prefix made fresh for it: on a
# clean machine it greets the user with the first-run message.
status=0
wine_session_start_display || exit 1
trap wine_session_stop EXIT
for suffix in win32 win64; do
    zip="dist/Ostrel-$version-$suffix.zip"
    check=$(mktemp -d)
    (cd "$check" && mkdir app && cd app && unzip -q "$top/$zip" Ostrel.exe)
    wine_session_start_prefix "$check/prefix"
    wine "$check/app/Ostrel.exe" >/dev/null 2>&1 &
    program=$!
    seen=no
    wine_session_wait_window Ostrel 20 >/dev/null && seen=yes
    wineserver -k >/dev/null 2>&1
    wait "$program" 2>/dev/null
    if [ "$seen" = yes ]; then
        echo "checked $zip: Ostrel.exe starts on a clean prefix"
    else
        echo "FAILED $zip: Ostrel.exe showed no window on a clean prefix" >&2
        status=1
    fi
    rm -rf "$check"
done

packaging/test-installer.sh "$setup" build/release/i686/Ostrel.exe build/release/installer-test ||
    status=1
exit $status
