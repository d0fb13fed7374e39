#!/usr/bin/env python3
"""Makes the page's home-screen icons from the lesson's title screen: its map and name, square, in two sizes.

    python3 web/make_icons.py TITLE.png OUT_DIR

TITLE.png is the headless runner's snapshot of the title screen (8-bit RGB,
as it writes them); OUT_DIR gets icon-192.png and icon-512.png.
"""
import struct
import sys
import zlib

# The map and the title, without the prompt under them; padded to a square with the title's white.
CROP = (72, 41, 620, 448)
SIZES = (192, 512)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA PNG files without interlacing are read here")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                estimate = left + up - up_left
                a, b, c = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
                line[i] = (line[i] + (left if a <= b and a <= c else up if b <= c else up_left)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, size, pixels):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    width, height, rows = read_png(sys.argv[1])
    left, top, right, bottom = CROP
    if right > width or bottom > height:
        sys.exit(f"{sys.argv[1]}: smaller than the title screen")
    side = right - left
    pad = (side - (bottom - top)) // 2
    white = (255, 255, 255)
    square = [[white] * side for _ in range(pad)]
    square += [row[left:right] for row in rows[top:bottom]]
    square += [[white] * side for _ in range(side - len(square))]
    for size in SIZES:
        # Each icon pixel is the average of the screen pixels it covers.
        icon = []
        for y in range(size):
            y0, y1 = y * side // size, max(y * side // size + 1, (y + 1) * side // size)
            line = []
            for x in range(size):
                x0, x1 = x * side // size, max(x * side // size + 1, (x + 1) * side // size)
                covered = [square[j][i] for j in range(y0, y1) for i in range(x0, x1)]
                line.append(tuple(sum(p[c] for p in covered) // len(covered) for c in range(3)))
            icon.append(line)
        write_png(f"{sys.argv[2]}/icon-{size}.png", size, icon)


if __name__ == "__main__":
    main()
