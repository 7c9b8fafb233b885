#!/usr/bin/env python3
"""Writes assets/scenes/Range.json: the training ground, reached from the main menu's TRAINING button.
A firing range to try the weapons and explosives (flat ground, walls, barrels, an ammunition crate, a
mounted gun to take over, a rocket launcher and a sniper rifle on a table, two drones and a chopper
lapping its route above) and three rounds of standing targets: when the last of a round falls the next
stands up, and when the third is down, or the clock runs out, the player is back at the menu. It
borrows the Compound's mission frame (the shared mission rig and the controller) and replaces its
level. Run from the repository root after the Compound changes; the JSON it writes is committed.
Open it with `ninefold --scene Range`."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soundscape  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
KEEP = {"Sun", "Spawn", "Gameplay"}
SOLDIERS = [(-2, -14), (3.2, -2.5), (-6, 0), (7.5, 4)]  # where the first round's soldiers wait
# Where the later rounds stand up.
ROUNDS = [[(-9, -4), (9, -2), (0, 4), (-4, 8)], [(10, -16), (-10, -14), (2, -2), (6, 8), (-7, 6)]]
MINUTES = 4
T = "/Range/Targets"
N = "/RangeHud"
# A walk down the range, for the bot.
ROUTE = {"name": "Route", "children": [{"name": n, "position": [0, 0, z]} for n, z in
                                       [("Point0", -34), ("Gate", -20), ("Yard", 0), ("Depot", 24)]]}


def box(name, position, size, color, surface=None, layer=None, hit=None):
    material = {"color": color}
    if surface:
        material["surface"] = surface
    o = {"name": name, "position": position, "components": [comp("BoxCollider", size=[1, 1, 1])],
         "scale": size, "children": []}
    o["components"].append(comp("MeshRenderer", mesh="box", material=material))
    if hit:  # the hit surface answering shots with its impact
        o["components"].append(comp(hit))
    if layer:
        o["layer"] = layer
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def at(template, name, position, rotation=(0, 0, 0), **extra):
    o = {"template": template, "name": name, "position": list(position), "rotation": list(rotation)}
    o.update(extra)
    return o


def panels(wall):
    """One panel of each material, half right of the way in and facing it, to see what a shot leaves."""
    kinds = [("WoodPanel", [0.5, 0.36, 0.22, 1], "wood", "Wood"),
             ("MetalPanel", [0.42, 0.45, 0.47, 1], "corrugated", "Metal"),
             ("ConcretePanel", wall, "concrete", "Building")]
    out = []
    for k, (name, color, surface, hit) in enumerate(kinds):
        side = (k - 1) * 1.8 / 2 ** 0.5  # along the board, which runs square to the line from the way in
        o = box(name, [round(9 + side, 3), 1.1, round(-25 - side, 3)], [0.3, 2.2, 1.7], color, surface, hit=hit)
        o["rotation"] = [0, -45, 0]
        out.append(o)
    return out


def level():
    sand = [0.62, 0.56, 0.45, 1]
    wall = [0.58, 0.55, 0.5, 1]
    children = [
        box("Ground", [0, -0.5, 0], [120, 1, 120], sand, "sand", "Ground"),
        box("BackWall", [0, 2, 12], [40, 4, 0.6], wall, "concrete", hit="Building"),
        box("LeftWall", [-14, 1.5, -10], [0.6, 3, 44], wall, "concrete", hit="Building"),
        box("RightWall", [14, 1.5, -10], [0.6, 3, 44], wall, "concrete", hit="Building"),
        box("Cover1", [-5, 0.6, -12], [4, 1.2, 0.5], wall, "plaster", hit="Building"),
        box("Cover2", [5, 0.6, -8], [4, 1.2, 0.5], wall, "plaster", hit="Building"),
        box("Table", [-3, 0.45, -31], [1.8, 0.9, 0.8], [0.45, 0.32, 0.2, 1], "wood", hit="Wood"),
    ] + panels(wall)
    barrels = [at("templates/props/Barrel", "Barrel%d" % i, p) for i, p in
               enumerate([(-2.5, 0, -18), (-1.6, 0, -17.2), (-3.3, 0, -16.8), (3, 0, -4), (4, 0, -3.4), (8, 0, 2)])]
    soldiers = []
    for i, (x, z) in enumerate(SOLDIERS):
        s = at("templates/EnemySoldier", "Soldier%d" % i, (x, 0.9, z), (0, 180, 0))
        s["set"] = [{"path": "", "type": "EnemyBehavior", "fields": {"behavior": "Stand", "state": "Ambush",
                                                                      "canSpeak": False}},
                    {"path": "", "type": "CharacterDamage", "fields": {
                        "OnDeathBoundEvent": [{"target": T, "op": "EventOnCalls.CallForEvent"}]}}]
        s["active"] = False  # they stand up when the player takes control, as the flyers take off
        soldiers.append(s)
    props = [
        at("templates/weapons/MountedGun", "MountedGun", (3, 0, -29)),
        at("templates/weapons/RocketLauncher", "RocketLauncher", (-3.3, 1.0, -31), (0, 60, 0)),
        # The rifle's model sits 2.87 m above its root (where the hands hold it), so the root goes below
        # the table for the model to lie on it.
        at("templates/weapons/Sniper0", "SniperRifle", (-2.6, 0.95 - 2.87, -31), (0, 75, 0)),
        # A scope to show the full-screen picture with, as a scoped weapon's aim does.
        {"name": "RangeScope", "components": [comp("ScopeBehavior")]},
    ]
    # They take off when the player takes control (the rig's OnPlayerReady switches them on).
    flyers = {"name": "Flyers", "active": False, "children": [
        at("templates/Drone", "Drone0", (-6, 4, -6)), at("templates/Drone", "Drone1", (7, 5, 0)),
        at("templates/Chopper", "Chopper", (0, 14, 26), (0, 180, 0),
           set=[{"path": "", "type": "ChopperBehavior", "fields": {"movementWaypoint": "/Range/ChopperRoute"}}])]}
    # Point 0 is the way in; the chopper then laps the others.
    route = {"name": "ChopperRoute", "children": [{"name": "Point%d" % i, "position": p} for i, p in
                                                  enumerate([(0, 14, 4), (11, 13, -12), (0, 14, -24),
                                                             (-11, 13, -12), (0, 14, 0)])]}
    return {"name": "Range", "children": children + barrels + soldiers + props + [flyers, route, crate(),
                                                                                  targets(), ending()]}


def crate():
    """The ammunition crate by the way in; it serves a step around it."""
    return {"name": "Ammo", "position": [-4.5, 0, -25], "components": [
        comp("ResupplyPoint", spareMagazines=10, radius=1.8, onResupply=[show(N + "/Resupplied")])], "children": [
        box("Crate", [0, 0.35, 0], [1.2, 0.7, 0.8], [0.3, 0.36, 0.22, 1], "wood"),
        box("Lid", [0, 0.72, 0], [1.24, 0.06, 0.84], [0.24, 0.29, 0.18, 1], "wood")]}


def show(path):
    return {"target": path, "op": "SceneObject.SetActive", "args": [True]}


def round_of(k, points, then):
    base = T + "/Round%d" % k
    return {"name": "Round%d" % k, "components": [comp("EnemyGenerator", **dict({"enemy": [
        {"enemyTemplate": "templates/RangeTarget", "spawnPosition": base + "/At%d" % i, "percentHealth": 100,
         "canSpeak": False, "isStationary": True} for i in range(len(points))]}, **then))],
        "children": [{"name": "At%d" % i, "position": [x, 0.9, z], "rotation": [0, 180, 0]}
                     for i, (x, z) in enumerate(points)]}


def targets():
    """The first round is the soldiers standing in the range; each later round stands up when the one
    before is down, and the last one's end is the training's end."""
    return {"name": "Targets", "components": [comp("EventOnCalls", remainingCallForEvent=len(SOLDIERS), actionEvent=[
        {"target": T + "/Round1", "op": "EnemyGenerator.OnPublicSpawn"}, show(N + "/Round2")])], "children": [
        round_of(1, ROUNDS[0], {"onCompleteEvent": [{"target": T + "/Round2", "op": "EnemyGenerator.OnPublicSpawn"},
                                                    show(N + "/Round3")]}),
        round_of(2, ROUNDS[1], {"onCompleteEnableObjects": [N + "/AllDown", "/RangeHud/Leave"]})]}


def ending():
    """Three seconds after the end, back to the menu; the clock ends it after MINUTES."""
    return {"name": "Clock", "active": False, "components": [comp("OnEnableEvents", delay=MINUTES * 60, onEnable=[
        show(N + "/TimeUp"), show("/RangeHud/Leave")])]}


def notices():
    """The training's own lines over the HUD, under the objective line."""
    def line(name, s, color, seconds=None):
        f = {"text": s, "fontSize": 32, "alignment": "MiddleCenter", "color": color, "fontStyle": "Bold",
             "raycastTarget": False}
        c = [comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 170],
                  sizeDelta=[760, 56]), comp("Text", **f)]
        if seconds:
            c.append(comp("DisableObject", duration=seconds))
        return {"name": name, "active": False, "components": c}
    accent, good = [1, 0.78, 0.25, 1], [0.3, 0.82, 0.4, 1]  # the palette's accent and heal
    return {"name": "RangeHud", "components": [
        comp("Canvas", sortingOrder=2),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", screenMatchMode="Expand",
             referenceResolution=[1280, 720], matchWidthOrHeight=0.5),
        comp("RectTransform")], "children": [
        line("Round2", "ROUND 2", accent, 2.5), line("Round3", "ROUND 3  -  THE LAST", accent, 2.5),
        line("Resupplied", "AMMUNITION REFILLED", good, 2), line("AllDown", "ALL TARGETS DOWN", good),
        line("TimeUp", "TIME UP", accent),
        {"name": "Leave", "active": False, "components": [comp("OnEnableEvents", delay=3, onEnable=[
            {"target": "/Gameplay", "op": "GameplayManager.Menu"}])]}]}


def main():
    with open(os.path.join(ASSETS, "scenes", "Compound.json")) as f:
        compound = json.load(f)
    # The shared mission rig (hub, HUD with the scope picture, sound, camera) and the Compound's controller.
    # The rig with the Range's own settings instead of the Compound's (they name the Compound's waves).
    objects = [{"include": o["include"], "set": [{"path": "Events", "type": "SharedEventManager", "fields": {
        "OnPlayerReady": [{"target": target, "op": "SceneObject.SetActive", "args": [True]}
                          for target in ["/Range/Flyers", "/Range/Clock"] +
                          ["/Range/Soldier%d" % i for i in range(len(SOLDIERS))]] +
        # The campaign's secondary objectives have no place here.
        [{"target": "/HUD/Canvas/Objectives", "op": "SceneObject.SetActive", "args": [False]}]}}]}
               if "include" in o else o for o in compound["objects"] if "include" in o or o.get("name") in KEEP]
    objects.insert(next(i for i, o in enumerate(objects) if o.get("name") == "Spawn") + 1, ROUTE)
    for o in objects:
        if o.get("name") == "Gameplay":
            for child in o.get("children", []):
                for c in child.get("components", []):
                    if c["type"] == "Level":
                        # No episode: the briefing names the training ground alone.
                        c["fields"]["missionInfo"].update(missionNo=0, missionName="TRAINING GROUND")
                        # Never reported: the training pays nothing and ends at the menu.
                        c["fields"]["missionObjectives"] = []  # nothing to earn here
                        c["fields"]["miniObjectives"] = [{"targets": ["range"],
                                                          "objectiveText": "Shoot down three rounds of targets"}]
                        # A place to try weapons, not to be shot down in.
                        c["fields"]["isPlayerImmortal"] = True
    objects.append(level())
    objects.append(notices())
    objects.append({"name": "Navigation", "components": [
        comp("NavMeshSurface", root="/Range", agentRadius=0.45, walkableMask=1 << 15)]})
    with open(os.path.join(ASSETS, "scenes", "Range.json"), "w") as f:
        json.dump({"scene": "Range", "objects": soundscape.place("Range", objects)}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
