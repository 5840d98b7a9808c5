#!/bin/sh
# Tests packaging/installer_languages.py on a small script and catalogue: each English
# text comes back in the catalogue's language with NSIS's escapes, or English where
# the catalogue has no translation (none, an empty one, a fuzzy one); and a catalogue
# of a language with no NSIS name stops it.
#   packaging/test-installer-languages.sh
set -u

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL $*"
    failed=1
}

mkdir "$work/po"
cat >"$work/setup.nsi" <<'EOF'
LangString Plain ${LANG_ENGLISH} "Start Ostrel"
  LangString   Escaped ${LANG_ENGLISH} "Ostrel is still running.$\r$\n$\r$\nEnd it with $\"Turn it off!$\" in $INSTDIR."
LangString Fuzzy ${LANG_ENGLISH} "Ostrel Uninstall"
LangString Empty ${LANG_ENGLISH} "Uninstall Ostrel"
LangString Missing ${LANG_ENGLISH} "Pay $$5 for $\"Ostrel$\""
!insertmacro VERSION_KEYS ${LANG_ENGLISH} "Ostrel ${VERSION} Setup"
DetailPrint "$(Plain)"
EOF
cat >"$work/po/de.po" <<'EOF'
msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Start Ostrel"
msgstr "Ostrel starten"

msgid ""
"Ostrel is still running.\n"
"\n"
"End it with \"Turn it off!\" in $INSTDIR."
msgstr ""
"Ostrel läuft noch.\n"
"\n"
"Beende es mit \"Ausschalten!\" in $INSTDIR; es kostet 5 $."

#, fuzzy
msgid "Ostrel Uninstall"
msgstr "Ostrel – Deinstallation"

msgid "Uninstall Ostrel"
msgstr ""

msgid "Ostrel ${VERSION} Setup"
msgstr "Ostrel ${VERSION} – Installation"
EOF
cat >"$work/expected.nsh" <<'EOF'
!insertmacro MUI_LANGUAGE "German"
LangString Plain ${LANG_GERMAN} "Ostrel starten"
LangString Escaped ${LANG_GERMAN} "Ostrel läuft noch.$\r$\n$\r$\nBeende es mit $\"Ausschalten!$\" in $INSTDIR; es kostet 5 $$."
LangString Fuzzy ${LANG_GERMAN} "Ostrel Uninstall"
LangString Empty ${LANG_GERMAN} "Uninstall Ostrel"
LangString Missing ${LANG_GERMAN} "Pay $$5 for $\"Ostrel$\""
!insertmacro VERSION_KEYS ${LANG_GERMAN} "Ostrel ${VERSION} – Installation"
EOF

if python3 "$here/installer_languages.py" "$work/setup.nsi" "$work/po" "$work/languages.nsh"; then
    if grep -v -e '^;' -e '^$' "$work/languages.nsh" | diff "$work/expected.nsh" - >"$work/diff"; then
        echo "ok   translated, escaped, and English where the catalogue has no translation"
    else
        fail "the German include differs (< expected, > written):"
        cat "$work/diff"
    fi
else
    fail "installer_languages.py stopped on a catalogue it can read"
fi

sed 's/^"Language: de/"Language: nl/' "$work/po/de.po" >"$work/po/nl.po"
if output=$(python3 "$here/installer_languages.py" "$work/setup.nsi" "$work/po" "$work/languages.nsh" 2>&1); then
    fail "a catalogue of a language with no NSIS name was taken"
elif printf '%s\n' "$output" | grep -q "no NSIS language is known for 'nl'"; then
    echo "ok   a language with no NSIS name stops the build"
else
    fail "a language with no NSIS name stopped it without naming it: $output"
fi

[ "$failed" -eq 0 ] && echo "installer languages: all cases pass"
exit "$failed"
