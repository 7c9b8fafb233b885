#!/usr/bin/env python3
"""Writes the "Streets" mission scene into assets/scenes/Streets.json.

A street between blocks of flats, fought up from south to north beside two allies: people on the
pavements who run for the doorways when the shooting starts, a first wave at the parked cars, a door to kick into a yard where a rifle lies, a barricade with a mounted gun, a
second wave beyond it and a bomb to plant on the enemy's truck, where a hostage kneels. The pieces are the templates under
assets/templates/props; this script only places them. Run it from anywhere:
python3 tools/scenes/streets.py
"""
import json
import os

import soundscape

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "scenes", "Streets.json")

# The road runs along z; x = 0 is its middle. Pavements from |x| = 6 to 8, fronts of the blocks at 8.
ROAD_HALF, FRONT = 6.0, 8.0
SOUTH, NORTH = -56.0, 66.0


def call(target, op, *args):
    c = {"target": target, "op": op}
    if args:
        c["args"] = list(args)
    return c


def goal(name):
    return call("/Gameplay", "GameplayManager.MiniObjectiveAcheived", name)


def box(name, pos, scale, color, surface=None, collider=True, tag=None, layer=None, shadows=True, extra=()):
    material = {"color": list(color) + [1]}
    if surface:
        material["surface"] = surface
    fields = {"mesh": "box", "isStatic": True, "material": material}
    if not shadows:
        fields["castShadows"] = False
    comps = ([{"type": "BoxCollider"}] if collider else []) + [{"type": "MeshRenderer", "fields": fields}] + list(extra)
    o = {"name": name, "position": list(pos), "scale": list(scale), "components": comps}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    return o


def placed(name, template, pos, yaw=0, scale=None, **extra):
    o = {"name": name, "template": "templates/props/" + template, "position": list(pos)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    if scale:
        o["scale"] = list(scale)
    o.update(extra)
    return o


# Facades by block: (z from, z to, height, colour). Gaps between blocks are side alleys (walled off).
WEST = [(-56, -38, 12, (0.58, 0.5, 0.44)), (-36, -16, 16, (0.66, 0.62, 0.55)), (-14, 4, 10, (0.5, 0.44, 0.4)),
        (6, 24, 18, (0.6, 0.58, 0.56)), (26, 44, 12, (0.55, 0.47, 0.38)), (46, 66, 15, (0.64, 0.6, 0.52))]
EAST = [(-56, -40, 14, (0.52, 0.55, 0.58)), (-38, -20, 11, (0.66, 0.58, 0.5)), (-18, 0, 17, (0.56, 0.52, 0.5)),
        (14, 30, 13, (0.6, 0.5, 0.42)), (32, 48, 16, (0.5, 0.52, 0.5)), (50, 66, 12, (0.62, 0.6, 0.56))]
# The yard behind the door on the east side, between z = 0 and z = 14.
YARD_Z0, YARD_Z1, YARD_X1 = 0.0, 14.0, 18.0
DOOR_Z = 7.0


def facade(side, i, z0, z1, h, color):
    depth = 10.0
    x = side * (FRONT + depth / 2)
    name = ("West" if side < 0 else "East") + str(i)
    cz = (z0 + z1) / 2
    parts = [box(name, (x, h / 2, cz), (depth, h, z1 - z0), color, "plaster" if i % 2 else "concrete", extra=[{"type": "Building"}])]
    # Rows of dark windows on the street face, a ledge under the roof.
    face = side * (FRONT - 0.03)
    for floor in range(1, int(h // 3.2)):
        y = floor * 3.2 + 0.2
        parts.append(box(name + "Windows" + str(floor), (face, y, cz), (0.05, 1.3, (z1 - z0) - 2.4),
                         (0.12, 0.16, 0.2), collider=False, shadows=False))
    parts.append(box(name + "Ledge", (side * (FRONT - 0.15), h - 0.2, cz), (0.3, 0.25, z1 - z0), (0.4, 0.38, 0.36),
                     collider=False))
    return parts


def town():
    objs = [box("Road", (0, -0.5, (SOUTH + NORTH) / 2), (60, 1, NORTH - SOUTH), (0.2, 0.2, 0.21), "asphalt",
                tag="Ground", layer="Ground", shadows=False)]
    for side in (-1, 1):
        objs.append(box("Pavement" + ("West" if side < 0 else "East"), (side * (ROAD_HALF + 1), 0.005, (SOUTH + NORTH) / 2),
                        (2, 0.01, NORTH - SOUTH), (0.48, 0.47, 0.45), collider=False, shadows=False))
    for z in range(int(SOUTH) + 4, int(NORTH), 8):
        objs.append(box("Lane" + str(z), (0, 0.006, z), (0.18, 0.01, 3.5), (0.85, 0.8, 0.6), collider=False, shadows=False))
    for i, (z0, z1, h, c) in enumerate(WEST):
        objs += facade(-1, i, z0, z1, h, c)
    for i, (z0, z1, h, c) in enumerate(EAST):
        objs += facade(1, i, z0, z1, h, c)
    # Alleys closed by walls, ends of the street closed by blocks across it.
    for side, blocks in ((-1, WEST), (1, EAST)):
        for (a0, a1, _, _), (b0, b1, _, _) in zip(blocks, blocks[1:]):
            if side > 0 and a1 <= YARD_Z0 and b0 >= YARD_Z1:
                continue
            objs.append(box("AlleyWall" + str(side) + "_" + str(a1), (side * (FRONT + 3), 1.6, (a1 + b0) / 2),
                            (0.4, 3.2, b0 - a1), (0.5, 0.46, 0.42), "concrete"))
    objs.append(box("SouthEnd", (0, 6, SOUTH - 1), (40, 12, 2), (0.5, 0.48, 0.46), "concrete", extra=[{"type": "Building"}]))
    objs.append(box("NorthEnd", (0, 7, NORTH + 1), (40, 14, 2), (0.46, 0.44, 0.42), "concrete", extra=[{"type": "Building"}]))
    # The yard: a wall on the street with the door in it, the yard's own back and sides.
    wall_h = 3.0
    objs.append(box("YardWallSouth", (FRONT, wall_h / 2, (YARD_Z0 + DOOR_Z - 1) / 2), (0.4, wall_h, DOOR_Z - 1 - YARD_Z0),
                    (0.56, 0.5, 0.46), "concrete"))
    objs.append(box("YardWallNorth", (FRONT, wall_h / 2, (DOOR_Z + 1 + YARD_Z1) / 2), (0.4, wall_h, YARD_Z1 - DOOR_Z - 1),
                    (0.56, 0.5, 0.46), "concrete"))
    objs.append(box("YardLintel", (FRONT, wall_h - 0.4, DOOR_Z), (0.4, 0.8, 2), (0.56, 0.5, 0.46), "concrete"))
    objs.append(box("YardBack", (YARD_X1, wall_h / 2, (YARD_Z0 + YARD_Z1) / 2), (0.4, wall_h, YARD_Z1 - YARD_Z0), (0.5, 0.46, 0.42)))
    for z, n in ((YARD_Z0, "YardSideSouth"), (YARD_Z1, "YardSideNorth")):
        objs.append(box(n, ((FRONT + YARD_X1) / 2, wall_h / 2, z), (YARD_X1 - FRONT, wall_h, 0.4), (0.5, 0.46, 0.42)))
    objs += doorways()
    objs.append(box("YardCrates", (16, 0.6, 2), (1.2, 1.2, 1.2), (0.5, 0.36, 0.2), "wood", extra=[{"type": "Wood"}]))
    return objs


# Street doors the people run into: (side, z). Each is the last point of a route in civilians().
DOORWAYS = [(-1, -50), (1, -44), (-1, -28), (1, -33), (-1, -20)]


def doorways():
    objs = []
    for i, (side, z) in enumerate(DOORWAYS):
        objs.append(box("DoorwayFrame" + str(i), (side * (FRONT - 0.02), 1.25, z), (0.04, 2.5, 1.7), (0.36, 0.33, 0.3),
                        collider=False, shadows=False))
        objs.append(box("Doorway" + str(i), (side * (FRONT - 0.05), 1.15, z), (0.04, 2.3, 1.3), (0.06, 0.05, 0.05),
                        collider=False, shadows=False))
    return objs


def doorway_point(i):
    side, z = DOORWAYS[i]
    return (side * (FRONT - 0.65), 0, z)


def civilians():
    """People on the pavements: some stroll home from the start, a pair by the cars (spawned as the
    player comes up the street) run for the doors when the first wave shows, a hostage kneels by the truck."""
    routes, walkers = [], []
    # (start, yaw, points before the door, door).
    # Long enough to be still on their way when the briefing ends.
    strolls = [((-7, 0, -22), 180, [(-7, 0, -44), (-7, 0, -49)], 0), ((7, 0, -16), 180, [(7, 0, -42)], 1),
               ((-6.9, 0, 4), 180, [(-6.9, 0, -18)], 4)]
    for i, (start, yaw, points, door) in enumerate(strolls):
        routes.append({"name": "Stroll" + str(i), "children": [{"name": "P" + str(k), "position": list(p)}
                                                               for k, p in enumerate(points + [doorway_point(door)])]})
        walkers.append({"name": "Walker" + str(i), "template": "templates/CivilianWalker", "position": list(start),
                        "rotation": [0, yaw, 0], "set": [{"path": "", "type": "CivilianBehavior",
                                                          "fields": {"wayPoint": "/Civilians/Routes/Stroll" + str(i)}}]})
    # (stands at, faces, door).
    crowd = [((-6.8, 0, -25.5), 120, 2), ((6.7, 0, -29), 250, 3)]
    spawns, entries = [], []
    for i, (at, yaw, door) in enumerate(crowd):
        spawns.append({"name": "Spawn" + str(i), "position": list(at), "rotation": [0, yaw, 0]})
        routes.append({"name": "Flee" + str(i), "children": [{"name": "P0", "position": list(doorway_point(door))}]})
        entries.append({"civlianTemplate": "templates/Civilian", "spawnPosition": "/Civilians/Spawns/Spawn" + str(i),
                        "wayPoint": "/Civilians/Routes/Flee" + str(i)})
    gen = {"name": "Crowd", "layer": "Ignore Raycast", "position": [0, 1.5, -42], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2 * ROAD_HALF, 3, 2]}},
        {"type": "CivilianGenerator", "fields": {"civlian": entries}}]}
    hostage = {"name": "Hostage", "template": "templates/CivilianHostage", "position": [-6.4, 0, 56.5], "rotation": [0, 90, 0]}
    return {"name": "Civilians", "children": [{"name": "Routes", "children": routes}, {"name": "Spawns", "children": spawns},
                                              gen, *walkers, hostage]}


def doors():
    """The door stands outside the street's root, so the navigation mesh runs through its opening."""
    return {"name": "Doors", "children": [placed("Door", "KickableDoor", (FRONT, 0, DOOR_Z), yaw=90, set=[
        {"path": "Spot", "type": "KickDoor", "fields": {"interactionEvent": [goal("door")],
                                                          "enableObjects": ["/Doors/Door/Broken", "/Spots/Rifle"]}}])]}


def props():
    objs = []
    # Parked cars (covers), the barricade, lamps and the enemy's truck.
    for i, (x, z, yaw) in enumerate([(-4.6, -30, 0), (4.4, -14, 180), (-4.4, -4, 8), (4.6, 20, 0), (-4.5, 38, 175),
                                     (3.8, 44, -6), (-4.2, 52, 0)]):
        objs.append(placed("Car" + str(i), "Car", (x, 0, z), yaw=yaw))
    for x in (-3.9, 3.9):
        objs.append(placed("Barricade" + ("West" if x < 0 else "East"), "Barricade", (x, 0, 28)))
    for i, z in enumerate(range(-48, 64, 16)):
        objs.append(placed("Lamp" + str(i), "Lamp", (-(ROAD_HALF + 1.5) if i % 2 else ROAD_HALF + 1.5, 0, z),
                           yaw=0 if i % 2 else 180))
    # Fuel drums where the enemy groups end up, and a mounted gun behind the west barricade.
    for i, (x, z) in enumerate([(-4.2, -1.5), (-3.4, -0.6), (3.6, -9), (-5.2, 36.5), (-4.5, 35.8), (4.6, 41.5), (5.3, 40.6)]):
        objs.append({"name": "Barrel" + str(i), "template": "templates/props/Barrel", "position": [x, 0, z]})
    objs.append({"name": "MountedGun", "template": "templates/weapons/MountedGun", "position": [-4.2, 0, 26.6]})
    objs.append(box("Truck", (0, 1.4, 58), (2.6, 2.8, 6), (0.28, 0.32, 0.22), "corrugated", extra=[{"type": "Metal"}]))
    objs.append(box("TruckCab", (0, 1.2, 54.2), (2.5, 2.4, 1.8), (0.22, 0.26, 0.18), None, extra=[{"type": "Metal"}]))
    return objs


ENEMY = "templates/EnemySoldier"


def wave(name, trigger_z, soldiers, on_complete, enable_after, active=True, on_spawn=None):
    """A wave started when the player (or an ally) crosses the street at trigger_z."""
    routes, spawns, enemies = [], [], []
    for i, (spawn, route, health) in enumerate(soldiers):
        spawns.append({"name": "Spawn" + str(i), "position": list(spawn), "rotation": [0, 180, 0]})
        routes.append({"name": "Route" + str(i), "children": [{"name": "P" + str(k), "position": list(p)} for k, p in enumerate(route)]})
        enemies.append({"enemyTemplate": ENEMY, "spawnPosition": "/Waves/%sPoints/Spawns/Spawn%d" % (name, i),
                        "wayPoint": "/Waves/%sPoints/Routes/Route%d" % (name, i), "percentHealth": health})
    # The points sit beside the volume, not under it, so they keep their street coordinates.
    points = {"name": name + "Points", "children": [{"name": "Spawns", "children": spawns}, {"name": "Routes", "children": routes}]}
    fields = {"enemy": enemies, "onCompleteEvent": [goal(on_complete)], "onCompleteEnableObjects": enable_after,
              "onCompleteDelay": 1}
    if on_spawn:
        fields["onSpawnEvent"] = on_spawn
    return points, {"name": name, "active": active, "layer": "Ignore Raycast", "position": [0, 1.5, trigger_z],
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2 * ROAD_HALF, 3, 2]}},
                           {"type": "EnemyGenerator", "fields": fields}]}


def waves():
    # The first of each wave hold by the fuel drums: a shot at a drum takes them.
    first = wave("Wave1", -34, [((-3, 0, -0.2), [(-3, 0, -0.4)], 60), ((2.6, 0, -8.4), [(2.6, 0, -8.6)], 60),
                                ((0, 0, 10), [(-1, 0, -2)], 60), ((-3.5, 0, 12), [(-5.5, 0, -1)], 60)],
                 "wave1", ["/Doors/Door/Spot"], on_spawn=[call("/Civilians/Crowd", "CivilianGenerator.OnFlee")])
    second = wave("Wave2", 24, [((-3.7, 0, 37.4), [(-3.7, 0, 37.2)], 70), ((3.9, 0, 42.6), [(3.9, 0, 42.4)], 70),
                                ((0, 0, 52), [(0.5, 0, 42)], 70), ((-2, 0, 56), [(-5.5, 0, 46)], 70),
                                ((2.5, 0, 56), [(5.2, 0, 47)], 70)],
                  "wave2", ["/Spots/Bomb"], active=False)
    return {"name": "Waves", "children": [*first, *second]}


def spots():
    rifle = {"name": "Rifle", "layer": "Ignore Raycast", "position": [13, 0.5, DOOR_Z], "active": False,
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.6, 2, 2.6]}},
                            {"type": "WeaponPickUp", "fields": {"weaponType": "Rifle", "weaponID": 3, "pickUpSound": "sounds/reload",
                                                                 "pickUpEvent": [goal("weapon")], "enableObjects": ["/Waves/Wave2"]}},
                            {"type": "InteractionType", "fields": {"interactType": "PickUpWeapon"}}],
             "children": [{"name": "Model", "position": [0, -0.42, 0], "rotation": [0, 35, 90], "scale": [0.12, 0.16, 0.95],
                           "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": [0.12, 0.12, 0.13, 1], "surface": "none"}}}]},
                          {"name": "Glow", "position": [0, -0.49, 0], "scale": [1.4, 0.02, 1.4],
                           "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder", "castShadows": False,
                                                                                "material": {"color": [1, 0.8, 0.3, 1], "emission": [1.2, 0.9, 0.3], "unlit": True}}}]}]}
    bomb = {"name": "Bomb", "layer": "Ignore Raycast", "position": [0, 1, 51.6], "active": False,
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3.4, 2, 3.4]}},
                           {"type": "PlantBomb", "fields": {"bombMesh": "/Spots/Charge", "indicator": "/Spots/Bomb/Marker",
                                                            "lookPoint": "/Street/TruckCab", "parentObj": "/Street/TruckCab",
                                                            "interactionEvent": [goal("bomb")]}},
                           {"type": "InteractionType", "fields": {"interactType": "PlantBomb"}}],
            "children": [{"name": "Marker", "position": [0, 1.6, 1.8], "scale": [0.5, 0.5, 0.5],
                          "components": [{"type": "MeshRenderer", "fields": {"mesh": "sphere", "castShadows": False,
                                                                               "material": {"color": [1, 0.25, 0.15, 1], "emission": [3, 0.6, 0.3], "unlit": True}}}]}]}
    charge = {"name": "Charge", "active": False, "position": [0, 1.1, 53.2], "scale": [0.5, 0.35, 0.2],
              "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": [0.3, 0.36, 0.2, 1], "emission": [0.6, 0.1, 0.05]}}}]}
    return {"name": "Spots", "children": [rifle, bomb, charge]}


# Where the player walks (the bot's route too): up the street, into the yard to its far corner (so the
# rifle on the way is not passed by), out through the gap in the barricade, to the truck.
ROUTE = [("Start", (0, 0, -44)), ("Cars", (0, 0, -22)), ("Door", (FRONT - 1.4, 0, DOOR_Z)),
         ("Yard", (13, 0, DOOR_Z)), ("YardCorner", (16, 0, DOOR_Z + 3)), ("Out", (5, 0, DOOR_Z)),
         ("Barricade", (0, 0, 25)),
         ("Gap", (0, 0, 31)), ("Truck", (0, 0, 51.8))]


# The stages in order: what is reported, the HUD's line while it is current, where its marker points.
STAGES = [("wave1", "Clear the street", "/Markers/Cars"), ("door", "Kick in the yard door", "/Doors/Door"),
          ("weapon", "Pick up the rifle", "/Spots/Rifle"), ("wave2", "Fight past the barricade", "/Markers/FarEnd"),
          ("bomb", "Plant the bomb", "/Spots/Bomb")]
MARKERS = {"name": "Markers", "children": [{"name": "Cars", "position": [0, 0, -4]}, {"name": "FarEnd", "position": [0, 0, 44]}]}


def scene():
    level = {"name": "Level1", "active": False, "components": [{"type": "Level", "fields": {
        "missionInfo": {"chapterNo": 1, "missionNo": 2, "missionName": "Streets"},
        "playerPosition": "/Spawn", "playerWayPoint": "/Route",
        "allyTemplate1": "templates/AllyKeisha", "allyPosition1": "/AllySpawns/Ally1",
        "allyTemplate2": "templates/AllyTaco", "allyPosition2": "/AllySpawns/Ally2",
        "miniObjectives": [{"targets": [t], "objectiveText": line, "markerTarget": marker} for t, line, marker in STAGES],
        "missionObjectives": [{}, {}, {}], "levelReward": 150}}]}
    gameplay = {"name": "Gameplay", "components": [
        {"type": "GameplayManager", "fields": {"assaultPlayer": {"mainPlayer": "templates/Player"}, "mainCamera": "/MainCamera",
                                                "level": ["/Gameplay/Level1"], "defendIndicatorTemplate": "templates/DefendIndicator",
                                                "secObjectiveManager": "/Gameplay", "sharedEventManager": "/Events",
                                                "postProcessingManager": "/PostProcessing"}},
        {"type": "SecObjectiveManager", "fields": {"ObjectiveData": "data/MissionObjectives", "popEvent": [call("/HUD", "UIManager.ShowPopUpEvent")],
                                                    "onObjectiveCompleted": [call("/HUD", "UIManager.ValidateSecondaryObjective")]}},
        {"type": "TimelineManager"}, {"type": "GameplayHandler"}], "children": [level]}
    sun = {"name": "Sun", "rotation": [34, 28, 0], "components": [
        {"type": "Light", "fields": {"color": [1, 0.86, 0.7], "intensity": 1.0, "shadows": "Soft", "shadowStrength": 0.8}},
        {"type": "RenderSettings", "fields": {"fog": True, "fogColor": [0.62, 0.6, 0.6], "fogDensity": 0.011, "ambientMode": "SkyAndGround",
                                               "ambientSkyColor": [0.4, 0.42, 0.5], "ambientGroundColor": [0.3, 0.27, 0.24], "exposure": 1.0,
                                               "toneMapping": True, "saturation": 0.95, "colorFilter": [1.05, 0.98, 0.92],
                                               "shadowTint": [0.03, 0.03, 0.06], "vignette": 0.35, "skyTopColor": [0.3, 0.4, 0.58],
                                               "skyHorizonColor": [0.86, 0.7, 0.56], "skyGroundColor": [0.4, 0.36, 0.32], "sunSize": 2.0,
                                               "cloudCover": 0.6, "cloudColor": [1, 0.92, 0.86]}}]}
    objects = [{"include": "parts/MissionRig"}, sun, {"name": "Street", "children": town() + props()}, doors(), waves(), spots(),
               civilians(),
               {"name": "Spawn", "position": [0, 0.9, -46], "rotation": [0, 0, 0]},
               {"name": "AllySpawns", "children": [{"name": "Ally1", "position": [-2, 0, -47]},
                                                   {"name": "Ally2", "position": [2, 0, -47]}]},
               {"name": "Route", "children": [{"name": n, "position": list(p)} for n, p in ROUTE]},
               MARKERS, gameplay,
               {"name": "Navigation", "components": [{"type": "NavMeshSurface", "fields": {"root": "/Street", "agentRadius": 0.45,
                                                                                           "walkableMask": 32768}}]}]
    return {"scene": "Streets", "objects": soundscape.place("Streets", objects)}


if __name__ == "__main__":
    with open(OUT, "w") as f:
        f.write(json.dumps(scene(), indent=1) + "\n")
    print("wrote", os.path.relpath(OUT, ROOT))
