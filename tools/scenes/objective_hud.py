#!/usr/bin/env python3
"""Writes the HUD's objective line and objective marker into assets/parts/MissionRig.json, so every
mission has them: /HUD/Canvas/ObjectiveLine (the current stage's one line, under the timer, between
the objectives side bar and the buttons on the right) and /HUD/Canvas/ObjectiveMarker (the marker, its
distance label and the edge arrow, drawn under the touch controls and passing touches through). The
stages set what they show through UIManager.objectiveMarker. It replaces only its own objects and the
one field, so it can be run again; run it from any folder, the JSON it writes is committed."""
import json
import os

RIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "parts", "MissionRig.json")

ACCENT = [1, 0.78, 0.25, 1]
PAPER = [1, 1, 1, 0.95]
INK = [0.05, 0.06, 0.07, 0.55]


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def rect(anchor_min, anchor_max, position, size):
    return comp("RectTransform", anchorMin=anchor_min, anchorMax=anchor_max, anchoredPosition=position, sizeDelta=size)


def centred(name, size, *components):
    return {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], size), *components]}


def label(font_size, color):
    return comp("Text", text="", fontSize=font_size, alignment="MiddleCenter", color=color, raycastTarget=False,
                fontStyle="Bold", horizontalOverflow="Overflow")


def objective_line():
    return {"name": "ObjectiveLine", "active": False,
            "components": [rect([0.5, 1], [0.5, 1], [0, -78], [440, 34]),
                           comp("Image", color=INK, raycastTarget=False)],
            "children": [{"name": "Label", "components": [rect([0, 0], [1, 1], [0, 0], [-16, 0]),
                                                           label(24, PAPER)]}]}


def objective_marker():
    base = "/HUD/Canvas/ObjectiveMarker/"
    return {"name": "ObjectiveMarker",
            "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                           comp("ObjectiveMarker", line="/HUD/Canvas/ObjectiveLine/Label", linePanel="/HUD/Canvas/ObjectiveLine",
                                marker=base + "Marker", distanceText=base + "Distance", arrow=base + "Arrow")],
            "children": [
                {**centred("Marker", [40, 40], comp("Image", sprite="icons/objective", color=ACCENT, raycastTarget=False)),
                 "active": False},
                {**centred("Arrow", [48, 48], comp("Image", sprite="icons/objective-arrow", color=ACCENT, raycastTarget=False)),
                 "active": False},
                {**centred("Distance", [120, 26], label(18, PAPER)), "active": False}]}


def put(children, obj, after):
    """Replaces the child of that name in place, or adds it after the named sibling."""
    for i, c in enumerate(children):
        if c.get("name") == obj["name"]:
            children[i] = obj
            return
    at = next(i for i, c in enumerate(children) if c.get("name") == after)
    children.insert(at + 1, obj)


def main():
    with open(RIG) as f:
        d = json.load(f)
    hud = next(o for o in d["objects"] if o.get("name") == "HUD")
    canvas = next(c for c in hud["children"] if c["name"] == "Canvas")
    # The marker under the touch controls and pop-ups, the line with the timer and the side bar.
    put(canvas["children"], objective_marker(), "HitArrows")
    put(canvas["children"], objective_line(), "Objectives")
    manager = next(c for c in hud["components"] if c["type"] == "UIManager")
    manager["fields"]["objectiveMarker"] = "/HUD/Canvas/ObjectiveMarker"
    with open(RIG, "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
