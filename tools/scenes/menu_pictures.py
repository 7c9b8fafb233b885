#!/usr/bin/env python3
"""Paints the menus' campaign pictures and the shop's flair into assets/ui (pure Python, seeded).

The campaign pictures are skylines of the campaign's places (a compound at dusk, a city street, a
port with cranes, a night city) that cross-fade behind the level select; the flair is a soft streak
of light that sweeps over the weapon shop. Run it after changing it: python3 tools/scenes/menu_pictures.py
"""
import math
import os
import random

from weapon_pictures import ROOT, write_png

W, H = 320, 180
PLACES = [  # sky top, sky horizon, far buildings, near buildings, windows, extras
    ((0.16, 0.12, 0.24), (0.95, 0.55, 0.25), (0.32, 0.2, 0.22), (0.1, 0.07, 0.08), (1.0, 0.8, 0.4), "tower"),
    ((0.3, 0.45, 0.62), (0.75, 0.8, 0.82), (0.4, 0.45, 0.5), (0.18, 0.2, 0.23), (0.95, 0.9, 0.7), ""),
    ((0.1, 0.2, 0.35), (0.55, 0.62, 0.7), (0.25, 0.3, 0.36), (0.08, 0.1, 0.13), (1.0, 0.7, 0.35), "cranes"),
    ((0.02, 0.03, 0.08), (0.15, 0.18, 0.32), (0.1, 0.11, 0.18), (0.03, 0.03, 0.05), (1.0, 0.85, 0.5), "moon"),
]


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def skyline(rng, base, low, high, min_w, max_w):
    """Roof height per column: blocks of random width and height."""
    roofs, x = [], 0
    while x < W:
        w, h = rng.randint(min_w, max_w), rng.randint(low, high)
        roofs += [h] * w
        x += w
    return roofs[:W]


def campaign(index):
    top, horizon, far, near, lit, extra = PLACES[index]
    rng = random.Random(4100 + index)
    far_roofs = skyline(rng, H, 40, 95, 10, 26)
    near_roofs = skyline(rng, H, 20, 70, 16, 40)
    windows = {(x, y) for x in range(W) for y in range(H) if rng.random() < 0.018}
    px = []
    for y in range(H):
        for x in range(W):
            c = mix(top, horizon, (y / (H * 0.72)) ** 1.4 if y < H * 0.72 else 1.0)
            if extra == "moon" and math.hypot(x - 250, y - 38) < 14:
                c = (0.92, 0.92, 0.85)
            if extra == "cranes" and (x in (60, 61, 200, 201) and 30 < y or (28 < y < 32 and (30 < x < 120 or 170 < x < 260))):
                c = mix(far, near, 0.5)
            if extra == "tower" and 230 < x < 246 and y > 55 or extra == "tower" and 222 < x < 254 and 45 < y < 58:
                c = near
            h = H - y
            if h < far_roofs[x]:
                c = far
                if (x, y) in windows:
                    c = mix(far, lit, 0.6)
            if h < near_roofs[x]:
                c = near
                if (x // 3 + y // 4) % 5 == 0 and (x % 3) and (y % 4) and rng.random() < 0.25:
                    c = lit
            px.append(c + (1.0,))
    return px


def flair(w=256, h=64):
    """A soft, slanted streak of light, brightest along its middle."""
    px = []
    for y in range(h):
        for x in range(w):
            u = (x - w / 2) / (w / 2)
            v = (y - h / 2 + (x - w / 2) * 0.25) / (h / 2)
            a = max(0.0, 1 - u * u) ** 2 * math.exp(-6 * v * v)
            px.append((1.0, 0.93, 0.75, a * 0.8))
    return px, w, h


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "assets", "ui", "campaign"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "assets", "ui", "effects"), exist_ok=True)
    for i in range(len(PLACES)):
        path = "ui/campaign/Campaign%d.png" % i
        write_png(os.path.join(ROOT, "assets", path), campaign(i), W, H)
        print(path)
    rgba, fw, fh = flair()
    write_png(os.path.join(ROOT, "assets", "ui", "effects", "flair.png"), rgba, fw, fh)
    print("ui/effects/flair.png")
