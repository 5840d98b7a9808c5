#!/usr/bin/env bash
# Pictures of the main window for the README, run by hand: builds Ostrel.exe
# (32-bit), starts it on a virtual display in a Wine prefix of its own, once over a
# smoker's profile and once over a quitter's, shows the window the way a second
# start does, and saves docs/main-smoker.png and docs/main-quitter.png.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source cmake/install-deps.sh
source cmake/wine-session.sh

ostrel_install_deps xdotool || { echo "could not install the tool chain" >&2; exit 1; }
root=${OSTREL_BUILD_ROOT:-build}
# A tree of its own: turning the tests off must not touch the test builds.
cmake --preset i686 -B "$root/screenshots" -DOSTREL_TESTS=OFF >/dev/null || exit 1
cmake --build "$root/screenshots" --target Ostrel -j "$(nproc)" || exit 1
exe="$(cd "$root/screenshots" && pwd)/Ostrel.exe"

wine_session_start_display || exit 1
wine_session_start_prefix "$(cd "$root" && pwd)/screenshot-prefix"
trap wine_session_stop EXIT
mkdir -p docs

key='HKCU\Software\Ostrel'
# name, start d m y h m s, quit d m y h m s, smoking, price, per pack, per day, reserved
smoker='Anna 18 5 1990 7 30 0 1 1 2026 0 0 0 1 6.400 20.000 15.000 5.000 4.000 0.400 '
quitter='Tom 1 9 1998 0 0 0 12 3 2025 21 15 0 0 8.900 20.000 20.000 5.000 4.000 0.400 '

# The window id of the visible main window, once it is up.
main_window() {
    wine_session_wait_window --visible Ostrel 20
}

shoot() {
    local name=$1 line=$2
    wine reg delete "$key" /f </dev/null >/dev/null 2>&1
    wine reg add "$key" /v name_1 /t REG_SZ /d "$line" /f </dev/null >/dev/null 2>&1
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
    import -window "$id" "docs/main-$name.png" && echo "docs/main-$name.png"
    wine taskkill /f /im Ostrel.exe </dev/null >/dev/null 2>&1
    wait "$program" 2>/dev/null
    wine reg delete "$key" /f </dev/null >/dev/null 2>&1
}

shoot smoker "$smoker" || exit 1
shoot quitter "$quitter" || exit 1
