# Sourced by the run and test scripts: a virtual display and a private Wine
# prefix with a persistent wineserver, started detached and stopped again.

# Pick a display number nobody uses and start Xvfb on it, detached from our output.
wine_session_start_display() {
    local n=${OSTREL_DISPLAY_FROM:-90}
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    WINE_SESSION_XVFB_PID=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && return 0
        sleep 0.05
    done
    echo "Xvfb did not start on :$n" >&2
    return 1
}

# Environment of every Wine process we start: no debug chatter, no Mono or Gecko offers.
wine_session_env() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Lets the dialogs draw every language the program ships (docs/design.md, "How the
# test prefix draws every language"). Wine 8 as Debian builds it has no Tahoma: "MS
# Shell Dlg" and "Arial" fall back to DejaVu Sans, which has Latin, Greek, Cyrillic and
# Hebrew letters but no CJK. A system link, keyed by the face's full name (the bold
# face of the figures has its own) and naming the file as fontconfig finds it, lends
# it WenQuanYi Micro Hei's CJK letters one by one and leaves its metrics as they are.
wine_session_link_fonts() {
    local face key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    for face in 'DejaVu Sans' 'DejaVu Sans Bold'; do
        wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' \
            /f </dev/null >/dev/null 2>&1 || return 1
    done
}

# Make the prefix once (it is reused afterwards) and start a persistent wineserver,
# detached so that it does not hold the test runner's pipes open.
wine_session_start_prefix() {
    if [ -n "${WINE_SESSION_KEEPALIVE_FD:-}" ]; then
        exec {WINE_SESSION_KEEPALIVE_FD}>&-
        WINE_SESSION_KEEPALIVE_FD=
    fi
    wine_session_env "$1"
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    if [ ! -f "$WINEPREFIX/.ostrel-ready" ]; then
        wine wineboot -i </dev/null >/dev/null 2>&1 || true
        # Without a window manager Wine waits about 2 s after every dialog closes;
        # unmanaged windows close at once.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
        # Wine's desktop process read the X11 settings before that line: restart the
        # server so that it starts again with them.
        wineserver -k >/dev/null 2>&1
        wineserver -p </dev/null >/dev/null 2>&1
        touch "$WINEPREFIX/.ostrel-ready"
    fi
    # Its own mark, so that a prefix made before the fonts were linked gets them too.
    if [ ! -f "$WINEPREFIX/.ostrel-fonts" ]; then
        wine_session_link_fonts && touch "$WINEPREFIX/.ostrel-fonts"
    fi
    # Wine's own services (services.exe, winedevice.exe, ...) start with the first
    # Wine process and inherit its output. Start them from an idle process of ours
    # that waits on an empty pipe, so that no test's process starts them holding the
    # test runner's pipes (which then waits for them to end). The process reads a
    # fifo that this shell holds open until wine_session_stop.
    local fifo="$WINEPREFIX/.keepalive"
    rm -f "$fifo" && mkfifo "$fifo"
    wine cmd.exe <"$fifo" >/dev/null 2>&1 &
    exec {WINE_SESSION_KEEPALIVE_FD}>"$fifo"
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1
}

# Waits for a top-level window on $DISPLAY whose whole title matches the extended
# regular expression `title`, polling every 0.1 s for at most `seconds` (default 20),
# and prints its X window id. With --visible only a window that is shown counts;
# with a process id the wait ends early, unsuccessfully, once that process has gone.
#   wine_session_wait_window [--visible] title [seconds] [pid]
wine_session_wait_window() {
    local visible=no
    if [ "${1:-}" = --visible ]; then
        visible=yes
        shift
    fi
    local title=$1 seconds=${2:-20} pid=${3:-} tries id
    for ((tries = seconds * 10; tries > 0; tries--)); do
        # xwininfo lists each window as: 0x1a00003 "Title": ("class" "Wine") ...
        for id in $(xwininfo -root -tree 2>/dev/null |
            sed -nE "s/^ *(0x[0-9a-f]+) \"($title)\":.*/\1/p"); do
            if [ $visible = no ] || xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
                echo "$id"
                return 0
            fi
        done
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then return 1; fi
        sleep 0.1
    done
    return 1
}

wine_session_stop() {
    if [ -n "${WINE_SESSION_KEEPALIVE_FD:-}" ]; then
        exec {WINE_SESSION_KEEPALIVE_FD}>&-
        WINE_SESSION_KEEPALIVE_FD=
    fi
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    if [ -n "${WINE_SESSION_XVFB_PID:-}" ]; then
        kill "$WINE_SESSION_XVFB_PID" 2>/dev/null
        wait "$WINE_SESSION_XVFB_PID" 2>/dev/null
        WINE_SESSION_XVFB_PID=
    fi
    return 0
}
