#!/usr/bin/env bash
# Pictures of the main window for the README, run by hand: builds Ostrel.exe
# (32-bit), starts it on a virtual display in a Wine prefix of its own, once over a
# smoker's profile and once over a quitter's, shows the window the way a second
# start does, and saves docs/main-smoker.png and docs/main-quitter.png; for the
# smoker also the profile and About dialogs (docs/profile.png, docs/about.png);
# the main window over names in Cyrillic, Greek and Chinese
# (docs/main-scripts.png); and the smoker's main window in German, Japanese and
# Hebrew (docs/main-de.png, docs/main-ja.png, docs/main-he.png).
#   --scale PERCENT: the display at that scale (125, 150, 200), in a prefix of its
#   own; the pictures' names end in -PERCENT (docs/main-smoker-150.png).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scale=100
case "${1:-}" in
    --scale) scale=${2:?usage: $0 [--scale PERCENT]} ;;
    "") ;;
    *) echo "usage: $0 [--scale PERCENT]" >&2; exit 2 ;;
esac
suffix=""
[ "$scale" != 100 ] && suffix="-$scale"
source cmake/install-deps.sh
source cmake/wine-session.sh

ostrel_install_deps xdotool || { echo "could not install the tool chain" >&2; exit 1; }
root=${OSTREL_BUILD_ROOT:-build}
# A tree of its own: turning the tests off must not touch the test builds.
cmake --preset i686 -B "$root/screenshots" -DOSTREL_TESTS=OFF >/dev/null || exit 1
cmake --build "$root/screenshots" --target Ostrel -j "$(nproc)" || exit 1
exe="$(cd "$root/screenshots" && pwd)/Ostrel.exe"

# Opens the dialogs by pressing the main window's buttons.
presser="$(cd "$root/screenshots" && pwd)/press_button.exe"
i686-w64-mingw32-gcc -Os -s -o "$presser" cmake/press_button.c || exit 1

wine_session_start_display || exit 1
prefix="$(cd "$root" && pwd)/screenshot-prefix$suffix"
# A prefix of an earlier version of this script had WenQuanYi Micro Hei stand in for
# "MS UI Gothic", which made it the dialog font, without Hebrew: start afresh. The
# fonts are now linked as in the test prefixes (cmake/wine-session.sh).
[ -f "$prefix/.ostrel-font-link" ] && rm -rf "$prefix"
wine_session_start_prefix "$prefix"
trap wine_session_stop EXIT
if [ "$scale" != 100 ]; then
    # Wine reads the scale when its server starts: set it, then start again.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d $((scale * 96 / 100)) /f </dev/null >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1
    wineserver -w
    wine_session_start_prefix "$prefix"
fi
mkdir -p docs

key='HKCU\Software\Ostrel'
# name, start d m y h m s, quit d m y h m s, smoking, price, per pack, per day, reserved
smoker='Anna 18 5 1990 7 30 0 1 1 2026 0 0 0 1 6.400 20.000 15.000 5.000 4.000 0.400 '
quitter='Tom 1 9 1998 0 0 0 12 3 2025 21 15 0 0 8.900 20.000 20.000 5.000 4.000 0.400 '
# Names in three scripts; the list shows the first in byte order, which mixes them.
scripts=('Ωμέγα_王明_Аня 18 5 1990 7 30 0 1 1 2026 0 0 0 1 6.400 20.000 15.000 5.000 4.000 0.400 '
         'Анна_Петрова 1 9 1998 0 0 0 12 3 2025 21 15 0 0 8.900 20.000 20.000 5.000 4.000 0.400 '
         '王小明_神楽 2 2 2001 8 0 0 1 1 2026 0 0 0 1 25.000 20.000 10.000 5.000 4.000 0.400 ')

# The window id of the visible main window, once it is up.
main_window() {
    wine_session_wait_window --visible Ostrel 20
}

# A dialog that a button of the main window opens, and the button that closes it.
shoot_dialog() {
    local name=$1 title=$2 opener=$3 closer=$4 id=""
    wine "$presser" Ostrel "$opener" </dev/null >/dev/null 2>&1
    for _ in $(seq 1 50); do
        id=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "the dialog \"$title\" did not show" >&2; return 1; }
    sleep 0.5
    import -window "$id" "docs/$name$suffix.png" && echo "docs/$name$suffix.png"
    wine "$presser" "$title" "$closer" </dev/null >/dev/null 2>&1
    sleep 0.5
}

# The main window over the profiles given, in `language` ("" for Windows' own):
#   shoot NAME LANGUAGE PROFILE_LINE...
shoot() {
    local name=$1 language=$2 line number=0
    shift 2
    wine reg delete "$key" /f </dev/null >/dev/null 2>&1
    for line in "$@"; do
        number=$((number + 1))
        wine reg add "$key" /v "name_$number" /t REG_SZ /d "$line" /f </dev/null >/dev/null 2>&1
    done
    if [ -n "$language" ]; then
        wine reg add "$key" /v language /t REG_SZ /d "$language" /f </dev/null >/dev/null 2>&1
    fi
    wine reg add "$key" /v sww /t REG_SZ /d 0 /f </dev/null >/dev/null 2>&1
    wine "$exe" </dev/null >/dev/null 2>&1 &
    local program=$!
    # The first copy starts hidden in the tray; a second start asks it to show itself.
    wine_session_wait_window Ostrel 20 >/dev/null
    sleep 1
    wine "$exe" </dev/null >/dev/null 2>&1
    local id
    id=$(main_window) || { echo "the main window did not show" >&2; return 1; }
    sleep 1.5 # a few refresh ticks
    import -window "$id" "docs/main-$name$suffix.png" && echo "docs/main-$name$suffix.png"
    if [ "$name" = smoker ]; then
        shoot_dialog profile 'Ostrel, profile...' 1040 2
        shoot_dialog about 'About...' 1052 1
    fi
    wine taskkill /f /im Ostrel.exe </dev/null >/dev/null 2>&1
    wait "$program" 2>/dev/null
    wine reg delete "$key" /f </dev/null >/dev/null 2>&1
}

shoot smoker "" "$smoker" || exit 1
shoot quitter "" "$quitter" || exit 1
if [ "$scale" = 100 ]; then
    shoot scripts "" "${scripts[@]}" || exit 1
    for language in de ja he; do
        shoot "$language" "$language" "$smoker" || exit 1
    done
fi
