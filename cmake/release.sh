#!/usr/bin/env bash
# Builds the release archives dist/Ostrel-<version>-win32.zip and -win64.zip, each
# holding Ostrel.exe, a README for users and the licence, and the installer
# dist/Ostrel-<version>-setup.exe with the 32-bit program, and writes
# dist/SHA256SUMS for the three. Then checks that each archive's Ostrel.exe starts
# on a clean Wine prefix with no other file beside it, and runs the installer's
# tests (packaging/test-installer.sh).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source cmake/install-deps.sh
source cmake/wine-session.sh
ostrel_install_deps zip unzip || exit 1

# The version is set once, in CMakeLists.txt's project().
version=$(sed -n -E 's/^project\(Ostrel VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
mkdir -p dist

for arch in i686:win32 x86_64:win64; do
    preset=${arch%%:*}
    suffix=${arch##*:}
    tree="build/release/$preset"
    cmake --preset "$preset" -B "$tree" -DOSTREL_TESTS=OFF -DOSTREL_WERROR=ON >/dev/null || exit 1
    cmake --build "$tree" --target Ostrel -j "$(nproc)" || exit 1
    stage=$(mktemp -d)
    cp "$tree/Ostrel.exe" "$stage/Ostrel.exe"
    sed "s/@VERSION@/$version/" docs/user-readme.txt | sed 's/$/\r/' >"$stage/README.txt"
    sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"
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
