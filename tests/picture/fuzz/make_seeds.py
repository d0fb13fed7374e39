#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus (seeds/*.bgi): small valid picture files and damaged ones.

Written apart from the C++ codec on purpose, so the seeds also check that the
codec reads files it did not write itself. Run from this folder.
"""
import struct


def block(width, height, colour):
    """An image block: width - 1, height - 1, then each row as four bit planes, and two spare bytes."""
    plane_bytes = (width + 7) // 8
    out = bytearray(struct.pack('<hh', width - 1, height - 1))
    for y in range(height):
        for plane in range(4):
            row = bytearray(plane_bytes)
            for x in range(width):
                if (colour(x, y) >> plane) & 1:
                    row[x // 8] |= 0x80 >> (x % 8)
            out += row
    return bytes(out) + b'\0\0'


def picture(width, height, colour, count=16, palette=None, offset=27, tag=b'LV'):
    palette = palette or [i * 4 for i in range(16)]
    head = tag + bytes([count]) + bytes(v & 0xFF for v in palette)
    head += struct.pack('<hhi', width - 1, height - 1, offset)
    data = bytearray(head) + bytes(offset - 27)
    if height - 1 <= 280:
        data += block(width, height, colour)
    else:
        c = height // 5
        for k in range(5):
            data += block(width, c + 1,
                          lambda x, y, k=k: colour(x, y + k * (c + 1)) if y + k * (c + 1) < height else 0)
    return bytes(data)


def pattern(x, y):
    return (x * 7 + y * 3) % 16


seeds = {
    'one_piece.bgi': picture(9, 5, pattern),
    'one_piece_gap.bgi': picture(16, 3, pattern, offset=40),
    'palette_four.bgi': picture(3, 3, pattern, count=4, palette=[10, 11, -1, 13] + [40] * 12),
    # The first byte is free; the fuzz target takes it for the row to place the picture at.
    'bands.bgi': picture(8, 282, pattern, tag=b'\x20\x00'),
    'bands_lower.bgi': picture(3, 300, pattern, tag=b'\x60\x00'),
    'full_width_strip.bgi': picture(640, 2, pattern),
}
good = picture(9, 5, pattern)
damaged = {
    'truncated': good[:-1],
    'short_header': good[:20],
    'negative': good[:19] + struct.pack('<h', -1) + good[21:],
    'offset_outside': good[:23] + struct.pack('<i', 5) + good[27:],
    'block_words': good[:27] + struct.pack('<h', 9) + good[29:],
    'one_piece_too_big': good[:19] + struct.pack('<hh', 639, 204) + good[23:],
}
for name, data in damaged.items():
    seeds['damaged_' + name + '.bgi'] = data
for name, data in seeds.items():
    with open('seeds/' + name, 'wb') as out:
        out.write(data)
