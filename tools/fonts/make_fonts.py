#!/usr/bin/env python3
"""Regenerates the glyph tables of the three fonts in platform/font_*.cpp.

Run once by hand when a source changes; the build never runs it, and the
tables it writes are committed. Each table sits between the lines
"// glyph table begins" and "// glyph table ends" of its file; the code
around it is written by hand.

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
"""

import gzip
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERSHEY = pathlib.Path("/usr/share/hershey-fonts/rowmans.jhf")
FIXED_8X13 = pathlib.Path("/usr/share/fonts/X11/misc/8x13.pcf.gz")
PRINTABLE = range(32, 127)


def replace_table(path, table):
    text = path.read_text()
    begin = text.index("// glyph table begins\n") + len("// glyph table begins\n")
    end = text.index("// glyph table ends")
    path.write_text(text[:begin] + table + text[end:])


def char_comment(code):
    # A backslash would continue the comment onto the next line.
    return {32: "space", 92: "backslash"}.get(code, chr(code))


def bitmap_table(glyphs, rows):
    lines = []
    for code in PRINTABLE:
        values = ", ".join(f"0x{row:02x}" for row in glyphs[code])
        lines.append(f"    {{{values}}},  // {char_comment(code)}\n")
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
            current = 32 if name == "space" else ord(name)
            glyphs[current] = []
            continue
        row = 0
        for bit, dot in enumerate(line):
            if dot == "#":
                row |= 0x80 >> bit
        glyphs[current].append(row)
    for code in PRINTABLE:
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
    return glyphs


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
        cell = [[(x + shift, shorten_descender(y) - CELL_TOP) for x, y in stroke]
                for stroke in strokes]
        for stroke in cell:
            for x, y in stroke:
                assert 0 <= x <= advance and 0 <= y <= BASELINE + DESCENDER - CELL_TOP, char
        glyphs[code] = (advance, cell)
    return glyphs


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


def main():
    art = read_art(ROOT / "tools/fonts/default_8x8.txt")
    replace_table(ROOT / "platform/font_default.cpp", bitmap_table(art, 8))
    replace_table(ROOT / "platform/font_console.cpp", bitmap_table(console_glyphs(), 16))
    replace_table(ROOT / "platform/font_small.cpp", stroked_table(stroked_glyphs()))


if __name__ == "__main__":
    main()
