#!/usr/bin/env python3
"""Regenerates the glyph tables of the three fonts in platform/font_*.cpp.

Run once by hand when a source changes; the build never runs it, and the
tables it writes are committed. Each file has two tables: printable ASCII
between the lines "// glyph table begins" and "// glyph table ends", and the
letters and signs French needs beyond ASCII (LATIN, by code point) between
"// latin table begins" and "// latin table ends"; the code around them is
written by hand.

Sources:
- DEFAULT_FONT (8 x 8): tools/fonts/default_8x8.txt, drawn for this project.
- Console font (8 x 16): the "fixed" 8 x 13 font of X11's font-misc-misc
  (Debian package xfonts-base, /usr/share/fonts/X11/misc/8x13.pcf.gz), whose
  licence reads "Public domain font. Share and enjoy."; its capitals on rows
  3-11 of the 16-row cell.
- SMALL_FONT (stroked): the Roman simplex set of the Hershey fonts (Debian
  package hershey-fonts-data, /usr/share/hershey-fonts/rowmans.jhf). Its
  licence asks that these acknowledgements travel with the data:
    The Hershey Fonts were originally created by Dr. A. V. Hershey while
    working at the U. S. National Bureau of Standards.
    The format of the Font data in this distribution was originally created
    by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica,
    MA 01821.
  The strokes are kept but for the caret (SMALL_STROKES); descenders are
  shortened and some advances are set here (SMALL_ADVANCES) so that the
  lesson's layouts fit.

Beyond ASCII every glyph is drawn here: in the 8 x 8 source for DEFAULT_FONT,
and for the other two fonts as accents (ours) set over the font's own base
letter, plus a few signs drawn whole (CONSOLE_SIGNS, SMALL_STROKES).
"""

import gzip
import pathlib
import struct
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERSHEY = pathlib.Path("/usr/share/hershey-fonts/rowmans.jhf")
FIXED_8X13 = pathlib.Path("/usr/share/fonts/X11/misc/8x13.pcf.gz")
PRINTABLE = range(32, 127)
# The characters beyond ASCII that all three fonts draw, in code point order:
# the no-break space, the guillemets, the accented letters of French, the
# ligatures and the typographic apostrophe.
LATIN = sorted(map(ord, "\u00a0«»ÀÂÇÈÉÊËÎÏÔÙÛÜàâçèéêëîïôùûüŒœ’"))
ACCENT_OF = {"\u0300": "grave", "\u0301": "acute", "\u0302": "circumflex", "\u0308": "diaeresis",
             "\u0327": "cedilla"}


def decompose(code):
    """The base letter and accent name of an accented letter, else None."""
    parts = unicodedata.normalize("NFD", chr(code))
    if len(parts) != 2:
        return None
    return parts[0], ACCENT_OF[parts[1]]


def replace_table(path, table):
    text = path.read_text()
    begin = text.index("// glyph table begins\n") + len("// glyph table begins\n")
    end = text.index("// glyph table ends")
    path.write_text(text[:begin] + table + text[end:])


def replace_latin_table(path, table):
    text = path.read_text()
    begin = text.index("// latin table begins\n") + len("// latin table begins\n")
    end = text.index("// latin table ends")
    path.write_text(text[:begin] + table + text[end:])


def char_comment(code):
    # A backslash would continue the comment onto the next line.
    return {32: "space", 92: "backslash", 0xA0: "no-break space"}.get(code, chr(code))


def bitmap_table(glyphs, rows):
    lines = []
    for code in PRINTABLE:
        values = ", ".join(f"0x{row:02x}" for row in glyphs[code])
        lines.append(f"    {{{values}}},  // {char_comment(code)}\n")
    return "".join(lines)


def latin_bitmap_table(glyphs):
    lines = []
    for code in LATIN:
        values = ", ".join(f"0x{row:02x}" for row in glyphs[code])
        lines.append(f"    {{0x{code:04x}, {{{values}}}}},  // {char_comment(code)}\n")
    return "".join(lines)


# --- DEFAULT_FONT -----------------------------------------------------------

def read_art(path):
    glyphs = {}
    current = None
    for line in path.read_text().splitlines():
        if line.startswith("#") and current is None:
            continue
        if line.startswith("== "):
            name = line[3:]
            current = {"space": 32, "nbsp": 0xA0}.get(name) or ord(name)
            glyphs[current] = []
            continue
        row = 0
        for bit, dot in enumerate(line):
            if dot == "#":
                row |= 0x80 >> bit
        glyphs[current].append(row)
    for code in [*PRINTABLE, *LATIN]:
        assert len(glyphs[code]) == 8, f"glyph {code} has {len(glyphs[code])} rows"
        assert all(row & 1 == 0 for row in glyphs[code]), f"glyph {code} inks column 7"
    return glyphs


# --- console font: a reader for the PCF font format ---------------------------

PCF_METRICS, PCF_BITMAPS, PCF_BDF_ENCODINGS = 1 << 2, 1 << 3, 1 << 5


def read_pcf(path):
    data = gzip.decompress(path.read_bytes())
    assert data[:4] == b"\x01fcp"
    (count,) = struct.unpack_from("<i", data, 4)
    tables = {}
    for i in range(count):
        kind, fmt, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
        tables[kind] = offset

    def table(kind):
        offset = tables[kind]
        (fmt,) = struct.unpack_from("<i", data, offset)
        order = ">" if fmt & 4 else "<"
        return fmt, order, offset + 4

    fmt, order, pos = table(PCF_METRICS)
    metrics = []
    if fmt & 0x100:
        (n,) = struct.unpack_from(order + "h", data, pos)
        pos += 2
        for i in range(n):
            lsb, rsb, width, ascent, descent = (b - 0x80 for b in data[pos:pos + 5])
            metrics.append((lsb, rsb, width, ascent, descent))
            pos += 5
    else:
        (n,) = struct.unpack_from(order + "i", data, pos)
        pos += 4
        for i in range(n):
            metrics.append(struct.unpack_from(order + "hhhhh", data, pos))
            pos += 12

    fmt, order, pos = table(PCF_BITMAPS)
    assert fmt & 8, "bit order must be most significant first"
    pad = 1 << (fmt & 3)
    (n,) = struct.unpack_from(order + "i", data, pos)
    offsets = struct.unpack_from(order + f"{n}i", data, pos + 4)
    bits = pos + 4 + 4 * n + 16

    fmt, order, pos = table(PCF_BDF_ENCODINGS)
    min2, max2, min1, max1, default = struct.unpack_from(order + "hhhhh", data, pos)
    span = max2 - min2 + 1
    indices = struct.unpack_from(order + f"{span * (max1 - min1 + 1)}H", data, pos + 10)

    glyphs = {}
    for code in PRINTABLE:
        index = indices[(0 - min1) * span + code - min2]
        assert index != 0xFFFF, f"no glyph for {code}"
        lsb, rsb, width, ascent, descent = metrics[index]
        stride = ((rsb - lsb + 7) // 8 + pad - 1) // pad * pad
        rows = {}
        for r in range(ascent + descent):
            start = bits + offsets[index] + r * stride
            value = int.from_bytes(data[start:start + stride], "big")
            value >>= stride * 8 - 8       # the first byte: glyphs are at most 8 wide
            rows[-ascent + r] = (value >> lsb) if lsb >= 0 else (value << -lsb) & 0xFF
        glyphs[code] = rows
    return glyphs


def console_glyphs():
    fixed = read_pcf(FIXED_8X13)
    baseline = 12           # first row below the baseline: capitals on rows 3-11
    glyphs = {}
    for code in PRINTABLE:
        cell = [0] * 16
        for rel, value in fixed[code].items():
            row = baseline + rel
            assert 0 <= row < 16, f"console glyph {code} leaves the cell"
            cell[row] = value
        glyphs[code] = cell
    for code in LATIN:
        glyphs[code] = console_latin(code, glyphs)
    return glyphs


def dots(*rows):
    return [sum(0x80 >> i for i, dot in enumerate(row) if dot == "#") for row in rows]


# Accents of the console font, one-dot strokes like its letters: two rows, on
# rows 3-4 over lower case (whose x-height starts on row 6, the i's dot being
# on row 4) and on rows 0-1 over capitals (which start on row 3).
CONSOLE_ACCENTS = {
    "grave": dots("..#.....", "...#...."),
    "acute": dots("....#...", "...#...."),
    "circumflex": dots("...##...", "..#..#.."),
    "diaeresis": dots("........", "..#..#.."),
}
# The dotless i takes accents one column to the left, over its stem.
CONSOLE_I_ACCENTS = {
    "circumflex": dots("...#....", "..#.#..."),
    "diaeresis": dots("........", "..#.#..."),
}
CONSOLE_CEDILLA = dots("...#....", "....#...", "..##....")   # rows 12-14, under the bowl
CONSOLE_SIGNS = {
    0xA0: [0] * 16,
    ord("«"): [0] * 6 + dots("...#..#.", "..#..#..", ".#..#...", "..#..#..", "...#..#.") + [0] * 5,
    ord("»"): [0] * 6 + dots(".#..#...", "..#..#..", "...#..#.", "..#..#..", ".#..#...") + [0] * 5,
    ord("’"): [0] * 3 + dots("..###...", "..##....", ".#......") + [0] * 10,
    ord("œ"): [0] * 6 + dots(".##.##..", "#..#..#.", "#..####.", "#..#....", "#..#..#.",
                             ".##.##..") + [0] * 4,
    ord("Œ"): [0] * 3 + dots(".######.", "#..#....", "#..#....", "#..#....", "#..####.",
                             "#..#....", "#..#....", "#..#....", ".######.") + [0] * 4,
}


def console_latin(code, glyphs):
    if code in CONSOLE_SIGNS:
        return CONSOLE_SIGNS[code]
    base, accent = decompose(code)
    cell = list(glyphs[ord(base)])
    if accent == "cedilla":
        assert cell[12:15] == [0, 0, 0]
        cell[12:15] = CONSOLE_CEDILLA
        return cell
    top = 0 if base.isupper() else 3
    marks = CONSOLE_ACCENTS[accent]
    if base == "i":
        cell[4] = 0                 # the dot gives way to the accent
        marks = CONSOLE_I_ACCENTS[accent]
    assert cell[top:top + 3] == [0, 0, 0], chr(code)   # a blank row under the accent
    cell[top:top + 2] = marks
    return cell


# --- SMALL_FONT ----------------------------------------------------------------

CELL_TOP = -17          # Hershey y of the cell's top: five units above the capitals
CAP_TOP = -12
BASELINE = 9
DESCENDER = 5           # units below the baseline, shortened from Hershey's 7
SPACE_ADVANCE = 20

# Advances set here, in Hershey units, with the ink centred unless a left
# bearing is given. Space and capitals are close in width so that the trading
# table's blank-padded columns line up whatever the item's name; figures are
# tabular and a little tighter than Hershey's.
SMALL_ADVANCES = {
    "I": (14, None), "E": (20, 4), "F": (20, 4), "L": (20, 4), "R": (20, 4),
    "M": (22, 3), "=": (22, None),
    **{digit: (18, None) for digit in "0123456789"},
}


# Glyphs drawn here instead: the Roman simplex set has an up arrow at '^'.
SMALL_STROKES = {
    "^": (-8, 8, [[(-5, -5), (0, -11), (5, -5)]]),
}


def read_hershey(path):
    records = []
    text = path.read_text().replace("\n", "")
    pos = 0
    while pos < len(text):
        count = int(text[pos + 5:pos + 8])
        body = text[pos + 8:pos + 8 + 2 * count]
        records.append(body)
        pos += 8 + 2 * count
    glyphs = {}
    for code, body in zip(PRINTABLE, records):
        left, right = ord(body[0]) - 82, ord(body[1]) - 82
        strokes = [[]]
        for i in range(2, len(body), 2):
            pair = body[i:i + 2]
            if pair == " R":
                strokes.append([])
            else:
                strokes[-1].append((ord(pair[0]) - 82, ord(pair[1]) - 82))
        glyphs[code] = (left, right, [s for s in strokes if s])
    for char, glyph in SMALL_STROKES.items():
        glyphs[ord(char)] = glyph
    return glyphs


# Figures stand a touch below the capitals, 19 of their 21 units on the
# baseline, so that a count drawn at size 6 keeps a row clear of the top of
# its box in the trading table.
FIGURE_HEIGHT = 19


def lower_figure(y):
    return BASELINE - round((BASELINE - y) * FIGURE_HEIGHT / (BASELINE - CAP_TOP))


def shorten_descender(y):
    if y <= BASELINE:
        return y
    return BASELINE + round((y - BASELINE) * DESCENDER / 7)


def stroked_glyphs():
    glyphs = {}
    for code, (left, right, strokes) in read_hershey(HERSHEY).items():
        char = chr(code)
        xs = [x for stroke in strokes for x, _ in stroke]
        if not xs:
            glyphs[code] = (SPACE_ADVANCE, [])
            continue
        ink_left, ink_right = min(xs), max(xs)
        if char in SMALL_ADVANCES:
            advance, bearing = SMALL_ADVANCES[char]
            if bearing is None:
                bearing = (advance - (ink_right - ink_left)) // 2
        else:
            advance, bearing = right - left, ink_left - left
        shift = bearing - ink_left
        if char.isdigit():
            strokes = [[(x, lower_figure(y)) for x, y in stroke] for stroke in strokes]
        cell = [[(x + shift, shorten_descender(y) - CELL_TOP) for x, y in stroke]
                for stroke in strokes]
        for stroke in cell:
            for x, y in stroke:
                assert 0 <= x <= advance and 0 <= y <= BASELINE + DESCENDER - CELL_TOP, char
        glyphs[code] = (advance, cell)
    for code in LATIN:
        glyphs[code] = stroked_latin(code, glyphs)
    return glyphs


# Beyond ASCII, in cell units (0 the cell's top, capitals 5-26, x-height 12,
# baseline 26, descenders to 31). Accents are single strokes like the font's:
# over lower case in units 5-10, over capitals in units 0-3, so that a
# capital's accent stays inside the cell above the capital's top (unit 5).
ACCENT_ROWS = {"lower": (5, 10), "capital": (0, 3)}


def accent_strokes(accent, cx, top, bottom, spread=4):
    # `spread`: how far the circumflex's feet and the diaeresis's dots stand
    # from the middle, wide enough to stay two marks at size 5.
    middle = (top + bottom) // 2
    if accent == "acute":
        return [[(cx - 1, bottom), (cx + 2, top)]]
    if accent == "grave":
        return [[(cx - 2, top), (cx + 1, bottom)]]
    if accent == "circumflex":
        return [[(cx - spread, bottom), (cx, top), (cx + spread, bottom)]]
    if accent == "diaeresis":
        # Two dots drawn as the i's dot is, a small diamond.
        return [[(x - 1, middle), (x, middle + 1), (x + 1, middle), (x, middle - 1), (x - 1, middle)]
                for x in (cx - spread, cx + spread)]
    assert accent == "cedilla"
    return [[(cx, 26), (cx, 28), (cx + 2, 29), (cx + 2, 30), (cx, 31), (cx - 2, 31)]]


SMALL_SIGNS = {
    0xA0: (SPACE_ADVANCE, []),
    ord("«"): (17, [[(8, 14), (3, 19), (8, 24)], [(14, 14), (9, 19), (14, 24)]]),
    ord("»"): (17, [[(3, 14), (8, 19), (3, 24)], [(9, 14), (14, 19), (9, 24)]]),
    ord("Œ"): (27, [[(12, 5), (9, 5), (7, 6), (5, 8), (4, 10), (3, 13), (3, 18), (4, 21), (5, 23),
                     (7, 25), (9, 26), (12, 26)],
                    [(12, 5), (12, 26)], [(12, 5), (24, 5)], [(12, 15), (20, 15)], [(12, 26), (24, 26)]]),
}


def stroked_latin(code, glyphs):
    if code in SMALL_SIGNS:
        return SMALL_SIGNS[code]
    if code == ord("’"):
        return glyphs[ord("'")]          # the font's apostrophe is already curved
    if code == ord("œ"):
        # o and e side by side, the e's left side on the o's right.
        o_advance, o_strokes = glyphs[ord("o")]
        e_advance, e_strokes = glyphs[ord("e")]
        shift = 13
        return (shift + e_advance, o_strokes + [[(x + shift, y) for x, y in s] for s in e_strokes])
    base, accent = decompose(code)
    advance, strokes = glyphs[ord(base)]
    if base == "i":
        strokes = [s for s in strokes if max(y for _, y in s) >= 12]   # dotless
    if accent == "cedilla":
        bottom = [x for s in strokes for x, y in s if y == 26]
        cx = (min(bottom) + max(bottom) + 1) // 2
        return (advance, strokes + accent_strokes(accent, cx, 26, 31))
    xs = [x for s in strokes for x, _ in s]
    cx = (min(xs) + max(xs) + 1) // 2
    top, bottom = ACCENT_ROWS["capital" if base.isupper() else "lower"]
    marks = accent_strokes(accent, cx, top, bottom, 3 if base == "i" else 4)
    for x, y in (p for s in marks for p in s):
        assert 0 <= x <= advance, chr(code)
    return (advance, strokes + marks)


def encode_coordinate(value):
    # 'A'-'Z' for 0-25, 'a'-'z' for 26-51: no escapes and no trigraphs in C++.
    assert 0 <= value < 52
    return chr(65 + value) if value < 26 else chr(97 + value - 26)


def encode_strokes(strokes):
    # Two characters a point, x then y; a space lifts the pen.
    return " ".join("".join(encode_coordinate(x) + encode_coordinate(y) for x, y in stroke)
                    for stroke in strokes)


def stroked_table(glyphs):
    lines = []
    for code in PRINTABLE:
        advance, strokes = glyphs[code]
        lines.append(f'    {{{advance}, "{encode_strokes(strokes)}"}},  // {char_comment(code)}\n')
    return "".join(lines)


def latin_stroked_table(glyphs):
    lines = []
    for code in LATIN:
        advance, strokes = glyphs[code]
        lines.append(f'    {{0x{code:04x}, {{{advance}, "{encode_strokes(strokes)}"}}}},  // {char_comment(code)}\n')
    return "".join(lines)


def main():
    art = read_art(ROOT / "tools/fonts/default_8x8.txt")
    console = console_glyphs()
    stroked = stroked_glyphs()
    replace_table(ROOT / "graphics/font_default.cpp", bitmap_table(art, 8))
    replace_latin_table(ROOT / "graphics/font_default.cpp", latin_bitmap_table(art))
    replace_table(ROOT / "graphics/font_console.cpp", bitmap_table(console, 16))
    replace_latin_table(ROOT / "graphics/font_console.cpp", latin_bitmap_table(console))
    replace_table(ROOT / "graphics/font_small.cpp", stroked_table(stroked))
    replace_latin_table(ROOT / "graphics/font_small.cpp", latin_stroked_table(stroked))


if __name__ == "__main__":
    main()
