#!/usr/bin/env python3
"""Draws the phone build's app icons into web/: a 3x3 board of white tiles on teal, the guide's
gold sphere on one tile and its mirror image, a coral ring, across a dashed mirror line. Full
bleed, with everything inside the middle 80% circle, so the icons serve as maskable too.
Run it after changing the look; the PNGs are kept in the repository.
"""
import math
import struct
import zlib
from pathlib import Path

ICON_SIZES = [180, 192, 512]


def png(width, height, rows):
    """rows: list of bytes objects of RGBA pixels."""
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def hex_colour(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


TEAL = hex_colour("#1FA6A0")
TEAL_DARK = hex_colour("#137C78")
TILE = hex_colour("#FFFFFF")
TILE_EDGE = hex_colour("#D6E6EE")
GOLD = hex_colour("#FFC23D")
CORAL = hex_colour("#FF6F61")


def rounded_box(px, py, cx, cy, half, radius):
    qx = abs(px - cx) - half + radius
    qy = abs(py - cy) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance, pixel):
    return min(1.0, max(0.0, 0.5 - distance / pixel))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def icon_pixel(u, v, pixel):
    """Colour at (u, v) in [0, 1]^2 of a full-bleed (maskable) icon."""
    colour = mix(TEAL, TEAL_DARK, v)
    # The dashed mirror line down the middle, behind the tiles.
    if 0.17 < v < 0.83 and int((v - 0.17) / 0.04) % 2 == 0:
        colour = mix(colour, TILE, 0.8 * coverage(abs(u - 0.5) - 0.007, pixel))
    # The board fits the safe circle of a maskable icon (radius 0.4).
    step = 0.17
    half = 0.072
    for i in range(3):
        for j in range(3):
            cx = 0.5 + (i - 1) * step
            cy = 0.5 + (j - 1) * step
            d = rounded_box(u, v, cx, cy, half, half * 0.36)
            if d < pixel:
                edge = coverage(d + 0.008, pixel)
                tile = mix(TILE_EDGE, TILE, edge)
                colour = mix(colour, tile, coverage(d, pixel))
    # The guide: a glowing gold sphere on the left column's top tile...
    gx, gy = 0.5 - step, 0.5 - step
    r = math.hypot(u - gx, v - gy)
    glow = max(0.0, 1.0 - r / 0.16) ** 2 * 0.55
    colour = mix(colour, GOLD, glow)
    shade = mix(GOLD, (1.0, 0.95, 0.8), max(0.0, 1.0 - math.hypot(u - gx + 0.02, v - gy + 0.02) / 0.05))
    colour = mix(colour, shade, coverage(r - 0.058, pixel))
    # ...and its mirror image, a coral ring on the right column's top tile.
    mx = 0.5 + step
    ring = abs(math.hypot(u - mx, v - gy) - 0.045) - 0.012
    colour = mix(colour, CORAL, coverage(ring, pixel))
    return colour


def draw_icon(size):
    pixel = 1.0 / size
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            c = icon_pixel((x + 0.5) / size, (y + 0.5) / size, pixel)
            row += bytes(int(round(min(1.0, a) * 255)) for a in c) + b"\xff"
        rows.append(bytes(row))
    return png(size, size, rows)


def main():
    page = Path(__file__).resolve().parent.parent / "web"
    for size in ICON_SIZES:
        (page / f"icon-{size}.png").write_bytes(draw_icon(size))


if __name__ == "__main__":
    main()
