#!/usr/bin/env python3
"""Writes the allies' outfit and weapon textures (small tiled PNGs) into assets/textures/allies.

Each texture is a blotched camouflage or a plain finish in its own palette, made from a fixed seed so
the files only change when this script does. Run it from anywhere: python3 tools/textures/allies.py
"""
import os
import random
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "textures", "allies")
SIZE = 64

# name: (palette, blotches); no blotches is a plain finish with a faint grain.
TEXTURES = {
    "keisha_woodland": ([(64, 78, 48), (96, 104, 62), (48, 40, 30), (120, 112, 80)], 26),
    "keisha_urban": ([(92, 96, 104), (150, 154, 160), (52, 54, 60), (200, 202, 206)], 26),
    "taco_desert": ([(170, 140, 96), (200, 176, 130), (130, 100, 66), (224, 206, 170)], 22),
    "taco_night": ([(30, 34, 52), (52, 60, 86), (18, 20, 30), (80, 86, 110)], 22),
    "ak_black": ([(34, 34, 36)], 0),
    "ak_gold": ([(196, 150, 52)], 0),
    "ak_tiger": ([(200, 120, 40), (30, 24, 20)], 40),
    "spas_black": ([(30, 30, 32)], 0),
    "spas_digital": ([(90, 100, 70), (60, 70, 50), (130, 130, 100)], 60),
    "spas_red": ([(150, 36, 32)], 0),
}


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def texture(name, palette, blotches):
    rnd = random.Random(name)
    grid = [[0] * SIZE for _ in range(SIZE)]
    for _ in range(blotches):
        cx, cy, r = rnd.randrange(SIZE), rnd.randrange(SIZE), rnd.uniform(4, 11)
        colour = rnd.randrange(1, len(palette)) if len(palette) > 1 else 0
        for y in range(SIZE):
            for x in range(SIZE):
                # Wrapped distance, so the texture tiles without seams.
                dx = min(abs(x - cx), SIZE - abs(x - cx))
                dy = min(abs(y - cy), SIZE - abs(y - cy))
                if dx * dx + dy * dy * 1.6 < r * r:
                    grid[y][x] = colour
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            grain = rnd.randint(-6, 6)
            row.append(tuple(max(0, min(255, c + grain)) for c in palette[grid[y][x]]))
        pixels.append(row)
    png(os.path.join(OUT, name + ".png"), pixels)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, (palette, blotches) in TEXTURES.items():
        texture(name, palette, blotches)
