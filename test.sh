#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every suite: the
# 32-bit program's tests under wine, the 64-bit ones under wine64, and the pure
# core natively with AddressSanitizer and UndefinedBehaviorSanitizer.
set -u
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
source cmake/install-deps.sh
source cmake/wine-session.sh

ostrel_install_deps || { echo "could not install the tool chain" >&2; exit 1; }

# For work on one area: OSTREL_BUILD_ROOT moves the build trees (and the test
# prefix), OSTREL_PRESETS picks configurations, and --quick leaves out the long
# soak and crash-safety runs (suites labelled "long"), which CI always runs.
quick=()
case "${1:-}" in
    --quick) quick=(-LE long) ;;
    "") ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
root=${OSTREL_BUILD_ROOT:-build}
presets=${OSTREL_PRESETS:-native i686 x86_64}
jobs=$(nproc)
for preset in $presets; do
    cmake --preset "$preset" -B "$root/$preset" -DOSTREL_WERROR=ON >/dev/null || exit 1
    cmake --build "$root/$preset" -j "$jobs" || exit 1
done

# The sources keep the layout of .clang-format: code that does not match it fails the
# command (counted as one more suite), and `clang-format -i FILE` puts it right.
format_status=0
echo "== format =="
find base bench cmake controls core desktop dialogs native packaging registry resources runtime startup state tests \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) \
    -print0 | sort -z | xargs -0 clang-format --dry-run --Werror || format_status=1

# Every include runs downward through the folders' layers, and the core includes no
# window API.
includes_status=0
echo "== includes =="
sh cmake/includes.sh . || includes_status=1

# The translation catalogues (po/): complete, clean under msgfmt --check, with the
# plural rules of their languages, and in step with the English texts of the sources;
# po/check-test.sh shows that the check fails on each kind of fault it looks for, and
# packaging/test-installer-languages.sh that the installer's texts are made from them.
catalogues_status=0
echo "== catalogues =="
for check in po/check.sh po/check-test.sh packaging/test-installer-languages.sh; do
    if output=$(bash "$check" 2>&1); then
        echo "$output" | tail -n 1
    else
        echo "$output"
        catalogues_status=1
    fi
done

wine_session_start_display || exit 1
wine_session_start_prefix "$(cd "$root" && pwd)/wineprefix"
trap wine_session_stop EXIT

passed=0
failed=0
status=0
# A check run before the suites counts as one suite: $1 its status, $2 what failed.
count_check() {
    if [ "$1" -eq 0 ]; then
        passed=$((passed + 1))
    else
        echo "== $2 =="
        failed=$((failed + 1))
        status=1
    fi
}
count_check "$format_status" "format: some sources differ from .clang-format (above)"
count_check "$includes_status" "includes: an include runs upward through the layers (above)"
count_check "$catalogues_status" "catalogues: a translation catalogue or its check fails (above)"
for preset in $presets; do
    echo "== $preset =="
    log=$(mktemp)
    # A Wine process now and then does not end after its tests have passed (seen
    # once in many runs): a suite that times out is run once more, and both runs
    # are in the output. A failure is never rerun: a fault that shows one run in
    # two fails the command.
    started=$SECONDS
    (cd "$root/$preset" &&
        ctest --output-on-failure --timeout 600 --repeat after-timeout:2 "${quick[@]}") 2>&1 |
        tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    echo "== $preset: $((SECONDS - started)) s (each suite's own time is on its line above) =="
    # "100% tests passed, 0 tests failed out of 3"
    summary=$(grep -E "tests passed, [0-9]+ tests? failed out of" "$log" | tail -n 1)
    if [ -n "$summary" ]; then
        total=$(echo "$summary" | sed -E 's/.*out of ([0-9]+).*/\1/')
        bad=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests? failed.*/\1/')
        passed=$((passed + total - bad))
        failed=$((failed + bad))
    else
        failed=$((failed + 1))
        status=1
    fi
    rm -f "$log"
done

echo
echo "suites: $passed passed, $failed failed"
exit $status
