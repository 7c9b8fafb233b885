#!/usr/bin/env python3
"""Writes the "Compound" mission scene into assets/scenes/Compound.json, then lays the story's lines and
tutorial over it (story.py) and refreshes the Range, which borrows its frame (range.py).

A walled compound in the desert, fought from the south gate to the depot at its north end: sentries
and the gate's guards in the outer yard; in the inner yard a wave from the north with a second group
through the west gate and two soldiers out of the buildings behind the player; at the depot its
guards while a truck brings more up the east road and in by the east gate; and a last stand at the
depot door, attacked from both gates and from behind the depot. Covers stand along every route on both
sides; each soldier's route ends at one. The pieces are templates under assets/templates/props; the
wave sizes, soldier health and grenadier share come from the level's row of the difficulty table.
Run it from anywhere: python3 tools/scenes/compound.py
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mission_kit import (ROOT, box, building, call, comp, difficulty, goal, placed, rifle_spot, timer, volume, wave,  # noqa: E402
                         write_scene)
import soundscape  # noqa: E402
from props import TRUCK_DRIVE, TRUCK_RUN  # noqa: E402

OUT = os.path.join(ROOT, "assets", "scenes", "Compound.json")
LEVEL = 1
WALL = (0.55, 0.5, 0.45)
STONE = (0.6, 0.6, 0.58)
ROOF = (0.35, 0.38, 0.33)
# The side gates: openings in the outer walls (z from, z to).
WEST_GATE, EAST_GATE = (12.0, 18.0), (20.0, 26.0)
# Where the truck stops on the east road, facing north.
TRUCK_STOP = (35.0, 0.0, 23.0)
TRUCK_SECOND = (35.0, 0.0, 11.0)


def outer_wall(name, x, gate):
    """An outer wall along z at x, with a gate from gate[0] to gate[1] and a post each side of it."""
    south, north = (-40.0, gate[0]), (gate[1], 40.0)
    objs = []
    for part, (z0, z1) in (("South", south), ("North", north)):
        objs.append(building(name + part, (x, 2, (z0 + z1) / 2), (1, 4, z1 - z0), WALL))
    for part, z in (("PostSouth", gate[0]), ("PostNorth", gate[1])):
        objs.append(building(name + part, (x, 2.2, z), (1.4, 4.4, 0.8), STONE))
    return objs


def place():
    objs = [box("Ground", (0, -0.5, 0), (80, 1, 100), (0.62, 0.56, 0.42), "sand", tag="Ground", layer="Ground", shadows=False),
            building("WallNorth", (0, 2, 40), (60, 4, 1), WALL), building("WallSouth", (0, 2, -40), (60, 4, 1), WALL)]
    objs += outer_wall("WallWest", -30, WEST_GATE) + outer_wall("WallEast", 30, EAST_GATE)
    objs += [building("InnerWallWest", (-16.5, 1.5, -20), (27, 3, 0.8), WALL, "plaster"),
             building("InnerWallEast", (16.5, 1.5, -20), (27, 3, 0.8), WALL, "plaster"),
             building("GatePostWest", (-3.4, 2, -20), (0.8, 4, 1.2), STONE),
             building("GatePostEast", (3.4, 2, -20), (0.8, 4, 1.2), STONE),
             building("Barracks", (-16, 2.5, 2), (12, 5, 16), (0.72, 0.66, 0.55), "plaster"),
             building("BarracksRoof", (-16, 5.2, 2), (13, 0.4, 17), ROOF, "corrugated"),
             building("Warehouse", (17, 3, 6), (14, 6, 20), (0.52, 0.56, 0.55), "corrugated"),
             building("WarehouseRoof", (17, 6.2, 6), (15, 0.4, 21), ROOF, "corrugated"),
             building("Depot", (0, 2, 31), (12, 4, 8), STONE),
             building("DepotRoof", (0, 4.2, 31), (13, 0.4, 9), ROOF, "corrugated"),
             building("DepotDoor", (0, 1.2, 26.95), (2.4, 2.4, 0.1), (0.3, 0.26, 0.2), "wood"),
             building("GuardHut", (-10, 1.5, -28), (4, 3, 4), STONE, "wood")]
    # Shelter on both sides of every stretch: (template, name, position, yaw).
    for template, name, pos, yaw in (
            ("Sandbags", "SandbagsStart", (4, 0, -29), 0), ("Crate", "CrateStart", (-3, 0, -26.5), 0),
            ("CrateStack", "CratesSouth", (-4.5, 0, -11.3), 0), ("Crate", "CrateGate", (2.5, 0, -12), 0),
            ("Crate", "CrateYard", (4.5, 0, 4), 0), ("CrateStack", "CrateLong", (5, 0, 12), 0),
            ("CrateStack", "CrateStack", (-4, 0, 18), 0), ("Crate", "CrateWest", (-8, 0, 12.5), 0),
            ("Sandbags", "SandbagsWest", (-8, 0, 20), 0), ("Sandbags", "SandbagsEast", (8.5, 0, 19), 0),
            ("Sandbags", "SandbagsGate", (13, 0, 20), 0), ("Crate", "CrateEast", (12, 0, 26), 90),
            ("Sandbags", "SandbagsRoad", (20, 0, 22), 0), ("Crate", "CrateMiddle", (-2, 0, 4), 0),
):
        objs.append(placed(name, template, pos, yaw=yaw))
    # Fuel drums by the guard hut, past the gate and at the depot door, where soldiers stand together.
    for i, (x, z) in enumerate([(-10.0, -22.2), (-11.1, -22.0), (7.4, -7.2), (7.9, -8.1), (2.2, 25.6)]):
        objs.append(placed("Barrel" + str(i), "Barrel", (x, 0, z)))
    return objs


def road():
    """The east road outside the wall, and the truck that comes up it (hidden until it is called)."""
    strip = box("Road", (35, 0.005, 0), (7, 0.01, 100), (0.3, 0.29, 0.27), "asphalt", collider=False, shadows=False)
    truck = placed("Truck", "ArmyTruck", TRUCK_STOP, active=False, components=[
        comp("turonOnNext", NextGO="/Waves/Convoy", Delay=TRUCK_DRIVE + 0.5)])
    second = placed("Truck2", "ArmyTruck", TRUCK_SECOND, active=False, components=[
        comp("turonOnNext", NextGO="/Waves/LastStand3", Delay=TRUCK_DRIVE + 0.5)])
    return {"name": "Road", "children": [strip, truck, second]}


# Free-standing cover points where no prop carries one: by the gate posts, the buildings' corners, the depot.
COVERS = [("GateWest", (-4.6, -18.9)), ("GateEast", (4.6, -18.9)), ("GateOutsideWest", (-4.6, -21.1)),
          ("GateOutsideEast", (4.6, -21.1)), ("HutEast", (-7.4, -28)), ("HutNorth", (-10, -25.4)),
          ("BarracksCorner", (-9.2, -5)), ("WarehouseCorner", (9.2, -3)), ("DepotWest", (-7, 26.2)),
          ("DepotEast", (7, 26.2)), ("BarracksNorth", (-12, 11.2)), ("WarehouseNorth", (11, 17.2)),
          # just inside the side gates and along the way in from them: shelter a few steps in
          ("WestGateSouth", (-28.3, 12.9)), ("WestGateNorth", (-28.3, 17.1)), ("BarracksFar", (-20, 11.0)),
          ("EastGateSouth", (28.3, 20.9)), ("EastGateNorth", (28.3, 25.1)), ("RoadSide", (20, 24.5))]


def covers():
    return {"name": "Covers", "children": [placed(n, "CoverPoint", (x, 0.9, z)) for n, (x, z) in COVERS]}


W = "/Waves"
P = "/Enemies"  # where the waves' spawn points and routes lie
T = "/Timers"
# Seconds after the yard wave before the group through the west gate, and between the last stand's
# pulses: the fight lasts at least this long however fast the player shoots.
FLANK_AFTER = 25.0
STAND_PULSE = 36.0

# The ways in from outside the walls: the west gate and the east gate.
WEST_IN = [(-27, 0, 15)]
EAST_IN = [(28, 0, 23)]


def waves(row):
    groups = []

    def add(*args, **kwargs):
        groups.append(wave(P, *args, **kwargs))

    add("Sentries", [
        ("defensive", (-10, 0, -23.5), 180, [(-10, 0, -25.4)]),
        ("mixed", (6, 0, -23.5), 180, [(4.6, 0, -21.1)]),
        ("aggressive", (0, 0, -15), 180, [(-4.6, 0, -18.9)])], row)
    # Past the gate a pair holds by the fuel drums: one shot at a drum takes both.
    add("GateWave", [
        ("defensive", (5.8, 0, -7.6), 180, None), ("mixed", (6.8, 0, -8.4), 180, None),
        ("aggressive", (1.5, 0, -8), 180, [(2.5, 0, -10.8)]),
        ("defensive", (-3, 0, 4), 180, [(-3, 0, -4), (-4.5, 0, -10.1)]),
        ("plain", (7, 0, 0), 180, [(9.2, 0, -3)]),
        ("grenadier", (-6, 0, 8), 180, [(-9.2, 0, -5)])], row,
        trigger=((0, 1.5, -22), (8, 3, 3)), on_complete=[goal("gate")],
        enable_after=[W + "/YardWave", W + "/Reinforcements"])
    # From the north; a while later a second group through the west gate.
    add("YardWave", [
        ("mixed", (7.5, 0, 13.5), 180, [(4.5, 0, 5.2)]),
        ("defensive", (-8, 0, 16), 180, [(-6, 0, 6), (-2, 0, 5.2)]),
        ("grenadier", (2, 0, 20), 180, [(5, 0, 13.2)]),
        ("aggressive", (-3, 0, 24), 180, [(-4, 0, 19.2)])], row,
        trigger=((0, 1.5, -1), (24, 3, 3)), active=False, enable_on_start=[T + "/Flank"],
        on_complete=[goal("yard"), call(T + "/YardCleared", "EventOnCalls.CallForEvent")])
    add("YardFlank", [
        ("aggressive", (-36, 0, 14), 90, WEST_IN + [(-8, 0, 13.7)]),
        ("plain", (-36, 0, 16.5), 90, WEST_IN + [(-12, 0, 11.2)]),
        ("mixed", (-37, 0, 12), 90, WEST_IN + [(-8, 0, 21.1)])], row,
        shown_at=W + "/YardFlank", on_complete=[goal("flank"), call(T + "/YardCleared", "EventOnCalls.CallForEvent")])
    # Out of the buildings, behind a player who has come into the yard.
    add("Reinforcements", [
        ("aggressive", (-9.6, 0, 8), 90, [(-9.2, 0, -5)]),
        ("aggressive", (8.8, 0, 12), 270, [(9.2, 0, -3)])], row, trigger=((0, 1.5, 8), (24, 3, 3)), active=False)
    # The depot's guards (the pair in armour at the door stand together, where one grenade takes
    # both), while a truck brings a squad up the east road and in by the east gate.
    add("DepotWave", [
        ("defensive", (0.9, 0, 25.2), 180, None, 2),
        ("mixed", (-0.9, 0, 25.2), 180, None, 2),
        ("aggressive", (0, 0, 36.5), 180, [(-7, 0, 33), (-7, 0, 26.2)]),
        ("grenadier", (3, 0, 37), 180, [(7, 0, 33), (7, 0, 26.2)])], row,
        trigger=((0, 1.5, 20), (24, 3, 14)), active=False, enable_on_start=["/Road/Truck"],
        on_complete=[goal("depot"), call(T + "/DepotCleared", "EventOnCalls.CallForEvent")])
    add("Convoy", [
        ("aggressive", (33, 0, 20.5), 270, EAST_IN + [(13, 0, 21.1)]),
        ("grenadier", (33, 0, 22.5), 270, EAST_IN + [(8.5, 0, 20.1)]),
        ("defensive", (33, 0, 24.5), 270, EAST_IN + [(13.2, 0, 26)]),
        ("plain", (33, 0, 26.5), 270, EAST_IN + [(20, 0, 20.9)])], row,
        shown_at=W + "/Convoy", on_complete=[goal("convoy"), call(T + "/DepotCleared", "EventOnCalls.CallForEvent")])
    # The last stand at the depot door, in pulses: through both gates, from behind the depot, off a
    # second truck, and everyone left.
    add("LastStand", [
        ("aggressive", (-36, 0, 14), 90, WEST_IN + [(-8, 0, 21.1)]),
        ("aggressive", (36, 0, 22), 270, EAST_IN + [(8.5, 0, 20.1)]),
        ("grenadier", (-36, 0, 16), 90, WEST_IN + [(-12, 0, 11.2)]),
        ("mixed", (36, 0, 25), 270, EAST_IN + [(11, 0, 17.2)])], row,
        on_complete=[goal("stand")], enable_on_start=[T + "/Stand2"])
    add("LastStand2", [
        ("defensive", (-10, 0, 37), 180, [(-7, 0, 26.2)]),
        ("defensive", (10, 0, 37), 180, [(7, 0, 26.2)]),
        ("aggressive", (0, 0, 37.5), 180, [(-9, 0, 36), (-4, 0, 19.2)]),
        ("grenadier", (5, 0, 37.5), 180, [(9, 0, 36), (13.2, 0, 26)])], row,
        shown_at=W + "/LastStand2", on_complete=[goal("stand2")], enable_on_start=[T + "/Stand3"])
    add("LastStand3", [
        ("aggressive", (33, 0, 9), 0, [(33, 0, 18)] + EAST_IN + [(8.5, 0, 20.1)]),
        ("grenadier", (33, 0, 11), 0, [(33, 0, 19)] + EAST_IN + [(13, 0, 21.1)]),
        ("mixed", (33, 0, 13), 0, [(33, 0, 20)] + EAST_IN + [(20, 0, 20.9)]),
        ("aggressive", (33, 0, 15), 0, [(32, 0, 21)] + EAST_IN + [(11, 0, 17.2)])], row,
        shown_at=W + "/LastStand3", on_complete=[goal("stand3")], enable_on_start=[T + "/Stand4"])
    add("LastStand4", [
        ("aggressive", (-36, 0, 14), 90, WEST_IN + [(-8, 0, 13.7)]),
        ("defensive", (-10, 0, 37), 180, [(-7, 0, 26.2)]),
        ("grenadier", (10, 0, 37), 180, [(7, 0, 26.2)]),
        ("aggressive", (36, 0, 24), 270, EAST_IN + [(8.5, 0, 20.1)]),
        ("mixed", (-37, 0, 16), 90, WEST_IN + [(-8, 0, 21.1)])], row,
        shown_at=W + "/LastStand4", on_complete=[goal("stand4")])
    return [{"name": "Waves", "children": [g for _, g in groups]},
            {"name": "Enemies", "children": [p for p, _ in groups]}]


def timers():
    both = lambda name, shows: {"name": name, "components": [comp("EventOnCalls", remainingCallForEvent=2, enableObjects=shows)]}
    return {"name": "Timers", "children": [
        timer("Flank", FLANK_AFTER, W + "/YardFlank"),
        # The yard and its flank both down: on to the depot.
        both("YardCleared", [W + "/DepotWave"]),
        # The guards and the truck's squad both down: on to the last stand.
        both("DepotCleared", ["/Triggers/ReachDepot"]),
        timer("Stand2", STAND_PULSE, W + "/LastStand2"), timer("Stand3", STAND_PULSE, "/Road/Truck2"),
        timer("Stand4", STAND_PULSE, W + "/LastStand4")]}


def triggers():
    # The whole depot yard: the player who cleared it is in it already.
    reach = {"name": "ReachDepot", "position": [0, 1.5, 20], "layer": "Ignore Raycast", "active": False,
             "components": [volume((24, 3, 14)), comp("AreaTrigger", triggers=["Player"], triggerEvent=[
                 call(W + "/LastStand", "EnemyGenerator.OnPublicSpawn")])]}
    return {"name": "Triggers", "children": [reach]}


def spots():
    # Rifles the garrison left lying on the way to the depot and at its door: a full reserve each for
    # the depot's fight and for the last stand.
    return {"name": "Spots", "children": [rifle_spot("Armoury", (0, 0.5, 19.5), 1), rifle_spot("DoorRifle", (0, 0.5, 23.5), 2)]}


# Where the player walks (the bot's route too): up to the depot yard, where the rest of the fight
# comes to him, and on to its door.
ROUTE = [("Point0", (0, 0, -34)), ("Gate", (0, 0, -20)), ("Yard", (0, 0, -1)), ("Inside", (0, 0, 8)),
         ("DepotYard", (0, 0, 15)), ("Door", (0, 0, 24))]


# The stages in order: the groups that must fall, the HUD's line while it is current, where its marker points.
STAGES = [(["gate"], "Breach the gate", "/Markers/Gate"), (["yard", "flank"], "Clear the yard", "/Markers/Yard"),
          (["depot", "convoy"], "Take the depot", "/Markers/Depot"),
          (["stand", "stand2", "stand3", "stand4"], "Hold the depot yard", "/Markers/Stand")]
MARKERS = {"name": "Markers", "children": [{"name": n, "position": list(p)} for n, p in
                                           (("Gate", (0, 0, -20)), ("Yard", (0, 0, 2)), ("Depot", (0, 0, 26)), ("Stand", (0, 0, 17)))]}


def gameplay():
    level = {"name": "Level1", "active": False, "components": [comp("Level", **{
        "missionInfo": {"chapterNo": 1, "missionNo": 1, "missionName": "Compound"},
        "playerPosition": "/Spawn", "playerWayPoint": "/Route",
        "miniObjectives": [{"targets": t, "objectiveText": line, "markerTarget": marker} for t, line, marker in STAGES],
        "missionObjectives": [{}, {}, {}], "levelReward": 100})]}
    return {"name": "Gameplay", "components": [
        comp("GameplayManager", assaultPlayer={"mainPlayer": "templates/Player"}, mainCamera="/MainCamera",
             level=["/Gameplay/Level1"], defendIndicatorTemplate="templates/DefendIndicator", secObjectiveManager="/Gameplay",
             sharedEventManager="/Events", postProcessingManager="/PostProcessing"),
        comp("SecObjectiveManager", ObjectiveData="data/MissionObjectives", popEvent=[call("/HUD", "UIManager.ShowPopUpEvent")],
             onObjectiveCompleted=[call("/HUD", "UIManager.ValidateSecondaryObjective")]),
        comp("TimelineManager"), comp("GameplayHandler")], "children": [level]}


SUN = {"name": "Sun", "rotation": [42, -35, 0], "components": [
    comp("Light", color=[1, 0.94, 0.82], intensity=1.05, shadows="Soft", shadowStrength=0.78),
    comp("RenderSettings", fog=True, fogColor=[0.74, 0.78, 0.8], fogDensity=0.007, ambientMode="SkyAndGround",
         ambientSkyColor=[0.42, 0.48, 0.58], ambientGroundColor=[0.38, 0.32, 0.24], exposure=1.0, toneMapping=True,
         saturation=1.08, colorFilter=[1.03, 1.0, 0.95], shadowTint=[0.015, 0.025, 0.05], vignette=0.3,
         skyTopColor=[0.18, 0.38, 0.7], skyHorizonColor=[0.74, 0.8, 0.84], skyGroundColor=[0.55, 0.5, 0.42], sunSize=2.2,
         cloudCover=0.45, cloudColor=[1, 0.98, 0.95])]}


def scene():
    row = difficulty(LEVEL, soldierHealth=50)
    rig = {"include": "parts/MissionRig", "set": [{"path": "Events", "type": "SharedEventManager", "fields": {
        "OnPlayerReady": [call(W + "/Sentries", "EnemyGenerator.OnPublicSpawn")]}}]}
    objects = [rig, SUN, {"name": "Compound", "children": place()}, *waves(row), road(),
               {"name": "Spawn", "position": [0, 0.9, -34], "rotation": [0, 0, 0]},
               {"name": "Route", "children": [{"name": n, "position": list(p)} for n, p in ROUTE]},
               triggers(), timers(), spots(), MARKERS, gameplay(), covers(),
               {"name": "Navigation", "components": [comp("NavMeshSurface", root="/Compound", agentRadius=0.45, walkableMask=32768)]}]
    return {"scene": "Compound", "objects": soundscape.place("Compound", objects)}


if __name__ == "__main__":
    write_scene(OUT, scene())
    here = os.path.dirname(os.path.abspath(__file__))
    for follower in ("story.py", "range.py"):
        subprocess.run([sys.executable, os.path.join(here, follower)], check=True)
