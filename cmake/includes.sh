#!/bin/sh
# The include structure of the program's sources, by layer, with nothing but grep,
# sed and sort (run from the top of the tree, or give it the tree's path). A folder
# is one layer; the layers from the bottom up are
#   base runtime core state registry resources controls dialogs desktop startup
# and a file may include only from its own folder or a folder below it. Prints
#   1. every include of one folder's file from another folder, counted as
#      "from -> to";
#   2. every include that runs upward, or from base/ or core/ to the window API
#      (<windows.h>).
# It exits with 1 when it finds any of the second kind (test.sh runs it).
cd "${1:-.}" || exit 1
layers="base runtime core state registry resources controls dialogs desktop startup"

# The position of a folder in the list, from 1; 0 for a folder not in it.
rank() {
    n=0
    for layer in $layers; do
        n=$((n + 1))
        [ "$layer" = "$1" ] && { echo $n; return; }
    done
    echo 0
}

sources() {
    for file in "$1"/*.cpp "$1"/*.h "$1"/*.rc; do
        [ -f "$file" ] && echo "$file"
    done
}

echo "Includes between folders (count, from -> to):"
for from in $layers; do
    [ -d "$from" ] || continue
    for file in $(sources "$from"); do
        grep -ho '^#include "[a-z_]*/' "$file" | sed "s#^\#include \"\([a-z_]*\)/#$from -> \1#"
    done | grep -v "^$from -> $from\$"
done | sort | uniq -c

echo "Includes that run upward, or from base/ or core/ to the window API:"
found=0
for from in $layers; do
    [ -d "$from" ] || continue
    here=$(rank "$from")
    for file in $(sources "$from"); do
        for to in $(grep -o '^#include "[a-z_]*/' "$file" | sed 's#^\#include "##; s#/$##'); do
            there=$(rank "$to")
            if [ "$there" -eq 0 ] || [ "$there" -gt "$here" ]; then
                echo "$file includes $to/ (above $from/)"
                found=1
            fi
        done
        case "$from" in
        base | core)
            grep -Hn '^#include <windows.h>' "$file" && found=1
            ;;
        esac
    done
done
echo "(end)"
exit $found
