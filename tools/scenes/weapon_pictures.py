#!/usr/bin/env python3
"""Bakes the loadout's weapon pictures from the weapon templates' models into assets/ui/weapons.

Each visible box, cylinder and model (.glb) of a weapon's "Model" is drawn, lit, from its right-hand side and a
little above (muzzle to the right), with a light outline so it reads on a dark button; one picture
per skin, the skin's colour laid on the weapon's body parts as the shop does. Run it after changing a
weapon's model: python3 tools/scenes/weapon_pictures.py  (pure Python, a few seconds a picture).
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "models"))
from lowpoly import read_glb  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "ui", "weapons")
WEAPONS = ["Rifle0", "Rifle1", "Rifle2", "Rifle3", "Rifle4", "Shotgun0", "Sniper0", "Sniper1", "Pistol0", "Pistol1"]
BODY = (0.16, 0.17, 0.18)  # the colour skins replace
SKINS = [None, (0.66, 0.55, 0.36), (0.24, 0.33, 0.2), (0.85, 0.87, 0.9)]
W, H, SS = 320, 128, 3  # picture size and supersampling
LIGHT = (-0.35, 0.75, 0.55)


# ---- small linear algebra ---------------------------------------------------------------------------
def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def apply(m, p):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] for i in range(3))


def rot_x(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1]]


def rot_y(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, 0, s, 0], [0, 1, 0, 0], [-s, 0, c, 0], [0, 0, 0, 1]]


def rot_z(d):
    c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
    return [[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]


def local_matrix(o):
    """Translate * rotate (z, then x, then y, as the engine applies Euler angles) * scale."""
    p = o.get("position", [0, 0, 0])
    r = o.get("rotation", [0, 0, 0])
    s = o.get("scale", [1, 1, 1])
    t = [[1, 0, 0, p[0]], [0, 1, 0, p[1]], [0, 0, 1, p[2]], [0, 0, 0, 1]]
    rot = mat_mul(rot_y(r[1]), mat_mul(rot_x(r[0]), rot_z(r[2])))
    sc = [[s[0], 0, 0, 0], [0, s[1], 0, 0], [0, 0, s[2], 0], [0, 0, 0, 1]]
    return mat_mul(t, mat_mul(rot, sc))


# ---- the engine's primitive meshes, as triangles --------------------------------------------------
def box():
    v = [(x, y, z) for x in (-.5, .5) for y in (-.5, .5) for z in (-.5, .5)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return [(v[a], v[b], v[c]) for q in quads for a, b, c in ((q[0], q[1], q[2]), (q[0], q[2], q[3]))]


def cylinder(segments=18):
    tris = []
    ring = [(0.5 * math.cos(2 * math.pi * i / segments), 0.5 * math.sin(2 * math.pi * i / segments)) for i in range(segments)]
    for i in range(segments):
        (x0, z0), (x1, z1) = ring[i], ring[(i + 1) % segments]
        a, b, c, d = (x0, -1, z0), (x1, -1, z1), (x1, 1, z1), (x0, 1, z0)
        tris += [(a, b, c), (a, c, d), ((0, 1, 0), d, c), ((0, -1, 0), b, a)]
    return tris


MESHES = {"box": box(), "cylinder": cylinder()}


def parts(model, skin=None):
    """(world-space triangles, colour) of every visible box, cylinder and model under the model; a
    model's faces take their palette colour times the renderer's, the skin's on a skinned body."""
    out = []

    def walk(o, m):
        if not o.get("active", True):
            return
        m = mat_mul(m, local_matrix(o))
        for c in o.get("components", []):
            if c["type"] != "MeshRenderer":
                continue
            f = c.get("fields", {})
            color = tuple(f.get("material", {}).get("color", [1, 1, 1, 1])[:3])
            if "model" in f:
                tint = skin if skin and all(abs(a - b) < 1e-3 for a, b in zip(color, BODY)) else color
                for t, rgb in read_glb(os.path.join(ROOT, "assets", f["model"] + ".glb")):
                    out.append(([tuple(apply(m, p) for p in t)], tuple(a * b for a, b in zip(rgb, tint))))
                continue
            mesh = MESHES.get(f.get("mesh", "box"))
            if mesh:
                out.append(([tuple(apply(m, p) for p in t) for t in mesh], color))
        for ch in o.get("children", []):
            walk(ch, m)

    root = dict(model)
    root.pop("position", None)  # the model's place on the hand does not matter here
    walk(root, [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]])
    return out


# ---- drawing ------------------------------------------------------------------------------------------
def view(p):
    """Seen from the weapon's right, a little from above and behind: muzzle (+z) to the right."""
    x, y, z = p
    yaw, pitch = math.radians(18), math.radians(14)
    # turn about y so that +z goes right and the right side (+x) faces us, then tilt down
    sx = z * math.cos(yaw) + x * math.sin(yaw)
    depth = x * math.cos(yaw) - z * math.sin(yaw)
    sy = y * math.cos(pitch) + depth * math.sin(pitch)
    d = depth * math.cos(pitch) - y * math.sin(pitch)
    return sx, sy, d  # larger d is nearer


def normal(t):
    (ax, ay, az), (bx, by, bz), (cx, cy, cz) = t
    ux, uy, uz, vx, vy, vz = bx - ax, by - ay, bz - az, cx - ax, cy - ay, cz - az
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    length = math.sqrt(sum(c * c for c in n)) or 1
    return tuple(c / length for c in n)


def shade(color, n, skin):
    if skin and all(abs(a - b) < 1e-3 for a, b in zip(color, BODY)):
        color = skin
    lx, ly, lz = LIGHT
    ll = math.sqrt(lx * lx + ly * ly + lz * lz)
    # both sides lit: the meshes' windings are not all the same way round
    lambert = abs(n[0] * lx + n[1] * ly + n[2] * lz) / ll
    lift = 0.22  # the models are near black; lifted so they read on a dark button
    return tuple(min(1.0, (c + lift) * (0.55 + 0.75 * lambert)) for c in color)


def bake(template, skin):
    with open(os.path.join(ROOT, "assets", "templates", "weapons", template + ".json")) as f:
        root = json.load(f)["root"]
    model = next(c for c in root["children"] if c["name"] == "Model")
    tris = []
    for ts, color in parts(model, skin):
        for t in ts:
            tris.append(([view(p) for p in t], shade(color, normal(t), skin)))
    xs = [p[0] for t, _ in tris for p in t]
    ys = [p[1] for t, _ in tris for p in t]
    margin = 10 * SS
    bw, bh = W * SS, H * SS
    scale = min((bw - 2 * margin) / (max(xs) - min(xs)), (bh - 2 * margin) / (max(ys) - min(ys)))
    ox = bw / 2 - scale * (max(xs) + min(xs)) / 2
    oy = bh / 2 + scale * (max(ys) + min(ys)) / 2
    depth = [-1e9] * (bw * bh)
    color = [None] * (bw * bh)
    for t, c in tris:
        pts = [(ox + scale * x, oy - scale * y, d) for x, y, d in t]
        (x0, y0, d0), (x1, y1, d1), (x2, y2, d2) = pts
        area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        if abs(area) < 1e-9:
            continue
        for py in range(max(0, int(min(y0, y1, y2))), min(bh, int(max(y0, y1, y2)) + 1)):
            for px in range(max(0, int(min(x0, x1, x2))), min(bw, int(max(x0, x1, x2)) + 1)):
                cx, cy = px + 0.5, py + 0.5
                w0 = ((x1 - cx) * (y2 - cy) - (x2 - cx) * (y1 - cy)) / area
                w1 = ((x2 - cx) * (y0 - cy) - (x0 - cx) * (y2 - cy)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                d = w0 * d0 + w1 * d1 + w2 * d2
                i = py * bw + px
                if d > depth[i]:
                    depth[i] = d
                    color[i] = c
    return downsample(color, bw, bh)


def downsample(color, bw, bh):
    rgba = []
    for y in range(H):
        for x in range(W):
            r = g = b = n = 0
            for sy in range(SS):
                for sx in range(SS):
                    c = color[(y * SS + sy) * bw + x * SS + sx]
                    if c:
                        r, g, b, n = r + c[0], g + c[1], b + c[2], n + 1
            a = n / (SS * SS)
            rgba.append((r / n, g / n, b / n, a) if n else (0, 0, 0, 0))
    return outline(rgba)


def outline(rgba):
    """A thin light rim outside the silhouette."""
    out = list(rgba)
    rim = (0.85, 0.87, 0.9)
    for y in range(H):
        for x in range(W):
            a = rgba[y * W + x][3]
            if a >= 1:
                continue
            near = 0
            for dy in (-2, -1, 0, 1, 2):
                for dx in (-2, -1, 0, 1, 2):
                    if (dx or dy) and 0 <= x + dx < W and 0 <= y + dy < H and dx * dx + dy * dy <= 5:
                        near = max(near, rgba[(y + dy) * W + x + dx][3])
            ra = near * 0.75
            if ra <= a:
                continue
            c = rgba[y * W + x]
            # the rim behind, the picture's own edge over it
            na = a + ra * (1 - a)
            out[y * W + x] = tuple((c[k] * a + rim[k] * ra * (1 - a)) / na for k in range(3)) + (na,)
    return out


def write_png(path, rgba, w=W, h=H):
    raw = b"".join(b"\x00" + bytes(max(0, min(255, round(v * 255))) for p in rgba[y * w:(y + 1) * w] for v in p)
                   for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def picture_path(template, skin):
    """The asset path of a weapon's picture in one skin (0 the standard one)."""
    return "ui/weapons/%s_%d.png" % (template, skin)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for template in WEAPONS:
        for k, skin in enumerate(SKINS):
            write_png(os.path.join(ROOT, "assets", picture_path(template, k)), bake(template, skin))
            print(picture_path(template, k))
