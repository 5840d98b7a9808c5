#!/usr/bin/env bash
# Wake-ups of a hidden Ostrel sitting in the tray, against the minimum program
# (bench/minimum.cpp: the same window and icon, and no timer): the context switches
# of all the process's threads over a span, read from /proc. Prints one markdown
# row. Needs a running Wine session (DISPLAY, WINEPREFIX) and the benchmark tree.
#   bench/wakeups.sh BENCH_BUILD_DIR [SECONDS]
set -u
dir=$1
seconds=${2:-60}

# Every context switch of every thread of process $1 so far.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# The Linux process of the Windows program `exe` that we started: one whose
# command line names it and that runs in our Wine prefix (others may run the same
# program in theirs).
program_pid() {
    local exe=$1 i pid
    for i in $(seq 1 100); do
        for pid in $(pgrep -f "$exe" 2>/dev/null); do
            if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
                [ "$(cat /proc/$pid/comm 2>/dev/null)" = "$exe" ]; then
                echo "$pid"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Context switches of program $1 over $seconds, started hidden and left alone for
# five seconds first.
measure() {
    local exe=$1
    (cd "$dir" && wine "$exe" </dev/null >/dev/null 2>&1) &
    local launcher=$!
    local pid
    pid=$(program_pid "$exe") || { echo "$exe did not start" >&2; return 1; }
    sleep 5
    local before after
    before=$(switches "$pid")
    sleep "$seconds"
    after=$(switches "$pid")
    kill "$pid" 2>/dev/null
    wait "$launcher" 2>/dev/null
    echo $((after - before))
}

# One stored profile, so that Ostrel starts hidden, without its first run.
wine reg add 'HKCU\Software\Ostrel' /v name_1 /d \
    'Ann 15 3 2025 8 30 0 1 1 2026 0 0 0 1 7.250 20.000 15.000 5.000 4.000 0.400 ' /f \
    >/dev/null 2>&1
wine reg add 'HKCU\Software\Ostrel' /v sww /d 0 /f >/dev/null 2>&1
ostrel=$(measure Ostrel.exe) || exit 1
minimum=$(measure minimum.exe) || exit 1
awk -v o="$ostrel" -v m="$minimum" -v s="$seconds" 'BEGIN {
    extra = o - m
    printf "| context switches of a hidden Ostrel over %d s (baseline: the minimum program, no timer) | %d | %d | %+d | 0 timer wake-ups (at most %d extra): %s |\n",
        s, o, m, extra, s, (extra <= s ? "met" : "missed")
}'
