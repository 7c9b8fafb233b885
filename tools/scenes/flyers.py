#!/usr/bin/env python3
"""Writes the flying enemies' templates: assets/templates/Drone.json (a hovering quad-rotor with a
gun under its nose), DroneWreck.json (what falls when one is shot down) and Chopper.json (a gunship:
body, tail boom, main and tail rotor, a nose gun), with their animators (animators/Drone.json,
animators/Chopper.json: the body leans into its flight). Built from primitive meshes; hit boxes are
triggers on "Enemy", so bullets, the aim ray and blasts find them. Run from the repository root after
changing it; the JSON it writes is committed."""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
DARK = [0.16, 0.17, 0.19, 1]
GREY = [0.36, 0.38, 0.4, 1]
OLIVE = [0.3, 0.34, 0.24, 1]
ROTOR = [0.08, 0.08, 0.09, 1]
RED = [0.9, 0.12, 0.1, 1]


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def mesh(name, shape, position, scale, color, rotation=None, emission=None, **extra):
    material = {"color": color}
    if emission:
        material["emission"] = emission
        material["unlit"] = True
    o = {"name": name, "position": position, "scale": scale,
         "components": [comp("MeshRenderer", mesh=shape, material=material)]}
    if rotation:
        o["rotation"] = rotation
    o.update(extra)
    return o


def hit_box(name, position, size, part="body", center=(0, 0, 0)):
    """A body part the character's health listens to; "Flesh" keeps the enemies' own bullets off it."""
    return {"name": name, "tag": "Flesh", "layer": "Enemy", "position": position, "components": [
        comp("Rigidbody", mass=5, isKinematic=True, useGravity=False),
        comp("BoxCollider", size=size, center=list(center), isTrigger=True),
        comp("CharacterBodyPartDamage", characterDamageComponent="", bodyPartName=part, damageMultiplyer=1)]}


def rotor(name, position, radius, blades, speed, axis="y"):
    """A hub with blades, turned steadily about its own axis."""
    spin = {"angle_x": 0, "angle_y": 0, "angle_z": 0, "speed": speed}
    spin["angle_" + axis] = 100
    children = [mesh("Hub", "cylinder", [0, 0, 0], [radius * 0.12, 0.04, radius * 0.12], DARK)]
    for i in range(blades):
        angle = 180.0 * i / blades
        children.append(mesh("Blade%d" % i, "box", [0, 0.02, 0], [radius * 2, 0.015, radius * 0.14], ROTOR,
                             rotation=[0, angle, 0]))
    o = {"name": name, "position": position, "components": [comp("AutoRotate", **spin)], "children": children}
    if axis == "x":
        o["rotation"] = [0, 0, 90]
        o["components"][0]["fields"] = {"angle_x": 0, "angle_y": 100, "angle_z": 0, "speed": speed}
    return o


def gun(prefix, position, damage, fire_rate, spread):
    """Weapon 0 of the flyer's inventory: enemy bullets from a short barrel."""
    path = prefix + "/Gun"
    return {"name": "Gun", "layer": "Weapon", "position": position, "components": [
        comp("WeaponBehavior", projectileType="Bullet", weaponType="Rifle", fireRate=fire_rate, damage=damage,
             bulletSpread=spread, fireVolume=0.5, range=100, ammoType="EnemyBullet",
             bulletPoint=path + "/Muzzle", muzzleFlash=path + "/Muzzle/Flash", audioSource="",
             fire_sfx="sounds/rifle_shot")], "children": [
        mesh("Mount", "box", [0, 0.04, 0.05], [0.08, 0.08, 0.16], DARK),
        mesh("Barrel", "cylinder", [0, 0, 0.25], [0.035, 0.2, 0.035], GREY, rotation=[90, 0, 0]),
        {"name": "Muzzle", "position": [0, 0, 0.46], "children": [
            {"name": "Flash", "active": False, "scale": [0.12, 0.12, 0.26], "components": [
                comp("MeshRenderer", mesh="sphere", material={"color": [1, 0.85, 0.4, 1], "emission": [4, 3, 1.2],
                                                              "unlit": True}),
                comp("DisableObject", duration=0.05)]}]}]}


def flyer_root(health, behavior, hum, damage_fields):
    return [
        comp("AudioSource", playOnAwake=False, spatialBlend=1, maxDistance=80),
        comp("CharacterSound"),
        comp("CharacterDamage", health=health, maxHealth=health, hitTag="Metal", hitSound="sounds/ricochet",
             deathSound="sounds/explosion", **damage_fields),
        comp("Rigidbody", mass=20, isKinematic=True, useGravity=False),
        comp("CharacterAnimation", animator="Model"),
        comp("CharacterInventory", inventoryParent="Model", weaponList=["Model/Gun"]),
        behavior,
    ], {"name": "Hum", "components": [comp("AudioSource", clip=hum, loop=True, playOnAwake=True, volume=0.5,
                                               spatialBlend=1, minDistance=2, maxDistance=50)]}


def drone():
    damage, hum = flyer_root(30, comp("DroneBehavior", speed=3, searchRadius=50, minAttackDistance=10,
                                               hudIndicator="HealthBar"), "sounds/drone_hum",
                             {"deadBody": "templates/DroneWreck", "animatedHealthBar": "HealthBar",
                              "OnDeathBoundEvent": [{"target": "", "op": "ObjectiveTarget.Report"}]})
    damage.append(comp("ObjectiveTarget", objectiveName="drone"))
    arms = []
    for i, (x, z) in enumerate([(0.42, 0.42), (-0.42, 0.42), (0.42, -0.42), (-0.42, -0.42)]):
        arms.append(mesh("Arm%d" % i, "box", [x / 2, 0, z / 2], [0.05, 0.04, 0.62], DARK,
                         rotation=[0, 45 if x * z > 0 else -45, 0]))
        arms.append(mesh("Motor%d" % i, "cylinder", [x, 0.03, z], [0.07, 0.05, 0.07], GREY))
        arms.append(rotor("Rotor%d" % i, [x, 0.09, z], 0.2, 2, 3.0 if i % 3 == 0 else -3.0))
    model = {"name": "Model", "components": [comp("Animator", controller="animators/Drone")], "children": [
        mesh("Hull", "box", [0, 0, 0], [0.34, 0.14, 0.46], OLIVE),
        mesh("Canopy", "sphere", [0, 0.06, 0.08], [0.22, 0.1, 0.26], DARK),
        mesh("Eye", "sphere", [0, -0.02, 0.24], [0.07, 0.07, 0.04], RED, emission=[3, 0.3, 0.2]),
        mesh("SkidLeft", "box", [0.14, -0.13, 0], [0.03, 0.03, 0.4], DARK),
        mesh("SkidRight", "box", [-0.14, -0.13, 0], [0.03, 0.03, 0.4], DARK),
        gun("Model", [0, -0.1, 0.12], 1, 0.25, 0.7),
    ] + arms}
    root = {"name": "Drone", "tag": "Enemy", "layer": "Ignore Raycast", "components": damage, "children": [
        model, hit_box("HitBox", [0, 0, 0], [1.1, 0.3, 1.1]), hum,
        {"template": "templates/HealthBar", "name": "HealthBar", "position": [0, 0.6, 0]}]}
    return {"template": "Drone", "root": root}


def drone_wreck():
    pieces = [mesh("Hull", "box", [0, 0, 0], [0.34, 0.14, 0.46], [0.12, 0.12, 0.11, 1]),
              mesh("ArmA", "box", [0, 0, 0], [0.05, 0.04, 0.9], DARK, rotation=[0, 45, 0]),
              mesh("ArmB", "box", [0, 0.01, 0], [0.05, 0.04, 0.7], DARK, rotation=[0, -40, 8])]
    root = {"name": "DroneWreck", "components": [
        comp("Rigidbody", mass=6, drag=0.2, angularDrag=0.5, useGravity=True),
        comp("BoxCollider", size=[0.7, 0.2, 0.7]),
        comp("AudioSource", clip="sounds/explosion", playOnAwake=True, volume=0.8, spatialBlend=1, maxDistance=80),
        comp("DestroyAfter", seconds=8)], "children": pieces + [
        mesh("Smoke", "sphere", [0, 0.25, 0], [0.45, 0.35, 0.45], [0.2, 0.2, 0.2, 1])]}
    return {"template": "DroneWreck", "root": root}


# What the chopper's downfall event starts: its hull turns solid, it spins down towards the player
# and breaks into a burning wreck where it hits, and it counts as a destroyed helicopter.
DOWNFALL = [{"target": "", "op": "BoxCollider.SetEnabled", "args": [True]},
            {"target": "", "op": "Helicopterdestruction.SetEnabled", "args": [True]},
            {"target": "", "op": "ObjectiveTarget.Report"},
            {"target": "Hum", "op": "SceneObject.SetActive", "args": [False]}]


def chopper():
    damage, hum = flyer_root(400, comp("ChopperBehavior", speed=6, searchRadius=80, minAttackDistance=25,
                                                  deathEvent=DOWNFALL), "sounds/rotor_thump",
                             {"animatedHealthBar": "HealthBar"})
    damage += [{"type": "BoxCollider", "enabled": False, "fields": {"size": [2.2, 1.8, 5.5], "center": [0, 0, -0.6]}},
               {"type": "Helicopterdestruction", "enabled": False, "fields": {
                   "torque": 60, "useGravity": True, "groundCollision": True, "destroyTime": 12, "speed": 3,
                   "brokenTemplate": "templates/ChopperWreck", "soundFX": "sounds/explosion"}},
               comp("ObjectiveTarget", objectiveName="helicopter")]
    model = {"name": "Model", "components": [comp("Animator", controller="animators/Chopper")], "children": [
        mesh("Body", "sphere", [0, 0, 0.2], [1.6, 1.5, 3.2], OLIVE),
        mesh("Cockpit", "sphere", [0, 0.15, 1.3], [1.1, 0.8, 1.1], [0.15, 0.2, 0.24, 1]),
        mesh("EngineCover", "box", [0, 0.8, -0.1], [0.9, 0.35, 1.4], OLIVE),
        mesh("Tail", "box", [0, 0.35, -2.8], [0.3, 0.35, 3.4], OLIVE, rotation=[-4, 0, 0]),
        mesh("Fin", "box", [0, 0.95, -4.35], [0.1, 1.1, 0.55], OLIVE, rotation=[-15, 0, 0]),
        mesh("Stabiliser", "box", [0, 0.45, -3.9], [1.4, 0.06, 0.35], OLIVE),
        mesh("SkidLeft", "box", [0.75, -0.95, 0.2], [0.08, 0.08, 2.8], DARK),
        mesh("SkidRight", "box", [-0.75, -0.95, 0.2], [0.08, 0.08, 2.8], DARK),
        mesh("StrutLeft", "box", [0.6, -0.7, 0.2], [0.06, 0.5, 0.06], DARK, rotation=[0, 0, -25]),
        mesh("StrutRight", "box", [-0.6, -0.7, 0.2], [0.06, 0.5, 0.06], DARK, rotation=[0, 0, 25]),
        mesh("Mast", "cylinder", [0, 1.05, 0], [0.12, 0.15, 0.12], DARK),
        rotor("MainRotor", [0, 1.22, 0], 4.2, 4, 4.0),
        rotor("TailRotor", [0.2, 0.95, -4.35], 0.75, 2, 8.0, axis="x"),
        gun("Model", [0, -0.55, 1.6], 2, 0.15, 0.9),
    ]}
    root = {"name": "Chopper", "tag": "Enemy", "layer": "Ignore Raycast", "components": damage, "children": [
        model, hit_box("HitBody", [0, 0, 0.2], [1.7, 1.6, 3.4]),
        hit_box("HitTail", [0, 0.4, -3.2], [0.5, 1.0, 2.8], part="tail"), hum,
        {"template": "templates/HealthBar", "name": "HealthBar", "position": [0, 2.2, 0]}]}
    return {"template": "Chopper", "root": root}


def chopper_wreck():
    """Where a shot-down chopper hits: its burnt body on its side, the tail broken off, burning; it stays."""
    black = [0.08, 0.08, 0.07, 1]
    flames = {"name": "Flames", "position": [0, 0.8, 0], "rotation": [-90, 0, 0], "components": [comp(
        "ParticleSystem", looping=True, playOnAwake=True, maxParticles=80, duration=1, rateOverTime=45, startLifetime=1.0,
        startSpeed=2.0, startSize=1.1, startColor=[1, 0.65, 0.25, 1], endColor=[0.9, 0.2, 0.05, 0], gravityModifier=-0.25,
        spreadAngle=30, randomSeed=71, material={"color": [1, 1, 1, 1], "emission": [2.2, 0.9, 0.25], "transparent": True})]}
    smoke = {"name": "Smoke", "position": [0, 2.0, 0], "rotation": [-90, 0, 0], "components": [comp(
        "ParticleSystem", looping=True, playOnAwake=True, maxParticles=60, duration=1, rateOverTime=12, startLifetime=5,
        startSpeed=1.5, startSize=2.0, startColor=[0.08, 0.08, 0.08, 0.8], endColor=[0.4, 0.4, 0.4, 0], gravityModifier=-0.04,
        spreadAngle=15, randomSeed=72)]}
    pieces = [mesh("Body", "sphere", [0, 0.75, 0.2], [1.6, 1.5, 3.2], black, rotation=[0, 0, 70]),
              mesh("Tail", "box", [0.6, 0.3, -3.2], [0.3, 0.35, 3.0], black, rotation=[0, 25, 80]),
              mesh("Blade", "box", [-1.8, 0.1, 1.5], [4.0, 0.03, 0.3], DARK, rotation=[0, 40, 5])]
    root = {"name": "ChopperWreck", "components": [
        comp("BoxCollider", size=[2.0, 1.6, 4.0], center=[0, 0.8, 0]), comp("Metal"),
        comp("Light", type="Point", color=[1, 0.55, 0.2], intensity=3.0, range=10),
        comp("AudioSource", clip="sounds/fire_loop", loop=True, playOnAwake=True, spatialBlend=1, maxDistance=30, volume=0.6)],
        "children": pieces + [flames, smoke]}
    return {"template": "ChopperWreck", "root": root}


def lean(name, forward, side):
    """Hover, lean forward in flight (state 0), roll into a sidestep right (1) or left (2)."""
    def state(n, rotation):
        return {"name": n, "length": 1, "loop": True, "motion": [
            {"path": "", "relative": True, "rotation": [[0, 0, 0, 0], [0.5, rotation[0], 0, rotation[2]],
                                                         [1, 0, 0, 0]] if n == "Hover" else
             [[0, rotation[0], 0, rotation[2]], [1, rotation[0], 0, rotation[2]]]}]}

    def when(*conds):
        return [{"parameter": "state", "mode": m, "threshold": v} for m, v in conds]
    states = [state("Hover", [2, 0, 0]), state("Forward", [forward, 0, 0]),
              state("Right", [0, 0, -side]), state("Left", [0, 0, side])]
    transitions = [
        {"from": "Any", "to": "Forward", "duration": 0.4, "conditions": when(("Less", 0.2))},
        {"from": "Any", "to": "Hover", "duration": 0.4, "conditions": when(("Greater", 0.2), ("Less", 0.5))},
        {"from": "Any", "to": "Right", "duration": 0.3, "conditions": when(("Greater", 0.5), ("Less", 1.5))},
        {"from": "Any", "to": "Left", "duration": 0.3, "conditions": when(("Greater", 1.5), ("Less", 2.5))},
    ]
    return {"parameters": [{"name": "state", "type": "Float", "default": 0.3}],
            "layers": [{"name": "Base", "weight": 1, "defaultState": "Hover", "states": states,
                        "transitions": transitions}]}


def write(rel, data):
    with open(os.path.join(ASSETS, rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("templates/Drone.json", drone())
    write("templates/DroneWreck.json", drone_wreck())
    write("templates/Chopper.json", chopper())
    write("templates/ChopperWreck.json", chopper_wreck())
    write("animators/Drone.json", lean("Drone", 12, 15))
    write("animators/Chopper.json", lean("Chopper", 8, 6))


if __name__ == "__main__":
    main()
