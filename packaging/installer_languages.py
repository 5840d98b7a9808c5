"""Writes the installer's languages other than English as an NSIS include, from
the catalogues po/installer/<language>.po:

    python3 packaging/installer_languages.py NSI_SCRIPT PO_DIR OUTFILE

Every line of NSI_SCRIPT that gives an English text with ${LANG_ENGLISH}
(`LangString NAME ${LANG_ENGLISH} "text"`, `!insertmacro MACRO ${LANG_ENGLISH}
"text"`) is written again for each language, with its translation. A text a
catalogue lacks, or has only as fuzzy, stays English. Needs msgfmt (gettext).
"""
import gettext
import glob
import io
import os
import re
import subprocess
import sys

# The catalogue's language and the name of NSIS's own translation of its pages
# (Contrib/Language files/<name>.nlf), which also defines ${LANG_<name>}.
NSIS_LANGUAGES = {
    "de": "German",
    "fr": "French",
    "es": "Spanish",
    "it": "Italian",
    "pt_BR": "PortugueseBR",
    "pl": "Polish",
    "cs": "Czech",
    "ru": "Russian",
    "uk": "Ukrainian",
    "tr": "Turkish",
    "ja": "Japanese",
    "zh_CN": "SimpChinese",
    "ko": "Korean",
    "he": "Hebrew",
}

_ENGLISH_LINE = re.compile(
    r'^\s*((?:LangString\s+\^?\w+|!insertmacro\s+\w+))\s+\$\{LANG_ENGLISH\}\s+"((?:\$\\"|[^"])*)"\s*$')
# NSIS's escapes as the catalogues' msgids have them undone.
_UNESCAPES = (("$\\r$\\n", "\n"), ("$\\n", "\n"), ("$\\t", "\t"), ('$\\"', '"'), ("$$", "$"))
# What stays a name for NSIS to fill in: $INSTDIR, ${VERSION}; any other $ is a
# dollar sign.
_NSIS_NAME = re.compile(r"\$(?=\{[A-Za-z_]\w*\}|[A-Za-z_])", re.ASCII)


def english_lines(script):
    """(line head, the English text's source, its msgid) of each English text."""
    lines = []
    with open(script, encoding="utf-8") as source:
        for line in source:
            match = _ENGLISH_LINE.match(line)
            if match:
                msgid = match.group(2)
                for escape, plain in _UNESCAPES:
                    msgid = msgid.replace(escape, plain)
                lines.append((re.sub(r"\s+", " ", match.group(1)), match.group(2), msgid))
    return lines


def escape(text):
    text = _NSIS_NAME.sub("\0", text).replace("$", "$$").replace("\0", "$")
    return text.replace('"', '$\\"').replace("\r", "").replace("\n", "$\\r$\\n").replace("\t", "$\\t")


def read_catalogue(path):
    """The catalogue as msgfmt compiles it: fuzzy and empty translations left out."""
    compiled = subprocess.run(["msgfmt", "-o", "-", path], stdout=subprocess.PIPE, check=True).stdout
    return gettext.GNUTranslations(io.BytesIO(compiled))


def main(script, po_dir, outfile):
    lines = english_lines(script)
    if not lines:
        sys.exit("%s: no English text given with ${LANG_ENGLISH}" % script)
    catalogues = sorted(glob.glob(os.path.join(po_dir, "*.po")))
    if not catalogues:
        sys.exit("%s: no catalogue" % po_dir)
    out = ["; Ostrel's installer texts in the languages of its catalogues, written by\n"
           "; packaging/installer_languages.py: do not edit.\n"]
    for path in catalogues:
        language = os.path.basename(path)[:-3]
        if language not in NSIS_LANGUAGES:
            sys.exit("%s: no NSIS language is known for %r: add it to NSIS_LANGUAGES in %s"
                     % (path, language, os.path.basename(__file__)))
        name = NSIS_LANGUAGES[language]
        catalogue = read_catalogue(path)
        out.append("\n; %s\n!insertmacro MUI_LANGUAGE \"%s\"\n" % (language, name))
        for head, source, msgid in lines:
            translated = catalogue.gettext(msgid)
            text = source if translated == msgid else escape(translated)
            out.append('%s ${LANG_%s} "%s"\n' % (head, name.upper(), text))
    with open(outfile, "w", encoding="utf-8") as output:
        output.writelines(out)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    try:
        sys.exit(main(*sys.argv[1:]))
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit("installer_languages.py: %s" % error)
