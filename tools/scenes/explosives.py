#!/usr/bin/env python3
"""Writes the templates of the explosives and special weapons: grenade and fire bottle (their thrown
copies), shard and fire zone, explosion and barrel aftermath, barrel, missile, rocket launcher, mounted
gun with its working gun, enemy grenadier and the scope's full-screen picture, after the effects
(effects.py). Run from the repository root; the JSON it writes is committed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import effects  # noqa: E402
from effects import fire  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates")

# Layers a blast reaches: soldiers' and the player's body parts, allies, and the props kept on
# "Character" (barrels), which a barrel leaves for layer 0 when it goes off.
BLAST_LAYERS = ["Enemy", "Player", "Ally", "Character"]


def write(path, name, root):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    root = dict(root, name=name)
    with open(full, "w") as f:
        json.dump({"template": name, "root": root}, f, indent=1)
        f.write("\n")


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def model(name, path, color=(1, 1, 1, 1), position=(0, 0, 0), surface=None):
    """A modelled mesh (assets/models/<path>.glb, made by tools/models/make_models.py), tinted by `color`."""
    material = {"color": list(color)}
    if surface:
        material["surface"] = surface
    return {"name": name, "position": list(position),
            "components": [comp("MeshRenderer", model="models/" + path, material=material)]}


def mesh(name, shape, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, emission=None, surface=None):
    material = {"color": list(color)}
    if emission:
        material["emission"] = list(emission)
    if surface:
        material["surface"] = surface
    o = {"name": name, "position": list(position), "scale": list(scale),
         "components": [comp("MeshRenderer", mesh=shape, material=material)]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def particles(**fields):
    base = dict(looping=False, playOnAwake=True)
    base.update(fields)
    return comp("ParticleSystem", **base)


# ---- effects ------------------------------------------------------------------------------------------
# The explosion, the barrel's aftermath and the fire zone are effects.py's; the shard carries a fire zone.

def fire_templates():
    # A burning shard: hurts what it knocks, lights its fire zone where it lands.
    zone = fire("Fire", radius=1.0)
    zone["active"] = False
    write("effects/MolotovShard", "MolotovShard", {
        "components": [
            comp("Rigidbody", mass=0.3),
            comp("SphereCollider", radius=0.05),
            comp("MolotovShard", fireObject="Fire"),
            comp("DestroyAfter", seconds=9),
        ],
        "children": [mesh("Glass", "box", [0.35, 0.5, 0.25, 0.8], scale=[0.06, 0.02, 0.05]), zone],
    })


# ---- throwables ----------------------------------------------------------------------------------------

def grenade():
    write("weapons/ThrownGrenade", "ThrownGrenade", {
        "layer": "Default",
        "components": [
            # Heavy for its size: a soldier's throw is one push sized by the distance to its target, and
            # this mass makes a throw from the hand carry about that far (measured at 20 m; the
            # player's throw sets the speed itself).
            comp("Rigidbody", mass=10),
            comp("SphereCollider", radius=0.06),
            comp("Grenade", damage=150, duration=3, effectRadius=5, soundFx="sounds/explosion",
                 explosionTemplate="templates/effects/Explosion", effectOnLayer=BLAST_LAYERS),
        ],
        "children": [
            mesh("Shell", "sphere", [0.25, 0.3, 0.18, 1], scale=[0.09, 0.11, 0.09]),
            mesh("Lever", "box", [0.5, 0.5, 0.5, 1], position=[0.03, 0.05, 0], scale=[0.015, 0.06, 0.02]),
        ],
    })


def enemy_grenade():
    # A soldier's grenade hurts a player at full health badly but does not kill him outright, though a
    # blast hits each of a body's colliders in its reach (up to four times this all told); its longer
    # fuse leaves a player who sees it land the time to run out of its reach.
    write("weapons/EnemyThrownGrenade", "EnemyThrownGrenade", {
        "template": "templates/weapons/ThrownGrenade",
        "set": [{"path": "", "type": "Grenade", "fields": {"damage": 20, "duration": 4}}],
    })


def molotov():
    splash = fire("FireHit", radius=1.5)
    splash["active"] = False
    splash["components"].append(comp("DestroyAfter", seconds=6))
    splash["components"] = [c for c in splash["components"] if c["type"] != "FireBehavior"]
    splash["components"] = [c for c in splash["components"] if c["type"] != "SphereCollider"]
    write("weapons/ThrownMolotov", "ThrownMolotov", {
        "layer": "Default",
        "components": [
            comp("Rigidbody", mass=0.6),
            comp("SphereCollider", radius=0.07),
            comp("Molotov", fireHitEffect="FireHit", soundFx="sounds/glass_smash",
                 shardsTemplate="templates/effects/MolotovShard", effectOnLayer=BLAST_LAYERS),
        ],
        "children": [
            mesh("Bottle", "cylinder", [0.35, 0.5, 0.25, 0.8], scale=[0.07, 0.09, 0.07]),
            mesh("Neck", "cylinder", [0.35, 0.5, 0.25, 0.8], position=[0, 0.12, 0], scale=[0.03, 0.04, 0.03]),
            mesh("Rag", "box", [0.9, 0.55, 0.2, 1], position=[0, 0.17, 0], scale=[0.025, 0.05, 0.025],
                 emission=[1.2, 0.5, 0.1]),
            splash,
        ],
    })


# ---- barrel ---------------------------------------------------------------------------------------------

def barrel():
    write("props/Barrel", "Barrel", {
        "layer": "Character",
        "components": [
            comp("CapsuleCollider", radius=0.33, height=0.95, center=[0, 0.475, 0]),
            comp("Barrel", health=10, effectDamage=100, effectRadius=6, soundFx="sounds/explosion",
                 explosionTemplate="templates/effects/Explosion", aftermathTemplate="templates/effects/BarrelAftermath",
                 effectOnLayer=BLAST_LAYERS),
        ],
        "children": [
            model("Drum", "props/barrel", surface="corrugated"),
        ],
    })


# ---- missile and rocket launcher -------------------------------------------------------------------------

def missile():
    write("weapons/Missile", "Missile", {
        "layer": "Bullet",
        "components": [
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("SphereCollider", isTrigger=True, radius=0.15),
            comp("Missile", Speed=40, missileCollider="", soundFx="sounds/explosion",
                 explosionTemplate="templates/effects/Explosion", effectOnLayer=BLAST_LAYERS),
            comp("AudioSource", clip="sounds/rocket_launch", playOnAwake=True, spatialBlend=1, maxDistance=60),
            comp("TrailRenderer", time=0.6, startWidth=0.25, endWidth=0.9, startColor=[0.85, 0.8, 0.75, 0.8],
                 endColor=[0.6, 0.6, 0.6, 0], minVertexDistance=0.2),
            comp("Light", type="Point", color=[1, 0.6, 0.25], intensity=2, range=5),
        ],
        "children": [
            mesh("Body", "cylinder", [0.3, 0.34, 0.22, 1], rotation=[90, 0, 0], scale=[0.09, 0.3, 0.09]),
            mesh("Nose", "sphere", [0.3, 0.34, 0.22, 1], position=[0, 0, 0.3], scale=[0.09, 0.09, 0.16]),
            mesh("Flame", "sphere", [1, 0.7, 0.3, 1], position=[0, 0, -0.34], scale=[0.08, 0.08, 0.16],
                 emission=[3, 1.6, 0.5]),
        ],
    })
    olive = [0.24, 0.28, 0.18, 1]
    write("weapons/RocketLauncher", "RocketLauncher", {
        "components": [
            comp("AudioSource", playOnAwake=False, spatialBlend=1, maxDistance=60),
            # Its reload state puts the next rocket in the tube near the end of the reload.
            comp("Animator", controller="animators/RocketLauncher"),
            comp("RPGBehavior", missile="Model/Rocket"),
            comp("WeaponBehavior", weaponType="Rocket", projectileType="Bullet", weaponID=9, fireRate=1,
                 damage=120, ammo=1, maxAmmo=6, magazineSize=1, reloadTime=2.5, range=300, allowAutoFire=False,
                 specialBulletTemplate="templates/weapons/Missile", bulletPoint="Model/Muzzle",
                 audioSource="", animator="", fire_sfx="sounds/rocket_launch", reload_sfx="sounds/reload",
                 rigObjects=["Model"], skinnedMeshRenderers=["Model/Tube"],
                 OnFireBoundEvent=[{"target": "", "op": "RPGBehavior.OnFire"}],
                 OnEmptyAmmoBoundEvent=[{"target": "", "op": "RPGBehavior.Empty"}]),
        ],
        "children": [
            {"name": "Model", "children": [
                model("Tube", "weapons/rocket_launcher_body", olive),
                model("Grip", "weapons/rocket_launcher_metal"),
                {"name": "Rocket", "position": [0, 0, 0.55], "children": [model("Warhead", "weapons/rocket")]},
                {"name": "Muzzle", "position": [0, 0, 0.7]},
            ]},
        ],
    })


# ---- mounted gun -----------------------------------------------------------------------------------------

def gun_parts(steel):
    return [
        mesh("Receiver", "box", steel, scale=[0.16, 0.16, 0.5]),
        mesh("Barrel", "cylinder", steel, position=[0, 0.02, 0.6], rotation=[90, 0, 0], scale=[0.05, 0.45, 0.05]),
        mesh("Jacket", "cylinder", [0.12, 0.12, 0.12, 1], position=[0, 0.02, 0.38], rotation=[90, 0, 0],
             scale=[0.08, 0.2, 0.08]),
        mesh("Box", "box", [0.25, 0.28, 0.18, 1], position=[-0.14, -0.02, 0.0], scale=[0.12, 0.14, 0.2]),
        mesh("Handles", "box", [0.1, 0.1, 0.1, 1], position=[0, 0, -0.3], scale=[0.3, 0.05, 0.05]),
    ]


def mounted_gun():
    steel = [0.18, 0.19, 0.2, 1]
    # The working gun handed to the operator: always loaded, fires as long as the trigger is held.
    write("weapons/MountedGunWeapon", "MountedGunWeapon", {
        "components": [
            # The rifle's report played lower: a heavier gun.
            comp("AudioSource", playOnAwake=False, spatialBlend=0.5, maxDistance=80, pitch=0.75),
            comp("MachineGunEvents"),
            comp("WeaponBehavior", weaponType="Rifle", projectileType="Raycast", weaponID=10, fireRate=0.09,
                 damage=35, ammo=200, maxAmmo=200, magazineSize=200, reloadTime=2, range=400, bulletSpread=1,
                 infiniteAmmo=True, allowAutoFire=True, muzzleFlash="Model/Muzzle/Flash", bulletPoint="Model/Muzzle",
                 audioSource="", fire_sfx="sounds/rifle_shot", fireVolume=0.5, rigObjects=["Model"]),
        ],
        "children": [
            {"name": "Model", "position": [0.05, 2.75, 0.75], "children": gun_parts(steel) + [
                {"name": "Muzzle", "position": [0, 0.02, 1.07], "children": [
                    {"name": "Flash", "active": False, "scale": [0.18, 0.18, 0.3], "components": [
                        comp("MeshRenderer", mesh="sphere",
                             material={"color": [1, 0.8, 0.4, 1], "emission": [4, 2.5, 0.8]}),
                        comp("DisableObject", duration=0.05),
                        comp("Light", type="Point", color=[1, 0.7, 0.35], intensity=3, range=6)]}]}]},
        ],
    })
    # The gun standing in the level, its seat and the volume that offers it.
    write("weapons/MountedGun", "MountedGun", {
        "components": [
            comp("MachineGunBehavior", templatePath="templates/weapons/MountedGunWeapon", operatePoint="OperatePoint",
                 cancelPoint="CancelPoint", model="Model"),
        ],
        "children": [
            {"name": "Tripod", "children": [
                mesh("Post", "cylinder", steel, position=[0, 0.5, 0], scale=[0.06, 0.5, 0.06]),
                mesh("LegA", "box", steel, position=[0, 0.3, -0.3], rotation=[-40, 0, 0], scale=[0.04, 0.7, 0.04]),
                mesh("LegB", "box", steel, position=[0.26, 0.3, 0.15], rotation=[20, 0, -35], scale=[0.04, 0.7, 0.04]),
                mesh("LegC", "box", steel, position=[-0.26, 0.3, 0.15], rotation=[20, 0, 35], scale=[0.04, 0.7, 0.04]),
                mesh("Sandbags", "capsule", [0.55, 0.5, 0.36, 1], position=[0, 0.25, 0.7], rotation=[0, 0, 90],
                     scale=[0.5, 1.4, 0.5])]},
            {"name": "Model", "position": [0, 1.1, 0], "children": gun_parts(steel)},
            # Where the operator's pivot goes: characters pivot at their middle, 0.9 above the feet.
            {"name": "OperatePoint", "position": [0, 0.9, -1.0]},
            {"name": "CancelPoint", "position": [0, 0.9, -2.5]},
            {"name": "Trigger", "layer": "Ignore Raycast", "position": [0, 0.9, -1.4], "components": [
                comp("BoxCollider", isTrigger=True, size=[1.6, 1.8, 1.2]),
                comp("MachineGunTrigger", machineGunBehavior="", triggers=["Player"])]},
        ],
    })


# ---- the enemy who throws -----------------------------------------------------------------------------------

def grenadier():
    write("EnemyGrenadier", "EnemyGrenadier", {
        "template": "templates/EnemySoldier",
        "components": [comp("GrenadeEvent", grenadeSound="sounds/enemy_shout_2")],
        "children": [
            {"name": "Grenades", "active": False, "position": [-0.35, 0.3, 0.45], "components": [
                comp("WeaponBehavior", throwTemplate="templates/weapons/EnemyThrownGrenade")]},
        ],
        "set": [
            {"path": "", "type": "CharacterInventory", "fields": {"projectiles": ["Grenades"]}},
            {"path": "", "type": "EnemyBehavior", "fields": {"behavior": "Aggressive", "fragAttackFrequency": 3, "flushAfter": 4, "grenadeSupply": 2}},
        ],
    })


# ---- the scope's picture -----------------------------------------------------------------------------------

def scope_overlay():
    black = [0, 0, 0, 1]

    def rect(name, amin, amax, pos=(0, 0), size=(0, 0), color=black, sprite=None, aspect=False):
        image = {"color": color, "raycastTarget": False}
        if sprite:
            image["sprite"] = sprite
            image["preserveAspect"] = aspect
        return {"name": name, "components": [
            comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), anchoredPosition=list(pos),
                 sizeDelta=list(size)),
            comp("Image", **image), comp("CanvasRenderer")]}

    # A square view as tall as the screen, black to the sides; thin cross hairs with a gap at the centre.
    line = [0, 0, 0, 0.95]
    write("ui/ScopeOverlay", "ScopeOverlay", {
        "components": [
            # One unit per thousandth of the screen's height, so the view is a square as tall as the screen.
            comp("Canvas", sortingOrder=-1),
            comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1000, 1000],
                 matchWidthOrHeight=1),
            comp("RectTransform"),
            comp("ScopeOverlay"),
        ],
        "children": [
            {"name": "View", "components": [
                comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 0],
                     sizeDelta=[1000, 1000])],
             "children": [
                 rect("Lens", (0, 0), (1, 1), sprite="icons/scope-view"),
                 rect("Left", (0, 0.5), (0.46, 0.5), size=(0, 2), color=line),
                 rect("Right", (0.54, 0.5), (1, 0.5), size=(0, 2), color=line),
                 rect("Top", (0.5, 0.54), (0.5, 1), size=(2, 0), color=line),
                 rect("Bottom", (0.5, 0), (0.5, 0.46), size=(2, 0), color=line),
                 rect("PostLeft", (0.04, 0.5), (0.3, 0.5), size=(0, 7), color=line),
                 rect("PostRight", (0.7, 0.5), (0.96, 0.5), size=(0, 7), color=line),
                 rect("PostBottom", (0.5, 0.04), (0.5, 0.3), size=(7, 0), color=line),
                 rect("Dot", (0.5, 0.5), (0.5, 0.5), size=(4, 4), color=[0.86, 0.16, 0.12, 1]),
                 # The breath left for holding it, low in the view; the sniper rifle fills it.
                 dict(rect("Breath", (0.5, 0.12), (0.5, 0.12), size=(160, 10), color=[0, 0, 0, 0.6]), children=[
                     {"name": "Fill", "components": [
                         comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 0], sizeDelta=[-4, -4]),
                         comp("Image", color=[0.85, 0.88, 0.9, 0.85], raycastTarget=False, type="Filled",
                              fillMethod="Horizontal", fillOrigin=0), comp("CanvasRenderer")]}]),
             ]},
            # The sides, and thin bars over the clear frame the lens picture has at its edges.
            rect("SideLeft", (0, 0), (0.5, 1), pos=(-245, 0), size=(-490, 0), color=black),
            rect("SideRight", (0.5, 0), (1, 1), pos=(245, 0), size=(-490, 0), color=black),
            rect("EdgeTop", (0, 1), (1, 1), pos=(0, -6), size=(0, 12), color=black),
            rect("EdgeBottom", (0, 0), (1, 0), pos=(0, 6), size=(0, 12), color=black),
        ],
    })


if __name__ == "__main__":
    effects.main()
    fire_templates()
    grenade()
    enemy_grenade()
    molotov()
    barrel()
    missile()
    mounted_gun()
    grenadier()
    scope_overlay()
