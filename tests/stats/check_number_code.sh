#!/usr/bin/env bash
# Fails if Ostrel.exe has the C library's printf, scanf or strtod in it, linked from
# the runtime's archives or imported from a DLL: its texts must all come from
# printText and readDecimal. Reads the linker's map (the sections and symbols it
# kept) and the executable's import table:
#   check_number_code.sh objdump Ostrel.exe Ostrel.map
# The runtime's own reports to stderr (fprintf, vfprintf of msvcrt.dll, or of the
# UCRT) are no text of the program and pass.
set -u
objdump=$1
exe=$2
map=$3
forbidden='printf|scanf|strto(d|f|ld)|atof|pformat|sformat|dtoa|_[efg]cvt|__stdio_common_vs'
allowed='(_imp__|__imp_)?(fprintf|vfprintf|__stdio_common_vfprintf)'

# The map up to this line lists what the linker read and what it threw away.
kept=$(sed -n '/^Linker script and memory map/,$p' "$map")
imports=$("$objdump" -p "$exe" |
    awk '/DLL Name:/ { dll = $3 } dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }')

# Every word of the map's kept part: section names, symbols and the archive members
# they came from (libmingwex.a(lib32_libmingwex_a-mingw_pformat.o) and the like).
linked=$(tr -s ' \t' '\n\n' <<<"$kept" | grep -E "$forbidden" | grep -vxE "$allowed" | sort -u)
imported=$(grep -E "$forbidden" <<<"$imports" | grep -vxE "$allowed" | sort -u)
if [ -n "$linked$imported" ]; then
    echo "$exe has the C library's number conversions:"
    [ -n "$linked" ] && sed 's/^/  linked: /' <<<"$linked"
    [ -n "$imported" ] && sed 's/^/  imported: /' <<<"$imported"
    exit 1
fi

# Finding nothing proves nothing unless the map is that of an Ostrel.exe that makes
# its texts itself, and the import table was read.
for own in 'formatText(' 'readDecimal('; do
    if ! grep -qF "$own" <<<"$kept"; then
        echo "$map keeps no $own: not the map of this Ostrel.exe?" >&2
        exit 1
    fi
done
if [ -z "$imports" ]; then
    echo "$objdump found no imports in $exe" >&2
    exit 1
fi
echo "$exe: none of the C library's printf, scanf or strtod" \
    "($(wc -l <<<"$imports") imports; formatText and readDecimal linked)"
