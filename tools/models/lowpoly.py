"""Low-poly mesh building and a glTF 2.0 binary (.glb) writer, in plain Python.

Shapes are built in the game's axes (x right, y up, z forward, left-handed) and written as standard
glTF (right-handed: x is mirrored and faces rewound on the way out), so any glTF viewer shows them as
the game does. Every face is flat-shaded and coloured through one shared palette picture: a colour is
a cell of PALETTE, and a face's UVs sit in the middle of its cell, so a whole model is one material
and the game can merge models that share the picture into one draw.
"""
import json
import math
import struct
import zlib

# The palette: name -> RGB 0..255. Its order is its layout (8 cells a row), so append only.
PALETTE = {
    "white": (235, 235, 235), "steel": (150, 154, 160), "gunmetal": (58, 61, 66), "black": (24, 25, 27),
    "wood": (120, 80, 44), "darkwood": (78, 50, 28), "olive": (84, 96, 58), "tan": (176, 150, 104),
    "red": (150, 30, 22), "darkred": (84, 18, 14), "yellow": (228, 190, 40), "orange": (214, 110, 30),
    "concrete": (170, 166, 156), "sand": (150, 128, 90), "glass": (70, 96, 118), "rubber": (30, 30, 32),
    "chrome": (200, 204, 210), "headlight": (250, 244, 210), "taillight": (200, 30, 30), "blue": (40, 70, 130),
    "skin1": (224, 180, 150), "skin2": (170, 120, 86), "skin3": (110, 74, 50), "hair": (40, 30, 24),
    "khaki": (150, 136, 96), "navy": (34, 44, 70), "grey": (110, 112, 116), "green": (50, 90, 50),
    "brass": (190, 150, 60), "lampglow": (255, 230, 160), "asphalt": (60, 60, 62), "rust": (130, 70, 40),
}
CELLS = 8          # cells a row
CELL = 8           # pixels a cell side (mip levels down to 8x8 keep cells pure)
SIZE = CELLS * CELL


def palette_png():
    """The palette picture as PNG bytes (RGBA, 64x64)."""
    names = list(PALETTE)
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for x in range(SIZE):
            i = (y // CELL) * CELLS + x // CELL
            r, g, b = PALETTE[names[i]] if i < len(names) else (255, 0, 255)
            row += bytes((r, g, b, 255))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def cell_uv(colour):
    """UV (image axes, v down) at the middle of a palette cell."""
    i = list(PALETTE).index(colour)
    return ((i % CELLS + 0.5) / CELLS, (i // CELLS + 0.5) / CELLS)


def _sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def _add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def _mul(a, k): return (a[0] * k, a[1] * k, a[2] * k)
def _cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _norm(a):
    n = math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def rotation(pitch=0.0, yaw=0.0, roll=0.0):
    """A 3x3 rotation (degrees; yaw about y, pitch about x, roll about z, applied z, x, y as the game does)."""
    def rx(a):
        c, s = math.cos(a), math.sin(a)
        return ((1, 0, 0), (0, c, -s), (0, s, c))

    def ry(a):
        c, s = math.cos(a), math.sin(a)
        return ((c, 0, s), (0, 1, 0), (-s, 0, c))

    def rz(a):
        c, s = math.cos(a), math.sin(a)
        return ((c, -s, 0), (s, c, 0), (0, 0, 1))

    def mm(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))
    return mm(ry(math.radians(yaw)), mm(rx(math.radians(pitch)), rz(math.radians(roll))))


def _apply(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


class Mesh:
    """Flat-shaded triangles in the game's axes; each face carries one palette colour."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []
        self.joints, self.weights = [], []  # per vertex, when skinned

    def face(self, pts, colour, bone=None):
        """A convex polygon, corners clockwise seen from outside (the game's winding)."""
        n = _norm(_cross(_sub(pts[1], pts[0]), _sub(pts[2], pts[0])))
        uv = cell_uv(colour)
        base = len(self.positions)
        for p in pts:
            self.positions.append(tuple(p))
            self.normals.append(n)
            self.uvs.append(uv)
            if bone is not None:
                self.joints.append((bone, 0, 0, 0))
                self.weights.append((1.0, 0.0, 0.0, 0.0))
        for i in range(1, len(pts) - 1):
            self.indices += [base, base + i, base + i + 1]

    def box(self, centre, size, colour, rot=None, bone=None, taper=(1.0, 1.0)):
        """A box; `taper` scales the top face's x and z (a wedge or a frustum)."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = taper
        c = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz),
             (-hx * tx, hy, -hz * tz), (hx * tx, hy, -hz * tz), (hx * tx, hy, hz * tz), (-hx * tx, hy, hz * tz)]
        r = rot or rotation()
        c = [_add(centre, _apply(r, p)) for p in c]
        # Clockwise seen from outside, in a left-handed frame.
        for f in ((0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (2, 6, 7, 3), (1, 5, 6, 2), (3, 7, 4, 0)):
            self.face([c[i] for i in f], colour, bone)

    def prism(self, centre, radius, length, colour, sides=8, axis="z", rot=None, bone=None, radius2=None, caps=True):
        """A cylinder (or a cone with `radius2`) of `sides` flat sides along an axis."""
        r2 = radius if radius2 is None else radius2
        r = rot or rotation()
        def place(a, rad, h):
            x, y = math.cos(a) * rad, math.sin(a) * rad
            local = {"z": (x, y, h), "y": (x, h, y), "x": (h, x, y)}[axis]
            return _add(centre, _apply(r, local))
        ring0 = [place(2 * math.pi * i / sides, radius, -length / 2) for i in range(sides)]
        ring1 = [place(2 * math.pi * i / sides, r2, length / 2) for i in range(sides)]
        faces = [[ring0[i], ring1[i], ring1[(i + 1) % sides], ring0[(i + 1) % sides]] for i in range(sides)]
        if caps:
            faces += [ring0, ring1]
        for f in faces:
            self.face(self._outward(f, centre), colour, bone)

    @staticmethod
    def _outward(pts, centre):
        """The corners wound so that the face looks away from `centre` (convex shapes)."""
        n = _cross(_sub(pts[1], pts[0]), _sub(pts[2], pts[0]))
        if abs(n[0]) + abs(n[1]) + abs(n[2]) < 1e-12 and len(pts) > 3:
            n = _cross(_sub(pts[2], pts[0]), _sub(pts[3], pts[0]))
        mid = _mul(tuple(map(sum, zip(*pts))), 1.0 / len(pts))
        d = _sub(mid, centre)
        return pts if n[0] * d[0] + n[1] * d[1] + n[2] * d[2] >= 0 else pts[::-1]

    def extend(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.uvs += other.uvs
        self.joints += other.joints
        self.weights += other.weights
        self.indices += [i + base for i in other.indices]

    def triangles(self):
        return len(self.indices) // 3


class Glb:
    """Collects meshes (one a level of detail, or skinned with a skeleton) and writes a .glb."""

    def __init__(self):
        self.bin = bytearray()
        self.views, self.accessors, self.meshes, self.nodes, self.roots = [], [], [], [], []
        self.skins = []

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.views.append(view)
        return len(self.views) - 1

    def _accessor(self, fmt, comp, kind, rows, target=None, bounds=False, normalized=False):
        data = b"".join(struct.pack("<" + fmt * len(r), *r) for r in rows)
        acc = {"bufferView": self._view(data, target), "componentType": comp, "count": len(rows), "type": kind}
        if normalized:
            acc["normalized"] = True
        if bounds:
            acc["min"] = [min(r[i] for r in rows) for i in range(len(rows[0]))]
            acc["max"] = [max(r[i] for r in rows) for i in range(len(rows[0]))]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def add_mesh(self, name, mesh, skinned=False):
        # To glTF's right-handed axes: mirror x, rewind faces.
        pos = [(-p[0], p[1], p[2]) for p in mesh.positions]
        nor = [(-n[0], n[1], n[2]) for n in mesh.normals]
        idx = []
        for i in range(0, len(mesh.indices), 3):
            idx += [mesh.indices[i], mesh.indices[i + 2], mesh.indices[i + 1]]
        attrs = {"POSITION": self._accessor("f", 5126, "VEC3", pos, 34962, bounds=True),
                 "NORMAL": self._accessor("f", 5126, "VEC3", nor, 34962),
                 "TEXCOORD_0": self._accessor("f", 5126, "VEC2", mesh.uvs, 34962)}
        if skinned:
            attrs["JOINTS_0"] = self._accessor("B", 5121, "VEC4", mesh.joints, 34962)
            attrs["WEIGHTS_0"] = self._accessor("f", 5126, "VEC4", mesh.weights, 34962)
        ind = self._accessor("I", 5125, "SCALAR", [(i,) for i in idx], 34963)
        self.meshes.append({"name": name, "primitives": [{"attributes": attrs, "indices": ind, "material": 0}]})
        node = {"name": name, "mesh": len(self.meshes) - 1}
        self.nodes.append(node)
        self.roots.append(len(self.nodes) - 1)
        return node

    def add_skeleton(self, bones):
        """bones: [(name, parent index or None, position in the model's axes)]; returns joint nodes."""
        first = len(self.nodes)
        for i, (name, parent, at) in enumerate(bones):
            local = at if parent is None else _sub(at, bones[parent][2])
            self.nodes.append({"name": name, "translation": [-local[0], local[1], local[2]]})
            if parent is None:
                self.roots.append(first + i)
            else:
                self.nodes[first + parent].setdefault("children", []).append(first + i)
        inverse = []
        for _, _, at in bones:  # bind pose: translations only
            x, y, z = -at[0], at[1], at[2]
            inverse.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
        ibm = self._accessor("f", 5126, "MAT4", inverse)
        self.skins.append({"joints": list(range(first, first + len(bones))), "inverseBindMatrices": ibm})
        return 0

    def write(self, path):
        image = self._view(palette_png())
        doc = {
            "asset": {"version": "2.0", "generator": "ninefold tools/models"},
            "scene": 0, "scenes": [{"nodes": self.roots}], "nodes": self.nodes, "meshes": self.meshes,
            "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}, "metallicFactor": 0,
                                                    "roughnessFactor": 0.85}}],
            "textures": [{"source": 0, "sampler": 0}], "samplers": [{"magFilter": 9728, "minFilter": 9987}],
            "images": [{"bufferView": image, "mimeType": "image/png"}],
            "buffers": [{"byteLength": 0}], "bufferViews": self.views, "accessors": self.accessors,
        }
        if self.skins:
            doc["skins"] = self.skins
        while len(self.bin) % 4:
            self.bin.append(0)
        doc["buffers"][0]["byteLength"] = len(self.bin)
        text = json.dumps(doc, separators=(",", ":")).encode()
        text += b" " * ((4 - len(text) % 4) % 4)
        total = 12 + 8 + len(text) + 8 + len(self.bin)
        with open(path, "wb") as f:
            f.write(struct.pack("<III", 0x46546C67, 2, total))
            f.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
            f.write(struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin))


def read_glb(path, lod=0):
    """The triangles of one level of a .glb written by Glb, in the game's axes: [((a, b, c), rgb 0..1)],
    each coloured by the palette cell its UVs sit in (for the tools that draw models themselves)."""
    import struct as st
    with open(path, "rb") as f:
        data = f.read()
    length = st.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + length])
    binary = 20 + length + 8

    def accessor(i):
        a = doc["accessors"][i]
        view = doc["bufferViews"][a["bufferView"]]
        n = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[a["type"]]
        fmt = {5126: "f", 5125: "I", 5123: "H", 5121: "B"}[a["componentType"]]
        size = st.calcsize(fmt) * n
        start = binary + view["byteOffset"] + a.get("byteOffset", 0)
        return [st.unpack_from("<" + fmt * n, data, start + k * size) for k in range(a["count"])]
    names = list(PALETTE)
    out = []
    for mesh in doc["meshes"]:
        level = int(mesh["name"].rsplit("_LOD", 1)[1]) if "_LOD" in mesh["name"] else 0
        if level != lod:
            continue
        for prim in mesh["primitives"]:
            pos = [(-p[0], p[1], p[2]) for p in accessor(prim["attributes"]["POSITION"])]
            uv = accessor(prim["attributes"]["TEXCOORD_0"])
            idx = [i[0] for i in accessor(prim["indices"])]
            for t in range(0, len(idx), 3):
                a, c, b = idx[t], idx[t + 1], idx[t + 2]  # rewound with the mirror
                u, v = uv[a]
                cell = int(v * CELLS) * CELLS + int(u * CELLS)
                rgb = PALETTE[names[cell]] if cell < len(names) else (255, 0, 255)
                out.append(((pos[a], pos[b], pos[c]), tuple(x / 255 for x in rgb)))
    return out
