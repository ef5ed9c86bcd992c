#!/usr/bin/env python3
"""Draws the program icon of decybel: a loudspeaker sending three sound arcs, on the yellow of the
window, as a 32 x 32 picture in 16 colours (4 bits a pixel), written as a palette PNG.

Only the standard library is used, and the output is the same byte for byte on every run, so the
committed app/icons/decybel.png can be checked against this drawing at any time:

    scripts/draw_icon.py            # writes app/icons/decybel.png
    scripts/draw_icon.py OUT.png    # writes elsewhere
    scripts/draw_icon.py OUT.ico    # the Windows icon resource (win/decybel.ico is made so)

The shapes are given in the same 32 x 32 coordinates as packaging/icons/decybel.svg, which draws
them as vectors; keep both in step when the picture changes.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 32
# Each pixel is sampled SUB x SUB times; it takes a shape's colour when at least half of it is
# covered. The result is crisp pixel art (16 colours leave no room for smoothing) that follows the
# vector outline as closely as whole pixels can.
SUB = 4

# The classic 16-colour palette; index 0 is the transparent corner outside the rounded square.
TRANSPARENT = 0
PALETTE = [
    (0, 0, 0),        # 0 transparent (colour unused)
    (0, 0, 0),        # 1 black
    (128, 0, 0),      # 2 maroon
    (0, 128, 0),      # 3 green
    (128, 128, 0),    # 4 olive
    (0, 0, 128),      # 5 navy
    (128, 0, 128),    # 6 purple
    (0, 128, 128),    # 7 teal
    (192, 192, 192),  # 8 silver
    (128, 128, 128),  # 9 grey
    (255, 0, 0),      # 10 red
    (0, 255, 0),      # 11 lime
    (255, 255, 0),    # 12 yellow
    (0, 0, 255),      # 13 blue
    (255, 255, 255),  # 14 white
    (0, 255, 255),    # 15 aqua
]
BLACK, MAROON, GREEN, NAVY, SILVER, GREY, RED, YELLOW, WHITE = 1, 2, 3, 5, 8, 9, 10, 12, 14


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        # Even-odd crossing test, as SVG's fill-rule="evenodd".
        result = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y):
                if x < xa + (y - ya) * (xb - xa) / (yb - ya):
                    result = not result
        return result
    return inside


def arc_band(cx, cy, radius, width, half_angle_deg):
    """A stroked circular arc with butt ends, symmetric about the horizontal to the right."""
    def inside(x, y):
        dx, dy = x - cx, y - cy
        if abs(math.hypot(dx, dy) - radius) > width / 2:
            return False
        return dx > 0 and abs(math.degrees(math.atan2(dy, dx))) <= half_angle_deg
    return inside


# The picture, painted in order, later shapes over earlier ones. The numbers are the SVG's.
SPEAKER_CENTRE = (13.0, 16.0)
SHAPES = [
    # The badge: a black-edged rounded square in the window's yellow.
    (BLACK, rounded_rect(0.5, 0.5, 31.5, 31.5, 6)),
    (YELLOW, rounded_rect(1.5, 1.5, 30.5, 30.5, 5)),
    # The loudspeaker: magnet housing and cone.
    (BLACK, rounded_rect(4, 11.5, 10, 20.5, 1)),
    (GREY, rounded_rect(5, 12.5, 9, 19.5, 0)),
    (BLACK, polygon([(9, 11.5), (16, 5), (16, 27), (9, 20.5)])),
    (NAVY, polygon([(10, 12.5), (15, 8), (15, 24), (10, 19.5)])),
    # Three arcs of sound, stronger from the cone outwards as a level meter goes to red.
    (GREEN, arc_band(*SPEAKER_CENTRE, 7, 2, 40)),
    (MAROON, arc_band(*SPEAKER_CENTRE, 11, 2, 40)),
    (RED, arc_band(*SPEAKER_CENTRE, 15, 2, 40)),
]


def render():
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            samples = [(x + (i + 0.5) / SUB, y + (j + 0.5) / SUB)
                       for j in range(SUB) for i in range(SUB)]
            for colour, inside in SHAPES:
                if sum(inside(sx, sy) for sx, sy in samples) * 2 >= SUB * SUB:
                    pixels[y][x] = colour
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_4bit(pixels):
    height, width = len(pixels), len(pixels[0])
    header = struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0)  # 4 bits, palette colour
    palette = b"".join(bytes(rgb) for rgb in PALETTE)
    alpha = bytes([0 if i == TRANSPARENT else 255 for i in range(TRANSPARENT + 1)])
    rows = bytearray()
    for row in pixels:
        rows.append(0)  # no filter
        for i in range(0, width, 2):
            rows.append(row[i] << 4 | row[i + 1])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
            + chunk(b"tRNS", alpha) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def ico_4bit(pixels):
    """A Windows icon file holding the picture as one 16-colour bitmap with its transparency mask."""
    height, width = len(pixels), len(pixels[0])
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        for i in range(0, width, 2):
            xor.append(row[i] << 4 | row[i + 1])
        bits = 0
        for x, index in enumerate(row):
            bits = bits << 1 | (index == TRANSPARENT)
        mask += bits.to_bytes(width // 8, "big")
        mask += bytes(-(width // 8) % 4)  # mask rows are padded to 32 bits
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    image_size = len(xor) + len(mask)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, image_size, 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app", "icons", "decybel.png")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(ico_4bit(render()) if out.endswith(".ico") else png_4bit(render()))


if __name__ == "__main__":
    main()
