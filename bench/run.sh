#!/usr/bin/env bash
# Runs every benchmark in one go and prints one markdown table: each figure of
# Ostrel beside the same figure of a baseline measured in the same run, their
# ratio and the target. Installs what is missing, builds the 32-bit benchmark tree
# (build/bench/i686), a second one whose Ostrel.exe marks its exit steps
# (build/bench/times, OSTREL_STARTUP_TIMES) and the native one (build/bench/native), counts instructions
# natively under callgrind, and runs the rest under Wine in a private prefix
# (build/bench/wineprefix) on a virtual display. The table also goes to
# build/bench/results.md.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
source cmake/install-deps.sh
source cmake/wine-session.sh

ostrel_install_deps valgrind || { echo "could not install the tool chain" >&2; exit 1; }

root=build/bench
jobs=$(nproc)
ticks=10000

# The product's own configuration (-Os, static runtime, stripped), with the benchmarks.
cmake --preset i686 -B "$root/i686" -DOSTREL_BENCH=ON -DOSTREL_TESTS=OFF -DOSTREL_WERROR=ON \
    >/dev/null || exit 1
cmake --build "$root/i686" -j "$jobs" \
    --target Ostrel baseline minimum startup_memory_bench refresh_bench registry_bench || exit 1
# The same with the step marks, for the exit's steps alone (the marks cost time).
cmake --preset i686 -B "$root/times" -DOSTREL_BENCH=ON -DOSTREL_TESTS=OFF -DOSTREL_WERROR=ON \
    -DOSTREL_STARTUP_TIMES=ON >/dev/null || exit 1
cmake --build "$root/times" -j "$jobs" --target Ostrel minimum startup_memory_bench || exit 1
# Natively with the product's optimisation, without sanitizers: callgrind counts
# the instructions the code compiles to, not the checks around it.
cmake -S . -B "$root/native" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" \
    -DOSTREL_BENCH=ON -DOSTREL_TESTS=OFF -DOSTREL_WERROR=ON >/dev/null || exit 1
cmake --build "$root/native" -j "$jobs" --target figure_count_bench || exit 1

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# Instructions of the loop in function $1, per tick.
count_instructions() {
    local out="$root/native/callgrind.$1"
    valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=$1*" \
        --callgrind-out-file="$out" "$root/native/figure_count_bench" "$ticks" >/dev/null 2>&1 ||
        return 1
    awk -v ticks="$ticks" '/^summary:/ { printf "%.0f", $2 / ticks }' "$out"
}
refresh_ir=$(count_instructions countRefreshTicks) || { echo "callgrind failed" >&2; exit 1; }
snprintf_ir=$(count_instructions countSnprintfTicks) || { echo "callgrind failed" >&2; exit 1; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
wine_session_start_display || exit 1
wine_session_start_prefix "$top/$root/wineprefix"
trap 'wine_session_stop; rm -f "$rows"' EXIT

status=0
# One of the Windows benchmarks, its rows added to the table.
run_bench_in() {
    local tree=$1
    shift
    (cd "$root/$tree" && wine "$@" </dev/null) | tr -d '\r' >>"$rows"
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$* failed" >&2; status=1; }
}
run_bench() { run_bench_in i686 "$@"; }
run_bench startup_memory_bench.exe startup
run_bench startup_memory_bench.exe language
run_bench_in times startup_memory_bench.exe exit
run_bench registry_bench.exe
awk -v o="$refresh_ir" -v b="$snprintf_ir" 'BEGIN {
    r = o / b
    printf "| refresh tick natively, instructions (baseline: ten bare snprintf of the same texts) | %d | %d | %.2f x | <= 2.00 x: %s |\n",
        o, b, r, (r <= 2.0 ? "met" : "missed")
}' >>"$rows"
run_bench refresh_bench.exe
run_bench startup_memory_bench.exe memory
# A minute of a hidden Ostrel against the minimum program, in context switches.
bench/wakeups.sh "$root/i686" 60 >>"$rows" || { echo "bench/wakeups.sh failed" >&2; status=1; }

cpu=$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
{
    echo "$(date -u +%F), $(nproc) cores, $cpu, $(wine --version)," \
        "load average $load_before before and $load_after after"
    echo
    echo "| figure | Ostrel | baseline | ratio | target |"
    echo "|---|---:|---:|---:|---|"
    cat "$rows"
    echo
    echo "The current targets: 50 profiles up, start to exit, the executable's size without"
    echo "its catalogues, and start-up in German against English."
    echo
    echo "| figure | Ostrel | baseline | ratio | target |"
    echo "|---|---:|---:|---:|---|"
    grep -F -e "start to ready, 50 profiles, against the minimum (median" \
        -e "start to exit, 1 profile, against the minimum (median" \
        -e "start to exit, 50 profiles, against the minimum (median" \
        -e "stripped i686 executable without its catalogues (baseline: 128 KB)" \
        -e "German against English" "$rows"
} | tee "$root/results.md"
exit $status
