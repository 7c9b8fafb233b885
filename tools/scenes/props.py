#!/usr/bin/env python3
"""Writes the prop templates the mission levels share besides the hand-written ones: a crate, a stack
of crates, a sandbag wall and the army truck that brings soldiers up the road (assets/templates/props/),
and the truck's arrival (assets/animators/TruckArrival.json). Each prop that shelters carries cover
points on both of its faces, so that either side can fight from it. Run it from anywhere:
python3 tools/scenes/props.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Seconds the truck takes from the end of the road to its stop; the scene waits this long before
# its soldiers jump down.
TRUCK_DRIVE = 5.0
# How far back along its own -z the truck starts.
TRUCK_RUN = 60.0


def write(rel, data):
    with open(os.path.join(ROOT, rel), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")
    print("wrote", rel)


def mesh(name, shape, pos, scale, color, surface="none", rotation=None):
    o = {"name": name, "position": list(pos), "scale": list(scale), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": shape, "isStatic": True, "material": {"color": color, "surface": surface}}}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def model(name, path, pos=(0, 0, 0), color=(1, 1, 1, 1), surface="none", rotation=None, static=True):
    """A modelled mesh (assets/models/<path>.glb, made by tools/models/make_models.py); its colours
    come from the model's palette, tinted by `color`."""
    o = {"name": name, "position": list(pos), "components": [
        {"type": "MeshRenderer", "fields": {"model": "models/" + path, "isStatic": static,
                                            "material": {"color": list(color), "surface": surface}}}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def cover(name, pos):
    return {"name": name, "template": "templates/props/CoverPoint", "position": list(pos)}


def solid(size, surface_type, center_y=None):
    return [{"type": "BoxCollider", "fields": {"size": list(size), "center": [0, size[1] / 2 if center_y is None else center_y, 0]}},
            {"type": surface_type}]


def crate():
    # Covers 1.1 m out from two opposite faces: in front and behind as the crate is turned.
    return {"template": "Crate", "root": {"name": "Crate", "components": solid((1.2, 1.2, 1.2), "Wood"), "children": [
        model("Box", "props/crate", surface="wood"),
        cover("CoverFront", (0, 0.9, 1.2)), cover("CoverBack", (0, 0.9, -1.2))]}}


def crate_stack():
    # Two crates side by side and one on top: tall enough to stand behind.
    return {"template": "CrateStack", "root": {"name": "CrateStack", "components": solid((2.4, 2.4, 1.2), "Wood"), "children": [
        model("Left", "props/crate", (-0.6, 0, 0), surface="wood"),
        model("Right", "props/crate", (0.6, 0, 0), (1.1, 1.1, 1.1, 1), "wood"),
        model("Top", "props/crate", (-0.2, 1.2, 0), (0.93, 0.93, 0.93, 1), "wood", rotation=(0, 12, 0)),
        cover("CoverFront", (0, 0.9, 1.2)), cover("CoverBack", (0, 0.9, -1.2))]}}


def sandbags():
    # A low wall of bags, 3 m long: a soldier crouched behind it is out of sight. Two long rows, not a
    # mesh a bag: a level holds many of them.
    bags = [model("Bags", "props/sandbags", (0, 0, 0), surface="sand")]
    return {"template": "Sandbags", "root": {"name": "Sandbags", "components": solid((3, 1.0, 0.8), "Building"),
                                             "children": bags + [cover("CoverFront", (0, 0.9, 1.1)),
                                                                 cover("CoverBack", (0, 0.9, -1.1))]}}


def army_truck():
    """Faces +z. Its animator drives it up from TRUCK_RUN metres behind when it is shown. No cover
    points on it: the soldiers it brings are to go on to the fight, not hold at the truck (which the
    navigation mesh, baked before it arrives, does not know)."""
    body = {"name": "Body", "children": [model("Truck", "props/army_truck")]}
    return {"template": "ArmyTruck", "root": {"name": "ArmyTruck", "components": [
        {"type": "BoxCollider", "fields": {"size": [2.4, 2.6, 6.6], "center": [0, 1.3, 0.1]}}, {"type": "Metal"},
        {"type": "Animator", "fields": {"controller": "animators/TruckArrival"}}],
        "children": [body]}}


def truck_arrival():
    # The whole truck rolls in, slowing into its stop, and then stands.
    keys = [[0, 0, 0, -TRUCK_RUN], [0.6, 0, 0, -TRUCK_RUN * 0.25], [0.85, 0, 0, -TRUCK_RUN * 0.05], [1, 0, 0, 0]]
    return {"parameters": [], "layers": [{"name": "Base", "weight": 1, "defaultState": "Arrive", "states": [
        {"name": "Arrive", "length": TRUCK_DRIVE, "loop": False, "motion": [{"path": "", "relative": True, "position": keys}]}],
        "transitions": []}]}


# ---- the port's pieces --------------------------------------------------------------------------------------

CONTAINER_COLOURS = [[0.55, 0.16, 0.12, 1], [0.15, 0.3, 0.45, 1], [0.2, 0.38, 0.25, 1], [0.62, 0.45, 0.15, 1],
                     [0.4, 0.42, 0.45, 1]]


def container(i, colour):
    """A 6 m shipping container lying along z, covers on both long faces near each end."""
    return {"template": "Container%d" % i, "root": {"name": "Container", "components": solid((2.4, 2.6, 6.0), "Metal"),
                                                  "children": [
        mesh("Box", "box", (0, 1.3, 0), (2.4, 2.6, 6.0), colour, "corrugated"),
        mesh("Doors", "box", (0, 1.3, 3.01), (2.2, 2.4, 0.02), [c * 0.8 for c in colour[:3]] + [1], "corrugated"),
        mesh("Rail", "box", (0, 2.62, 0), (2.44, 0.06, 6.04), [0.15, 0.15, 0.15, 1]),
        cover("CoverEastNorth", (2.2, 0.9, 1.8)), cover("CoverWestNorth", (-2.2, 0.9, 1.8)),
        cover("CoverEastSouth", (2.2, 0.9, -1.8)), cover("CoverWestSouth", (-2.2, 0.9, -1.8))]}}


def crane():
    """A quayside gantry crane astride a 12 m lane along z, its boom out over the water to +x, a red
    light at its top that can be seen from the far end of the quay."""
    steel = [0.85, 0.55, 0.12, 1]
    legs = [mesh("Leg" + n, "box", (x, 9, z), (0.8, 18, 0.8), steel, "corrugated") for n, x, z in
            (("SW", -6, -4), ("SE", 6, -4), ("NW", -6, 4), ("NE", 6, 4))]
    return {"template": "Crane", "root": {"name": "Crane", "components": [
        {"type": "BoxCollider", "fields": {"size": [0.8, 18, 0.8], "center": [-6, 9, -4]}}, {"type": "Metal"}],
        "children": legs + [
            mesh("BeamSouth", "box", (0, 18.4, -4), (13, 0.9, 0.9), steel, "corrugated"),
            mesh("BeamNorth", "box", (0, 18.4, 4), (13, 0.9, 0.9), steel, "corrugated"),
            mesh("Cab", "box", (4, 16.5, 0), (2.2, 2.2, 3), [0.25, 0.27, 0.3, 1], "corrugated"),
            mesh("Boom", "box", (14, 20, 0), (36, 1.0, 1.6), steel, "corrugated"),
            mesh("Tower", "box", (0, 24, 0), (1.2, 11, 1.2), steel, "corrugated"),
            mesh("Cable", "box", (24, 13, 0), (0.06, 13, 0.06), [0.1, 0.1, 0.1, 1]),
            {"name": "Warning", "position": [0, 29.8, 0], "scale": [0.5, 0.5, 0.5], "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "sphere", "castShadows": False,
                                                     "material": {"color": [1, 0.15, 0.1, 1], "emission": [6, 0.6, 0.4], "unlit": True}}}]}]}}


def quay_light():
    """A tall mast with a sodium lamp that lights the quay under it."""
    return {"template": "QuayLight", "root": {"name": "QuayLight", "components": [
        {"type": "BoxCollider", "fields": {"size": [0.4, 10, 0.4], "center": [0, 5, 0]}}], "children": [
        mesh("Mast", "cylinder", (0, 5, 0), (0.3, 5, 0.3), [0.3, 0.31, 0.32, 1]),
        mesh("Head", "box", (0, 10.1, 0), (1.4, 0.3, 0.7), [1, 0.75, 0.4, 1]),
        {"name": "Glow", "position": [0, 9.9, 0], "scale": [1.2, 0.1, 0.5], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "box", "castShadows": False,
                                                 "material": {"color": [1, 0.8, 0.45, 1], "emission": [5, 3.4, 1.6], "unlit": True}}}]},
        {"name": "Lamp", "position": [0, 9.5, 0], "components": [
            {"type": "Light", "fields": {"type": "Point", "color": [1, 0.72, 0.4], "intensity": 2.2, "range": 22}}]}]}}


def port_templates():
    out = [("Container%d" % i, container(i, c)) for i, c in enumerate(CONTAINER_COLOURS)]
    return out + [("Crane", crane()), ("QuayLight", quay_light())]


def main():
    for name, data in (("Crate", crate()), ("CrateStack", crate_stack()), ("Sandbags", sandbags()),
                       ("ArmyTruck", army_truck()), *port_templates()):
        write("assets/templates/props/%s.json" % name, data)
    write("assets/animators/TruckArrival.json", truck_arrival())


if __name__ == "__main__":
    main()
