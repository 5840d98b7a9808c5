#!/usr/bin/env bash
# Tests Ostrel's installer under Wine, each case in a fresh prefix: a copy of a
# base prefix that is made once in WORKDIR and kept for later runs.
#   packaging/test-installer.sh SETUP_EXE OSTREL_EXE WORKDIR
# OSTREL_EXE is the program the installer carries; the installed copy must equal it.
# Uses $DISPLAY when it is set, else starts a virtual display of its own.
# The installer speaks the language Windows shows, which Wine takes from LC_MESSAGES
# (LC_ALL over it, LANG under it) when its server starts: the cases run in English,
# the language cases each in its own.
set -u -o pipefail
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8
[ $# -eq 3 ] || { echo "usage: $0 SETUP_EXE OSTREL_EXE WORKDIR" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/cmake/wine-session.sh"
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
mkdir -p "$3" || exit 1
work=$(cd "$3" && pwd)
version=$(sed -n -E 's/^project\(Ostrel VERSION ([0-9.]+).*/\1/p' "$top/CMakeLists.txt")

# A prefix of ours that is running, and the display when it is ours, end with the
# script (never the caller's prefix).
prefix_running=no
cleanup() {
    [ "$prefix_running" = yes ] && stop_prefix
    if [ -n "${WINE_SESSION_XVFB_PID:-}" ]; then
        kill "$WINE_SESSION_XVFB_PID" 2>/dev/null
        wait "$WINE_SESSION_XVFB_PID" 2>/dev/null
    fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    wine_session_start_display || exit 1
fi

# Ends every process of the current prefix and its server.
stop_prefix() {
    if [ -n "${WINE_SESSION_KEEPALIVE_FD:-}" ]; then
        exec {WINE_SESSION_KEEPALIVE_FD}>&-
        WINE_SESSION_KEEPALIVE_FD=
    fi
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    prefix_running=no
}

probe="$work/installer_probe.exe"
i686-w64-mingw32-gcc -Os -s -o "$probe" "$top/packaging/installer_probe.c" -lole32 -luuid -lversion ||
    exit 1

# The base prefix, made as the other suites make theirs. The server is then stopped
# and waited out so that its registry is on disk before the prefix is used; it is
# made aside, so that one cut short is never taken for a base.
base="$work/base"
if [ ! -d "$base" ]; then
    rm -rf "$base.new"
    prefix_running=yes
    wine_session_start_prefix "$base.new"
    stop_prefix
    mv "$base.new" "$base" || exit 1
fi

failures=0
case_name=""
fail() {
    echo "FAILED $case_name: $*" >&2
    failures=$((failures + 1))
}

# A Wine command's output without Wine's CRs.
w() { wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }

start_case() {
    case_name=$1
    echo "== installer: $case_name =="
    prefix="$work/$case_name"
    rm -rf "$prefix"
    # Hard links save copying a gigabyte, but Wine rewrites its registry files in
    # place: those are copied.
    cp -al "$base" "$prefix" || exit 1
    local hive
    for hive in "$base"/*.reg; do
        cp --remove-destination "$hive" "$prefix/" || exit 1
    done
    prefix_running=yes
    wine_session_start_prefix "$prefix"
    local appdata localappdata
    localappdata=$(w cmd.exe /c echo %LOCALAPPDATA%)
    appdata=$(w cmd.exe /c echo %APPDATA%)
    inst="$localappdata\\Programs\\Ostrel"
    inst_unix=$(winepath -u "$inst" 2>/dev/null)
    inst_unix=${inst_unix%/}
    shortcut_unix=$(winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Ostrel.lnk" \
        2>/dev/null)
}

end_case() {
    stop_prefix
    rm -rf "$prefix"
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ostrel'
app_key='HKCU\Software\Ostrel'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# The data of a registry value ("    name    REG_SZ    data"); fails when it is absent.
reg_value() {
    local out
    out=$(w reg query "$1" /v "$2") || return 1
    printf '%s\n' "$out" | sed -n -E "s/^    $2    REG_[A-Z_]+    (.*)$/\1/p" | grep -m1 ''
}

# Writes Ostrel's profiles and settings, as reg export writes them, to FILE.
export_app_key() {
    rm -f "$prefix/drive_c/export.reg"
    wine reg export "$app_key" 'C:\export.reg' /y </dev/null >/dev/null 2>&1 &&
        mv "$prefix/drive_c/export.reg" "$1"
}

store_profiles() {
    wine reg add "$app_key" /v name_1 /t REG_SZ /f /d \
        "Ann 15 3 2025 8 30 0 1 1 2026 0 0 0 1 7.250 20.000 15.000 5.000 4.000 0.400 " \
        </dev/null >/dev/null 2>&1
    wine reg add "$app_key" /v name_2 /t REG_SZ /f /d \
        "Bob 1 1 2000 0 0 0 15 6 2020 10 0 0 0 7.250 20.000 15.000 5.000 4.000 0.400 " \
        </dev/null >/dev/null 2>&1
    wine reg add "$app_key" /v cs /t REG_SZ /d 2 /f </dev/null >/dev/null 2>&1
}

install_silently() {
    timeout 120 wine "$setup" /S </dev/null >/dev/null 2>&1
}

# Starts the installed Ostrel over stored profiles and waits for its main window,
# then for the value that says its notification came: it shows that once its icon
# is in place, after the window exists, and stores it. Only then is the key as the
# running copy leaves it. Wine gives a new process the id of one that ended, so the
# process is known by the Linux id of its "wine" command (in $ostrel), which ends
# with it.
start_installed() {
    local tries
    wine "$inst\\Ostrel.exe" </dev/null >/dev/null 2>&1 &
    ostrel=$!
    w "$probe" mainpid 20 >/dev/null || return 1
    for ((tries = 100; tries > 0; tries--)); do
        [ "$(reg_value "$app_key" hint)" = 1 ] && return 0
        sleep 0.1
    done
    return 1
}

# Fails with $3 and the values that differ when the keys exported in $1 and $2 do.
expect_same_key() {
    local changes
    changes=$(diff <(iconv -f UTF-16 -t UTF-8 "$1") <(iconv -f UTF-16 -t UTF-8 "$2")) ||
        fail "$3: $(printf '%s\n' "$changes" | grep '^[<>]' | tr -d '\r' | tr '\n' ' ')"
}

# True once the process started as $1 has ended, waiting at most 20 s.
has_ended() {
    local tries
    for ((tries = 200; tries > 0; tries--)); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# The uninstaller runs from a copy of itself in the temporary folder and removes
# its entry last: waits for the entry to go.
wait_uninstalled() {
    local tries
    for ((tries = 600; tries > 0; tries--)); do
        w reg query "$uninstall_key" >/dev/null || { sleep 1; return 0; }
        sleep 0.1
    done
    return 1
}

# Ostrel's text $2 (its English, as po/installer/installer.pot has it) as the
# installer shows it in language $1: the translation of po/installer/$1.po, English
# where it has none (and for "en"), with $INSTDIR and ${VERSION} filled in.
shown() {
    local text=$2
    if [ "$1" != en ]; then
        text=$(msgfmt -o - "$top/po/installer/$1.po" | python3 -c '
import gettext, io, sys
print(gettext.GNUTranslations(io.BytesIO(sys.stdin.buffer.read())).gettext(sys.argv[1]))' "$2") ||
            return 1
    fi
    text=${text//'${VERSION}'/$version}
    printf '%s' "${text//'$INSTDIR'/"$inst"}"
}

# Checks the lines a probe printed ($2) against standard input, whose lines name
# each and give Ostrel's English text of it ("what|text"), in language $1; the line
# after them is the direction, $3 (ltr or rtl).
expect_shown() {
    local language=$1 what english expected i=0
    local -a seen
    mapfile -t seen <<<"$2"
    while IFS='|' read -r what english; do
        expected=$(shown "$language" "$english")
        [ "${seen[i]-}" = "$expected" ] || fail "$what reads '${seen[i]-}', not '$expected'"
        i=$((i + 1))
    done
    [ "${seen[i]-}" = "$3" ] || fail "the page reads ${seen[i]-(nothing)}, not $3"
}

# Runs the installer with its pages: the probe agrees to the licence, and on the
# finish page reads the texts and unticks "Start Ostrel". $1 the language, $2 the
# direction.
install_by_pages() {
    local seen status
    seen=$(w "$probe" install "$(winepath -w "$setup" 2>/dev/null)" 60)
    status=$?
    # Modern UI's pages add a blank subcaption to the caption: the probe's first line
    # is checked apart.
    local caption
    caption="$(shown "$1" 'Ostrel ${VERSION} Setup') "
    [ "${seen%%$'\n'*}" = "$caption" ] ||
        fail "the installer's caption reads '${seen%%$'\n'*}', not '$caption'"
    expect_shown "$1" "${seen#*$'\n'}" "$2" <<'EOF'
the finish page's check box|Start Ostrel
EOF
    [ "$status" -eq 0 ] || fail "the installer with its pages did not finish ($status)"
}

# On the uninstaller's page, reads the texts and ticks "Also remove my profiles"
# ($3: tick or untick), then presses Uninstall. $1 the language, $2 the direction.
answer_uninstall_page() {
    local seen status
    seen=$(w "$probe" "$3" 30)
    status=$?
    expect_shown "$1" "$seen" "$2" <<'EOF'
the uninstaller's caption|Ostrel Uninstall
the page's title|Uninstall Ostrel
the page's subtitle|Remove Ostrel from this computer.
the page's text|Ostrel will be removed from $INSTDIR. Your profiles and settings are kept, so that a later install finds them, unless you tick the box.
the page's check box|Also remove my profiles
EOF
    [ "$status" -eq 0 ] || fail "no uninstall page with its check box"
}

check_installed_files() {
    cmp -s "$program" "$inst_unix/Ostrel.exe" || fail "Ostrel.exe is not the program built"
    local f
    for f in README.txt LICENSE.txt uninstall.exe; do
        [ -s "$inst_unix/$f" ] || fail "$f is not in the install folder"
    done
}

# --- A silent install -------------------------------------------------------------
start_case silent-install
setup_version=$(w "$probe" version "$(winepath -w "$setup" 2>/dev/null)")
[ "$setup_version" = "$version.0" ] || fail "the installer's version resource says '$setup_version'"
install_silently || fail "setup /S exited with $?"
check_installed_files
target=$(w "$probe" lnk "$(winepath -w "$shortcut_unix" 2>/dev/null)") ||
    fail "no Start menu shortcut Ostrel"
[ "${target,,}" = "${inst,,}\\ostrel.exe" ] || fail "the shortcut points at '$target'"
size_kb=$(($(cat "$inst_unix"/* | wc -c) / 1024))
while IFS='|' read -r name expected; do
    actual=$(reg_value "$uninstall_key" "$name") || { fail "no uninstall value $name"; continue; }
    [ "$actual" = "$expected" ] || fail "uninstall value $name is '$actual', not '$expected'"
done <<EOF
DisplayName|Ostrel
DisplayVersion|$version
Publisher|Ostrel developers
DisplayIcon|$inst\\Ostrel.exe,0
InstallLocation|$inst
UninstallString|"$inst\\uninstall.exe"
QuietUninstallString|"$inst\\uninstall.exe" /S
NoModify|0x1
NoRepair|0x1
EOF
estimated=$(reg_value "$uninstall_key" EstimatedSize)
[ $((estimated)) -ge $((size_kb)) ] && [ $((estimated)) -le $((size_kb + 4)) ] ||
    fail "EstimatedSize is $estimated, the files take $size_kb KB"
wine "$inst\\Ostrel.exe" </dev/null >/dev/null 2>&1 &
text=$(w "$probe" text 20)
[[ "$text" == "This is the first run of Ostrel."* ]] ||
    fail "the installed Ostrel did not greet with its first-run message ('$text')"
end_case

# --- An upgrade over a running Ostrel with stored profiles -------------------------
start_case upgrade-running
install_silently || fail "the first setup /S exited with $?"
store_profiles
start_installed || fail "the installed Ostrel showed no main window, or stored no notification"
export_app_key "$work/before.reg" || fail "no profiles to export"
printf 'an older version\r\n' >"$inst_unix/README.txt"
install_silently || fail "setup /S over a running Ostrel exited with $?"
cmp -s "$top/LICENSE" <(tr -d '\r' <"$inst_unix/LICENSE.txt") || fail "LICENSE.txt differs"
grep -q "Ostrel $version" "$inst_unix/README.txt" || fail "README.txt was not replaced"
check_installed_files
has_ended "$ostrel" || fail "the Ostrel that ran before the upgrade still runs"
w "$probe" mainpid 20 >/dev/null || fail "no Ostrel runs after the upgrade"
export_app_key "$work/after.reg"
expect_same_key "$work/before.reg" "$work/after.reg" "the profiles changed over the upgrade"
end_case

# --- A silent uninstall keeps the profiles -----------------------------------------
start_case silent-uninstall
install_silently || fail "setup /S exited with $?"
store_profiles
start_installed || fail "the installed Ostrel showed no main window, or stored no notification"
run=$(reg_value "$run_key" Ostrel) || fail "the installed Ostrel set no Run value"
[ "${run,,}" = "\"${inst,,}\\ostrel.exe\"" ] || fail "the Run value is '$run'"
export_app_key "$work/before.reg"
wine "$inst\\uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "uninstall /S exited with $?"
wait_uninstalled || fail "the uninstall entry is still there"
has_ended "$ostrel" || fail "Ostrel still runs after the uninstall"
[ -e "$inst_unix" ] && fail "the install folder is still there: $(ls "$inst_unix")"
[ -e "$shortcut_unix" ] && fail "the Start menu shortcut is still there"
reg_value "$run_key" Ostrel >/dev/null && fail "the Run value is still there"
export_app_key "$work/after.reg"
expect_same_key "$work/before.reg" "$work/after.reg" "the profiles did not survive the uninstall"
end_case

# --- An install with the pages, and an uninstall with "Also remove my profiles" -----
# ticked, in English. Here the Run value starts a copy elsewhere: it is that copy's
# and stays.
start_case uninstall-remove-profiles
install_by_pages en ltr
check_installed_files
store_profiles
elsewhere='"C:\Tools\Ostrel\Ostrel.exe"'
wine reg add "$run_key" /v Ostrel /t REG_SZ /d "$elsewhere" /f </dev/null >/dev/null 2>&1
wine "$inst\\uninstall.exe" </dev/null >/dev/null 2>&1 &
answer_uninstall_page en ltr tick
wait_uninstalled || fail "the uninstall entry is still there"
[ -e "$inst_unix" ] && fail "the install folder is still there"
w reg query "$app_key" >/dev/null && fail "the profiles are still there"
[ "$(reg_value "$run_key" Ostrel)" = "$elsewhere" ] || fail "another copy's Run value was removed"
end_case

# --- The installer and the uninstaller in the language Windows shows -----------------
# One install with the pages, and the uninstaller's page, per language: a Latin
# script, a CJK one and Hebrew, right to left. The language comes with the prefix's
# server. What the uninstall then does is the English case's to check.
for row in "de de_DE.UTF-8 ltr" "ja ja_JP.UTF-8 ltr" "he he_IL.UTF-8 rtl"; do
    read -r language locale direction <<<"$row"
    export LC_MESSAGES=$locale
    start_case "language-$language"
    install_by_pages "$language" "$direction"
    check_installed_files
    wine "$inst\\uninstall.exe" </dev/null >/dev/null 2>&1 &
    answer_uninstall_page "$language" "$direction" untick
    end_case
    unset LC_MESSAGES
done

# --- Decoy windows titled "Ostrel" are passed over ----------------------------------
start_case decoy-window
rm -f "$prefix/drive_c/ready"
wine "$probe" decoy 'C:\ready' 60 </dev/null >/dev/null 2>&1 &
decoy=$!
for ((tries = 100; tries > 0; tries--)); do [ -e "$prefix/drive_c/ready" ] && break; sleep 0.1; done
install_silently || fail "setup /S beside a decoy exited with $?"
check_installed_files
kill -0 "$decoy" 2>/dev/null || { wait "$decoy"; fail "the decoy was told to turn off ($?)"; }
end_case

# --- An Ostrel whose first-run message is up has no main window yet, but runs -----
start_case first-run-running
install_silently || fail "setup /S exited with $?"
wine "$inst\\Ostrel.exe" </dev/null >/dev/null 2>&1 &
w "$probe" text 20 >/dev/null || fail "the installed Ostrel showed no first-run message"
printf 'an older version\r\n' >"$inst_unix/README.txt"
install_silently
status=$?
[ "$status" -eq 2 ] || fail "setup /S beside an Ostrel in its first run exited with $status"
grep -q "an older version" "$inst_unix/README.txt" || fail "files were replaced under a running Ostrel"
end_case

# --- A hung window that looks like Ostrel's: a clear failure, not a wait -------------
start_case hung-window
rm -f "$prefix/drive_c/ready"
wine "$probe" hung 'C:\ready' 90 </dev/null >/dev/null 2>&1 &
for ((tries = 100; tries > 0; tries--)); do [ -e "$prefix/drive_c/ready" ] && break; sleep 0.1; done
started=$SECONDS
install_silently
status=$?
[ "$status" -eq 2 ] || fail "setup /S beside a hung Ostrel exited with $status"
[ $((SECONDS - started)) -lt 60 ] || fail "setup /S took $((SECONDS - started)) s"
[ -e "$inst_unix/Ostrel.exe" ] && fail "setup /S installed beside a hung Ostrel"
end_case

if [ "$failures" -eq 0 ]; then
    echo "installer: every case passed"
    exit 0
fi
echo "installer: $failures failures" >&2
exit 1
