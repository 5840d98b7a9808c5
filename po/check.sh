#!/bin/sh
# Checks Ostrel's translation catalogues; exits 1 on any fault, naming it.
#   po/check.sh [PO_DIR [SOURCE_ROOT]]
# PO_DIR (default: this folder) holds the program's domain (ostrel.pot and
# <language>.po) and the installer's (installer/installer.pot and its .po files);
# SOURCE_ROOT (default: the folder above this one) holds the sources the
# templates' English texts come from.
#
# For each catalogue:
#   - msgfmt --check --statistics: no error, no warning, nothing untranslated or
#     fuzzy, every c-format translation with the conversions of its English;
#   - msgcmp both ways: every entry of the template, and no other (nor an
#     obsolete one);
#   - check.py: flags as in the template, the Language header as in the file
#     name, Plural-Forms as CLDR has the language, byte limits, the installer's
#     $INSTDIR and ${VERSION}, and its quote of the tray menu's "Turn it off!".
# And for each template (check.py): every English text is in the sources as
# written, and every text at a place where the sources show one (a dialog
# control, a message box, the tray, the captions, the figures, the summary, the
# installer's pages) is in the template.
# Needs gettext (msgfmt, msgcmp) and python3.
set -u

here=$(cd "$(dirname "$0")" && pwd)
po_dir=$(cd "${1:-$here}" && pwd) || exit 2
source_root=$(cd "${2:-$here/..}" && pwd) || exit 2
for tool in msgfmt msgcmp python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "check.sh: $tool is missing (Debian: gettext, python3)" >&2; exit 2; }
done

failed=0
fail() {
    echo "FAIL $*"
    failed=1
}

# $1 catalogue, $2 its template
check_catalogue() {
    name=${1#"$po_dir"/}
    # msgfmt prints its statistics on standard error, after any warning.
    report=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$1" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "$name: msgfmt --check:
$report"
    case $report in
    *warning*) fail "$name: msgfmt warns:
$report" ;;
    esac
    stats=$(printf '%s\n' "$report" | tail -n 1)
    case $stats in
    *fuzzy* | *untranslated*) fail "$name: not complete: $stats" ;;
    *"translated message"*) echo "ok   $name: $stats" ;;
    *) [ "$status" -ne 0 ] || fail "$name: no statistics from msgfmt: $stats" ;;
    esac
    # Every entry of the template is in the catalogue...
    missing=$(LC_ALL=C msgcmp "$1" "$2" 2>&1) || fail "$name: lacks entries of $(basename "$2"):
$missing"
    # ...and the catalogue has none that the template lacks.
    extra=$(LC_ALL=C msgcmp --use-untranslated "$2" "$1" 2>&1) || fail "$name: has entries that $(basename "$2") lacks:
$extra"
    if grep -q '^#~' "$1"; then
        fail "$name: has obsolete entries (#~); remove them: msgattrib --no-obsolete"
    fi
}

# $1 folder, $2 template file name
check_domain() {
    [ -f "$1/$2" ] || { fail "no template $2 in $1"; return; }
    found=0
    for catalogue in "$1"/*.po; do
        [ -f "$catalogue" ] || continue
        found=1
        check_catalogue "$catalogue" "$1/$2"
    done
    [ "$found" -eq 1 ] || fail "no catalogue beside $2 in $1"
}

check_domain "$po_dir" ostrel.pot
check_domain "$po_dir/installer" installer.pot
python3 "$here/check.py" "$po_dir" "$source_root" || failed=1

if [ "$failed" -ne 0 ]; then
    echo "po/check.sh: FAILED"
    exit 1
fi
echo "po/check.sh: all catalogues pass"
