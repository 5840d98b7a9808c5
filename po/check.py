"""The checks of po/check.sh that gettext's own tools do not make.

    python3 po/check.py PO_DIR SOURCE_ROOT

Prints a FAIL line for each fault and exits 1 if there was one. Standard library
only.
"""
import gettext
import glob
import os
import re
import sys

# ---- Plural forms ---------------------------------------------------------------

# The counts every catalogue's Plural-Forms is tried with.
COUNTS = (0, 1, 2, 3, 5, 11, 12, 21, 22, 25, 101, 111, 1001)


def _in(value, low, high):
    return low <= value <= high


# CLDR's cardinal rules for whole numbers (v = 0, so i = n), and the categories
# each catalogue has, in the order of its plural index. French, Spanish, Italian
# and Portuguese have a category "many" for exact millions as in "1 million de
# cigarettes"; the figures are digits, never "million", so it falls to "other",
# as in gettext's own table. Hebrew has no "many" since CLDR 42. Polish, Czech,
# Russian and Ukrainian keep "other" (or "many" for Czech) for fractions only.
CLDR = {
    "de": (("one", "other"), lambda n: "one" if n == 1 else "other"),
    "fr": (("one", "other"), lambda n: "one" if n in (0, 1) else "other"),
    "es": (("one", "other"), lambda n: "one" if n == 1 else "other"),
    "it": (("one", "other"), lambda n: "one" if n == 1 else "other"),
    "pt_BR": (("one", "other"), lambda n: "one" if n in (0, 1) else "other"),
    "pl": (
        ("one", "few", "many"),
        lambda n: "one" if n == 1
        else "few" if _in(n % 10, 2, 4) and not _in(n % 100, 12, 14)
        else "many",
    ),
    "cs": (("one", "few", "other"), lambda n: "one" if n == 1 else "few" if _in(n, 2, 4) else "other"),
    "ru": (
        ("one", "few", "many"),
        lambda n: "one" if n % 10 == 1 and n % 100 != 11
        else "few" if _in(n % 10, 2, 4) and not _in(n % 100, 12, 14)
        else "many",
    ),
    "uk": (
        ("one", "few", "many"),
        lambda n: "one" if n % 10 == 1 and n % 100 != 11
        else "few" if _in(n % 10, 2, 4) and not _in(n % 100, 12, 14)
        else "many",
    ),
    "tr": (("one", "other"), lambda n: "one" if n == 1 else "other"),
    "ja": (("other",), lambda n: "other"),
    "zh_CN": (("other",), lambda n: "other"),
    "ko": (("other",), lambda n: "other"),
    "he": (("one", "two", "other"), lambda n: "one" if n == 1 else "two" if n == 2 else "other"),
}

# ---- Reading PO files -------------------------------------------------------------

_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}
_KEYWORD = re.compile(r'(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+(".*")$')


def _unquote(text):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError("not a quoted string: " + text)
    return re.sub(r'\\(.)', lambda m: _ESCAPES.get(m.group(1), m.group(1)), text[1:-1])


def read_po(path):
    """The entries of a PO file (header first) as dicts: ctx, id, plural, strs
    (index to text), flags, extracted (comment lines), obsolete entries left out."""
    entries = []
    entry = None
    field = None

    def close():
        if entry is not None and entry["id"] is not None:
            entries.append(entry)

    def fresh():
        return {"ctx": None, "id": None, "plural": None, "strs": {}, "flags": set(),
                "extracted": [], "line": 0}

    entry = fresh()
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#~"):
                field = None
                continue
            if line.startswith("#") and entry["id"] is not None:
                close()  # an entry's comments come before its msgid
                entry = fresh()
                field = None
            if line.startswith("#,"):
                entry["flags"].update(flag.strip() for flag in line[2:].split(","))
            elif line.startswith("#."):
                entry["extracted"].append(line[2:].strip())
            elif line.startswith("#"):
                pass
            elif line.startswith('"'):
                if field is None:
                    raise ValueError("%s:%d: a string with no keyword" % (path, number))
                kind, index = field
                if kind == "strs":
                    entry["strs"][index] += _unquote(line)
                else:
                    entry[kind] += _unquote(line)
            else:
                match = _KEYWORD.match(line)
                if not match:
                    raise ValueError("%s:%d: cannot read: %s" % (path, number, line))
                keyword, index, text = match.group(1), match.group(2), _unquote(match.group(3))
                if keyword in ("msgctxt", "msgid") and entry["id"] is not None:
                    close()
                    entry = fresh()
                if keyword == "msgctxt":
                    entry["ctx"], field = text, ("ctx", None)
                elif keyword == "msgid":
                    entry["id"], entry["line"], field = text, number, ("id", None)
                elif keyword == "msgid_plural":
                    entry["plural"], field = text, ("plural", None)
                else:
                    position = int(index) if index is not None else 0
                    entry["strs"][position] = text
                    field = ("strs", position)
    close()
    return entries


def header_fields(entries):
    fields = {}
    for line in entries[0]["strs"].get(0, "").split("\n"):
        if ":" in line:
            key, value = line.split(":", 1)
            fields[key.strip()] = value.strip()
    return fields


def key_of(entry):
    return (entry["ctx"], entry["id"])


def describe(entry):
    return ("[%s] " % entry["ctx"] if entry["ctx"] else "") + repr(entry["id"])


# ---- The checks -------------------------------------------------------------------

failures = []


def fail(message):
    failures.append(message)
    print("FAIL " + message)


def check_plural_forms(name, language, fields):
    if language not in CLDR:
        fail("%s: no CLDR plural rule is known for %r: add it to po/check.py" % (name, language))
        return
    categories, rule = CLDR[language]
    header = fields.get("Plural-Forms", "")
    match = re.match(r"nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?)\s*;?\s*$", header)
    if not match:
        fail("%s: Plural-Forms cannot be read: %r" % (name, header))
        return
    nplurals = int(match.group(1))
    if nplurals != len(categories):
        fail("%s: nplurals=%d, but CLDR gives %s %d forms (%s)"
             % (name, nplurals, language, len(categories), ", ".join(categories)))
    try:
        plural = gettext.c2py(match.group(2))
    except (ValueError, SyntaxError) as error:
        fail("%s: the plural expression cannot be read: %s" % (name, error))
        return
    wrong = []
    for count in COUNTS:
        expected = categories.index(rule(count))
        got = plural(count)
        if got != expected:
            wrong.append("%d gives form %d, CLDR's %s is form %d" % (count, got, rule(count), expected))
    if wrong:
        fail("%s: Plural-Forms %r: %s" % (name, match.group(2), "; ".join(wrong)))


_BYTE_LIMIT = re.compile(r"at most (\d+) bytes in UTF-8")
# NSIS names are ASCII: "$INSTDIR에서" is $INSTDIR and a Korean ending.
_NSIS_NAME = re.compile(r"\$\{[A-Za-z_]\w*\}|\$[A-Za-z_]\w*", re.ASCII)


def check_catalogue(name, path, template, language, domain, program_catalogues):
    entries = read_po(path)
    fields = header_fields(entries)
    if fields.get("Language") != language:
        fail("%s: header Language is %r, the file name says %r" % (name, fields.get("Language"), language))
    check_plural_forms(name, language, fields)
    by_key = {key_of(entry): entry for entry in entries[1:]}
    for model in template[1:]:
        entry = by_key.get(key_of(model))
        if entry is None:
            continue  # msgcmp names it
        lost = model["flags"] - entry["flags"] - {"fuzzy"}
        if lost:
            fail("%s:%d: %s lacks the template's flag %s" % (name, entry["line"], describe(model), ", ".join(sorted(lost))))
        texts = [text for _, text in sorted(entry["strs"].items())]
        for comment in model["extracted"]:
            limit = _BYTE_LIMIT.search(comment)
            if limit:
                for text in texts:
                    if len(text.encode("utf-8")) > int(limit.group(1)):
                        fail("%s:%d: %s: the translation takes %d bytes, at most %s fit"
                             % (name, entry["line"], describe(model), len(text.encode("utf-8")), limit.group(1)))
        if domain == "installer":
            wanted = sorted(_NSIS_NAME.findall(model["id"]))
            for text in texts:
                if sorted(_NSIS_NAME.findall(text)) != wanted:
                    fail("%s:%d: %s: keep exactly %s (the installer fills them in)"
                         % (name, entry["line"], describe(model), " ".join(wanted) or "no $ name"))
            if '"Turn it off!"' in model["id"]:
                menu = program_catalogues.get(language, {}).get((None, "Turn it off!"))
                quoted = menu["strs"].get(0) if menu else None
                if not quoted:
                    fail("%s: po/%s.po has no translation of \"Turn it off!\" to quote" % (name, language))
                elif any(quoted not in text for text in texts):
                    fail("%s:%d: %s must quote the tray menu's %r as po/%s.po has it"
                         % (name, entry["line"], describe(model), quoted, language))


# ---- The templates against the sources ------------------------------------------------


def c_string_literals(text):
    """The string literals of C, C++ or resource script text, comments skipped,
    adjacent literals joined, escapes undone."""
    literals = []
    i = 0
    joined = None  # the literal being joined, while only blanks follow it
    while i < len(text):
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = len(text) if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
        elif text[i] == "'":
            end = i + 1
            while end < len(text) and text[end] != "'":
                end += 2 if text[end] == "\\" else 1
            i = end + 1
            joined = None
        elif text[i] == '"':
            end = i + 1
            while end < len(text) and text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            body = re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(1)), text[i + 1:end])
            if joined is not None:
                literals[-1] += body
            else:
                literals.append(body)
            joined = True
            i = end + 1
        else:
            if not text[i].isspace():
                joined = None
            i += 1
    return literals


def nsis_strings(text):
    """The double-quoted strings of an NSIS script, comments skipped, NSIS's
    escapes undone: a line break ($\\r$\\n) as \\n, $\\t, $\\" and $$."""
    strings = []
    for line in text.split("\n"):
        if line.lstrip().startswith((";", "#")):
            continue
        for match in re.finditer(r'"((?:\$\\"|[^"])*)"', line):
            body = match.group(1)
            for escape, plain in (("$\\r$\\n", "\n"), ("$\\n", "\n"), ("$\\t", "\t"), ('$\\"', '"'), ("$$", "$")):
                body = body.replace(escape, plain)
            strings.append(body)
    return strings


def check_template_sources(name, template, strings):
    for entry in template[1:]:
        if any(comment.startswith("Composed:") for comment in entry["extracted"]):
            continue
        candidates = [entry["id"]] + ([entry["plural"]] if entry["plural"] else [])
        if not any(candidate in string for candidate in candidates for string in strings):
            fail("%s:%d: %s is not in the sources as written: update the template from the sources"
                 % (name, entry["line"], describe(entry)))


# The places in the sources where a shown text is written, and so must be in
# the template: (files, pattern whose last group is the C string text).
PROGRAM_SITES = [
    ("resources/*.rc", r'^\s*(?:CAPTION|CONTROL)\s+("(?:[^"\\]|\\.)*")'),
    ("{base,core,state,registry,controls,dialogs,desktop,startup,runtime}/*.cpp", r'\b(?:showError|showInformation|askQuestion|FatalAppExitA\(\s*0\s*,)\s*\(?\s*((?:"(?:[^"\\]|\\.)*"\s*)+)'),
    ("desktop/tray.cpp", r'\{\s*("(?:[^"\\]|\\.)*")\s*,\s*(?:true|false)\s*,\s*IDM_'),
    ("desktop/tray.cpp", r'kTrayHintText\[\]\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);'),
    ("core/scenario_engine.cpp", r'const CaptionSet \w+ = (\{.*?\n\});'),
    ("core/report_text.cpp", r'k\w+Lines\[4\]\s*=\s*(\{.*?\});'),
    ("core/figure_format.cpp", r'void formatDays\(.*?\n\}'),
    ("core/figure_format.cpp", r'void formatRemainder\(.*?\n\}'),
    ("core/figure_texts.cpp", r'translateFormat\(words, nullptr, ("(?:[^"\\]|\\.)*")\)'),
    ("{controls,dialogs,desktop}/*.cpp", r'\blocal(?:Text|Format)(?:In)?\(\s*(?:(?:nullptr|"(?:[^"\\]|\\.)*")\s*,\s*)?("(?:[^"\\]|\\.)*")'),
    ("desktop/language_window.cpp", r'\{IDC_\w+,\s*(?:nullptr|"(?:[^"\\]|\\.)*"),\s*("(?:[^"\\]|\\.)*")\}'),
]
# Shown texts that are not translated: the program's name, a placeholder that is
# replaced before the window is shown, the web address; and "1 day", which the
# entry "%d day" gives for 1.
NOT_TRANSLATED = {"Ostrel", "Static", "www.ostrel.example", "1 day"}

# The installer's English texts: each line that gives one with ${LANG_ENGLISH}, which
# packaging/installer_languages.py repeats for every catalogue.
INSTALLER_ENGLISH = r'^\s*(?:LangString\s+\^?\w+|!insertmacro\s+\w+)\s+\$\{LANG_ENGLISH\}\s+(".*")'
# The places where the installer shows a text: each must name a LangString,
# $(name), since a text written there stays English in every language.
INSTALLER_SITES = [
    r'^\s*(?:Caption|UninstallCaption|DetailPrint|MessageBox\s+\S+)\s+(".*?(?<!\$\\)")',
    r'MUI_FINISHPAGE_RUN_TEXT\s+(".*")',
    r'MUI_HEADER_TEXT\s+(".*")',
    r'NSD_Create(?:Label|Checkbox)\}.*?(".*")',
    r'VIAddVersionKey\s+\S+\s+"FileDescription"\s+(".*")',
]
# Names only: $(LangString) and ${define}.
_NSIS_REFERENCES = re.compile(r"\$\(\^?\w+\)|\$\{\w+\}")


def _expand(root, pattern):
    """glob with one {a,b} choice of folders."""
    choice = re.match(r"\{([^}]*)\}(.*)", pattern)
    if not choice:
        return glob.glob(os.path.join(root, pattern))
    return [path for folder in choice.group(1).split(",")
            for path in glob.glob(os.path.join(root, folder + choice.group(2)))]


def check_sites(name, template, root):
    """Every text found at a place where the program or the installer shows one
    is in the template (as a msgid or msgid_plural, or, for the summary, one of
    its lines)."""
    known = set()
    for entry in template[1:]:
        known.add(entry["id"])
        if entry["plural"]:
            known.add(entry["plural"])
    missing = []
    found = []
    if name.endswith("ostrel.pot"):
        for pattern, site in PROGRAM_SITES:
            count = 0
            for path in sorted(_expand(root, pattern)):
                with open(path, encoding="utf-8") as source:
                    text = source.read()
                for match in re.finditer(site, text, re.M | re.S):
                    for literal in c_string_literals(match.group(match.lastindex or 0)):
                        for line in literal.split("\r\n"):
                            if line:
                                count += 1
                                found.append((os.path.relpath(path, root), line))
            if count == 0:
                fail("%s: no text found in %s by %r: the sources have moved, update po/check.py"
                     % (name, pattern, site))
    else:
        for path in sorted(glob.glob(os.path.join(root, "packaging/*.nsi"))):
            relative = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as source:
                text = re.sub(r"\\\n\s*", " ", source.read())  # continued lines joined
            for site in [INSTALLER_ENGLISH] + INSTALLER_SITES:
                count = 0
                for match in re.finditer(site, text, re.M):
                    for literal in nsis_strings(match.group(1)):
                        count += 1
                        if site == INSTALLER_ENGLISH:
                            found.append((relative, literal))
                        elif _NSIS_REFERENCES.sub("", literal).strip() and literal not in NOT_TRANSLATED:
                            fail("%s: %s shows %r as written, which stays English in every language: "
                                 "give it a LangString of ${LANG_ENGLISH} and show $(name)"
                                 % (name, relative, literal))
                if count == 0:
                    fail("%s: no text found in %s by %r: the sources have moved, update po/check.py"
                         % (name, relative, site))
    missing = [(path, text) for path, text in found if text not in known and text not in NOT_TRANSLATED]
    for path, text in missing:
        fail("%s: %s shows %r, which the template lacks: add it" % (name, path, text))


def read_sources(root, patterns, reader):
    strings = []
    for pattern in patterns:
        for path in sorted(glob.glob(os.path.join(root, pattern))):
            with open(path, encoding="utf-8") as source:
                strings += reader(source.read())
    return strings


def main(po_dir, source_root):
    domains = [
        ("program", po_dir, "ostrel.pot",
         read_sources(source_root, ["resources/*.rc", "base/*.cpp", "core/*.cpp", "state/*.cpp",
                                    "registry/*.cpp", "controls/*.cpp", "dialogs/*.cpp",
                                    "desktop/*.cpp", "startup/*.cpp", "runtime/*.cpp"], c_string_literals)),
        ("installer", os.path.join(po_dir, "installer"), "installer.pot",
         read_sources(source_root, ["packaging/*.nsi"], nsis_strings)),
    ]
    program_catalogues = {}
    for domain, folder, template_name, strings in domains:
        template_path = os.path.join(folder, template_name)
        if not os.path.isfile(template_path):
            continue  # check.sh names it
        template = read_po(template_path)
        relative = os.path.relpath(template_path, po_dir)
        if not strings:
            fail("%s: no source texts found under %s" % (relative, source_root))
        else:
            check_template_sources(relative, template, strings)
            check_sites(relative, template, source_root)
        for path in sorted(glob.glob(os.path.join(folder, "*.po"))):
            language = os.path.basename(path)[:-3]
            name = os.path.relpath(path, po_dir)
            try:
                if domain == "program":
                    program_catalogues[language] = {key_of(e): e for e in read_po(path)[1:]}
                check_catalogue(name, path, template, language, domain, program_catalogues)
            except (ValueError, UnicodeDecodeError) as error:
                fail("%s: %s" % (name, error))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
