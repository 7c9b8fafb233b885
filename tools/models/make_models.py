#!/usr/bin/env python3
"""Writes the game's model files (assets/models/**.glb) from the shapes below. Run it again after
changing a shape: python3 tools/models/make_models.py. The game only reads the .glb files.

Weapons come in two files each: `<name>_body` (the parts a weapon skin tints: its renderer's colour
is the skin's) and `<name>_metal` (steel, black and brass parts, never tinted). Both are placed at
the origin of the weapon's "Model" object, pointing along +z, in metres. Props stand on y = 0.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from lowpoly import Glb, Mesh, rotation  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "models")


def write(name, lods, skeleton=None):
    """lods: meshes finest first; the first is named after the file, the rest _LOD1, _LOD2..."""
    glb = Glb()
    base = os.path.basename(name)
    for i, mesh in enumerate(lods):
        glb.add_mesh(base if i == 0 else f"{base}_LOD{i}", mesh)
    path = os.path.join(ROOT, name + ".glb")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    glb.write(path)
    print(f"{name}.glb: " + ", ".join(f"LOD{i} {m.triangles()} triangles" for i, m in enumerate(lods)))


def lods(build):
    """A model at full and at reduced detail (build(detail) with detail 1, then 0)."""
    return [build(1), build(0)]


# ---- weapons ------------------------------------------------------------------------------------

def knife(detail):
    body, metal = Mesh(), Mesh()
    body.box((0, 0, -0.06), (0.026, 0.032, 0.12), "white", taper=(0.9, 0.95))       # handle
    if detail:
        for z in (-0.1, -0.06, -0.02):
            body.box((0, 0, z), (0.028, 0.034, 0.006), "darkwood")                    # grip rings
    metal.box((0, 0, 0.012), (0.024, 0.062, 0.014), "gunmetal")                       # guard
    metal.box((0, 0.012, 0.09), (0.006, 0.03, 0.14), "chrome")                        # blade
    metal.box((0, 0.012, 0.175), (0.006, 0.03, 0.03), "chrome", taper=(1, 0.1))       # tip
    metal.box((0, -0.012 + 0.012, -0.125), (0.03, 0.036, 0.012), "gunmetal")         # pommel
    return body, metal


def pistol(detail, revolver=False):
    body, metal = Mesh(), Mesh()
    body.box((0, -0.07, -0.06), (0.032, 0.12, 0.05), "white", rot=rotation(pitch=-15))  # grip
    if detail:
        body.box((0.017, -0.07, -0.06), (0.004, 0.09, 0.035), "darkwood", rot=rotation(pitch=-15))
        body.box((-0.017, -0.07, -0.06), (0.004, 0.09, 0.035), "darkwood", rot=rotation(pitch=-15))
    if revolver:
        metal.prism((0, 0.01, 0.02), 0.028, 0.05, "gunmetal", sides=6 + 2 * detail)   # cylinder
        metal.prism((0, 0.025, 0.1), 0.011, 0.12, "gunmetal", sides=6 + 2 * detail)   # barrel
        body.box((0, 0.0, -0.02), (0.03, 0.05, 0.06), "white")                        # frame
    else:
        body.box((0, 0.03, 0.02), (0.035, 0.045, 0.2), "white")                       # slide
        metal.box((0, 0.0, 0.0), (0.033, 0.03, 0.17), "gunmetal")                     # frame
        metal.prism((0, 0.03, 0.13), 0.01, 0.02, "black", sides=6 + 2 * detail)       # muzzle
        if detail:
            for z in (-0.06, -0.045, -0.03):                                          # slide serrations
                metal.box((0, 0.03, z), (0.037, 0.035, 0.004), "gunmetal")
    top = 0.04 if revolver else 0.058                                                 # on the barrel or the slide
    metal.box((0, top, 0.11 if not revolver else 0.15), (0.006, 0.008, 0.01), "black")  # front sight
    metal.box((0, 0.03 if revolver else top, -0.045 if revolver else -0.07), (0.02, 0.008, 0.01), "black")
    metal.box((0, -0.035, 0.0), (0.008, 0.02, 0.005), "black")                        # trigger
    metal.box((0, -0.04, 0.005), (0.012, 0.004, 0.05), "gunmetal")                    # trigger guard
    return body, metal


def rifle(detail, style):
    """style: carbine (wooden stock and handguard), assault (all tinted), battle (a vented steel
    handguard and a longer magazine)."""
    body, metal = Mesh(), Mesh()
    s = 6 + 2 * detail
    wooden = style == "carbine"
    furniture, wood = (metal, "wood") if wooden else (body, "white")
    body.box((0, 0, -0.02), (0.07, 0.1, 0.3), "white")                                # receiver
    if style == "battle":
        metal.box((0, 0.005, 0.22), (0.066, 0.08, 0.2), "gunmetal", taper=(0.9, 1))   # steel handguard
        if detail:
            for z in (0.15, 0.2, 0.25, 0.3):
                for side in (-1, 1):
                    metal.box((0.034 * side, 0.005, z), (0.004, 0.03, 0.025), "black")
    else:
        furniture.box((0, 0.005, 0.22), (0.066, 0.08, 0.2), wood, taper=(0.9, 1))     # handguard
    furniture.box((0, -0.02, -0.33), (0.06, 0.12, 0.26), wood, taper=(1, 1.15))       # stock
    metal.box((0, -0.02, -0.465), (0.062, 0.125, 0.012), "black")                     # butt plate
    body.box((0, -0.09, -0.08), (0.04, 0.1, 0.05), "white", rot=rotation(pitch=-15))  # grip
    metal.prism((0, 0.02, 0.47), 0.015, 0.3, "gunmetal", sides=s)                     # barrel
    metal.prism((0, 0.02, 0.6), 0.022, 0.06, "black", sides=s)                        # flash hider
    length = 0.2 if style == "battle" else 0.16
    metal.box((0, -0.04 - length / 2, 0.06), (0.05, length, 0.07), "black",
              rot=rotation(pitch=14 if wooden else 8))                                # magazine
    metal.box((0, 0.055, -0.02), (0.03, 0.01, 0.24), "black")                         # rail
    metal.box((0, 0.07, 0.3), (0.01, 0.04, 0.015), "black")                           # front sight
    metal.box((0, -0.045, -0.03), (0.01, 0.03, 0.006), "black")                       # trigger
    metal.box((0, -0.055, -0.02), (0.012, 0.004, 0.06), "gunmetal")                   # trigger guard
    if detail:
        metal.box((0.036, 0.02, 0.02), (0.004, 0.025, 0.06), "brass")                 # ejection port
        metal.box((-0.04, 0.02, -0.08), (0.02, 0.012, 0.012), "gunmetal")             # charging handle
        metal.box((0, -0.09, -0.2), (0.062, 0.02, 0.02), "black")                     # sling loop
    return body, metal


def shotgun(detail):
    body, metal = Mesh(), Mesh()
    s = 6 + 2 * detail
    body.box((0, 0, -0.12), (0.07, 0.1, 0.2), "white")                                # receiver
    body.box((0, -0.035, 0.28), (0.065, 0.065, 0.18), "white")                        # pump
    body.box((0, -0.04, -0.36), (0.06, 0.13, 0.3), "white", rot=rotation(pitch=8), taper=(1, 1.1))
    metal.prism((0, 0.02, 0.2), 0.03, 0.7, "gunmetal", sides=s)                       # barrel
    metal.prism((0, -0.035, 0.15), 0.022, 0.55, "black", sides=s)                     # tube
    metal.box((0, 0.045, 0.05), (0.03, 0.01, 0.2), "black")                           # rail
    if detail:
        for z in (0.22, 0.26, 0.3, 0.34):
            metal.box((0, -0.035, z), (0.068, 0.068, 0.006), "black")                 # pump grooves
        metal.box((0.036, 0.01, -0.1), (0.004, 0.03, 0.07), "brass")
    return body, metal


def sniper(detail):
    body, metal = Mesh(), Mesh()
    s = 6 + 2 * detail
    body.box((0, 0, 0.0), (0.06, 0.09, 0.6), "white")                                 # stock body
    body.box((0, -0.03, -0.42), (0.055, 0.14, 0.3), "white", taper=(1, 1.1))          # butt
    body.box((0, 0.04, -0.36), (0.05, 0.03, 0.14), "white")                           # cheek rest
    metal.prism((0, 0.02, 0.55), 0.013, 0.55, "gunmetal", sides=s)                    # barrel
    metal.prism((0, 0.02, 0.82), 0.02, 0.06, "black", sides=s)                        # muzzle brake
    metal.box((0, -0.08, 0.05), (0.045, 0.07, 0.08), "black")                         # magazine
    metal.box((0, 0.04, 0.05), (0.03, 0.01, 0.2), "black")                            # rail
    metal.box((0.035, 0.045, -0.05), (0.05, 0.01, 0.01), "chrome")                    # bolt handle
    metal.prism((0.06, 0.045, -0.05), 0.01, 0.01, "chrome", sides=s, axis="x")
    for side in (-1, 1):                                                              # bipod legs
        metal.box((0.03 * side, -0.12, 0.45), (0.01, 0.2, 0.01), "black", rot=rotation(roll=12 * side))
    return body, metal


def rocket_launcher(detail):
    body, metal = Mesh(), Mesh()
    s = 8 + 4 * detail
    body.prism((0, 0, 0), 0.05, 1.0, "white", sides=s)                                # tube
    metal.prism((0, 0, 0.5), 0.056, 0.05, "black", sides=s)                           # front ring
    metal.prism((0, 0, -0.5), 0.062, 0.08, "black", sides=s, radius2=0.052)           # back flare
    metal.box((0, -0.12, 0.05), (0.04, 0.14, 0.05), "black")                          # grip
    metal.box((0, -0.1, -0.15), (0.035, 0.1, 0.04), "black")                          # rear grip
    metal.box((-0.08, 0.08, 0.1), (0.03, 0.06, 0.08), "gunmetal")                     # sight
    metal.box((-0.055, 0.05, 0.1), (0.03, 0.012, 0.03), "gunmetal")                   # sight mount
    if detail:
        metal.box((-0.08, 0.1, 0.1), (0.02, 0.02, 0.082), "glass")
        metal.prism((0, 0, 0.3), 0.053, 0.03, "olive", sides=s)                       # bands
        metal.prism((0, 0, -0.3), 0.053, 0.03, "olive", sides=s)
    return body, metal


def rocket(detail):
    m = Mesh()
    s = 6 + 2 * detail
    m.prism((0, 0, -0.02), 0.06, 0.12, "olive", sides=s)
    m.prism((0, 0, 0.09), 0.06, 0.1, "olive", sides=s, radius2=0.008)                 # nose
    m.prism((0, 0, -0.12), 0.02, 0.1, "gunmetal", sides=s)                            # tail
    return m


def weapon(name, build):
    bodies, metals = zip(*(build(d) for d in (1, 0)))
    write(f"weapons/{name}_body", list(bodies))
    write(f"weapons/{name}_metal", list(metals))


# ---- props --------------------------------------------------------------------------------------

def crate(detail):
    m = Mesh()
    m.box((0, 0.6, 0), (1.2, 1.2, 1.2), "wood")
    if detail:
        for sx, sz in ((1, 0), (-1, 0), (0, 1), (0, -1)):                             # slats on four sides
            c = (0.61 * sx, 0.6, 0.61 * sz)
            size = (0.02, 0.14, 1.1) if sx else (1.1, 0.14, 0.02)
            m.box(c, size, "darkwood")
            for y in (0.08, 1.12):
                m.box((c[0], y, c[2]), size, "darkwood")
        m.box((0, 1.21, 0), (1.1, 0.02, 0.14), "darkwood")
    return m


def barrel(detail):
    m = Mesh()
    s = 10 + 6 * detail
    m.prism((0, 0.475, 0), 0.33, 0.95, "red", sides=s, axis="y")
    for y in (0.02, 0.475, 0.93):
        m.prism((0, y, 0), 0.345, 0.03, "darkred", sides=s, axis="y")
    m.prism((0, 0.7, 0), 0.335, 0.08, "yellow", sides=s, axis="y", caps=False)
    if detail:
        m.prism((0.15, 0.955, 0.1), 0.04, 0.02, "darkred", sides=6, axis="y")         # bung
    return m


def car(detail):
    m = Mesh()
    w = 10 + 6 * detail
    m.box((0, 0.62, 0), (1.9, 0.6, 4.4), "red")                                       # body
    m.box((0, 0.96, 1.6), (1.86, 0.1, 1.2), "red", taper=(0.98, 0.9))                 # bonnet
    m.box((0, 1.25, -0.25), (1.7, 0.55, 2.1), "glass", taper=(0.88, 0.72))            # cabin glass
    m.box((0, 1.53, -0.35), (1.5, 0.04, 1.3), "red")                                  # roof
    m.box((0, 0.42, 2.22), (1.92, 0.18, 0.06), "chrome")                              # bumpers
    m.box((0, 0.42, -2.22), (1.92, 0.18, 0.06), "chrome")
    for x in (-0.6, 0.6):
        m.box((x, 0.75, 2.21), (0.35, 0.15, 0.04), "headlight")
        m.box((x, 0.78, -2.21), (0.3, 0.12, 0.04), "taillight")
    for x in (-0.95, 0.95):
        for z in (-1.4, 1.4):
            m.prism((x, 0.33, z), 0.33, 0.24, "rubber", sides=w, axis="x")            # tyres
            m.prism((x * 1.01, 0.33, z), 0.18, 0.24, "chrome", sides=w // 2 + 1, axis="x")
    if detail:
        m.box((0, 0.7, 2.215), (0.5, 0.18, 0.03), "black")                            # grille
        for x in (-1.0, 1.0):
            m.box((x, 1.1, 0.55), (0.12, 0.08, 0.14), "red")                          # mirrors
        m.box((0, 0.62, 0), (1.94, 0.05, 4.0), "darkred")                             # trim line
    return m


def barricade(detail):
    m = Mesh()
    m.box((0, 0.5, 0), (5, 1, 0.9), "concrete", taper=(1, 0.7))
    for x in [-2.5 + 0.5 + i for i in range(5)]:
        m.box((x, 0.55, 0.4), (0.5, 0.2, 0.04), "yellow" if (int(x + 3) % 2) else "black")
    n = 6 if detail else 3
    for i in range(n):                                                                # sandbags on top
        x = -2.3 + 4.6 * (i + 0.5) / n
        m.box((x, 1.15, 0), (4.6 / n - 0.04, 0.3, 0.75), "sand", taper=(0.85, 0.85))
    return m


def sandbags(detail):
    m = Mesh()
    rows = 3
    for r in range(rows):
        n = 4 if detail else 2
        for i in range(n):
            x = -1.0 + 2.0 * (i + 0.5 + (0.5 if r % 2 else 0)) / n - (1.0 / n if r % 2 else 0)
            m.box((x, 0.15 + r * 0.28, 0), (2.0 / n - 0.03, 0.28, 0.6), "sand", taper=(0.88, 0.85))
    return m


def lamp(detail):
    """A street lamp whose arm reaches 1 m along +x."""
    m = Mesh()
    s = 6 + 2 * detail
    m.prism((0, 0.15, 0), 0.14, 0.3, "gunmetal", sides=s, axis="y")
    m.prism((0, 2.5, 0), 0.06, 5.0, "gunmetal", sides=s, axis="y", radius2=0.045)
    m.box((0.5, 4.95, 0), (1.1, 0.08, 0.08), "gunmetal")
    m.box((1.0, 4.9, 0), (0.5, 0.12, 0.32), "gunmetal", taper=(0.8, 0.7))
    m.box((1.0, 4.83, 0), (0.42, 0.02, 0.26), "lampglow")
    return m


def army_truck(detail):
    m = Mesh()
    w = 10 + 6 * detail
    m.box((0, 0.9, 0), (2.3, 0.3, 6.6), "olive")                                      # chassis
    m.box((0, 1.75, 2.35), (2.3, 1.5, 1.7), "olive", taper=(1, 0.85))                 # cab
    m.box((0, 2.05, 3.15), (2.0, 0.6, 0.08), "glass")                                 # windscreen
    m.box((0, 2.1, -0.9), (2.4, 1.9, 4.6), "khaki", taper=(0.96, 1))                  # canvas back
    m.box((0, 1.2, 3.25), (2.2, 0.5, 0.1), "black")                                   # grille
    for x in (-1.1, 1.1):
        for z in (-2.4, -1.3, 2.3):
            m.prism((x, 0.5, z), 0.5, 0.35, "rubber", sides=w, axis="x")
            m.prism((x * 1.02, 0.5, z), 0.25, 0.35, "olive", sides=w // 2 + 1, axis="x")
    if detail:
        for z in (-2.8, -1.8, -0.8, 0.2, 1.2):
            m.box((0, 3.06, z), (2.42, 0.04, 0.06), "olive")                          # canvas hoops
        for x in (-0.7, 0.7):
            m.box((x, 1.3, 3.28), (0.3, 0.2, 0.04), "headlight")
    return m


def main():
    weapon("knife", knife)
    weapon("pistol", pistol)
    weapon("revolver", lambda d: pistol(d, revolver=True))
    for style in ("carbine", "assault", "battle"):
        weapon(f"rifle_{style}", lambda d, s=style: rifle(d, s))
    weapon("shotgun", shotgun)
    weapon("sniper", sniper)
    weapon("rocket_launcher", rocket_launcher)
    write("weapons/rocket", lods(rocket))
    for name, build in (("crate", crate), ("barrel", barrel), ("car", car), ("barricade", barricade),
                        ("sandbags", sandbags), ("lamp", lamp), ("army_truck", army_truck)):
        write(f"props/{name}", lods(build))


if __name__ == "__main__":
    main()
