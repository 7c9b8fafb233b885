#!/usr/bin/env python3
"""Writes the "Streets" mission scene into assets/scenes/Streets.json.

A street between blocks of flats, fought up from south to north beside two allies: people on the
pavements who run for the doorways when the shooting starts, a first wave at the parked cars joined
by a second group out of a side alley, a door to kick into a yard where a rifle lies, a barricade with
a mounted gun, a second wave beyond it while a truck brings more up the street behind, a last stand
at the enemy's truck in three pulses from the far end and the side alleys, and a bomb to plant on the
truck, where a hostage kneels. The pieces are the templates under assets/templates/props; this
script only places them. The wave sizes, soldier health and grenadier share come from the level's
row of the difficulty table. Run it from anywhere: python3 tools/scenes/streets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mission_kit import (ROOT, box, call, comp, difficulty, goal, placed, rifle_spot, timer, volume, wave,  # noqa: E402
                         write_scene)
from props import TRUCK_DRIVE  # noqa: E402

import soundscape  # noqa: E402
OUT = os.path.join(ROOT, "assets", "scenes", "Streets.json")
LEVEL = 2

# The road runs along z; x = 0 is its middle. Pavements from |x| = 6 to 8, fronts of the blocks at 8.
ROAD_HALF, FRONT = 6.0, 8.0
SOUTH, NORTH = -56.0, 66.0


# Facades by block: (z from, z to, height, colour). Gaps between blocks are side alleys (walled off).
WEST = [(-56, -38, 12, (0.58, 0.5, 0.44)), (-36, -16, 16, (0.66, 0.62, 0.55)), (-14, 4, 10, (0.5, 0.44, 0.4)),
        (6, 24, 18, (0.6, 0.58, 0.56)), (26, 44, 12, (0.55, 0.47, 0.38)), (46, 66, 15, (0.64, 0.6, 0.52))]
EAST = [(-56, -40, 14, (0.52, 0.55, 0.58)), (-38, -20, 11, (0.66, 0.58, 0.5)), (-18, 0, 17, (0.56, 0.52, 0.5)),
        (14, 30, 13, (0.6, 0.5, 0.42)), (32, 48, 16, (0.5, 0.52, 0.5)), (50, 66, 12, (0.62, 0.6, 0.56))]
# The yard behind the door on the east side, between z = 0 and z = 14.
YARD_Z0, YARD_Z1, YARD_X1 = 0.0, 14.0, 18.0
DOOR_Z = 7.0
WEST_ALLEY = 5.0
# Where the enemy's truck that comes up the street stops, facing north, short of the barricade.
TRUCK_STOP = (0.0, 0.0, 19.0)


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
    # Alleys closed by walls, ends of the street closed by blocks across it. The west alley at
    # WEST_ALLEY runs back between the blocks to their far side: the first wave's second group comes
    # out of it.
    for side, blocks in ((-1, WEST), (1, EAST)):
        for (a0, a1, _, _), (b0, b1, _, _) in zip(blocks, blocks[1:]):
            if side > 0 and a1 <= YARD_Z0 and b0 >= YARD_Z1:
                continue
            depth = FRONT + 10.5 if side < 0 and a1 < WEST_ALLEY < b0 else FRONT + 3
            objs.append(box("AlleyWall" + str(side) + "_" + str(a1), (side * depth, 1.6, (a1 + b0) / 2),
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


# The barrel prompt: shown when the player takes control, gone with the first barrel that blows.
BARREL_HELP = "/HUD/Canvas/Help/Barrel"
BARREL_HELP_DONE = call("/HUD/Canvas/Help", "GamePlayHelp.BarrelHelp")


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
    for i, (x, z) in enumerate([(-4.2, -1.5), (-3.4, -0.6), (3.6, -9), (-5.2, 36.5), (-4.5, 35.8), (4.6, 41.5), (5.3, 40.6),
                                (-5.4, 23.4), (-4.6, 24.1), (-5.5, 49.8), (-4.9, 50.6)]):
        objs.append({"name": "Barrel" + str(i), "template": "templates/props/Barrel", "position": [x, 0, z],
                     "set": [{"type": "Barrel", "fields": {"OnBarrelExplodeEvent": [BARREL_HELP_DONE]}}]})
    objs.append({"name": "MountedGun", "template": "templates/weapons/MountedGun", "position": [-4.2, 0, 26.6]})
    # Cover points beside the enemy's truck.
    for name, x in (("TruckWest", -2.3), ("TruckEast", 2.3)):
        objs.append(placed(name, "CoverPoint", (x, 0.9, 58)))
    # Shelter at the far end for the last stand, both sides of the road, clear of its middle.
    for template, name, pos, yaw in (("Sandbags", "SandbagsWest", (-3.2, 0, 47), 0), ("Sandbags", "SandbagsEast", (3.4, 0, 48.5), 0),
                                     ("Crate", "CrateNorth", (2.6, 0, 36), 0), ("CrateStack", "CratesWest", (-3.0, 0, 33), 0),
                                     ("Crate", "CrateAlley", (-3.4, 0, 9), 0), ("Sandbags", "SandbagsCars", (-2.6, 0, -26), 0),
                                     ("Crate", "CrateStart", (2.8, 0, -42), 0), ("Crate", "CrateDoor", (3.5, 0, 3.5), 90),
                                     ("Crate", "YardCrates", (16, 0, 2), 0)):
        objs.append(placed(name, template, pos, yaw=yaw))
    objs.append(box("Truck", (0, 1.4, 58), (2.6, 2.8, 6), (0.28, 0.32, 0.22), "corrugated", extra=[{"type": "Metal"}]))
    objs.append(box("TruckCab", (0, 1.2, 54.2), (2.5, 2.4, 1.8), (0.22, 0.26, 0.18), None, extra=[{"type": "Metal"}]))
    return objs


W = "/Waves"
P = "/Waves"  # the spawn points and routes lie beside their volumes
T = "/Timers"
ALLEY_AFTER = 20.0  # seconds from the first wave to the group out of the alley
STAND_PULSE = 34.0  # seconds between the last stand's pulses
WEST_POCKET, EAST_POCKET = (-9.5, 0, 45), (9.5, 0, 49)  # the dead-end alleys by the truck


def waves(row):
    groups = []

    def add(*args, **kwargs):
        groups.append(wave(P, *args, **kwargs))

    # The first of each wave hold by the fuel drums, two of them side by side: a shot at a drum takes them.
    add("Wave1", [
        ("defensive", (-2.6, 0, 0.4), 180, None), ("mixed", (-1.8, 0, 1.0), 180, None),
        ("plain", (2.6, 0, -8.4), 180, None), ("defensive", (3.3, 0, -7.7), 180, None),
        ("aggressive", (0, 0, 10), 180, [(-2.7, 0, -4.2)]), ("grenadier", (-3.5, 0, 12), 180, [(-6.1, 0, -4.0)])], row,
        trigger=((0, 1.5, -34), (2 * ROAD_HALF, 3, 2)), enable_on_start=[T + "/Alley"],
        on_spawn=[call("/Civilians/Crowd", "CivilianGenerator.OnFlee")],
        on_complete=[goal("wave1"), call(T + "/StreetCleared", "EventOnCalls.CallForEvent")])
    add("AlleyWave", [
        ("aggressive", (-14.5, 0, WEST_ALLEY), 90, [(-7, 0, WEST_ALLEY), (-3.4, 0, 10.2)]),
        ("mixed", (-15.5, 0, WEST_ALLEY), 90, [(-7, 0, WEST_ALLEY), (4.4, 0, -11.1)]),
        ("plain", (-16.5, 0, WEST_ALLEY), 90, [(-7, 0, WEST_ALLEY), (4.6, 0, 17.1)])], row,
        shown_at=W + "/AlleyWave", on_complete=[goal("alley"), call(T + "/StreetCleared", "EventOnCalls.CallForEvent")])
    add("Wave2", [
        ("defensive", (-2.6, 0, 36), 180, [(-2.8, 0, 37.85)]), ("mixed", (3.4, 0, 39.9), 180, None),
        ("plain", (2.6, 0, 40.6), 180, None),
        ("aggressive", (0, 0, 52), 180, [(3.4, 0, 49.6)]), ("grenadier", (-2, 0, 56), 180, [(-3.2, 0, 48.1)]),
        ("plain", (2.5, 0, 56), 180, [(2.6, 0, 37.2)])], row,
        trigger=((0, 1.5, 24), (2 * ROAD_HALF, 3, 2)), active=False, enable_on_start=["/Arrivals/ArmyTruck"],
        on_complete=[goal("wave2"), call(T + "/BarricadeCleared", "EventOnCalls.CallForEvent")])
    # Off the truck that came up the street behind the player.
    add("Convoy", [
        ("aggressive", (-2.2, 0, 17), 0, [(-3.9, 0, 26.9)]), ("grenadier", (2.2, 0, 17.5), 0, [(3.9, 0, 26.9)]),
        ("defensive", (-2.2, 0, 19.5), 0, [(-4.4, 0, 22.4)]), ("mixed", (-1.6, 0, 20.5), 0, [(-3.4, 0, 23.2)])], row,
        shown_at=W + "/Convoy", on_complete=[goal("convoy"), call(T + "/BarricadeCleared", "EventOnCalls.CallForEvent")])
    # The last stand at the enemy's truck: from the far end, out of the dead-end alleys, then both.
    add("LastStand", [
        ("aggressive", (-2, 0, 63), 180, [(-3.2, 0, 48.1)]), ("defensive", (2, 0, 63), 180, [(3.4, 0, 49.6)]),
        ("mixed", (-4, 0, 64), 180, [(-4.3, 0, 49.0)]), ("grenadier", (4, 0, 64), 180, [(2.3, 0, 58)])], row,
        on_complete=[goal("stand"), call(T + "/StandCleared", "EventOnCalls.CallForEvent")], enable_on_start=[T + "/Stand2"])
    add("LastStand2", [
        ("aggressive", WEST_POCKET, 90, [(-5.5, 0, 45), (-5.9, 0, 52)]), ("plain", EAST_POCKET, 270, [(5.5, 0, 49), (5.5, 0, 44)]),
        ("grenadier", (-4.5, 0, 63.5), 180, [(-2.3, 0, 58)]),
        ("defensive", (4.5, 0, 63.5), 180, [(2.3, 0, 58)])], row,
        shown_at=W + "/LastStand2", on_complete=[goal("stand2"), call(T + "/StandCleared", "EventOnCalls.CallForEvent")], enable_on_start=[T + "/Stand3"])
    add("LastStand3", [
        ("aggressive", (-2, 0, 63), 180, [(-3.2, 0, 48.1)]), ("aggressive", WEST_POCKET, 90, [(-5.5, 0, 45), (-3.0, 0, 34.2)]),
        ("grenadier", (2, 0, 63), 180, [(3.4, 0, 49.6)]), ("mixed", EAST_POCKET, 270, [(5.5, 0, 49), (5.5, 0, 44)]),
        ("defensive", (0, 0, 64), 180, [(-2.3, 0, 58)])], row,
        shown_at=W + "/LastStand3", on_complete=[goal("stand3"), call(T + "/StandCleared", "EventOnCalls.CallForEvent")],
        enable_on_start=[T + "/Stand4"])
    add("LastStand4", [
        ("aggressive", WEST_POCKET, 90, [(-5.5, 0, 45), (-4.3, 0, 49.0)]), ("aggressive", EAST_POCKET, 270, [(5.5, 0, 49), (3.4, 0, 49.6)]),
        ("grenadier", (-3, 0, 64), 180, [(-3.2, 0, 48.1)]), ("defensive", (3, 0, 64), 180, [(2.3, 0, 58)]),
        ("mixed", (0, 0, 64.5), 180, [(-2.3, 0, 58)])], row,
        shown_at=W + "/LastStand4", on_complete=[goal("stand4"), call(T + "/StandCleared", "EventOnCalls.CallForEvent")])
    return {"name": "Waves", "children": [*[p for p, _ in groups], *[g for _, g in groups]]}


def timers():
    both = lambda name, shows: {"name": name, "components": [comp("EventOnCalls", remainingCallForEvent=2, enableObjects=shows)]}
    return {"name": "Timers", "children": [
        timer("Alley", ALLEY_AFTER, W + "/AlleyWave"),
        # The street and the alley's group both down: the yard door can be kicked in.
        both("StreetCleared", ["/Doors/Door/Spot"]),
        # The barricade's wave and the truck's squad both down: on to the enemy's truck.
        both("BarricadeCleared", ["/Triggers/TruckZone"]),
        # Every pulse of the last stand down: the bomb can go on the truck.
        {"name": "StandCleared", "components": [comp("EventOnCalls", remainingCallForEvent=4, enableObjects=["/Spots/Bomb"])]},
        timer("Stand2", STAND_PULSE, W + "/LastStand2"), timer("Stand3", STAND_PULSE, W + "/LastStand3"),
        timer("Stand4", STAND_PULSE, W + "/LastStand4")]}


def triggers():
    # The far end of the street: the player who cleared the barricade walks into it.
    zone = {"name": "TruckZone", "position": [0, 1.5, 46], "layer": "Ignore Raycast", "active": False,
            "components": [volume((2 * ROAD_HALF, 3, 16)), comp("AreaTrigger", triggers=["Player"], triggerEvent=[
                call(W + "/LastStand", "EnemyGenerator.OnPublicSpawn")])]}
    return {"name": "Triggers", "children": [zone]}


def spots():
    rifle = rifle_spot("Rifle", (13, 0.5, DOOR_Z), 3, pick_up_event=[goal("weapon")], enable_objects=[W + "/Wave2"], active=False)
    # A second rifle past the barricade, on the way to the truck: a full reserve for the last stand.
    spare = rifle_spot("Spare", (0, 0.5, 36), 3)
    bomb = {"name": "Bomb", "layer": "Ignore Raycast", "position": [0, 1, 51.6], "active": False,
            "components": [volume((3.4, 2, 3.4)),
                           comp("PlantBomb", bombMesh="/Spots/Charge", indicator="/Spots/Bomb/Marker", lookPoint="/Street/TruckCab",
                                parentObj="/Street/TruckCab", interactionEvent=[goal("bomb")]),
                           comp("InteractionType", interactType="PlantBomb")],
            "children": [{"name": "Marker", "position": [0, 1.6, 1.8], "scale": [0.5, 0.5, 0.5],
                          "components": [comp("MeshRenderer", mesh="sphere", castShadows=False,
                                              material={"color": [1, 0.25, 0.15, 1], "emission": [3, 0.6, 0.3], "unlit": True})]}]}
    charge = {"name": "Charge", "active": False, "position": [0, 1.1, 53.2], "scale": [0.5, 0.35, 0.2],
              "components": [comp("MeshRenderer", mesh="box", material={"color": [0.3, 0.36, 0.2, 1], "emission": [0.6, 0.1, 0.05]})]}
    return {"name": "Spots", "children": [rifle, spare, bomb, charge]}


def arrivals():
    """The truck that brings soldiers up the street; outside /Street, so the navigation mesh ignores it."""
    return {"name": "Arrivals", "children": [placed("ArmyTruck", "ArmyTruck", TRUCK_STOP, active=False, components=[
        comp("turonOnNext", NextGO=W + "/Convoy", Delay=TRUCK_DRIVE + 0.5)])]}


# Where the player walks (the bot's route too): up the street, into the yard to its far corner (so the
# rifle on the way is not passed by), out through the gap in the barricade, to the truck.
ROUTE = [("Start", (0, 0, -44)), ("Cars", (0, 0, -22)), ("Door", (FRONT - 1.4, 0, DOOR_Z)),
         ("Yard", (13, 0, DOOR_Z)), ("YardCorner", (16, 0, DOOR_Z + 3)), ("Out", (5, 0, DOOR_Z)),
         ("Barricade", (0, 0, 25)),
         ("Gap", (0, 0, 31)), ("Truck", (0, 0, 51.8))]


# The stages in order: what is reported, the HUD's line while it is current, where its marker points.
STAGES = [(["wave1", "alley"], "Clear the street", "/Markers/Cars"), (["door"], "Kick in the yard door", "/Doors/Door"),
          (["weapon"], "Pick up the rifle", "/Spots/Rifle"), (["wave2", "convoy"], "Fight past the barricade", "/Markers/FarEnd"),
          (["stand", "stand2", "stand3", "stand4"], "Hold the far end", "/Markers/Truck"), (["bomb"], "Plant the bomb", "/Spots/Bomb")]
MARKERS = {"name": "Markers", "children": [{"name": "Cars", "position": [0, 0, -4]}, {"name": "FarEnd", "position": [0, 0, 44]},
                                           {"name": "Truck", "position": [0, 0, 52]}]}


def scene():
    level = {"name": "Level1", "active": False, "components": [{"type": "Level", "fields": {
        "missionInfo": {"chapterNo": 1, "missionNo": 2, "missionName": "Streets"},
        "playerPosition": "/Spawn", "playerWayPoint": "/Route",
        "allyTemplate1": "templates/AllyKeisha", "allyPosition1": "/AllySpawns/Ally1",
        "allyTemplate2": "templates/AllyTaco", "allyPosition2": "/AllySpawns/Ally2",
        "miniObjectives": [{"targets": t, "objectiveText": line, "markerTarget": marker} for t, line, marker in STAGES],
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
    rig = {"include": "parts/MissionRig", "set": [{"path": "Events", "type": "SharedEventManager", "fields": {
        "OnPlayerReady": [call(BARREL_HELP, "SceneObject.SetActive", True)]}}]}
    row = difficulty(LEVEL, soldierHealth=70)
    objects = [rig, sun, {"name": "Street", "children": town() + props()}, doors(), waves(row),
               timers(), triggers(), spots(), arrivals(),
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
    write_scene(OUT, scene())
