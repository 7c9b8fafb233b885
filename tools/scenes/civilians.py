#!/usr/bin/env python3
"""Writes the people of the streets: the civilian animator (assets/animators/Civilian.json) and the
templates Civilian, CivilianWalker, CivilianHostage and Gustavo (assets/templates/). Each person is the
soldier's rig (templates/Soldier) in plain clothes: no rifle, vest or helmet, arms hanging, a hit volume
on each body part and the civilian animator. Run it from anywhere: python3 tools/scenes/civilians.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def write_json(rel, data):
    with open(os.path.join(ROOT, rel), "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")
    print("wrote", rel)


# ---- the animator: "state" 0 idle, 1 walking, -1 the hostage pose; "dead" the fall ---------------------

def track(path, keys, rel=True, pos=None):
    t = {"path": path, "relative": rel, "rotation": keys}
    if pos:
        t["position"] = pos
    return t


LU, LL = "Hips/Spine/LeftUpperArm", "Hips/Spine/LeftUpperArm/LeftLowerArm"
RU, RL = "Hips/Spine/RightUpperArm", "Hips/Spine/RightUpperArm/RightLowerArm"


def arms(lu, ll, ru, rl):
    """The rig rests holding a rifle, so every state poses the arms outright."""
    return [track(LU, lu, False), track(LL, ll, False), track(RU, ru, False), track(RL, rl, False)]


def animator():
    hang = arms([[0, 0, 0, -6]], [[0, -12, 0, 0]], [[0, 0, 0, 6]], [[0, -12, 0, 0]])
    idle = {"name": "Idle", "length": 2.4, "loop": True, "motion": hang + [
        track("Hips/Spine", [[0, 0, 0, 0], [0.5, -1.5, 0, 0], [1, 0, 0, 0]]),
        track("Hips/Spine/Neck/Head", [[0, 0, 0, 0], [0.3, 0, 12, 0], [0.6, 0, -8, 0], [1, 0, 0, 0]])]}
    walk = {"name": "Walk", "length": 0.8, "loop": True, "motion": arms(
        [[0, 24, 0, -6], [0.5, -24, 0, -6], [1, 24, 0, -6]], [[0, -20, 0, 0], [0.5, -35, 0, 0], [1, -20, 0, 0]],
        [[0, -24, 0, 6], [0.5, 24, 0, 6], [1, -24, 0, 6]], [[0, -35, 0, 0], [0.5, -20, 0, 0], [1, -35, 0, 0]]) + [
        track("Hips/LeftUpperLeg", [[0, -26, 0, 0], [0.5, 26, 0, 0], [1, -26, 0, 0]]),
        track("Hips/RightUpperLeg", [[0, 26, 0, 0], [0.5, -26, 0, 0], [1, 26, 0, 0]]),
        track("Hips/LeftUpperLeg/LeftLowerLeg", [[0, 5, 0, 0], [0.25, 5, 0, 0], [0.5, 5, 0, 0], [0.75, 45, 0, 0], [1, 5, 0, 0]]),
        track("Hips/RightUpperLeg/RightLowerLeg", [[0, 5, 0, 0], [0.25, 45, 0, 0], [0.5, 5, 0, 0], [0.75, 5, 0, 0], [1, 5, 0, 0]]),
        track("Hips/Spine", [[0, 6, 0, 0]]),
        track("Hips", [[0, 0, 0, 0]], pos=[[0, 0, 0, 0], [0.25, 0, 0.035, 0], [0.5, 0, 0, 0], [0.75, 0, 0.035, 0], [1, 0, 0, 0]])]}
    # On both knees, hands clasped on the head, head bowed.
    hostage = {"name": "Hostage", "length": 3, "loop": True, "motion": arms(
        [[0, 0, 0, -140]], [[0, 0, 0, -112]], [[0, 0, 0, 140]], [[0, 0, 0, 112]]) + [
        track("Hips", [[0, 0, 0, 0]], pos=[[0, 0, -0.42, 0]]),
        track("Hips/LeftUpperLeg", [[0, 0, 0, 0]]), track("Hips/RightUpperLeg", [[0, 0, 0, 0]]),
        track("Hips/LeftUpperLeg/LeftLowerLeg", [[0, 90, 0, 0]]), track("Hips/RightUpperLeg/RightLowerLeg", [[0, 90, 0, 0]]),
        track("Hips/Spine", [[0, 8, 0, 0], [0.5, 10, 0, 0], [1, 8, 0, 0]]),
        track("Hips/Spine/Neck/Head", [[0, 22, 0, 0]])]}
    # Falls on its back and stays there (the state does not loop).
    death = {"name": "Death", "length": 1.2, "loop": False, "motion": arms(
        [[0, 0, 0, -6], [0.6, -50, 0, -50], [1, -70, 0, -70]], [[0, -12, 0, 0], [1, -20, 0, 0]],
        [[0, 0, 0, 6], [0.6, -50, 0, 50], [1, -70, 0, 70]], [[0, -12, 0, 0], [1, -20, 0, 0]]) + [
        track("Hips", [[0, 0, 0, 0], [0.35, -35.2, 0, 0], [0.8, -88, 0, 0], [1, -88, 0, 0]],
              pos=[[0, 0, 0, 0], [0.35, 0, -0.2, -0.15], [0.8, 0, -0.78, -0.5], [1, 0, -0.78, -0.5]]),
        track("Hips/LeftUpperLeg", [[0, 0, 0, 0], [0.5, -30, 0, 0], [1, -10, 0, 0]]),
        track("Hips/RightUpperLeg/RightLowerLeg", [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 20, 0, 0]]),
        track("Hips/Spine/Neck/Head", [[0, 0, 0, 0], [1, 0, 25, 0]])]}

    def t(a, b, conds, dur=0.25):
        return {"from": a, "to": b, "conditions": conds, "duration": dur}

    above = lambda v: {"parameter": "state", "mode": "Greater", "threshold": v}
    below = lambda v: {"parameter": "state", "mode": "Less", "threshold": v}
    transitions = [
        {"from": "Any", "to": "Death", "conditions": [{"parameter": "dead", "mode": "If"}], "duration": 0.1},
        t("Idle", "Walk", [above(0.5)]), t("Walk", "Idle", [below(0.5)]),
        t("Idle", "Hostage", [below(-0.5)], 0.4), t("Walk", "Hostage", [below(-0.5)], 0.4),
        t("Hostage", "Idle", [above(-0.5)], 0.4),
    ]
    return {"parameters": [{"name": "state", "type": "Float", "default": 0}, {"name": "dead", "type": "Bool", "default": False}],
            "layers": [{"name": "Base", "weight": 1, "ikPass": False, "defaultState": "Idle",
                        "states": [idle, walk, hostage, death], "transitions": transitions}]}


# ---- the people ---------------------------------------------------------------------------------------

RIFLE = "Model/Hips/Spine/RightUpperArm/RightLowerArm/RightHand/WeaponSocket/Rifle/"
H = "Model/Hips/"


def paint(path, color):
    return {"path": path, "type": "MeshRenderer", "fields": {"material": {"color": list(color) + [1]}}}


def off(path, type_):
    return {"path": path, "type": type_, "enabled": False}


def outfit(shirt, trousers, shoes, hair, skin=(0.82, 0.63, 0.5)):
    s = []
    for p in ("PelvisMesh", "LeftUpperLeg/ThighMesh", "RightUpperLeg/ThighMesh",
              "LeftUpperLeg/LeftLowerLeg/ShinMesh", "RightUpperLeg/RightLowerLeg/ShinMesh"):
        s.append(paint(H + p, trousers))
    for p in ("LeftUpperLeg/LeftLowerLeg/LeftFoot/BootMesh", "RightUpperLeg/RightLowerLeg/RightFoot/BootMesh"):
        s.append(paint(H + p, shoes))
    for p in ("Spine/TorsoMesh", "Spine/CollarMesh", "Spine/LeftUpperArm/ShoulderMesh", "Spine/LeftUpperArm/UpperArmMesh",
              "Spine/RightUpperArm/ShoulderMesh", "Spine/RightUpperArm/UpperArmMesh"):
        s.append(paint(H + p, shirt))
    for p in ("Spine/LeftUpperArm/LeftLowerArm/ForearmMesh", "Spine/RightUpperArm/RightLowerArm/ForearmMesh",
              "Spine/LeftUpperArm/LeftLowerArm/LeftHand/HandMesh", "Spine/RightUpperArm/RightLowerArm/RightHand/HandMesh",
              "Spine/Neck/NeckMesh", "Spine/Neck/Head/HeadMesh"):
        s.append(paint(H + p, skin))
    s.append(paint(H + "Spine/Neck/Head/HelmetMesh", hair))
    s.append(paint(H + "BeltMesh", (0.2, 0.14, 0.1)))
    return s


# Hit volumes where the soldier has them: (path, name, radius, height, centre y, multiplier).
PARTS = [("Model/Hips", "hips", 0.16, 0.3, 0.0, 1), ("Model/Hips/Spine", "torso", 0.2, 0.5, 0.22, 1),
         ("Model/Hips/Spine/Neck/Head", "head", 0.13, 0.28, 0.0, 3),
         ("Model/Hips/LeftUpperLeg", "leg", 0.08, 0.48, -0.22, 1), ("Model/Hips/RightUpperLeg", "leg", 0.08, 0.48, -0.22, 1),
         ("Model/Hips/LeftUpperLeg/LeftLowerLeg", "leg", 0.065, 0.46, -0.22, 1),
         ("Model/Hips/RightUpperLeg/RightLowerLeg", "leg", 0.065, 0.46, -0.22, 1),
         ("Model/Hips/Spine/LeftUpperArm", "arm", 0.06, 0.34, -0.15, 1), ("Model/Hips/Spine/RightUpperArm", "arm", 0.06, 0.34, -0.15, 1)]


def body_parts():
    s = []
    for path, name, r, h, cy, m in PARTS:
        s.append({"path": path, "type": "CapsuleCollider", "add": True,
                  "fields": {"radius": r, "height": h, "center": [0, cy, 0], "isTrigger": True}})
        s.append({"path": path, "type": "CharacterBodyPartDamage", "add": True,
                  "fields": {"characterDamageComponent": "", "bodyPartName": name, "damageMultiplyer": m}})
    return s


def person_sets():
    s = [{"path": "Model", "type": "Animator", "fields": {"controller": "animators/Civilian"}},
         off("", "CharacterIK"), off("Model", "WeaponIK"), off("Model", "TwoHandIK")]
    for m in ("GripMesh", "ReceiverMesh", "MagazineMesh", "HandguardMesh", "BarrelMesh", "StockMesh", "SightMesh"):
        s.append(off(RIFLE + m, "MeshRenderer"))
    for m in ("Spine/VestMesh", "Spine/PouchMesh", "Spine/Neck/Head/HelmetRimMesh"):
        s.append(off(H + m, "MeshRenderer"))
    return s + body_parts()


def root_components(behaviour, health=100, agent=True):
    c = [{"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 1, "maxDistance": 40}},
         {"type": "CharacterSound", "fields": {}},
         {"type": "CharacterDamage", "fields": {"health": health, "maxHealth": health, "hitTag": "Hit",
                                                 "hitSound": "sounds/hit_flesh", "deathSound": "sounds/body_fall"}},
         {"type": "Rigidbody", "fields": {"mass": 70, "isKinematic": True, "useGravity": False}},
         {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.75, "center": [0, 0.88, 0]}}]
    if agent:
        c.append({"type": "NavMeshAgent", "fields": {"radius": 0.3, "height": 1.75, "speed": 3, "baseOffset": 0,
                                                      "angularSpeed": 360, "acceleration": 12}})
    return c + [behaviour]


def write(name, root):
    write_json("assets/templates/%s.json" % name, {"template": name, "root": root})


def main():
    write_json("assets/animators/Civilian.json", animator())
    civilian = {"template": "templates/Soldier", "name": "Civilian", "tag": "Civilian", "layer": "Ignore Raycast",
                "components": root_components({"type": "CivilianBehavior", "fields": {"runSpeed": 3, "playerBottomTransform": "Bottom"}}),
                "children": [{"name": "Bottom", "position": [0, 0.02, 0]}],
                "set": person_sets() + outfit((0.72, 0.22, 0.18), (0.2, 0.26, 0.42), (0.12, 0.1, 0.09), (0.16, 0.1, 0.06))}
    write("Civilian", civilian)
    write("CivilianWalker", {"template": "templates/Civilian", "name": "Civilian",
                             "set": [{"path": "", "type": "CivilianBehavior", "fields": {"state": "Move", "runSpeed": 1.5}}]
                             + outfit((0.86, 0.82, 0.7), (0.32, 0.28, 0.22), (0.3, 0.18, 0.1), (0.08, 0.07, 0.06), (0.6, 0.43, 0.32))})
    write("CivilianHostage", {"template": "templates/Civilian", "name": "Hostage",
                              "set": [{"path": "", "type": "CivilianBehavior", "fields": {"state": "Hostage"}}]
                              + outfit((0.3, 0.46, 0.62), (0.24, 0.24, 0.26), (0.1, 0.1, 0.1), (0.45, 0.3, 0.14))})
    gustavo = {"template": "templates/Soldier", "name": "Gustavo", "tag": "Civilian", "layer": "Ignore Raycast",
               "components": root_components({"type": "GustavoBehavior", "fields": {}}, health=100, agent=False),
               "set": person_sets() + outfit((0.9, 0.9, 0.86), (0.9, 0.9, 0.86), (0.35, 0.2, 0.1), (0.1, 0.09, 0.08), (0.7, 0.5, 0.38))}
    write("Gustavo", gustavo)


if __name__ == "__main__":
    main()
