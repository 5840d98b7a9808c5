#!/usr/bin/env bash
# Installs what is missing, builds Ostrel.exe (32-bit) and starts it under Wine in
# your own Wine prefix (WINEPREFIX, else ~/.wine), so profiles stay between runs.
# With no display it starts a virtual one and saves a screenshot once the
# program's first window is up.
set -u
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
source cmake/install-deps.sh
source cmake/wine-session.sh

ostrel_install_deps || { echo "could not install the tool chain" >&2; exit 1; }
cmake --preset i686 -DOSTREL_TESTS=OFF >/dev/null || exit 1
cmake --build --preset i686 --target Ostrel -j "$(nproc)" || exit 1
exe="$top/build/i686/Ostrel.exe"

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ -n "${DISPLAY:-}" ]; then
    exec wine "$exe"
fi

wine_session_start_display || exit 1
trap wine_session_stop EXIT
wine "$exe" &
program=$!
shot="$top/build/ostrel-screen.png"
# Wait for a window of the program: the main window ("Ostrel") or, on a first
# run, the profile dialog ("Ostrel, profile..."); then a second for it to draw.
wine_session_wait_window 'Ostrel.*' 30 "$program" >/dev/null && sleep 1
if import -window root "$shot" 2>/dev/null; then
    echo "Screenshot of the virtual display: $shot"
fi
echo "Ostrel runs on the virtual display $DISPLAY; press Ctrl+C to end it."
wait "$program"
