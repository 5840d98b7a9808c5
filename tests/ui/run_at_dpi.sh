#!/usr/bin/env bash
# Runs a command line under Wine with the display at another scale: usage
#   run_at_dpi.sh DPI wine test.exe [arguments...]
# Wine reads the scale (HKCU\Control Panel\Desktop, LogPixels) once, when its server
# starts, so each scale has a prefix of its own beside the test prefix ($WINEPREFIX):
# made once from it (the files of drive_c hard-linked, the registry copied; made again
# when the test prefix got its font links later), and its server stopped again
# afterwards.
set -u
dpi=$1
shift
base=${WINEPREFIX:?the test prefix}
prefix="$base-dpi$dpi"

if [ ! -f "$prefix/.ostrel-dpi-ready" ] || [ "$base/.ostrel-fonts" -nt "$prefix/.ostrel-dpi-ready" ]; then
    rm -rf "$prefix"
    mkdir -p "$prefix" || exit 1
    cp -al "$base/drive_c" "$prefix/" || exit 1
    cp -a "$base/dosdevices" "$base"/*.reg "$base/.update-timestamp" "$prefix/" || exit 1
    # The value goes into the user's desktop settings, in place of any there.
    awk -v value="$(printf '"LogPixels"=dword:%08x' "$dpi")" '
        /^\[/ { inDesktop = ($0 ~ /^\[Control Panel\\\\Desktop\]/) }
        inDesktop && /^"LogPixels"=/ { next }
        { print }
        inDesktop && /^\[/ { print value }
    ' "$base/user.reg" >"$prefix/user.reg" || exit 1
    grep -q "^\"LogPixels\"=dword:$(printf '%08x' "$dpi")" "$prefix/user.reg" || {
        echo "no desktop settings in $base/user.reg" >&2
        exit 1
    }
    touch "$prefix/.ostrel-dpi-ready"
fi

export WINEPREFIX="$prefix"
# Wine's services start with the first process of the prefix and inherit its
# output: start them from a process that holds none of ours. The server outlives
# its last process by 30 s at most, also when this script is cut short.
wineserver -p30 </dev/null >/dev/null 2>&1
wine cmd.exe /c exit </dev/null >/dev/null 2>&1
"$@"
status=$?
wineserver -k >/dev/null 2>&1
exit $status
