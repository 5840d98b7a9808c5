#!/usr/bin/env bash
# Builds Ostrel's installer from packaging/ostrel.nsi with makensis:
#   packaging/build-installer.sh OSTREL_EXE OUTFILE
# The version comes from project() in CMakeLists.txt, the one place it is set.
# With SOURCE_DATE_EPOCH set (cmake/release.sh sets it to the commit's time), the
# packed files carry that time, the only thing of the build machine that makensis
# stores, so the same files give the same installer byte for byte.
set -u
[ $# -eq 2 ] || { echo "usage: $0 OSTREL_EXE OUTFILE" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
outfile=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
version=$(sed -n -E 's/^project\(Ostrel VERSION ([0-9.]+).*/\1/p' "$top/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# The texts as Windows users read them: with CR LF line ends.
sed "s/@VERSION@/$version/" "$top/docs/user-readme.txt" | sed 's/$/\r/' >"$stage/README.txt"
sed 's/$/\r/' "$top/LICENSE" >"$stage/LICENSE.txt"
cp "$program" "$stage/Ostrel.exe" || exit 1
# Ostrel's texts in each language of po/installer/, for makensis to include.
python3 "$top/packaging/installer_languages.py" "$top/packaging/ostrel.nsi" "$top/po/installer" \
    "$stage/languages.nsh" || exit 1
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    touch -d "@$SOURCE_DATE_EPOCH" "$stage/Ostrel.exe" "$stage/README.txt" "$stage/LICENSE.txt" || exit 1
fi
makensis -V2 -NOCD -DVERSION="$version" -DPROGRAM="$stage/Ostrel.exe" -DREADME="$stage/README.txt" \
    -DLICENSE="$stage/LICENSE.txt" -DICON="$top/resources/ostrel.ico" \
    -DLANGUAGES="$stage/languages.nsh" -DOUTFILE="$outfile" \
    "$top/packaging/ostrel.nsi"
