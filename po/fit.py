"""Measures the translations that have a "Room:" comment against their control.

    python3 po/fit.py [CATALOGUE.po ...]     (default: every po/*.po)
    python3 po/fit.py po/ostrel.pot          (the English itself)

Each text is measured in the dialogs' font, Tahoma 8 pt at 96 dots per inch
(11 pixels; one dialog unit across is 1.5 pixels), wrapped at blanks (and between
CJK characters) as a static control wraps it, and compared with the control's
room: a label's width and its height in 8-unit lines, a button's width less 4
units of frame, a check box's less 14 units of box and gap, a radio button's less
6, in two lines. Conversions are measured as sample figures ("%02d" as "00",
"%d" as "000", "%s" as "123"). Prints each text that does not fit and exits 1 if
there was one.

An estimate, not a check of check.sh: Windows draws with its own Tahoma (Wine's,
from Debian's fonts-wine, is measured here), and with a linked font for CJK and
Hebrew, measured here with WenQuanYi Micro Hei (fonts-wqy-microhei) and DejaVu
Sans (fonts-dejavu-core). Needs python3-pil.
"""
import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check import read_po  # noqa: E402

# The fonts by Debian package and file name, with their size in pixels.
FONTS = {
    "dialog": ("fonts-wine", "tahoma.ttf", 11),
    "cjk": ("fonts-wqy-microhei", "wqy-microhei.ttc", 12),
    "hebrew": ("fonts-dejavu-core", "DejaVuSans.ttf", 11),
}
PIXELS_PER_UNIT = 1.5
LINE_UNITS = 8
ROOM = re.compile(r"Room: (label|button|check box|radio button) (\d+) x (\d+) dialog units")


def package_file(package, name):
    """Where Debian's `package` put its file `name`, or None."""
    try:
        listing = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True).stdout
    except OSError:
        return None
    for path in listing.split("\n"):
        if os.path.basename(path) == name and os.path.isfile(path):
            return path
    return None


def load_fonts():
    try:
        from PIL import ImageFont
    except ImportError:
        sys.exit("fit.py: needs Pillow (Debian: python3-pil, for the system's python3)")
    fonts = {}
    for kind, (package, name, size) in FONTS.items():
        path = package_file(package, name)
        if path is None:
            sys.exit("fit.py: no %s (Debian: apt-get install %s)" % (name, package))
        fonts[kind] = ImageFont.truetype(path, size)
    return fonts


def is_cjk(char):
    code = ord(char)
    return code >= 0x1100 and not 0x2000 <= code <= 0x21FF


def width(fonts, text):
    """The text's width in dialog units."""
    pixels = 0.0
    for char in text:
        if 0x590 <= ord(char) <= 0x5FF:
            pixels += fonts["hebrew"].getlength(char) * 0.9  # Tahoma's Hebrew is narrower
        elif is_cjk(char):
            pixels += fonts["cjk"].getlength(char)
        else:
            pixels += fonts["dialog"].getlength(char)
    return pixels / PIXELS_PER_UNIT


def wrap(fonts, line, room):
    """The lines a static control makes of `line` in `room` units."""
    pieces = re.findall(r"[^ \u1100-\uffff]+ ?| |[\u1100-\uffff] ?", line)
    lines, current = [], ""
    for piece in pieces:
        if current and width(fonts, (current + piece).rstrip()) > room:
            lines.append(current.rstrip())
            current = piece
        else:
            current += piece
    lines.append(current.rstrip())
    return lines


def sample(text):
    text = re.sub(r"%0?(\d*)d", lambda m: "0" * int(m.group(1) or 3), text)
    return text.replace("%s", "123")


def misfits(fonts, path):
    found = []
    for entry in read_po(path)[1:]:
        for comment in entry["extracted"]:
            room = ROOM.search(comment)
            if not room:
                continue
            kind, across, high = room.group(1), int(room.group(2)), int(room.group(3))
            usable, lines_allowed = {
                "button": (across - 4, 1),
                "check box": (across - 14, 1),
                "radio button": (across - 6, 2),
                "label": (across, max(1, high // LINE_UNITS)),
            }[kind]
            # A template is measured in its English: the controls' own texts.
            texts = [entry["id"]] if path.endswith(".pot") else entry["strs"].values()
            for text in texts:
                shown = sample(text)
                if kind in ("button", "check box"):
                    lines = shown.split("\n")
                else:
                    lines = [wrapped for part in shown.split("\n") for wrapped in wrap(fonts, part, usable)]
                widest = max(width(fonts, line) for line in lines)
                if len(lines) > lines_allowed or widest > usable:
                    found.append("%s: %s %dx%d: %r takes %d line(s), %.0f units wide; room: %d line(s) of %d"
                                 % (os.path.basename(path), kind, across, high, text, len(lines), widest,
                                    lines_allowed, usable))
    return found


def main(paths):
    fonts = load_fonts()
    if not paths:
        paths = sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "*.po")))
    found = [line for path in paths for line in misfits(fonts, path)]
    for line in found:
        print(line)
    print("%d text(s) may not fit" % len(found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
