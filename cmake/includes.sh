#!/bin/sh
# The include structure of the program's sources, with nothing but grep, sed and
# sort (run from the top of the tree, or give it the tree's path):
#   1. every include of one folder's file from another folder, counted as
#      "from -> to";
#   2. every include of a core file (the sources of ostrel_core) that reaches past
#      the core: state/, shell/, ui/, resources/ or the window API. There must be
#      none: the script exits with 1 when it finds one (test.sh runs it).
cd "${1:-.}" || exit 1
folders="profiles stats state shell ui"

echo "Includes between folders (count, from -> to):"
for from in $folders; do
    [ -d "$from" ] || continue
    grep -ho '^#include "[a-z_]*/' "$from"/*.cpp "$from"/*.h |
        sed "s#^\#include \"\([a-z_]*\)/#$from -> \1#" | grep -v "^$from -> $from\$"
done | sort | uniq -c

echo "Core files that include state/, shell/, ui/, resources/ or <windows.h>:"
found=0
core=$(sed -n '/target_sources(ostrel_core/,/)/p' profiles/CMakeLists.txt stats/CMakeLists.txt \
           shell/CMakeLists.txt | grep -o '[a-z_]*\.cpp' | sort -u)
for file in $core; do
    for path in profiles/$file stats/$file shell/$file; do
        [ -f "$path" ] || continue
        header=${path%.cpp}.h
        grep -Hn '^#include \("\(state\|shell\|ui\|resources\)/\|<windows.h>\)' \
            "$path" $( [ -f "$header" ] && echo "$header") && found=1
    done
done
echo "(end)"
exit $found
