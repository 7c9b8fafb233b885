#!/usr/bin/env python3
"""Writes the machines' templates the levels share: the enemy jeep (assets/templates/Jeep.json: body,
roll bar, wheels that turn and steer, head and tail lights, seats for a driver and three soldiers in
the back), its burnt-out wreck (JeepWreck.json, which stays as cover), the enemy gun post
(MachineGunPost.json: a ring of sandbags, a heavy gun on a tripod that turns on its pivot, a place for
its gunner) and their animators (animators/Jeep.json, animators/MachineGunPost.json). Built from
primitive meshes. Faces +z. Run from anywhere after changing it; the JSON it writes is committed:
python3 tools/scenes/vehicles.py
"""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SAND_OLIVE = [0.46, 0.42, 0.28, 1]
DARK = [0.08, 0.08, 0.09, 1]
STEEL = [0.2, 0.21, 0.22, 1]
CHARRED = [0.09, 0.08, 0.07, 1]
SAND = [0.55, 0.5, 0.36, 1]
# Where a wave seats the jeep's soldiers (spawn point and parent both): the driver, then the back.
# A soldier's root is at its middle, 0.9 above its feet; the tub's floor is at 0.55.
JEEP_SEATS = [("DriverSeat", (-0.45, 1.3, 0.35)), ("SeatBackLeft", (-0.5, 1.45, -1.2)),
              ("SeatBackRight", (0.5, 1.45, -1.2)), ("SeatBackMiddle", (0, 1.45, -1.9))]
WHEELS = [("FL", -0.95, 1.35, True), ("FR", 0.95, 1.35, True), ("BL", -0.95, -1.35, False), ("BR", 0.95, -1.35, False)]


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def mesh(name, shape, pos, scale, color, rotation=None, emission=None, surface=None, shadows=True):
    material = {"color": color}
    if emission:
        material.update(emission=emission, unlit=True)
    if surface:
        material["surface"] = surface
    fields = {"mesh": shape, "material": material}
    if not shadows:
        fields["castShadows"] = False
    o = {"name": name, "position": list(pos), "scale": list(scale), "components": [comp("MeshRenderer", **fields)]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def lights(z_front, z_back, y):
    out = []
    for side, x in (("L", -0.62), ("R", 0.62)):
        out.append(mesh("Headlight" + side, "sphere", (x, y, z_front), (0.2, 0.2, 0.08), [1, 0.95, 0.8, 1],
                        emission=[2.5, 2.3, 1.8], shadows=False))
        out.append(mesh("TailLight" + side, "box", (x, y, z_back), (0.16, 0.1, 0.04), [0.9, 0.1, 0.05, 1],
                        emission=[2.5, 0.2, 0.1], shadows=False))
    return out


def wheel(name, x, z, color):
    return mesh("Tyre", "cylinder", (0, 0, 0), (0.74, 0.28, 0.74), color, rotation=(0, 0, 90))


def jeep_wheels():
    out = []
    for n, x, z, front in WHEELS:
        spin = {"name": "Spin", "children": [wheel(n, x, z, DARK),
                                              mesh("Hub", "box", (0, 0, 0), (0.3, 0.3, 0.3), STEEL)]}
        out.append({"name": "Wheel" + n, "position": [x, 0.37, z], "children": [spin]})
    return out


def jeep():
    body = [mesh("Tub", "box", (0, 0.75, -0.3), (1.7, 0.55, 3.4), SAND_OLIVE, surface="corrugated"),
            mesh("Hood", "box", (0, 0.82, 1.55), (1.6, 0.42, 1.3), SAND_OLIVE, surface="corrugated"),
            mesh("Grille", "box", (0, 0.78, 2.21), (1.3, 0.36, 0.04), DARK),
            mesh("Bumper", "box", (0, 0.45, 2.3), (1.9, 0.16, 0.14), DARK),
            mesh("Windscreen", "box", (0, 1.3, 0.85), (1.55, 0.55, 0.05), [0.3, 0.36, 0.4, 1], rotation=(-12, 0, 0)),
            mesh("RollBar", "box", (0, 1.55, -0.55), (1.65, 0.08, 0.08), STEEL),
            mesh("RollBarLeft", "box", (-0.8, 1.25, -0.55), (0.08, 0.6, 0.08), STEEL),
            mesh("RollBarRight", "box", (0.8, 1.25, -0.55), (0.08, 0.6, 0.08), STEEL),
            mesh("SpareWheel", "cylinder", (0, 0.85, -2.05), (0.7, 0.22, 0.7), DARK, rotation=(90, 0, 0)),
            mesh("SeatFront", "box", (-0.45, 0.95, 0.25), (0.55, 0.2, 0.5), [0.2, 0.16, 0.12, 1]),
            mesh("BenchBack", "box", (0, 0.95, -1.3), (1.4, 0.15, 0.9), [0.2, 0.16, 0.12, 1])]
    body += lights(2.22, -2.01, 0.85)
    seats = [{"name": n, "position": list(p)} for n, p in JEEP_SEATS]
    root = {"name": "Jeep", "components": [
        comp("BoxCollider", size=[1.8, 1.3, 4.6], center=[0, 0.75, 0]),
        comp("Animator", controller="animators/Jeep"),
        comp("AudioSource", playOnAwake=False, loop=True, spatialBlend=1, minDistance=4, maxDistance=70, volume=0.8),
        comp("JeepBehavior", animator="", speed=6, health=220, maxHealth=220, destroyRadius=6,
             deadBody="templates/JeepWreck", explosionTemplate="templates/effects/Explosion",
             aftermathTemplate="templates/effects/BarrelAftermath", driveSoundFx="sounds/jeep_drive",
             idleSoundFx="sounds/jeep_idle", explodeSoundFx="sounds/explosion")],
        "children": [{"name": "Body", "children": body}] + jeep_wheels() + [{"name": "Seats", "children": seats},
                     {"name": "Boom", "components": [comp("AudioSource", clip="sounds/explosion", playOnAwake=False,
                                                          spatialBlend=1, maxDistance=90)]}]}
    return {"template": "Jeep", "root": root}


def jeep_wreck():
    """What a blown-up jeep leaves: a burnt shell on its rims, still burning a while, solid cover."""
    flames = {"name": "Flames", "position": [0, 1.0, 0.9], "rotation": [-90, 0, 0], "components": [comp(
        "ParticleSystem", looping=True, playOnAwake=True, maxParticles=60, duration=1, rateOverTime=30, startLifetime=0.9,
        startSpeed=1.5, startSize=0.8, startColor=[1, 0.65, 0.25, 1], endColor=[0.9, 0.2, 0.05, 0], gravityModifier=-0.25,
        spreadAngle=25, randomSeed=61, material={"color": [1, 1, 1, 1], "emission": [2.2, 0.9, 0.25], "transparent": True})]}
    smoke = {"name": "Smoke", "position": [0, 1.6, 0.4], "rotation": [-90, 0, 0], "components": [comp(
        "ParticleSystem", looping=True, playOnAwake=True, maxParticles=50, duration=1, rateOverTime=10, startLifetime=4,
        startSpeed=1.2, startSize=1.4, startColor=[0.1, 0.1, 0.1, 0.75], endColor=[0.4, 0.4, 0.4, 0], gravityModifier=-0.04,
        spreadAngle=15, randomSeed=62)]}
    pieces = [mesh("Tub", "box", (0, 0.45, -0.3), (1.7, 0.5, 3.4), CHARRED, rotation=(0, 0, 4)),
              mesh("Hood", "box", (0, 0.55, 1.5), (1.6, 0.35, 1.3), CHARRED, rotation=(6, 0, 3)),
              mesh("RollBar", "box", (0.1, 1.05, -0.6), (1.65, 0.08, 0.08), [0.14, 0.12, 0.1, 1], rotation=(0, 0, 14))]
    pieces += [mesh("Rim" + n, "cylinder", (x, 0.25, z), (0.55, 0.2, 0.55), [0.16, 0.15, 0.14, 1], rotation=(0, 0, 90))
               for n, x, z, _ in WHEELS]
    root = {"name": "JeepWreck", "components": [
        comp("BoxCollider", size=[1.8, 1.0, 4.4], center=[0, 0.5, 0]), comp("Metal"),
        comp("Light", type="Point", color=[1, 0.55, 0.2], intensity=2.0, range=7),
        comp("AudioSource", clip="sounds/fire_loop", loop=True, playOnAwake=True, spatialBlend=1, maxDistance=25, volume=0.5)],
        "children": pieces + [flames, smoke]}
    return {"template": "JeepWreck", "root": root}


def gun_post():
    """The gun turns on Pivot; its gunner (a wave's soldier spawned at GunnerSpot, under the post) mans it."""
    muzzle = "Pivot/Gun/Muzzle"
    gun = {"name": "Gun", "layer": "Weapon", "position": [0, 0, 0], "components": [
        comp("AudioSource", playOnAwake=False, spatialBlend=1, maxDistance=90, pitch=0.8),
        comp("WeaponBehavior", projectileType="Bullet", weaponType="Rifle", fireRate=0.12, damage=5, bulletSpread=1.0,
             fireVolume=0.6, range=100, ammoType="EnemyBullet", bulletPoint=muzzle, muzzleFlash=muzzle + "/Flash",
             audioSource="Pivot/Gun", fire_sfx="sounds/rifle_shot")],
        "children": [mesh("Receiver", "box", (0, 0, 0), (0.2, 0.22, 0.7), STEEL),
                     mesh("Barrel", "cylinder", (0, 0.02, 0.85), (0.07, 0.55, 0.07), DARK, rotation=(90, 0, 0)),
                     mesh("Jacket", "cylinder", (0, 0.02, 0.55), (0.11, 0.25, 0.11), [0.14, 0.14, 0.14, 1], rotation=(90, 0, 0)),
                     mesh("AmmoBox", "box", (-0.2, -0.05, 0), (0.16, 0.18, 0.26), [0.26, 0.3, 0.18, 1]),
                     mesh("Shield", "box", (0, 0.1, 0.3), (0.9, 0.55, 0.04), [0.3, 0.33, 0.24, 1]),
                     {"name": "Muzzle", "position": [0, 0.02, 1.42], "children": [
                         {"name": "Flash", "active": False, "scale": [0.22, 0.22, 0.45], "components": [
                             comp("MeshRenderer", mesh="sphere", material={"color": [1, 0.85, 0.4, 1], "emission": [5, 3.5, 1.4],
                                                                           "unlit": True}),
                             comp("DisableObject", duration=0.05)]}]},
                     {"name": "GripLeft", "position": [-0.15, -0.05, -0.45]},
                     {"name": "GripRight", "position": [0.15, -0.05, -0.45]}]}
    pivot = {"name": "Pivot", "position": [0, 1.25, 0.2], "children": [gun]}
    tripod = [mesh("Leg%d" % i, "box", (x, 0.55, z), (0.06, 1.1, 0.06), DARK, rotation=(rx, 0, rz))
              for i, (x, z, rx, rz) in enumerate([(0, 0.45, 20, 0), (-0.35, -0.05, -10, -18), (0.35, -0.05, -10, 18)])]
    tripod.append(mesh("Head", "cylinder", (0, 1.12, 0.2), (0.2, 0.08, 0.2), STEEL))
    bags = []
    for i, (x, z, yaw) in enumerate([(0, 1.3, 0), (-1.15, 0.7, 55), (1.15, 0.7, -55)]):
        bags.append(mesh("Bags%d" % i, "capsule", (x, 0.3, z), (0.55, 0.85, 0.7), SAND, rotation=(0, yaw, 90), surface="sand"))
        bags.append(mesh("BagsTop%d" % i, "capsule", (x, 0.75, z), (0.45, 0.75, 0.6), [0.5, 0.46, 0.33, 1],
                         rotation=(0, yaw, 90), surface="sand"))
    root = {"name": "MachineGunPost", "components": [
        comp("BoxCollider", size=[2.8, 1.0, 0.8], center=[0, 0.5, 1.3]), comp("Building"),
        comp("Animator", controller="animators/MachineGunPost"),
        comp("EnemyMachineGunBehavior", gunAnimator="", machineGunPivot="Pivot", turretWeaponBehavior="Pivot/Gun")],
        "children": [{"name": "Tripod", "children": tripod}, pivot, {"name": "Bags", "children": bags},
                     {"name": "GunnerSpot", "position": [0, 0, -0.75]}]}
    return {"template": "MachineGunPost", "root": root}


def jeep_animator():
    """Base: wheels still, or turning while driving (float "state" above 0.5). Steer: the front wheels
    turned for the bools "left" and "right"."""
    spin = []
    for n, _, _, _ in WHEELS:
        spin.append({"path": "Wheel%s/Spin" % n, "rotation": [[0, 0, 0, 0], [0.1, 120, 0, 0], [0.2, 240, 0, 0], [0.3, 360, 0, 0]]})
    base = {"name": "Base", "weight": 1, "defaultState": "Stopped", "states": [
        {"name": "Stopped", "length": 1, "loop": True, "motion": []},
        {"name": "Driving", "length": 0.3, "loop": True, "motion": spin}], "transitions": [
        {"from": "Stopped", "to": "Driving", "duration": 0.1, "conditions": [{"parameter": "state", "mode": "Greater", "threshold": 0.5}]},
        {"from": "Driving", "to": "Stopped", "duration": 0.2, "conditions": [{"parameter": "state", "mode": "Less", "threshold": 0.5}]}]}

    def steer(name, yaw):
        return {"name": name, "length": 1, "loop": True, "motion": [
            {"path": "Wheel" + n, "rotation": [[0, 0, yaw, 0], [1, 0, yaw, 0]]} for n, _, _, front in WHEELS if front]}
    when = lambda p, v: {"parameter": p, "mode": "If" if v else "IfNot"}
    steer_layer = {"name": "Steer", "weight": 1, "defaultState": "Straight", "states": [
        steer("Straight", 0), steer("Left", -25), steer("Right", 25)], "transitions": [
        {"from": "Any", "to": "Left", "duration": 0.25, "conditions": [when("left", True)]},
        {"from": "Any", "to": "Right", "duration": 0.25, "conditions": [when("right", True)]},
        {"from": "Left", "to": "Straight", "duration": 0.25, "conditions": [when("left", False)]},
        {"from": "Right", "to": "Straight", "duration": 0.25, "conditions": [when("right", False)]}]}
    return {"parameters": [{"name": "state", "type": "Float", "default": 0}, {"name": "left", "type": "Bool"},
                           {"name": "right", "type": "Bool"}], "layers": [base, steer_layer]}


def gun_post_animator():
    """"Idle" holds the gun still; "Fire" shakes it back and forth with the recoil."""
    kick = [[0, 0, 0, 0], [0.04, 0, 0, -0.06], [0.08, 0, 0, 0]]
    return {"parameters": [], "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1, "loop": True, "motion": []},
        {"name": "Fire", "length": 0.08, "loop": True, "motion": [{"path": "Pivot/Gun", "relative": True, "position": kick}]}],
        "transitions": []}]}


def write(rel, data):
    with open(os.path.join(ASSETS, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", rel)


def main():
    write("templates/Jeep.json", jeep())
    write("templates/JeepWreck.json", jeep_wreck())
    write("templates/MachineGunPost.json", gun_post())
    write("animators/Jeep.json", jeep_animator())
    write("animators/MachineGunPost.json", gun_post_animator())


if __name__ == "__main__":
    main()
