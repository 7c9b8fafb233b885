#!/usr/bin/env python3
"""Writes the "SEA_PORT" mission scene into assets/scenes/SEA_PORT.json.

A container port at night, fought with the sniper rifle from a post of sandbags at the south end of
the quay, looking north up its length: sentries on the quay and by the cranes 40 to 120 m off, who
answer a shot by running for the containers and coming on from cover; a squad off the moored ship;
a truck that brings more in along the west road; and, once the quay is quiet, the walk up to the
ship's gangway, where the last of them come out from between the containers at a few metres. The
pieces are the port templates of props.py (containers, cranes, quay lights) and the shared ones; the
wave sizes, soldier health and grenadier share come from the level's row of the difficulty table.
Run it from anywhere: python3 tools/scenes/seaport.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mission_kit import (ROOT, box, call, comp, difficulty, goal, placed, rifle_spot, timer, wave, weapon_spot,  # noqa: E402
                         write_scene)
from props import CONTAINER_COLOURS, TRUCK_DRIVE  # noqa: E402
import soundscape  # noqa: E402

OUT = os.path.join(ROOT, "assets", "scenes", "SEA_PORT.json")
LEVEL = 5
CONCRETE = (0.36, 0.37, 0.38)
# The quay runs along z; its edge to the water is at x = QUAY_EDGE, the ship lies beyond it.
QUAY_EDGE = 22.0
SOUTH, NORTH = -50.0, 140.0
POST = (0.0, 0.0, -36.0)     # the player's post, behind the sandbags
GANGWAY = (19.0, 0.0, 74.0)  # the foot of the ship's gangway
RIFLE = (3.5, 0.5, 51.5)     # where the ship's men left a rifle, by the crates on the way to the gangway
TRUCK_STOP = (-27.0, 0.0, 46.0)


def quay():
    objs = [box("Quay", (0, -0.5, (SOUTH + NORTH) / 2), (2 * QUAY_EDGE + 40, 1, NORTH - SOUTH), CONCRETE, "concrete",
                tag="Ground", layer="Ground", shadows=False),
            box("Water", (QUAY_EDGE + 40, -2.2, (SOUTH + NORTH) / 2), (80, 0.2, NORTH - SOUTH + 80), (0.02, 0.05, 0.08),
                collider=False, shadows=False),
            box("QuayEdge", (QUAY_EDGE + 0.25, 0.15, (SOUTH + NORTH) / 2), (0.5, 0.3, NORTH - SOUTH), (0.75, 0.62, 0.15),
                collider=False, shadows=False),
            # The fence along the west road and the wall closing each end.
            box("FenceWest", (-QUAY_EDGE - 18, 1.2, (SOUTH + NORTH) / 2), (0.3, 2.4, NORTH - SOUTH), (0.3, 0.32, 0.33)),
            box("WallSouth", (0, 2, SOUTH - 0.5), (2 * QUAY_EDGE + 40, 4, 1), (0.3, 0.3, 0.31), "concrete"),
            box("WallNorth", (0, 3, NORTH + 0.5), (2 * QUAY_EDGE + 40, 6, 1), (0.3, 0.3, 0.31), "concrete"),
            box("Warehouse", (-28, 5, 110), (14, 10, 30), (0.38, 0.4, 0.44), "corrugated", extra=[{"type": "Building"}]),
            box("Office", (-10, 2.5, -44), (8, 5, 6), (0.45, 0.43, 0.4), "plaster", extra=[{"type": "Building"}])]
    # Painted lines of the lanes between the container rows.
    for i, z in enumerate(range(int(SOUTH) + 10, int(NORTH) - 10, 12)):
        objs.append(box("Lane%d" % i, (-2, 0.006, z), (0.2, 0.01, 5), (0.8, 0.7, 0.3), collider=False, shadows=False))
    return objs


# Containers: (x, z, yaw, stacked two high). Rows along both sides of the quay, with gaps to walk
# through; the lane between them (|x| < 9) is left open from the post to the north end, so the post
# looks down it 130 m, with only crates and sandbags in it for the soldiers to shelter behind.
CONTAINERS = [(-14, -18, 0, False), (12, -14, 0, False), (-16, 14, 0, True), (12, 8, 0, True), (12, 28, 0, False),
              (-14, 36, 0, False), (14, 40, 0, True), (-20, 52, 0, True), (-14, 66, 0, False), (12.5, 68, 0, False),
              (-16, 84, 0, True), (12.5, 88, 0, False), (-14, 100, 0, True), (14, 106, 0, False), (-4, 112, 90, True),
              (-14, 122, 90, False), (12, 124, 0, True)]


def containers():
    objs = []
    for i, (x, z, yaw, stacked) in enumerate(CONTAINERS):
        kind = "Container%d" % (i % len(CONTAINER_COLOURS))
        objs.append(placed("Container%d" % i, kind, (x, 0, z), yaw=yaw))
        if stacked:
            objs.append(placed("Container%dTop" % i, "Container%d" % ((i + 2) % len(CONTAINER_COLOURS)), (x, 2.62, z),
                               yaw=yaw + 4))
    return objs


def ship():
    """The freighter moored along the quay: a dark hull, its deck, the bridge at the stern, the gangway."""
    hull = (0.12, 0.14, 0.17)
    objs = [box("Hull", (QUAY_EDGE + 9, 2.5, 85), (16, 9, 90), hull, "corrugated", extra=[{"type": "Metal"}]),
            box("HullStripe", (QUAY_EDGE + 0.95, 5.6, 85), (0.1, 0.5, 90), (0.6, 0.12, 0.1), collider=False, shadows=False),
            box("Deck", (QUAY_EDGE + 9, 7.05, 85), (15.6, 0.1, 89.6), (0.3, 0.22, 0.18), collider=False),
            box("Bridge", (QUAY_EDGE + 9, 12, 122), (13, 10, 12), (0.82, 0.82, 0.78), "plaster", extra=[{"type": "Metal"}]),
            box("BridgeWindows", (QUAY_EDGE + 9, 15, 115.9), (11, 1.2, 0.1), (0.9, 0.8, 0.5), collider=False, shadows=False),
            box("Funnel", (QUAY_EDGE + 9, 19, 124), (3, 5, 3), (0.7, 0.15, 0.1), collider=False),
            box("Gangway", (QUAY_EDGE + 2.2, 3.6, GANGWAY[2]), (1.2, 0.15, 9), (0.5, 0.5, 0.5), collider=False)]
    for i, z in enumerate((60, 78, 96)):
        objs.append(placed("DeckBoxes%d" % i, "Container%d" % (i + 1), (QUAY_EDGE + 9, 7.1, z), yaw=90))
    return objs


def props():
    objs = []
    for i, z in enumerate((20, 62, 104)):
        objs.append(placed("Crane%d" % i, "Crane", (QUAY_EDGE - 6, 0, z)))
    for i, z in enumerate(range(int(SOUTH) + 8, int(NORTH), 22)):
        objs.append(placed("Light%d" % i, "QuayLight", (-QUAY_EDGE + 2 if i % 2 else QUAY_EDGE - 3, 0, z)))
    # The player's post and the shelter on the way up the quay.
    for template, name, pos, yaw in (
            ("Sandbags", "PostFront", (0, 0, -33.5), 0), ("Sandbags", "PostLeft", (-3.2, 0, -34.5), 20),
            ("Sandbags", "PostRight", (3.2, 0, -34.5), -20), ("CrateStack", "CratesQuay", (-3, 0, 44), 0),
            ("Crate", "CrateGangway", (15, 0, 62), 0), ("Sandbags", "SandbagsShip", (16, 0, 78), 90),
            ("CrateStack", "CratesNorth", (0, 0, 80), 0), ("Crate", "CrateLane", (4, 0, 10), 0)):
        objs.append(placed(name, template, pos, yaw=yaw))
    # Fuel drums where groups stand together: one round into a drum takes them all.
    for i, (x, z) in enumerate([(-7.2, 46.8), (-6.4, 47.6), (10.2, 92.6), (10.9, 93.4), (-2.5, 70.8), (-1.8, 71.6)]):
        objs.append(placed("Barrel%d" % i, "Barrel", (x, 0, z)))
    return objs


W = "/Waves"
T = "/Timers"
SHIP_AFTER = 10.0   # seconds into the cranes' fight before the squad comes off the ship
TRUCK_AFTER = 9.0  # and into the road's fight before the truck's second load
GANGWAY_PULSE = 12.0


def waves(row):
    groups = []

    def add(*args, **kwargs):
        groups.append(wave(W, *args, **kwargs))

    # On the quay, 45 to 115 m out: a pair by the drums, one walking his round between the cranes,
    # one far up by the ship. Shot at, they run for the containers beside them.
    add("Sentries", [
        ("mixed", (-6.8, 0, 45.6), 180, None), ("mixed", (-5.9, 0, 46.4), 180, None),
        ("plain", (-10, 0, 22), 90, [(8, 0, 22), (-10, 0, 22), (8, 0, 22), (-10, 0, 22)]),
        ("aggressive", (9.5, 0, 92), 180, [(12, 0, 86)]), ("aggressive", (10.6, 0, 93.2), 180, [(4, 0, 80)])], row,
        on_complete=[goal("sentries")], enable_after=[W + "/Cranes", "/Spots/Rounds1"])
    # From the north end down the lanes to the containers at 50 to 70 m, and a squad off the ship.
    add("Cranes", [
        ("aggressive", (-6, 0, 126), 180, [(-4, 0, 92), (-6.2, 0, 68)]),
        ("aggressive", (2, 0, 128), 180, [(3, 0, 96), (2, 0, 60)]),
        ("grenadier", (-12, 0, 128), 180, [(-12, 0, 100), (-14, 0, 86)]),
        ("aggressive", (10, 0, 128), 180, [(9, 0, 100), (12, 0, 72)]),
        ("plain", (-2.2, 0, 71.2), 180, None)], row,
        active=False, shown_at=W + "/Cranes", enable_on_start=[T + "/Ship"],
        on_complete=[goal("cranes"), call(T + "/QuayCleared", "EventOnCalls.CallForEvent")])
    add("Ship", [
        ("aggressive", (19, 0, 80), 200, [(15, 0, 64)]), ("mixed", (19, 0, 82), 200, [(12, 0, 70.2)])], row,
        shown_at=W + "/Ship", on_complete=[goal("ship"), call(T + "/QuayCleared", "EventOnCalls.CallForEvent")])
    # The truck along the west road; its load spreads to the containers on that side.
    add("Road", [
        ("aggressive", (-25, 0, 44), 135, [(-18, 0, 40), (-9, 0, 32.2)]),
        ("grenadier", (-25, 0, 46), 135, [(-22, 0, 40), (-16, 0, 9)]),
        ("mixed", (-25, 0, 50), 135, [(-12, 0, 52), (-6, 0, 58)])], row,
        shown_at=W + "/Road", enable_on_start=[T + "/Truck2"], on_complete=[goal("road"), call(T + "/RoadCleared", "EventOnCalls.CallForEvent")])
    add("Road2", [
        ("aggressive", (-25, 0, 44), 135, [(-14, 0, 36), (-6, 0, 30)]),
        ("mixed", (-25, 0, 47), 135, [(-20, 0, 30), (-14, 0, 18)]),
        ("plain", (-25, 0, 50), 135, [(-18, 0, 60), (-10, 0, 64)])], row,
        shown_at=W + "/Road2", on_complete=[goal("road2"), call(T + "/RoadCleared", "EventOnCalls.CallForEvent")])
    # At the gangway, close: out from between the containers either side, then off the ship itself.
    add("Gangway", [
        ("aggressive", (-6, 0, 92), 160, [(4, 0, 82)]), ("grenadier", (-10, 0, 76), 90, [(-2.4, 0, 72)]),
        ("plain", (12, 0, 100), 190, [(14, 0, 88)])], row,
        trigger=((14, 1.5, 66), (16, 3, 6)), active=False, enable_on_start=[T + "/Gangway2"],
        on_complete=[goal("gangway")])
    add("Gangway2", [
        ("aggressive", (19, 0, 90), 200, [(16, 0, 80)]), ("mixed", (19.5, 0, 92), 200, [(15, 0, 84)])], row,
        shown_at=W + "/Gangway2", on_complete=[goal("gangway2")])
    return [{"name": "Waves", "children": [*[p for p, _ in groups], *[g for _, g in groups]]}]


def timers():
    both = lambda name, shows: {"name": name, "components": [comp("EventOnCalls", remainingCallForEvent=2, enableObjects=shows)]}
    return {"name": "Timers", "children": [
        timer("Ship", SHIP_AFTER, W + "/Ship"),
        # The cranes and the ship's squad both down: the truck comes along the road.
        both("QuayCleared", ["/Arrivals/Truck", "/Spots/Rounds2"]),
        timer("Truck2", TRUCK_AFTER, W + "/Road2"),
        # Both loads down: the way to the gangway is open.
        both("RoadCleared", [W + "/Gangway", "/Spots/Rounds3", "/Spots/Rifle"]),
        timer("Gangway2", GANGWAY_PULSE, W + "/Gangway2")]}


def arrivals():
    """The truck on the west road, hidden until it is called; outside /Port, so the navigation mesh ignores it."""
    return {"name": "Arrivals", "children": [placed("Truck", "ArmyTruck", TRUCK_STOP, active=False, components=[
        comp("turonOnNext", NextGO=W + "/Road", Delay=TRUCK_DRIVE + 0.5)])]}


def spots():
    """Fresh rounds for the rifle at the post as each long stage falls (a box of them beside the
    sandbags), and a rifle the ship's men left by the crates on the way to the gangway, for the fight at
    close quarters."""
    post = lambda name, dx: weapon_spot(name, (POST[0] + dx, 0.5, POST[2] + 0.6), "Sniper", 1, active=False)
    # A supply box where each stage's marker stands, for a player who has gone up the quay after them.
    boxes = [weapon_spot("Supply" + name, (x, 0.5, z), "Sniper", 1) for name, (x, _, z) in MARKER_PLACES[:3]]
    return {"name": "Spots", "children": [post("Rounds1", -1.2), post("Rounds2", 1.2), post("Rounds3", 0), *boxes,
                                          rifle_spot("Rifle", RIFLE, 2, active=False)]}


# The player's way: the post, then up the open lane to the gangway, the way a sniper who has cleared
# the quay ahead of him moves up.
ROUTE = [("Post", POST), ("Lane", (0, 0, 20)), ("Crates", (2, 0, 50)), ("Gangway", GANGWAY)]
# The stages: the groups that must fall, the HUD's line, where the marker points. The long-range
# stages mark where the soldiers are; the last one the gangway, which the player walks to.
STAGES = [(["sentries"], "Take out the sentries", "/Markers/Quay"),
          (["cranes", "ship"], "Clear the cranes", "/Markers/Cranes"),
          (["road", "road2"], "Stop the truck's men", "/Markers/Road"),
          (["gangway", "gangway2"], "Take the gangway", "/Markers/Gangway")]
MARKER_PLACES = [("Quay", (0, 0, 60)), ("Cranes", (0, 0, 80)), ("Road", (-12, 0, 40)), ("Gangway", GANGWAY)]
MARKERS = {"name": "Markers", "children": [{"name": n, "position": list(p)} for n, p in MARKER_PLACES]}


def gameplay():
    level = {"name": "Level1", "active": False, "components": [comp("Level", **{
        "missionInfo": {"chapterNo": 2, "missionNo": 1, "missionName": "Sea Port"},
        "playerPosition": "/Spawn", "playerWayPoint": "/Route",
        "miniObjectives": [{"targets": t, "objectiveText": line, "markerTarget": marker} for t, line, marker in STAGES],
        "missionObjectives": [{}, {}, {}], "levelReward": 250})]}
    return {"name": "Gameplay", "components": [
        comp("GameplayManager", assaultPlayer={"mainPlayer": "templates/Player"}, mainCamera="/MainCamera",
             level=["/Gameplay/Level1"], defendIndicatorTemplate="templates/DefendIndicator", secObjectiveManager="/Gameplay",
             sharedEventManager="/Events", postProcessingManager="/PostProcessing"),
        comp("SecObjectiveManager", ObjectiveData="data/MissionObjectives", popEvent=[call("/HUD", "UIManager.ShowPopUpEvent")],
             onObjectiveCompleted=[call("/HUD", "UIManager.ValidateSecondaryObjective")]),
        comp("TimelineManager"), comp("GameplayHandler")], "children": [level]}


# Night: a dim blue moon, sodium lamps on the quay, a dark sea haze.
MOON = {"name": "Moon", "rotation": [38, -150, 0], "components": [
    comp("Light", color=[0.55, 0.65, 0.9], intensity=0.45, shadows="Soft", shadowStrength=0.6),
    comp("RenderSettings", fog=True, fogColor=[0.05, 0.07, 0.11], fogDensity=0.006, ambientMode="SkyAndGround",
         ambientSkyColor=[0.16, 0.2, 0.3], ambientGroundColor=[0.1, 0.09, 0.08], exposure=1.25, toneMapping=True,
         saturation=0.9, colorFilter=[0.92, 0.97, 1.08], shadowTint=[0.01, 0.02, 0.05], vignette=0.4,
         skyTopColor=[0.01, 0.02, 0.05], skyHorizonColor=[0.09, 0.12, 0.2], skyGroundColor=[0.04, 0.05, 0.06], sunSize=1.2,
         cloudCover=0.35, cloudColor=[0.25, 0.28, 0.36])]}


def scene():
    row = difficulty(LEVEL, soldierHealth=50)
    rig = {"include": "parts/MissionRig", "set": [{"path": "Events", "type": "SharedEventManager", "fields": {
        "OnPlayerReady": [call(W + "/Sentries", "EnemyGenerator.OnPublicSpawn")]}}]}
    objects = [rig, MOON, {"name": "Port", "children": quay() + containers() + ship() + props()}, *waves(row),
               arrivals(), timers(), spots(), MARKERS, gameplay(),
               {"name": "Spawn", "position": [POST[0], 0.9, POST[2]], "rotation": [0, 0, 0]},
               {"name": "Route", "children": [{"name": n, "position": list(p)} for n, p in ROUTE]},
               {"name": "Navigation", "components": [comp("NavMeshSurface", root="/Port", agentRadius=0.45, walkableMask=32768)]}]
    return {"scene": "SEA_PORT", "objects": soundscape.place("SEA_PORT", objects)}


if __name__ == "__main__":
    write_scene(OUT, scene())
