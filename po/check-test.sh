#!/bin/sh
# Tests po/check.sh: the catalogues as they are pass, and each fault below, made in
# a copy of po/, makes it fail and name the fault.
#   po/check-test.sh
# shellcheck disable=SC2016 # single quotes are meant: each sh -c gets its own $1
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0

# A fresh copy of po/ in $work/po, and of the sources its English comes from in
# $work/src.
fresh_copy() {
    rm -rf "$work/po" "$work/src"
    mkdir -p "$work/po/installer" "$work/src"
    cp "$here"/*.pot "$here"/*.po "$work/po/"
    cp "$here"/installer/*.pot "$here"/installer/*.po "$work/po/installer/"
    for folder in resources base core state registry controls dialogs desktop startup runtime packaging; do
        mkdir -p "$work/src/$folder"
        cp "$root/$folder"/*.rc "$root/$folder"/*.cpp "$root/$folder"/*.nsi "$work/src/$folder/" 2>/dev/null
    done
}

# Replaces the first line of file $1 that equals $2 by $3, in which <NL> is a
# line break; fails the case when no line matches.
replace_line() {
    python3 - "$@" <<'EOF'
import sys
path, old, new = sys.argv[1:4]
lines = open(path, encoding="utf-8").read().split("\n")
if old not in lines:
    sys.exit("no line %r in %s" % (old, path))
lines[lines.index(old)] = new.replace("<NL>", "\n")
open(path, "w", encoding="utf-8").write("\n".join(lines))
EOF
}

# $1 name, $2 text the report must hold, then the command that breaks the copy.
expect_failure() {
    name=$1
    wanted=$2
    shift 2
    fresh_copy
    if ! "$@"; then
        echo "FAIL $name: the fault could not be made"
        failed=$((failed + 1))
        return
    fi
    output=$(sh "$here/check.sh" "$work/po" "$work/src" 2>&1)
    status=$?
    if [ "$status" -eq 0 ]; then
        echo "FAIL $name: check.sh passed"
        failed=$((failed + 1))
    elif ! printf '%s\n' "$output" | grep -qF -- "$wanted"; then
        echo "FAIL $name: check.sh failed without naming it (wanted \"$wanted\"):"
        printf '%s\n' "$output" | grep -v '^ok ' | sed 's/^/    /'
        failed=$((failed + 1))
    else
        echo "ok   $name"
        passed=$((passed + 1))
    fi
}

# The catalogues as committed pass.
fresh_copy
if output=$(sh "$here/check.sh" "$work/po" "$work/src" 2>&1); then
    echo "ok   the catalogues as they are pass"
    passed=$((passed + 1))
else
    echo "FAIL the catalogues as they are do not pass:"
    printf '%s\n' "$output" | grep -v '^ok ' | sed 's/^/    /'
    failed=$((failed + 1))
fi

# The faults: an untranslated entry, a fuzzy one, a conversion lost or added, a
# wrong or unreadable plural rule, entries missing or extra, a dropped c-format
# flag, a text past its byte limit, the installer's names and quote, the template
# against the sources, the headers.
expect_failure "untranslated entry" "untranslated" \
    replace_line "$work/po/de.po" 'msgstr "Speichern"' 'msgstr ""'
expect_failure "fuzzy entry" "fuzzy" \
    replace_line "$work/po/ja.po" 'msgid "Save"' '#, fuzzy<NL>msgid "Save"'
expect_failure "conversion missing" "de.po" \
    replace_line "$work/po/de.po" 'msgstr "Ich rauche schon %s."' 'msgstr "Ich rauche schon."'
expect_failure "conversion of another type" "fr.po" \
    replace_line "$work/po/fr.po" 'msgstr[1] "%d jours"' 'msgstr[1] "%s jours"'
expect_failure "conversion added to a plain text" "it.po" \
    replace_line "$work/po/it.po" 'msgstr "Il prezzo non è valido!"' 'msgstr "Il prezzo non è valido al 100%!"'
expect_failure "Polish plural rule in the Russian catalogue" "21 gives form 2, CLDR's one is form 0" \
    replace_line "$work/po/ru.po" \
    '"Plural-Forms: nplurals=3; plural=(n % 10 == 1 && n % 100 != 11 ? 0 : n % 10 "' \
    '"Plural-Forms: nplurals=3; plural=(n == 1 ? 0 : n % 10 "'
expect_failure "French rule (0 as one) in the German catalogue" "0 gives form 0, CLDR's other is form 1" \
    replace_line "$work/po/de.po" '"Plural-Forms: nplurals=2; plural=(n != 1);\n"' \
    '"Plural-Forms: nplurals=2; plural=(n > 1);\n"'
expect_failure "Hebrew without its form for two" "nplurals=2, but CLDR gives he 3 forms" \
    sed -i -e 's/^"Plural-Forms: .*/"Plural-Forms: nplurals=2; plural=(n != 1);\\n"/' \
    -e '/^msgstr\[2\]/d' "$work/po/he.po"
expect_failure "entry missing" "lacks entries of ostrel.pot" \
    replace_line "$work/po/cs.po" 'msgid "Copy"' 'msgid "Copy it"'
expect_failure "entry the template lacks" "has entries that ostrel.pot lacks" \
    replace_line "$work/po/es.po" 'msgid "Save"' 'msgid "Save"<NL>msgstr "Guardar"<NL><NL>msgid "Save all"'
expect_failure "obsolete entry" "obsolete" \
    sh -c 'printf "\n#~ msgid \"Gone\"\n#~ msgstr \"Weg\"\n" >>"$1"' sh "$work/po/de.po"
expect_failure "c-format flag dropped" "lacks the template's flag c-format" \
    sh -c 'python3 - "$1" <<EOF
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
old = "#, c-format\nmsgid \"The price is incorrect!\""
assert old in text
open(path, "w", encoding="utf-8").write(text.replace(old, "msgid \"The price is incorrect!\""))
EOF' sh "$work/po/pl.po"
expect_failure "notification past 255 bytes" "at most 255 fit" \
    replace_line "$work/po/de.po" '"auf die Taskleiste, damit du es immer im Blick hast."' \
    '"auf die Taskleiste, damit du es immer im Blick hast. Das Symbol zeigt dir, "<NL>"wie viel Zeit, Geld und Leben du schon gewonnen hast; ein Klick genügt, "<NL>"und schon siehst du alles, was du wissen willst."'
expect_failure "installer: \$INSTDIR dropped" "keep exactly \$INSTDIR" \
    sed -i 's/ze složky \$INSTDIR/ze složky programu/' "$work/po/installer/cs.po"
expect_failure "installer: quote of another menu text" "must quote the tray menu's" \
    replace_line "$work/po/uk.po" 'msgstr "Вимкнути!"' 'msgstr "Вийти!"'
expect_failure "template text not in the sources" "is not in the sources as written" \
    sed -i 's/^msgid "Start with Windows"$/msgid "Start along with Windows"/' \
    "$work/po/ostrel.pot" "$work/po/"*.po
expect_failure "new text in the resources, not in the template" "shows 'Copy all', which the template lacks" \
    sed -i 's/CONTROL "Copy", IDC_COPY/CONTROL "Copy all", IDC_COPY/' "$work/src/resources/ostrel.rc"
expect_failure "new message box, not in the template" "shows 'Nothing to copy.', which the template lacks" \
    sed -i 's/showError("The clipboard is busy; try again");/showError("The clipboard is busy; try again"); else showError("Nothing to copy.");/' \
    "$work/src/desktop/main_window.cpp"
expect_failure "new installer text, not in the template" "shows 'Removing Ostrel', which the template lacks" \
    sed -i -e 's/^  Call un.EndOstrel$/  Call un.EndOstrel\n  DetailPrint "$(RemovingOstrel)"/' \
    -e 's/^LangString StartOstrel .*/&\nLangString RemovingOstrel ${LANG_ENGLISH} "Removing Ostrel"/' \
    "$work/src/packaging/ostrel.nsi"
expect_failure "installer text written in place, not as a LangString" "shows 'Ostrel is still running: nothing was changed' as written" \
    sed -i 's/DetailPrint "$(NothingChanged)"/DetailPrint "Ostrel is still running: nothing was changed"/' \
    "$work/src/packaging/ostrel.nsi"
expect_failure "the caption table moved away" "the sources have moved, update po/check.py" \
    sed -i 's/^const CaptionSet /const CaptionSet\n/' "$work/src/core/scenario_engine.cpp"
expect_failure "Language header of another language" "header Language is 'de'" \
    replace_line "$work/po/tr.po" '"Language: tr\n"' '"Language: de\n"'
expect_failure "language with no CLDR rule known" "no CLDR plural rule is known for 'nl'" \
    sh -c 'sed "s/^\"Language: de\\\\n\"$/\"Language: nl\\\\n\"/" "$1/de.po" >"$1/nl.po"' sh "$work/po"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
