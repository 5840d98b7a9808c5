#!/usr/bin/env python3
"""Draws Ostrel's bitmaps and icon and writes them beside this script.

logo.bmp (150 x 35), divider.bmp (110 x 3) and about.bmp (200 x 97), each of 256
colours at most and run-length encoded (BI_RLE8), with image_checksums.h, the
checksums of their pixels, and ostrel.ico (16 x 16 in 16 colours; 20 x 20, 24 x 24,
32 x 32 and 48 x 48 with alpha). Plain Python: the letters are round-capped strokes
of a small stroke font, anti-aliased by their distance to each pixel; the files are
written byte by byte. Run it again after changing a drawing, and commit the files it writes.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Colours of the product's look.
WHITE = (255, 255, 255)
GROUND_TOP = (238, 245, 253)
GROUND_BOTTOM = (212, 229, 248)
FADED_NAME = (150, 185, 228)
NAME_TOP = (58, 134, 222)
NAME_BOTTOM = (22, 78, 165)
NAME_SHADOW = (20, 50, 110)
MAKER_TEXT = (110, 122, 140)
DIVIDER_BLUE = (120, 160, 210)
DIALOG_FACE = (240, 240, 240)


# ---------------------------------------------------------------------------
# A canvas of floating-point RGB pixels with alpha blending.

class Canvas:
    def __init__(self, width, height, colour=WHITE):
        self.width = width
        self.height = height
        self.pixels = [list(map(float, colour)) for _ in range(width * height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        alpha = min(alpha, 1.0)
        p = self.pixels[y * self.width + x]
        for i in range(3):
            p[i] += (colour[i] - p[i]) * alpha

    def vertical_gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            colour = mix(top, bottom, t)
            for x in range(self.width):
                self.pixels[y * self.width + x] = list(map(float, colour))

    def paint(self, cover, colour_at, strength=1.0):
        """Blends colour_at(x, y) into every pixel by its coverage."""
        for y in range(self.height):
            for x in range(self.width):
                c = cover[y * self.width + x]
                if c > 0.0:
                    self.blend(x, y, colour_at(x, y), c * strength)

    def rgb(self):
        return [tuple(max(0, min(255, int(round(v)))) for v in p) for p in self.pixels]


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# ---------------------------------------------------------------------------
# Coverage of round-capped strokes: each pixel is covered by how far its centre
# lies inside the stroke's half width (one pixel of soft edge).

def stroke_coverage(width, height, polylines, half_width, grow=0.0):
    far = 1e9
    distance = [far] * (width * height)
    reach = half_width + grow + 1.0
    for line in polylines:
        for (x0, y0), (x1, y1) in zip(line, line[1:]):
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy
            left = max(0, int(math.floor(min(x0, x1) - reach)))
            right = min(width - 1, int(math.ceil(max(x0, x1) + reach)))
            top = max(0, int(math.floor(min(y0, y1) - reach)))
            bottom = min(height - 1, int(math.ceil(max(y0, y1) + reach)))
            for py in range(top, bottom + 1):
                cy = py + 0.5
                row = py * width
                for px in range(left, right + 1):
                    cx = px + 0.5
                    if length2 > 0.0:
                        t = ((cx - x0) * dx + (cy - y0) * dy) / length2
                        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
                    else:
                        t = 0.0
                    ex = cx - (x0 + t * dx)
                    ey = cy - (y0 + t * dy)
                    d = math.sqrt(ex * ex + ey * ey)
                    if d < distance[row + px]:
                        distance[row + px] = d
    edge = half_width + grow
    return [max(0.0, min(1.0, edge - d + 0.5)) for d in distance]


# ---------------------------------------------------------------------------
# The stroke font: glyphs in em units with the baseline at 0 and y upward
# (x-height 0.52, ascender 0.76). Each glyph is (advance, polylines).

def arc(cx, cy, rx, ry, a0, a1):
    steps = max(8, int(abs(a1 - a0) / 6))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
            for i in range(steps + 1)]


def _glyphs():
    return {
        'O': (0.64, [arc(0.32, 0.38, 0.32, 0.38, 0, 360)]),
        'o': (0.46, [arc(0.23, 0.26, 0.23, 0.26, 0, 360)]),
        's': (0.36, [arc(0.18, 0.39, 0.16, 0.13, 20, 270) +
                     arc(0.18, 0.13, 0.17, 0.13, 90, -160)[1:]]),
        't': (0.32, [[(0.12, 0.70)] + arc(0.26, 0.13, 0.14, 0.13, 180, 270) + [(0.32, 0.0)],
                     [(0.0, 0.52), (0.30, 0.52)]]),
        'r': (0.34, [[(0.04, 0.52), (0.04, 0.0)],
                     arc(0.24, 0.26, 0.20, 0.26, 180, 70)]),
        'e': (0.46, [[(0.0, 0.27), (0.46, 0.27)] + arc(0.23, 0.26, 0.23, 0.26, 0, 315)[1:]]),
        'l': (0.06, [[(0.03, 0.76), (0.03, 0.0)]]),
        'd': (0.48, [arc(0.22, 0.26, 0.22, 0.26, 0, 360), [(0.46, 0.76), (0.46, 0.0)]]),
        'p': (0.48, [arc(0.26, 0.26, 0.22, 0.26, 0, 360), [(0.02, 0.52), (0.02, -0.24)]]),
        'v': (0.44, [[(0.0, 0.52), (0.22, 0.0), (0.44, 0.52)]]),
        ' ': (0.18, []),
    }


GLYPHS = _glyphs()


def text_width(text, em, weight):
    """Width in pixels of the strokes' centre lines, gaps between letters included."""
    gap = weight * 2.0 + 0.08
    advances = [GLYPHS[c][0] for c in text]
    return (sum(advances) + gap * (len(text) - 1)) * em


def text_strokes(text, em, weight, left, baseline, slant=0.0):
    """Polylines in pixels of `text` whose first stroke centre starts at `left`."""
    gap = weight * 2.0 + 0.08
    lines = []
    x = 0.0
    for c in text:
        advance, strokes = GLYPHS[c]
        for stroke in strokes:
            lines.append([(left + (x + px + slant * py) * em, baseline - py * em)
                          for px, py in stroke])
        x += advance + gap
    return lines


# ---------------------------------------------------------------------------
# The product's logo: "Ostrel" in large blue letters on a pale blue ground of
# faded repeats of the name. Painted into the band rows y0..y1 of a canvas.

def draw_logo(canvas, y0, y1, em, weight):
    width = canvas.width
    height = y1 - y0
    slant = 0.16
    canvas.vertical_gradient(GROUND_TOP, GROUND_BOTTOM, y0, y1)

    # The faded repeats: rows of small names, every other row shifted by half a name.
    small = 8.0
    small_weight = 0.075
    step = text_width("Ostrel", small, small_weight) + small * 0.7
    repeats = []
    row = 0
    baseline = y0 + 7.0
    while baseline < y1 + small:
        x = -step * (0.5 if row % 2 else 0.0) - 4.0
        while x < width:
            repeats += text_strokes("Ostrel", small, small_weight, x, baseline, slant)
            x += step
        baseline += small * 0.95
        row += 1
    cover = stroke_coverage(width, canvas.height, repeats, small_weight * small)
    band = [c if y0 <= i // width < y1 else 0.0 for i, c in enumerate(cover)]
    canvas.paint(band, lambda x, y: FADED_NAME, 0.45)

    # The name: a white halo lifts it off the ground, a soft shadow below, the
    # letters in blue darkening downward.
    name_width = text_width("Ostrel", em, weight) + slant * 0.76 * em
    left = (width - name_width) / 2.0
    base = y0 + height / 2.0 + 0.38 * em
    strokes = text_strokes("Ostrel", em, weight, left, base, slant)
    half = weight * em
    halo = stroke_coverage(width, canvas.height, strokes, half, grow=max(1.5, em * 0.06))
    canvas.paint(halo, lambda x, y: WHITE, 0.85)
    shadow_strokes = [[(x + 1.0, y + 1.2) for x, y in line] for line in strokes]
    shadow = stroke_coverage(width, canvas.height, shadow_strokes, half)
    canvas.paint(shadow, lambda x, y: NAME_SHADOW, 0.30)
    cover = stroke_coverage(width, canvas.height, strokes, half)
    top = base - 0.76 * em
    canvas.paint(cover, lambda x, y: mix(NAME_TOP, NAME_BOTTOM,
                                         max(0.0, min(1.0, (y - top) / (0.76 * em)))))


def draw_logo_bitmap():
    canvas = Canvas(150, 35)
    draw_logo(canvas, 0, 35, em=33.0, weight=0.062)
    return canvas


def draw_divider_bitmap():
    # A line that fades into the dialog's face at both ends; the middle row is the line.
    canvas = Canvas(110, 3, DIALOG_FACE)
    for x in range(110):
        t = min(x, 109 - x) / 30.0
        fade = min(1.0, t) ** 1.5
        canvas.blend(x, 0, DIVIDER_BLUE, 0.25 * fade)
        canvas.blend(x, 1, DIVIDER_BLUE, 1.0 * fade)
        canvas.blend(x, 2, DIVIDER_BLUE, 0.25 * fade)
    return canvas


def draw_about_bitmap():
    canvas = Canvas(200, 97, WHITE)
    draw_logo(canvas, 0, 48, em=40.0, weight=0.064)
    # A hairline closes the logo band.
    for x in range(200):
        canvas.blend(x, 48, (170, 195, 228), 1.0)
    # The maker's line, small and grey on the white half.
    em = 13.0
    weight = 0.07
    text = "Ostrel developers"
    width = text_width(text, em, weight)
    strokes = text_strokes(text, em, weight, (200 - width) / 2.0, 76.0)
    cover = stroke_coverage(200, 97, strokes, weight * em)
    canvas.paint(cover, lambda x, y: MAKER_TEXT)
    return canvas


# ---------------------------------------------------------------------------
# The icon: a cigarette under a red prohibition sign. Drawn in a unit square
# (y downward) and sampled 4 x 4 times per pixel; returns RGBA rows.

ICON_RED = (214, 34, 38)
ICON_RED_DARK = (150, 18, 22)
CIGARETTE_PAPER = (250, 250, 248)
CIGARETTE_SHADE = (222, 222, 220)
CIGARETTE_EDGE = (96, 96, 96)
FILTER = (226, 142, 52)
FILTER_SHADE = (196, 112, 34)
EMBER = (240, 80, 30)
SMOKE = (140, 140, 150)

# The smoke rises from the ember in a gentle wave, through the free upper right.
SMOKE_PATH = [(0.76 + 0.03 * math.sin(t / 20.0 * 2.4 * math.pi), 0.40 - 0.15 * t / 20.0)
              for t in range(21)]


def distance_to_path(u, v, path):
    best = 1e9
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(u - x0 - t * dx, v - y0 - t * dy))
    return best


def icon_sample(u, v):
    """Colour of the icon at (u, v) in the unit square, or None where it is clear."""
    du, dv = u - 0.5, v - 0.5
    r = math.hypot(du, dv)
    outer, inner = 0.49, 0.37
    if r > outer:
        return None
    if r >= inner:
        return ICON_RED_DARK if r > outer - 0.025 else ICON_RED
    # The bar of the sign, from upper left to lower right.
    if abs(du - dv) / math.sqrt(2.0) < 0.065:
        return ICON_RED
    # The cigarette across the middle: outline, filter, paper, ember.
    if 0.42 <= v <= 0.60 and 0.10 <= u <= 0.80:
        if v < 0.445 or v > 0.575 or u < 0.125:
            return CIGARETTE_EDGE
        lower = v > 0.535
        if u < 0.32:
            return FILTER_SHADE if lower else FILTER
        if u > 0.755:
            return EMBER
        return CIGARETTE_SHADE if lower else CIGARETTE_PAPER
    if distance_to_path(u, v, SMOKE_PATH) < 0.028:
        return SMOKE
    return WHITE


def draw_icon_rgba(size):
    n = 4
    pixels = []
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    c = icon_sample((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                pixels.append(tuple(int(round(a / hits)) for a in acc) +
                              (int(round(255 * hits / (n * n))),))
            else:
                pixels.append((0, 0, 0, 0))
    return pixels


# The 16 x 16 image is drawn by hand, pixel by pixel, in 16 colours: at this
# size hand-placed pixels read better than a sampled drawing.
ICON16_PALETTE = [
    (0, 0, 0),        # 0 transparent (and black)
    (150, 18, 22),    # R dark red rim
    (214, 34, 38),    # r red
    (236, 140, 140),  # p pink: red softened into white
    (255, 255, 255),  # w white
    (226, 142, 52),   # f filter
    (240, 80, 30),    # e ember
    (110, 110, 110),  # g grey edge
    (250, 250, 248),  # c paper
    # The rest fills the table's 16 entries; the picture does not use them.
    (200, 200, 200),
    (128, 128, 128),
    (64, 64, 64),
    (192, 192, 192),
    (128, 0, 0),
    (0, 0, 128),
    (128, 128, 0),
]
ICON16 = [
    ".....RRRRRR.....",
    "...RRrrrrrrRR...",
    "..RrrpwwwwprrR..",
    ".RrrrwwwwwwprrR.",
    ".RrrrrwwwwwwprR.",
    "RrpwrrrwwwwwwprR",
    "RrgggrrrggggggrR",
    "RrfffcrrrccccerR",
    "RrfffccrrrcccerR",
    "RrggggggrrrgggrR",
    "RrpwwwwwwrrrwprR",
    ".RrpwwwwwwrrrrR.",
    ".RrrpwwwwwwrrrR.",
    "..RrrpwwwwprrR..",
    "...RRrrrrrrRR...",
    ".....RRRRRR.....",
]
ICON16_KEYS = {'.': 0, 'R': 1, 'r': 2, 'p': 3, 'w': 4, 'f': 5, 'e': 6, 'g': 7, 'c': 8}


# ---------------------------------------------------------------------------
# Palettes and files.

def quantize(colours, count):
    """Median cut: at most `count` palette colours and each pixel's index."""
    histogram = {}
    for c in colours:
        histogram[c] = histogram.get(c, 0) + 1
    boxes = [list(histogram.items())]
    while len(boxes) < count:
        best = None
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            spans = [max(c[k] for c, _ in box) - min(c[k] for c, _ in box) for k in range(3)]
            span = max(spans)
            weight = sum(n for _, n in box)
            score = span * span * weight
            if span > 0 and (best is None or score > best[0]):
                best = (score, i, spans.index(span))
        if best is None:
            break
        _, i, channel = best
        box = sorted(boxes[i], key=lambda e: e[0][channel])
        total = sum(n for _, n in box)
        running = 0
        cut = 1
        for j, (_, n) in enumerate(box):
            running += n
            if running * 2 >= total:
                cut = max(1, min(len(box) - 1, j + 1))
                break
        boxes[i:i + 1] = [box[:cut], box[cut:]]
    palette = []
    lookup = {}
    for box in boxes:
        weight = sum(n for _, n in box)
        mean = tuple(int(round(sum(c[k] * n for c, n in box) / weight)) for k in range(3))
        palette.append(mean)
    for c in histogram:
        lookup[c] = min(range(len(palette)),
                        key=lambda i: sum((c[k] - palette[i][k]) ** 2 for k in range(3)))
    return palette, [lookup[c] for c in colours]


def rle8_row(row):
    """One row in BI_RLE8, as short as it can be: a shortest split of the row into
    runs of equal pixels (count, index) and absolute groups of three to 255 pixels
    (0, count, the indexes, padded to a word), found from the row's end backwards."""
    n = len(row)
    cost = [0] * (n + 1)  # bytes from x to the row's end
    step = [None] * (n + 1)
    for x in range(n - 1, -1, -1):
        best = None
        length = 1
        while x + length <= n and length <= 255 and row[x + length - 1] == row[x]:
            c = 2 + cost[x + length]
            if best is None or c < best[0]:
                best = (c, 'run', length)
            length += 1
        for length in range(3, min(255, n - x) + 1):
            c = 2 + length + (length & 1) + cost[x + length]
            if c < best[0]:
                best = (c, 'absolute', length)
        cost[x], step[x] = best[0], best[1:]
    out = bytearray()
    x = 0
    while x < n:
        kind, length = step[x]
        if kind == 'run':
            out.extend((length, row[x]))
        else:
            out.extend((0, length))
            out.extend(row[x:x + length])
            if length & 1:
                out.append(0)
        x += length
    return bytes(out)


def bmp_8bit(width, height, palette, indexes):
    """A Windows BMP file with 8 bits per pixel, run-length encoded (BI_RLE8), with a
    colour table as long as the highest index used needs. Every row ends with an
    end-of-line mark and the last with end-of-bitmap, so no pixel is left to a
    decoder's default."""
    used = max(indexes) + 1
    palette = (list(palette) + [(0, 0, 0)] * used)[:used]
    rows = b''
    for y in range(height - 1, -1, -1):  # bottom-up
        rows += rle8_row(indexes[y * width:(y + 1) * width]) + b'\0\0'
    rows = rows[:-2] + b'\0\1'
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 1, len(rows), 2835, 2835, used,
                       0)
    offset = 14 + len(info) + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset)
    return header + info + table + rows


def pixel_checksum(rgb):
    """FNV-1a (32 bits) over the red, green and blue bytes of every pixel, rows top
    down: what a reader of the decoded bitmap computes to prove it has every pixel."""
    h = 0x811C9DC5
    for pixel in rgb:
        for v in pixel:
            h = ((h ^ v) * 0x01000193) & 0xFFFFFFFF
    return h


def write_bitmap(name, canvas):
    palette, indexes = quantize(canvas.rgb(), 256)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(bmp_8bit(canvas.width, canvas.height, palette, indexes))
    return pixel_checksum(palette[i] for i in indexes)


def write_checksums(sums):
    """image_checksums.h: the checksum of each bitmap's pixels, for the tests."""
    lines = ['// Written by make_images.py: FNV-1a over the R, G, B bytes of each bitmap\'s',
             '// pixels, rows top down (see pixel_checksum there).',
             '#pragma once', '']
    for name, value in sums:
        lines.append('#define %s 0x%08Xu' % (name, value))
    with open(os.path.join(HERE, 'image_checksums.h'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def and_mask(size, opaque):
    """The icon's 1-bit mask, bottom-up: set bits are transparent."""
    stride = ((size + 31) // 32) * 4
    out = b''
    for y in range(size - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(size):
            if not opaque[y * size + x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def icon_image_4bit(size, palette, indexes, opaque):
    stride = ((size * 4 + 31) // 32) * 4
    xor = b''
    for y in range(size - 1, -1, -1):
        row = bytearray(stride)
        for x in range(size):
            i = indexes[y * size + x] if opaque[y * size + x] else 0
            row[x // 2] |= i << (4 if x % 2 == 0 else 0)
        xor += bytes(row)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0,
                       len(xor) + size * ((size + 31) // 32) * 4, 0, 0, 16, 0)
    return info + table + xor + and_mask(size, opaque)


def icon_image_32bit(size, rgba):
    xor = b''
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = rgba[y * size + x]
            xor += struct.pack('<BBBB', b, g, r, a)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                       len(xor) + size * ((size + 31) // 32) * 4, 0, 0, 0, 0)
    return info + xor + and_mask(size, [p[3] > 0 for p in rgba])


def write_icon(name, images):
    """images: (size, colour count, bits per pixel, image bytes) in directory order."""
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b''
    data = b''
    for size, colours, bits, image in images:
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, colours, 0, 1, bits,
                               len(image), offset + len(data))
        data += image
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(directory + entries + data)


def icon16():
    indexes = []
    opaque = []
    for line in ICON16:
        for ch in line:
            indexes.append(ICON16_KEYS[ch] if ch != '.' else 0)
            opaque.append(ch != '.')
    return icon_image_4bit(16, ICON16_PALETTE, indexes, opaque)


def main():
    write_checksums([
        ("OSTREL_LOGO_PIXELS", write_bitmap("logo.bmp", draw_logo_bitmap())),
        ("OSTREL_DIVIDER_PIXELS", write_bitmap("divider.bmp", draw_divider_bitmap())),
        ("OSTREL_ABOUT_PIXELS", write_bitmap("about.bmp", draw_about_bitmap())),
    ])
    write_icon("ostrel.ico", [
        (16, 16, 4, icon16()),
        # The small icon at 125 % and 150 %, so that the tray and the title bar
        # get an image of their own size there and not a scaled one.
        (20, 0, 32, icon_image_32bit(20, draw_icon_rgba(20))),
        (24, 0, 32, icon_image_32bit(24, draw_icon_rgba(24))),
        (32, 0, 32, icon_image_32bit(32, draw_icon_rgba(32))),
        (48, 0, 32, icon_image_32bit(48, draw_icon_rgba(48))),
    ])


if __name__ == '__main__':
    main()
