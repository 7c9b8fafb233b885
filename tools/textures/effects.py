#!/usr/bin/env python3
"""Writes the effect textures (RGBA PNGs) into assets/textures/effects.

Particle sprites are white with the shape in their alpha, so a system's colours tint them: a smoke
puff, a flame tongue, a chunk of debris, a drop of blood. Marks are coloured: bullet holes in wood,
metal and concrete, blood splatters and a pool, a scorch. Every picture comes from a fixed seed, so
the files change only when this script does. Run it from anywhere: python3 tools/textures/effects.py
"""
import math
import os
import random
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "textures", "effects")


def png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(max(0, min(255, int(c))) for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Noise:
    """Value noise on a wrapped lattice, summed over octaves (0..1)."""

    def __init__(self, seed, cells=8):
        rnd = random.Random(seed)
        self.cells = cells
        self.grid = [[rnd.random() for _ in range(cells * 8)] for _ in range(cells * 8)]

    def value(self, x, y, cells):
        gx, gy = x * cells, y * cells
        x0, y0 = int(math.floor(gx)), int(math.floor(gy))
        fx, fy = gx - x0, gy - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        n = len(self.grid)
        g = self.grid
        a = g[y0 % n][x0 % n] + (g[y0 % n][(x0 + 1) % n] - g[y0 % n][x0 % n]) * fx
        b = g[(y0 + 1) % n][x0 % n] + (g[(y0 + 1) % n][(x0 + 1) % n] - g[(y0 + 1) % n][x0 % n]) * fx
        return a + (b - a) * fy

    def __call__(self, x, y, octaves=4):
        total, amp, cells, norm = 0.0, 1.0, self.cells, 0.0
        for _ in range(octaves):
            total += self.value(x, y, cells) * amp
            norm += amp
            amp *= 0.5
            cells *= 2
        return total / norm


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def image(size, shade):
    """shade(u, v) -> (r, g, b, a) for u, v in -1..1 across the picture."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            row.append(shade(u, v))
        rows.append(row)
    return rows


def smoke():
    n = Noise("smoke", 4)

    def shade(u, v):
        r = math.hypot(u, v)
        billow = n(u * 0.5 + 0.5, v * 0.5 + 0.5)
        a = smooth(1.0, 0.35, r + (billow - 0.5) * 0.9) * (0.55 + 0.45 * billow)
        tone = 200 + 55 * billow
        return (tone, tone, tone, 255 * a)
    return image(64, shade)


def flame():
    n = Noise("flame", 4)

    def shade(u, v):
        # Tongues rise to the top (v = -1); the base is round and hot.
        w = n(u * 0.5 + 0.5, v * 0.35 + 0.5)
        width = 0.75 * (1 - max(0.0, -v) * 0.55) + (w - 0.5) * 0.5
        r = math.hypot(u / max(0.15, width), (v - 0.25) / 1.1 if v > 0.25 else 0)
        a = smooth(1.0, 0.45, r) * smooth(-1.0, -0.4, v - (w - 0.5) * 0.6)
        core = smooth(0.7, 0.1, r)
        return (255, 235 + 20 * core, 190 + 65 * core, 255 * a)
    return image(64, shade)


def debris():
    rnd = random.Random("debris")
    corners = [(math.cos(a), math.sin(a), rnd.uniform(0.45, 0.95)) for a in
               sorted(rnd.uniform(0, 2 * math.pi) for _ in range(7))]

    def shade(u, v):
        ang = math.atan2(v, u)
        # The chunk's outline: radius interpolated between the nearest corners.
        rad = min(corners, key=lambda c: abs(math.atan2(math.sin(ang - math.atan2(c[1], c[0])),
                                                        math.cos(ang - math.atan2(c[1], c[0])))))[2]
        inside = math.hypot(u, v) < rad
        light = 200 + 55 * max(0.0, -u * 0.6 - v * 0.6)
        return (light, light, light, 255 if inside else 0)
    return image(32, shade)


def drop():
    def shade(u, v):
        r = math.hypot(u * 1.25, v * (0.8 if v < 0 else 1.25))
        a = smooth(1.0, 0.7, r)
        return (255, 255, 255, 255 * a)
    return image(32, shade)


def hole(seed, rim, crater, chips, streaks=False):
    """A bullet hole: a dark core, a crater shaded as lit from above, and broken edges."""
    n = Noise(seed, 6)
    rnd = random.Random(seed)
    cracks = [rnd.uniform(0, 2 * math.pi) for _ in range(7 if streaks else 0)]

    def shade(u, v):
        r = math.hypot(u, v)
        ang = math.atan2(v, u)
        jag = (n(u * 0.5 + 0.5, v * 0.5 + 0.5) - 0.5) * 0.35
        core = smooth(0.34, 0.22, r + jag * 0.3)
        bowl = smooth(0.7, 0.45, r + jag)
        splinter = 0.0
        for c in cracks:
            d = abs(math.atan2(math.sin(ang - c), math.cos(ang - c)))
            splinter = max(splinter, smooth(0.12, 0.0, d) * smooth(1.0, 0.3, r))
        lit = 0.5 + 0.5 * (-v) * (1 if r > 0.2 else -1)  # the upper rim catches the light
        col = [crater[i] + (rim[i] - crater[i]) * lit * (1 - core) for i in range(3)]
        col = [c * (1 - core) + 10 * core for c in col]
        a = max(bowl, splinter * 0.85, core)
        if chips:
            a = max(a, smooth(0.85, 0.6, r + jag * 1.5) * 0.45)
        return (col[0], col[1], col[2], 255 * a)
    return image(64, shade)


def splat(seed, size=128):
    """Blood thrown at a surface: a blot with lobes, drops flung out and short runs."""
    rnd = random.Random(seed)
    n = Noise(seed, 5)
    lobes = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.1, 0.35)) for _ in range(9)]
    drops = []
    for _ in range(26):
        ang, dist = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.45, 0.95)
        drops.append((math.cos(ang) * dist, math.sin(ang) * dist, rnd.uniform(0.02, 0.07)))

    def shade(u, v):
        r = math.hypot(u, v)
        ang = math.atan2(v, u)
        edge = 0.32 + (n(u * 0.5 + 0.5, v * 0.5 + 0.5) - 0.5) * 0.3
        for a0, ext in lobes:
            d = abs(math.atan2(math.sin(ang - a0), math.cos(ang - a0)))
            edge += ext * smooth(0.35, 0.0, d)
        a = smooth(edge, edge - 0.06, r)
        for x, y, s in drops:
            a = max(a, smooth(s, s * 0.6, math.hypot(u - x, v - y)))
        dark = 0.55 + 0.45 * n(u * 0.5 + 0.7, v * 0.5 + 0.2, 3)
        return (120 * dark + 20, 8 * dark, 8 * dark, 235 * a)
    return image(size, shade)


def pool():
    n = Noise("pool", 3)

    def shade(u, v):
        r = math.hypot(u, v)
        edge = 0.75 + (n(u * 0.5 + 0.5, v * 0.5 + 0.5) - 0.5) * 0.5
        a = smooth(edge, edge - 0.05, r)
        sheen = smooth(0.6, 0.0, math.hypot(u + 0.25, v + 0.25)) * 0.35
        return (95 + 80 * sheen, 6 + 30 * sheen, 6 + 30 * sheen, 240 * a)
    return image(128, shade)


def scorch():
    n = Noise("scorch", 5)
    rnd = random.Random("scorch")
    rays = [rnd.uniform(0, 2 * math.pi) for _ in range(16)]

    def shade(u, v):
        r = math.hypot(u, v)
        ang = math.atan2(v, u)
        ray = max(smooth(0.18, 0.0, abs(math.atan2(math.sin(ang - a), math.cos(ang - a)))) for a in rays)
        soot = n(u * 0.5 + 0.5, v * 0.5 + 0.5)
        a = smooth(0.95, 0.25, r - ray * 0.25 + (soot - 0.5) * 0.4)
        tone = 10 + 30 * soot
        return (tone, tone * 0.9, tone * 0.8, 250 * a)
    return image(128, shade)


TEXTURES = {
    "smoke": (64, smoke),
    "flame": (64, flame),
    "debris": (32, debris),
    "drop": (32, drop),
    "hole_wood": (64, lambda: hole("wood", (196, 150, 96), (70, 44, 22), False, streaks=True)),
    "hole_metal": (64, lambda: hole("metal", (210, 214, 220), (40, 42, 46), False)),
    "hole_concrete": (64, lambda: hole("concrete", (170, 166, 158), (64, 62, 58), True)),
    "blood_splat0": (128, lambda: splat("splat0")),
    "blood_splat1": (128, lambda: splat("splat1")),
    "blood_splat2": (128, lambda: splat("splat2")),
    "blood_pool": (128, pool),
    "scorch": (128, scorch),
}


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, (size, make) in TEXTURES.items():
        png(os.path.join(OUT, name + ".png"), size, make())
