#!/usr/bin/env python3
"""Draws the to-do screen's background pictures (540 x 1100 RGB PNGs) with the standard library only.

Run from this folder: python3 make_pictures.py. The output is deterministic, so the committed files can
be re-made at any time.
"""
import math
import struct
import zlib

W, H = 540, 1100


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(lerp(x, y, t) for x, y in zip(c1, c2))


def ramp(stops, t):
    """Colour at t (0-1) along stops [(position, (r, g, b)), ...]."""
    for (p1, c1), (p2, c2) in zip(stops, stops[1:]):
        if t <= p2:
            return mix(c1, c2, (t - p1) / (p2 - p1) if p2 > p1 else 0)
    return stops[-1][1]


def write_png(path, pixel):
    rows = bytearray()
    for y in range(H):
        rows.append(0)
        for x in range(W):
            r, g, b = pixel(x, y)
            # A little ordered dither keeps the gradients free of bands.
            d = ((x * 7 + y * 13) % 5 - 2) * 0.35
            rows += bytes(max(0, min(255, int(v + d + 0.5))) for v in (r, g, b))
    raw = zlib.compress(bytes(rows), 9)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", raw))
        f.write(chunk(b"IEND", b""))


def glow(x, y, cx, cy, radius):
    d = math.hypot(x - cx, y - cy) / radius
    return max(0.0, 1.0 - d) ** 2


def dawn(x, y):
    t = y / H
    base = ramp([(0, (255, 214, 186)), (0.45, (250, 190, 200)), (1, (176, 170, 232))], t)
    sun = glow(x, y, W * 0.78, H * 0.16, 420)
    return mix(base, (255, 244, 222), sun * 0.8)


def lagoon(x, y):
    t = (y / H) * 0.8 + (x / W) * 0.2
    base = ramp([(0, (132, 222, 214)), (0.5, (64, 160, 196)), (1, (34, 74, 138))], t)
    c = base
    for cx, cy, r, a in ((0.2, 0.25, 150, 0.22), (0.85, 0.42, 110, 0.18), (0.35, 0.7, 190, 0.14),
                         (0.75, 0.88, 130, 0.16)):
        c = mix(c, (255, 255, 255), glow(x, y, W * cx, H * cy, r) * a * 2.2)
    return c


def meadow(x, y):
    t = y / H
    base = ramp([(0, (244, 246, 200)), (0.5, (186, 224, 156)), (1, (92, 164, 110))], t)
    wave = 0.5 + 0.5 * math.sin(x / W * math.pi * 2.2 + y / 90.0)
    band = 0.5 + 0.5 * math.sin(y / H * math.pi * 6 + math.sin(x / W * math.pi * 2) * 1.4)
    return mix(base, (255, 255, 240), (wave * band) ** 3 * 0.35)


def mono(x, y):
    t = y / H
    base = ramp([(0, (70, 74, 80)), (1, (22, 24, 28))], t)
    stripe = 1.0 if ((x + y) // 22) % 2 == 0 else 0.0
    return mix(base, (255, 255, 255), stripe * 0.03 + glow(x, y, W * 0.25, H * 0.1, 500) * 0.12)


if __name__ == "__main__":
    for name, fn in (("bg_dawn.png", dawn), ("bg_lagoon.png", lagoon), ("bg_meadow.png", meadow),
                     ("bg_mono.png", mono)):
        write_png(name, fn)
        print("wrote", name)
