#!/usr/bin/env bash
# Runs the number dump built with the program's own snprintf and strtod and the one
# built with the C library's, and fails unless they print the same bytes:
#   compare_number_texts.sh wine number_texts_dump.exe number_texts_library_dump.exe
set -u
wine=$1
ours=$(mktemp)
theirs=$(mktemp)
trap 'rm -f "$ours" "$theirs"' EXIT
"$wine" "$2" >"$ours" </dev/null || { echo "$2 failed" >&2; exit 1; }
"$wine" "$3" >"$theirs" </dev/null || { echo "$3 failed" >&2; exit 1; }
lines=$(wc -l <"$theirs")
if [ "$lines" -lt 10000 ]; then
    echo "the library's dump printed only $lines lines" >&2
    exit 1
fi
if ! cmp -s "$ours" "$theirs"; then
    echo "number texts differ (< the program's own, > the C library's):"
    diff "$ours" "$theirs" | head -n 40
    exit 1
fi
echo "number texts: the same $lines lines"
