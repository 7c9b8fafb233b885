#!/usr/bin/env python3
"""Writes the "Sugarbar" mission scene into assets/scenes/Sugarbar.json.

A street of bars at night that opens on a plaza, fought up from south to north beside two allies. The
Sugarbar itself stands on the east side halfway up, pink neon over its door and a terrace of tables in
front; across the road a liquor store and a shuttered club. The first soldiers hold the parked cars at
the south end, more come out of the alley beside the club; then a jeep races down from the plaza with
a squad aboard and drops them by the bar while two drones come over the roofs; in the plaza a gun post
behind sandbags sweeps the street until its gunner falls; the last stand comes at the plaza in three
four pulses from its far end and its far corners. The pieces are templates (assets/templates/props,
Jeep, MachineGunPost, Drone); this script only places them. The wave sizes, soldier health and
grenadier share come from the level's row of the difficulty table. Run it from anywhere:
python3 tools/scenes/sugarbar.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mission_kit import (ROOT, box, call, comp, difficulty, goal, placed, rifle_spot, timer, volume, wave,  # noqa: E402
                         write_scene)

import soundscape  # noqa: E402
OUT = os.path.join(ROOT, "assets", "scenes", "Sugarbar.json")
LEVEL = 3

# The road runs along z; x = 0 is its middle. Pavements from |x| = 6 to 8, fronts of the blocks at 8.
# North of PLAZA_Z the blocks step back to |x| = PLAZA_HALF: the plaza.
ROAD_HALF, FRONT = 6.0, 8.0
SOUTH, PLAZA_Z, NORTH = -50.0, 34.0, 70.0
PLAZA_HALF = 16.0

# Street blocks (z from, z to, height, colour); gaps between them are alleys.
WEST = [(-50, -30, 11, (0.34, 0.3, 0.36)), (-27, -6, 14, (0.3, 0.28, 0.26)), (-2, 16, 9, (0.36, 0.32, 0.3)),
        (19, 34, 12, (0.28, 0.3, 0.34))]
EAST = [(-50, -34, 12, (0.32, 0.3, 0.28)), (-31, -4, 10, (0.3, 0.32, 0.36)), (-1, 16, 8, (0.42, 0.22, 0.3)),
        (19, 34, 13, (0.3, 0.27, 0.25))]
WEST_ALLEY = -4.0   # the alley beside the club, run back to the blocks' far side
BAR_Z0, BAR_Z1 = -1.0, 16.0  # the Sugarbar's block on the east side
NEON = [1.0, 0.3, 0.65, 1]
AMBER = [1.0, 0.7, 0.3, 1]


def facade(side, i, z0, z1, h, color):
    depth = 10.0
    x = side * (FRONT + depth / 2)
    name = ("West" if side < 0 else "East") + str(i)
    cz = (z0 + z1) / 2
    parts = [box(name, (x, h / 2, cz), (depth, h, z1 - z0), color, "plaster" if i % 2 else "concrete", extra=[{"type": "Building"}])]
    face = side * (FRONT - 0.03)
    for floor in range(1, int(h // 3.2)):
        lit = (i + floor) % 3 == 0
        parts.append(box(name + "Windows" + str(floor), (face, floor * 3.2 + 0.2, cz), (0.05, 1.2, (z1 - z0) - 2.4),
                         (0.55, 0.42, 0.25) if lit else (0.08, 0.1, 0.13), collider=False, shadows=False))
    # Shop fronts at street level, some lit from inside.
    parts.append(box(name + "Shop", (face, 1.3, cz), (0.05, 2.0, (z1 - z0) - 3), (0.5, 0.36, 0.2) if i % 2 else (0.1, 0.1, 0.12),
                     collider=False, shadows=False))
    parts.append(box(name + "Ledge", (side * (FRONT - 0.15), h - 0.2, cz), (0.3, 0.25, z1 - z0), (0.22, 0.2, 0.2), collider=False))
    return parts


def glow(name, pos, scale, color, mesh="box"):
    return {"name": name, "position": list(pos), "scale": list(scale), "components": [comp(
        "MeshRenderer", mesh=mesh, castShadows=False, material={"color": color, "emission": [c * 3 for c in color[:3]], "unlit": True})]}


def sign(name, text, pos, yaw, color, size=0.16):
    return {"name": name, "position": list(pos), "rotation": [0, yaw, 0], "components": [
        comp("TextMesh", text=text, characterSize=size, fontSize=80, anchor="MiddleCenter", alignment="Center", color=color)]}


def sugarbar():
    """The bar's front: a canopy, its door, pink neon and its name over the street, a lamp-lit terrace."""
    face = FRONT - 0.06
    cz = (BAR_Z0 + BAR_Z1) / 2
    objs = [glow("BarNeonTop", (face, 5.4, cz), (0.06, 0.12, BAR_Z1 - BAR_Z0 - 1), NEON),
            glow("BarNeonLow", (face, 3.2, cz), (0.06, 0.08, BAR_Z1 - BAR_Z0 - 1), NEON),
            sign("BarSign", "SUGARBAR", (FRONT - 0.12, 4.3, cz), 90, [1, 0.45, 0.75, 1], 0.22),
            sign("BarHours", "OPEN ALL NIGHT", (FRONT - 0.12, 2.7, cz + 4.5), 90, [1, 0.8, 0.45, 1], 0.08),
            box("BarDoor", (face, 1.2, cz), (0.05, 2.4, 2.0), (0.12, 0.04, 0.08), collider=False, shadows=False),
            glow("BarDoorLight", (face - 0.02, 2.55, cz), (0.05, 0.1, 2.2), AMBER),
            box("BarCanopy", (FRONT - 1.0, 3.0, cz), (2.0, 0.12, BAR_Z1 - BAR_Z0 - 2), (0.35, 0.06, 0.16), collider=False)]
    # Across the road: the liquor store's and the club's signs.
    objs.append(sign("LiquorSign", "LIQUOR", (-(FRONT - 0.12), 3.6, 7), -90, [0.4, 0.9, 1, 1], 0.14))
    objs.append(glow("LiquorNeon", (-(FRONT - 0.06), 3.0, 7), (0.06, 0.08, 10), [0.3, 0.8, 1, 1]))
    objs.append(sign("ClubSign", "VELVET", (-(FRONT - 0.12), 4.5, -16), -90, [0.75, 0.4, 1, 1], 0.14))
    # The terrace: round tables on the pavement and the kerb (low, no shelter), strings of bulbs above.
    for i, z in enumerate((1.5, 5.0, 11.0, 14.5)):
        objs.append(box("TableTop" + str(i), (6.7, 0.75, z), (0.9, 0.05, 0.9), (0.5, 0.42, 0.36), collider=False))
        objs.append(box("TableLeg" + str(i), (6.7, 0.37, z), (0.08, 0.74, 0.08), (0.15, 0.15, 0.15), collider=False))
    for i in range(8):
        objs.append(glow("Bulb" + str(i), (6.9, 3.4 - 0.15 * (i % 2), BAR_Z0 + 1.5 + i * 2.0), (0.12, 0.12, 0.12), AMBER, "sphere"))
    return objs


def town():
    objs = [box("Road", (0, -0.5, (SOUTH + NORTH) / 2), (60, 1, NORTH - SOUTH + 4), (0.13, 0.13, 0.15), "asphalt",
                tag="Ground", layer="Ground", shadows=False)]
    for side in (-1, 1):
        objs.append(box("Pavement" + ("West" if side < 0 else "East"), (side * (ROAD_HALF + 1), 0.005, (SOUTH + PLAZA_Z) / 2),
                        (2, 0.01, PLAZA_Z - SOUTH), (0.3, 0.29, 0.3), collider=False, shadows=False))
    objs.append(box("PlazaStone", (0, 0.006, (PLAZA_Z + NORTH) / 2), (2 * PLAZA_HALF, 0.01, NORTH - PLAZA_Z), (0.34, 0.3, 0.28),
                    collider=False, shadows=False))
    for z in range(int(SOUTH) + 4, int(PLAZA_Z), 8):
        objs.append(box("Lane" + str(z), (0, 0.006, z), (0.18, 0.01, 3.5), (0.8, 0.75, 0.55), collider=False, shadows=False))
    for i, (z0, z1, h, c) in enumerate(WEST):
        objs += facade(-1, i, z0, z1, h, c)
    for i, (z0, z1, h, c) in enumerate(EAST):
        objs += facade(1, i, z0, z1, h, c)
    for side, blocks in ((-1, WEST), (1, EAST)):
        for (a0, a1, _, _), (b0, b1, _, _) in zip(blocks, blocks[1:]):
            depth = FRONT + 10.5 if side < 0 and a1 < WEST_ALLEY < b0 else FRONT + 3
            objs.append(box("AlleyWall" + str(side) + "_" + str(a1), (side * depth, 1.6, (a1 + b0) / 2),
                            (0.4, 3.2, b0 - a1), (0.25, 0.24, 0.24), "concrete"))
    # The plaza: fronts set back, a fountain in its middle, a church-like hall closing its north side.
    for side in (-1, 1):
        n = "West" if side < 0 else "East"
        objs.append(box("Plaza" + n, (side * (PLAZA_HALF + 5), 7, (PLAZA_Z + NORTH) / 2), (10, 14, NORTH - PLAZA_Z),
                        (0.33, 0.3, 0.3), "plaster", extra=[{"type": "Building"}]))
        objs.append(box("PlazaCorner" + n, (side * (FRONT + PLAZA_HALF) / 2, 6, PLAZA_Z - 0.5), (PLAZA_HALF - FRONT, 12, 1),
                        (0.3, 0.28, 0.27), "concrete", extra=[{"type": "Building"}]))
        for k, z in enumerate(range(int(PLAZA_Z) + 6, int(NORTH), 10)):
            objs.append(box("PlazaWindows%s%d" % (n, k), (side * (PLAZA_HALF - 0.03), 4.6, z), (0.05, 1.4, 5),
                            (0.55, 0.42, 0.25) if k % 2 else (0.08, 0.1, 0.13), collider=False, shadows=False))
    objs.append(box("Hall", (0, 9, NORTH + 3), (2 * PLAZA_HALF + 10, 18, 6), (0.38, 0.33, 0.3), "plaster", extra=[{"type": "Building"}]))
    objs.append(sign("HallSign", "HOTEL REGINA", (0, 8, NORTH - 0.1), 0, [1, 0.85, 0.5, 1], 0.2))
    objs.append(box("SouthEnd", (0, 6, SOUTH - 1), (40, 12, 2), (0.3, 0.28, 0.28), "concrete", extra=[{"type": "Building"}]))
    objs.append(box("Fountain", (0, 0.45, 60), (5, 0.9, 5), (0.45, 0.42, 0.4), "concrete", extra=[{"type": "Building"}]))
    objs.append(box("FountainWater", (0, 0.92, 60), (4.4, 0.04, 4.4), (0.2, 0.35, 0.45), collider=False, shadows=False))
    return objs + sugarbar()


# The barrel prompt: shown when the player takes control, gone with the first barrel that blows.
BARREL_HELP = "/HUD/Canvas/Help/Barrel"
BARREL_HELP_DONE = call("/HUD/Canvas/Help", "GamePlayHelp.BarrelHelp")
# Where the jeep stops, short of the bar, and where the gun post stands, facing down the street.
JEEP_STOP_Z = 16.0
GUN_POST = (0.0, 0.0, 48.0)


def props():
    objs = []
    for i, (x, z, yaw) in enumerate([(-4.6, -30, 0), (4.5, -20, 180), (-4.4, -8, 6), (4.6, -2, 0), (-4.5, 22, 175),
                                     (4.3, 27, -4)]):
        objs.append(placed("Car" + str(i), "Car", (x, 0, z), yaw=yaw))
    for i, z in enumerate(range(-44, 34, 13)):
        objs.append(placed("Lamp" + str(i), "Lamp", (-(ROAD_HALF + 1.5) if i % 2 else ROAD_HALF + 1.5, 0, z), yaw=0 if i % 2 else 180))
    # Fuel drums where the enemy groups end up: by the parked cars, the jeep's stop, the gun post, the plaza.
    for i, (x, z) in enumerate([(-3.3, -6.6), (-2.6, -5.9), (3.6, -18.5), (2.9, -17.8), (-3.4, 19.5), (-2.7, 20.2),
                                (3.2, 23.5), (2.6, 44.6), (-2.6, 44.6), (-7.5, 56.5), (-6.8, 57.2), (7.3, 56), (6.6, 55.3)]):
        objs.append({"name": "Barrel" + str(i), "template": "templates/props/Barrel", "position": [x, 0, z],
                     "set": [{"type": "Barrel", "fields": {"OnBarrelExplodeEvent": [BARREL_HELP_DONE]}}]})
    # Shelter for both sides along the whole way, clear of the road's middle where the jeep drives.
    for template, name, pos, yaw in (("Crate", "CrateStart", (2.8, 0, -40), 0), ("Sandbags", "SandbagsCars", (-2.8, 0, -26), 0),
                                     ("CrateStack", "BeerCrates", (5.2, 0, -10), 0), ("Crate", "CrateClub", (-3.0, 0, -14), 0),
                                     ("Sandbags", "SandbagsBar", (3.2, 0, 4), 0), ("Crate", "CrateLiquor", (-3.4, 0, 8), 0),
                                     ("CrateStack", "CratesNorth", (-3.4, 0, 26), 0), ("Crate", "CrateCorner", (3.6, 0, 33), 0),
                                     ("Sandbags", "SandbagsPlazaWest", (-6, 0, 40), 0), ("Sandbags", "SandbagsPlazaEast", (6, 0, 40), 0),
                                     ("CrateStack", "CratesPlazaWest", (-9, 0, 52), 0), ("CrateStack", "CratesPlazaEast", (9, 0, 51), 0),
                                     ("Sandbags", "SandbagsFountain", (0, 0, 56.5), 0), ("Crate", "CrateHall", (-4, 0, 65), 0),
                                     ("Crate", "CrateHallEast", (5, 0, 64), 0)):
        objs.append(placed(name, template, pos, yaw=yaw))
    return objs


W = "/Waves"
T = "/Timers"
ALLEY_AFTER = 18.0  # seconds from the first wave to the group out of the alley
STAND_PULSE = 28.0  # seconds between the last stand's pulses
WEST_POCKET, EAST_POCKET = (-13, 0, 66), (13, 0, 66)  # the plaza's far corners


def jeep_squad(row):
    """Seated aboard the jeep (spawned at its seats and carried by it): its driver and three in the back."""
    seats = ["DriverSeat", "SeatBackLeft", "SeatBackRight", "SeatBackMiddle"]
    pts, gen = wave(W, "JeepSquad", [("plain", (0, 0, 0), 180, None), ("aggressive", (0, 0, 0), 180, None),
                                     ("mixed", (0, 0, 0), 180, None), ("grenadier", (0, 0, 0), 180, None)], row,
                    shown_at=W + "/JeepSquad", enable_on_start=["/Arrivals/Jeep", "/Arrivals/Drones"],
                    on_complete=[goal("jeep")], enable_after=[W + "/GunPost"])
    for entry, seat in zip(gen["components"][-2]["fields"]["enemy"], seats):
        entry["spawnPosition"] = "/Arrivals/Jeep/Seats/" + seat
        entry["spawnParent"] = "/Arrivals/Jeep/Seats/" + seat
    return pts, gen


def waves(row):
    groups = []

    def add(*args, **kwargs):
        groups.append(wave(W, *args, **kwargs))

    add("Wave1", [
        ("defensive", (-2.8, 0, -24.6), 180, None), ("mixed", (3.3, 0, -7.4), 180, None),
        ("plain", (-2.1, 0, -5.8), 180, None), ("aggressive", (0, 0, -2), 180, [(3.6, 0, -19.6)]),
        ("grenadier", (-2, 0, 2), 180, [(-3.0, 0, -12.8)]), ("defensive", (2, 0, 4), 180, [(5.2, 0, -8.8)])], row,
        trigger=((0, 1.5, -36), (2 * ROAD_HALF, 3, 2)), enable_on_start=[T + "/Alley"],
        on_complete=[call(T + "/StreetCleared", "EventOnCalls.CallForEvent")])
    add("AlleyWave", [
        ("aggressive", (-14.5, 0, WEST_ALLEY), 90, [(-7, 0, WEST_ALLEY), (-3.0, 0, -15.2)]),
        ("mixed", (-15.5, 0, WEST_ALLEY), 90, [(-7, 0, WEST_ALLEY), (-2.8, 0, -24.9)]),
        ("plain", (-16.5, 0, WEST_ALLEY), 90, [(-7, 0, WEST_ALLEY), (-3.4, 0, 6.8)])], row,
        shown_at=W + "/AlleyWave", on_complete=[call(T + "/StreetCleared", "EventOnCalls.CallForEvent")])
    groups.append(jeep_squad(row))
    # The gun post's gunner first (spawned at the gun and manning it), then the soldiers who cover it.
    add("GunPost", [
        ("plain", (0, 0, GUN_POST[2] + 0.75), 180, None), ("defensive", (-6, 0, 41.2), 180, None),
        ("defensive", (6, 0, 41.2), 180, None), ("aggressive", (-9, 0, 54), 180, [(-9, 0, 53.2)]),
        ("mixed", (9, 0, 53), 180, [(9, 0, 52.2)])], row,
        trigger=((0, 1.5, 22), (2 * ROAD_HALF, 3, 2)), active=False, enable_on_start=["/Arrivals/GunPost"],
        on_complete=[call(T + "/PostCleared", "EventOnCalls.CallForEvent")])
    gen = groups[-1][1]
    gen["components"][-1]["fields"]["enemy"][0]["spawnParent"] = "/Arrivals/GunPost"
    # The last stand at the plaza: from the hall, out of the far corners, then both.
    add("LastStand", [
        ("aggressive", (-3, 0, 68), 180, [(-4, 0, 63.8)]), ("defensive", (3, 0, 68), 180, [(5, 0, 62.8)]),
        ("mixed", (0, 0, 69), 180, [(0, 0, 57.7)]), ("grenadier", (-6, 0, 69), 180, [(-9, 0, 50.8)])], row,
        on_complete=[call(T + "/StandCleared", "EventOnCalls.CallForEvent")], enable_on_start=[T + "/Stand2"])
    add("LastStand2", [
        ("aggressive", WEST_POCKET, 135, [(-9, 0, 60), (-9, 0, 53.2)]), ("plain", EAST_POCKET, 225, [(9, 0, 60), (9, 0, 52.2)]),
        ("grenadier", (-4, 0, 69), 180, [(-4, 0, 63.8)]), ("defensive", (4, 0, 69), 180, [(5, 0, 62.8)])], row,
        shown_at=W + "/LastStand2", on_complete=[call(T + "/StandCleared", "EventOnCalls.CallForEvent")],
        enable_on_start=[T + "/Stand3"])
    add("LastStand3", [
        ("aggressive", WEST_POCKET, 135, [(-9, 0, 60), (-6, 0, 41.2)]), ("aggressive", EAST_POCKET, 225, [(9, 0, 60), (6, 0, 41.2)]),
        ("grenadier", (-2, 0, 69), 180, [(0, 0, 57.7)]), ("mixed", (2, 0, 69), 180, [(5, 0, 62.8)]),
        ("defensive", (-5, 0, 69), 180, [(-4, 0, 63.8)]), ("plain", (5, 0, 69), 180, [(9, 0, 50.2)]),
        ("aggressive", (-8, 0, 69), 180, [(-9, 0, 60), (-9, 0, 53.2)]), ("grenadier", (8, 0, 69), 180, [(9, 0, 60), (9, 0, 52.2)])], row,
        shown_at=W + "/LastStand3", on_complete=[call(T + "/StandCleared", "EventOnCalls.CallForEvent")],
        enable_on_start=[T + "/Stand4"])
    add("LastStand4", [
        ("aggressive", WEST_POCKET, 135, [(-9, 0, 60), (-9, 0, 53.2)]), ("grenadier", EAST_POCKET, 225, [(9, 0, 60), (9, 0, 52.2)]),
        ("defensive", (-3, 0, 69), 180, [(-4, 0, 63.8)]), ("mixed", (3, 0, 69), 180, [(5, 0, 62.8)]),
        ("aggressive", (0, 0, 69), 180, [(0, 0, 57.7)])], row,
        shown_at=W + "/LastStand4", on_complete=[call(T + "/StandCleared", "EventOnCalls.CallForEvent")])
    return {"name": "Waves", "children": [*[p for p, _ in groups], *[g for _, g in groups]]}


def timers():
    # Each stage that has more than one part ends on a counter of its parts, whatever order they end in.
    both = lambda name, count, shows, stage: {"name": name, "components": [comp(
        "EventOnCalls", remainingCallForEvent=count, enableObjects=shows, actionEvent=[goal(stage)])]}
    return {"name": "Timers", "children": [
        timer("Alley", ALLEY_AFTER, W + "/AlleyWave"),
        # The street and the alley's group both down: the jeep comes down from the plaza.
        both("StreetCleared", 2, [W + "/JeepSquad"], "street"),
        # The gun post's wave and its gun both down: on into the plaza.
        both("PostCleared", 2, ["/Triggers/PlazaZone"], "post"),
        timer("Stand2", STAND_PULSE, W + "/LastStand2"), timer("Stand3", STAND_PULSE, W + "/LastStand3"),
        timer("Stand4", STAND_PULSE, W + "/LastStand4"),
        both("StandCleared", 4, [], "plaza")]}


def triggers():
    # The squad off the jeep down: the way to the plaza opens (the gun post's wave waits at its line).
    zone = {"name": "PlazaZone", "position": [0, 1.5, 44], "layer": "Ignore Raycast", "active": False,
            "components": [volume((2 * PLAZA_HALF, 3, 10)), comp("AreaTrigger", triggers=["Player"], triggerEvent=[
                call(W + "/LastStand", "EnemyGenerator.OnPublicSpawn")])]}
    return {"name": "Triggers", "children": [zone]}


# The jeep's road: down from the hall, round the fountain, down the street to the bar.
JEEP_ROUTE = [(0, 0, 66), (-6, 0, 56), (0, 0, 42), (0, 0, 28), (0, 0, JEEP_STOP_Z + 6)]


def arrivals():
    """The machines: hidden until their stage shows them, outside /Street so the navigation mesh ignores them."""
    jeep = {"name": "Jeep", "template": "templates/Jeep", "position": [0, 0, 74], "rotation": [0, 180, 0], "active": False,
            "set": [{"path": "", "type": "JeepBehavior", "fields": {"waypoint": "/Arrivals/JeepRoute"}}]}
    route = {"name": "JeepRoute", "children": [{"name": "P" + str(k), "position": list(p)} for k, p in enumerate(JEEP_ROUTE)]}
    post = {"name": "GunPost", "template": "templates/MachineGunPost", "position": list(GUN_POST), "rotation": [0, 180, 0],
            "active": False, "set": [{"path": "", "type": "EnemyMachineGunBehavior", "fields": {
                "onCompleteEvent": [call(T + "/PostCleared", "EventOnCalls.CallForEvent")]}}]}
    drones = {"name": "Drones", "active": False, "children": [
        {"name": "Drone0", "template": "templates/Drone", "position": [-5, 5, 40]},
        {"name": "Drone1", "template": "templates/Drone", "position": [6, 5.5, 46]}]}
    return {"name": "Arrivals", "children": [jeep, route, post, drones]}


def spots():
    # A rifle by the bar's door: a full reserve before the plaza.
    return {"name": "Spots", "children": [rifle_spot("Spare", (6.4, 0.5, 8), 3)]}


# Where the player walks (the bot's route too): up the street past the bar, into the plaza to the fountain.
ROUTE = [("Start", (0, 0, -44)), ("Cars", (0, 0, -24)), ("Club", (0, 0, -8)), ("Bar", (4.5, 0, 8)),
         ("Corner", (0, 0, 30)), ("Plaza", (0, 0, 44)), ("Fountain", (0, 0, 54))]

STAGES = [(["street"], "Clear the street", "/Markers/Cars"),
          (["jeep"], "Stop the jeep's squad", "/Markers/Bar"),
          (["post"], "Silence the gun post", "/Arrivals/GunPost"),
          (["plaza"], "Hold the plaza", "/Markers/Plaza")]
MARKERS = {"name": "Markers", "children": [{"name": "Cars", "position": [0, 0, -8]}, {"name": "Bar", "position": [0, 0, JEEP_STOP_Z]},
                                           {"name": "Plaza", "position": [0, 0, 50]}]}


def scene():
    level = {"name": "Level1", "active": False, "components": [{"type": "Level", "fields": {
        "missionInfo": {"chapterNo": 1, "missionNo": 3, "missionName": "Sugarbar"},
        "playerPosition": "/Spawn", "playerWayPoint": "/Route",
        "allyTemplate1": "templates/AllyKeisha", "allyPosition1": "/AllySpawns/Ally1",
        "allyTemplate2": "templates/AllyTaco", "allyPosition2": "/AllySpawns/Ally2",
        "miniObjectives": [{"targets": t, "objectiveText": line, "markerTarget": marker} for t, line, marker in STAGES],
        "missionObjectives": [{}, {}, {}], "levelReward": 200}}]}
    gameplay = {"name": "Gameplay", "components": [
        {"type": "GameplayManager", "fields": {"assaultPlayer": {"mainPlayer": "templates/Player"}, "mainCamera": "/MainCamera",
                                                "level": ["/Gameplay/Level1"], "defendIndicatorTemplate": "templates/DefendIndicator",
                                                "secObjectiveManager": "/Gameplay", "sharedEventManager": "/Events",
                                                "postProcessingManager": "/PostProcessing"}},
        {"type": "SecObjectiveManager", "fields": {"ObjectiveData": "data/MissionObjectives", "popEvent": [call("/HUD", "UIManager.ShowPopUpEvent")],
                                                    "onObjectiveCompleted": [call("/HUD", "UIManager.ValidateSecondaryObjective")]}},
        {"type": "TimelineManager"}, {"type": "GameplayHandler"}], "children": [level]}
    # Night: a low cold moon, the street lit by its neon and lamps; the grade leans blue and magenta.
    moon = {"name": "Moon", "rotation": [42, -30, 0], "components": [
        {"type": "Light", "fields": {"color": [0.62, 0.7, 0.95], "intensity": 0.55, "shadows": "Soft", "shadowStrength": 0.7}},
        {"type": "RenderSettings", "fields": {"fog": True, "fogColor": [0.1, 0.09, 0.16], "fogDensity": 0.016, "ambientMode": "SkyAndGround",
                                               "ambientSkyColor": [0.28, 0.26, 0.42], "ambientGroundColor": [0.2, 0.13, 0.16], "exposure": 1.25,
                                               "toneMapping": True, "saturation": 1.1, "colorFilter": [1.0, 0.94, 1.06],
                                               "shadowTint": [0.05, 0.02, 0.08], "vignette": 0.45, "skyTopColor": [0.03, 0.03, 0.1],
                                               "skyHorizonColor": [0.3, 0.14, 0.3], "skyGroundColor": [0.08, 0.06, 0.08], "sunSize": 1.0,
                                               "cloudCover": 0.35, "cloudColor": [0.35, 0.3, 0.45]}}]}
    rig = {"include": "parts/MissionRig", "set": [{"path": "Events", "type": "SharedEventManager", "fields": {
        "OnPlayerReady": [call(BARREL_HELP, "SceneObject.SetActive", True)]}}]}
    row = difficulty(LEVEL, soldierHealth=70)
    objects = [rig, moon, {"name": "Street", "children": town() + props()}, waves(row), timers(), triggers(), spots(), arrivals(),
               {"name": "Spawn", "position": [0, 0.9, -46], "rotation": [0, 0, 0]},
               {"name": "AllySpawns", "children": [{"name": "Ally1", "position": [-2, 0, -47]}, {"name": "Ally2", "position": [2, 0, -47]}]},
               {"name": "Route", "children": [{"name": n, "position": list(p)} for n, p in ROUTE]},
               MARKERS, gameplay,
               {"name": "Navigation", "components": [{"type": "NavMeshSurface", "fields": {"root": "/Street", "agentRadius": 0.45,
                                                                                           "walkableMask": 32768}}]}]
    return {"scene": "Sugarbar", "objects": soundscape.place("Sugarbar", objects)}


if __name__ == "__main__":
    write_scene(OUT, scene())
