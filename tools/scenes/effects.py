#!/usr/bin/env python3
"""Writes the effect templates: the explosion and a barrel's aftermath, the fire zone (also used by the
fire bottle's shards, see explosives.py), the impacts the pools hand out by surface (blood "Hit", wood,
metal, and "HitAnything" for concrete and the rest) and the rifle's tracer. Their textures come from
tools/textures/effects.py. Run from the repository root; the JSON it writes is committed."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates")
TEX = "textures/effects/"
# Marks land on the level and its props, never on characters or the invisible volumes.
SURFACES = ["Default", "Ground"]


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


def particles(texture=None, emission=None, **fields):
    base = dict(looping=False, playOnAwake=True)
    base.update(fields)
    material = {"color": [1, 1, 1, 1], "transparent": True}
    if texture:
        material["texture"] = TEX + texture
    if emission:
        material["emission"] = list(emission)
    base["material"] = material
    return comp("ParticleSystem", **base)


def child(name, *components, rotation=None, position=None):
    o = {"name": name, "components": list(components)}
    if rotation:
        o["rotation"] = list(rotation)
    if position:
        o["position"] = list(position)
    return o


def mark(textures, size, probe="Back", reach=0.5, lifetime=30, fade=3, color=(1, 1, 1, 1), seed=1):
    return comp("ImpactDecal", textures=[TEX + t for t in textures], minSize=round(size[0], 3), maxSize=round(size[1], 3),
                probe=probe, reach=reach, lifetime=lifetime, fadeTime=fade, color=list(color),
                surfaceLayers=SURFACES, randomSeed=seed)


UP = (-90, 0, 0)  # a child turned so its forward axis points up


# ---- blasts -------------------------------------------------------------------------------------------

def explosion():
    # A flash that lights the place, a fireball rolling up, smoke that stays a while, grit and sparks
    # thrown out, and a scorch left on the ground.
    write("effects/Explosion", "Explosion", {
        "components": [
            comp("DestroyAfter", seconds=10),
            comp("Light", type="Point", color=[1, 0.66, 0.34], intensity=4, range=16, fadeTime=0.6),
            mark(["scorch"], (3.2, 3.8), probe="Down", reach=2.5, lifetime=45, fade=6, seed=7),
        ],
        "children": [
            child("Flash", particles("flame", (0.2, 0.1, 0.0), maxParticles=3, duration=0.04, rateOverTime=100,
                                     startLifetime=0.14, startSpeed=0.5, startSize=4.5, sizeOverLifetime=1.4,
                                     startColor=[1, 0.8, 0.5, 0.5], endColor=[1, 0.6, 0.25, 0], spreadAngle=180,
                                     randomRotation=True, additive=True, randomSeed=30)),
            child("Fireball", particles("flame", None, maxParticles=24, duration=0.15, rateOverTime=160,
                                        startLifetime=0.9, startSpeed=3.5, speedJitter=0.5, startSize=1.6,
                                        sizeJitter=0.3, sizeOverLifetime=2.2, drag=2.5, shapeRadius=0.4,
                                        startColor=[1, 0.55, 0.2, 0.55], endColor=[0.7, 0.25, 0.08, 0],
                                        gravityModifier=-0.35, spreadAngle=70, randomRotation=True,
                                        rotationSpeed=90, additive=True, randomSeed=31), rotation=UP),
            child("Smoke", particles("smoke", maxParticles=36, duration=0.6, rateOverTime=55, startLifetime=6.5,
                                     startSpeed=2.6, speedJitter=0.5, startSize=1.8, sizeJitter=0.3,
                                     sizeOverLifetime=3.2, drag=0.9, shapeRadius=0.6,
                                     startColor=[0.24, 0.23, 0.22, 0.6], endColor=[2.2, 2.15, 2.05, 0],
                                     gravityModifier=-0.04, spreadAngle=55, randomRotation=True,
                                     rotationSpeed=25, randomSeed=32), rotation=UP, position=(0, 0.3, 0)),
            child("Debris", particles("debris", maxParticles=36, duration=0.05, rateOverTime=720, startLifetime=1.6,
                                      startSpeed=9, speedJitter=0.5, startSize=0.16, sizeJitter=0.5,
                                      startColor=[0.2, 0.17, 0.14, 1], endColor=[1, 1, 1, 1], gravityModifier=1.4,
                                      spreadAngle=65, randomRotation=True, rotationSpeed=720, randomSeed=33),
                  rotation=UP),
            child("Sparks", particles(None, (3, 2, 0.8), maxParticles=40, duration=0.05, rateOverTime=800,
                                      startLifetime=0.7, startSpeed=13, speedJitter=0.4, startSize=0.08,
                                      startColor=[1, 0.85, 0.4, 1], endColor=[1, 0.4, 0.1, 0],
                                      gravityModifier=1.2, spreadAngle=80, additive=True, randomSeed=34),
                  rotation=UP),
        ],
    })


def aftermath():
    # What a barrel leaves: its crumpled drum, smouldering (the scorch under it is the blast's).
    write("effects/BarrelAftermath", "BarrelAftermath", {
        "components": [comp("DestroyAfter", seconds=12)],
        "children": [
            {"name": "Wreck", "position": [0, 0.15, 0], "scale": [0.55, 0.15, 0.55], "rotation": [8, 0, 12],
             "components": [comp("MeshRenderer", mesh="cylinder", material={"color": [0.12, 0.08, 0.07, 1]})]},
            child("Smoke", particles("smoke", looping=True, maxParticles=50, duration=1, rateOverTime=8,
                                     startLifetime=5, startSpeed=0.9, startSize=0.9, sizeOverLifetime=3,
                                     drag=0.3, startColor=[0.12, 0.12, 0.12, 0.7], endColor=[3, 3, 3, 0],
                                     gravityModifier=-0.04, spreadAngle=15, randomRotation=True, rotationSpeed=20,
                                     randomSeed=51), rotation=UP),
        ],
    })


def fire(name="Fire", radius=1.2):
    # A fire zone: a trigger that burns whoever walks in, flickering flames and their light over a
    # burnt patch, smoke above, a crackle.
    comps = [
        comp("SphereCollider", isTrigger=True, radius=radius),
        comp("FireBehavior"),
        comp("Light", type="Point", color=[1, 0.55, 0.2], intensity=3.5, range=7, flicker=0.55, flickerRate=9),
        comp("AudioSource", clip="sounds/fire_loop", loop=True, playOnAwake=True, spatialBlend=1, maxDistance=25,
             volume=0.6),
        mark(["scorch"], (radius * 1.8, radius * 2.2), probe="Down", reach=1.5, lifetime=40, fade=6, seed=9,
             color=(1, 1, 1, 0.8)),
    ]
    return {"name": name, "layer": "Ignore Raycast", "components": comps, "children": [
        child("Flames", particles("flame", None, looping=True, maxParticles=40, duration=1,
                                  rateOverTime=30, startLifetime=0.75, startSpeed=1.4, speedJitter=0.4,
                                  startSize=0.75, sizeJitter=0.35, sizeOverLifetime=0.35, shapeRadius=radius * 0.6,
                                  startColor=[1, 0.55, 0.18, 0.6], endColor=[0.9, 0.3, 0.08, 0],
                                  gravityModifier=-0.3, spreadAngle=12, randomRotation=True, rotationSpeed=40,
                                  additive=True, randomSeed=41), rotation=UP),
        child("Embers", particles(None, (2, 1, 0.3), looping=True, maxParticles=20, duration=1, rateOverTime=8,
                                  startLifetime=1.4, startSpeed=1.8, speedJitter=0.6, startSize=0.04,
                                  shapeRadius=radius * 0.5, startColor=[1, 0.6, 0.2, 1], endColor=[1, 0.3, 0.1, 0],
                                  gravityModifier=-0.15, spreadAngle=30, additive=True, randomSeed=43), rotation=UP),
        child("Smoke", particles("smoke", looping=True, maxParticles=40, duration=1, rateOverTime=9,
                                 startLifetime=3, startSpeed=1.3, startSize=0.8, sizeOverLifetime=2.8,
                                 drag=0.2, shapeRadius=radius * 0.4, startColor=[0.14, 0.13, 0.12, 0.55],
                                 endColor=[2.5, 2.5, 2.5, 0], gravityModifier=-0.05, spreadAngle=15,
                                 randomRotation=True, rotationSpeed=20, randomSeed=42),
              rotation=UP, position=(0, 0.9, 0)),
    ]}


# ---- impacts by surface ------------------------------------------------------------------------------

def impact(name, seconds, parts, decal=None, sound=None):
    pooled = {"duration": seconds}
    if sound:
        pooled["soundFx"] = sound
    comps = [comp("PooledObject", **pooled)]
    if decal:
        comps.append(decal)
    return {"name": name, "components": comps, "children": parts}


def impacts():
    # Blood: a spray out of the wound, a fine mist, and splatters on the wall behind and the ground below.
    write("effects/Hit", "Hit", impact("Hit", 1.5, [
        child("Spray", particles("drop", maxParticles=24, duration=0.06, rateOverTime=400, startLifetime=0.6,
                                 startSpeed=2.6, speedJitter=0.6, startSize=0.07, sizeJitter=0.5,
                                 startColor=[0.5, 0.02, 0.02, 1], endColor=[0.7, 0.2, 0.2, 0.8],
                                 gravityModifier=1.4, spreadAngle=35, randomRotation=True, randomSeed=11)),
        child("Mist", particles("smoke", maxParticles=6, duration=0.04, rateOverTime=150, startLifetime=0.4,
                                startSpeed=0.6, startSize=0.25, sizeOverLifetime=2.2, drag=3,
                                startColor=[0.55, 0.03, 0.03, 0.7], endColor=[1, 1, 1, 0], spreadAngle=40,
                                randomRotation=True, randomSeed=12)),
        child("WallSplat", mark(["blood_splat0", "blood_splat1", "blood_splat2"], (0.5, 0.85), reach=2.5,
                                lifetime=40, fade=5, seed=13)),
        child("FloorSplat", mark(["blood_splat0", "blood_splat1", "blood_splat2"], (0.45, 0.8), probe="Down",
                                 reach=2.2, lifetime=40, fade=5, seed=14)),
    ]))
    # Wood: splinters and a puff of sawdust; a splintered hole.
    write("effects/Wood", "Wood", impact("Wood", 1.5, [
        child("Splinters", particles("debris", maxParticles=14, duration=0.05, rateOverTime=280, startLifetime=0.7,
                                     startSpeed=3.8, speedJitter=0.5, startSize=0.06, sizeJitter=0.5,
                                     startColor=[0.6, 0.42, 0.22, 1], endColor=[1, 1, 1, 1], gravityModifier=1.3,
                                     spreadAngle=35, randomRotation=True, rotationSpeed=900, randomSeed=31)),
        child("Dust", particles("smoke", maxParticles=6, duration=0.06, rateOverTime=100, startLifetime=0.9,
                                startSpeed=0.7, startSize=0.22, sizeOverLifetime=2.5, drag=2,
                                startColor=[0.75, 0.6, 0.42, 0.6], endColor=[1, 1, 1, 0], gravityModifier=0.05,
                                spreadAngle=40, randomRotation=True, randomSeed=32)),
    ], decal=mark(["hole_wood"], (0.16, 0.22), seed=33)))
    # Metal: a spark burst and a flash; a bright-rimmed dent.
    write("effects/Metal", "Metal", impact("Metal", 1, [
        child("Sparks", particles(None, (3, 2.2, 0.8), maxParticles=24, duration=0.04, rateOverTime=600,
                                  startLifetime=0.3, startSpeed=6.5, speedJitter=0.5, startSize=0.05,
                                  startColor=[1, 0.95, 0.55, 1], endColor=[1, 0.55, 0.1, 0.4], gravityModifier=1.6,
                                  spreadAngle=55, additive=True, randomSeed=41)),
        child("Flash", particles("flame", (3, 2.5, 1.5), maxParticles=2, duration=0.02, rateOverTime=100,
                                 startLifetime=0.06, startSpeed=0, startSize=0.35, startColor=[1, 0.85, 0.5, 1],
                                 endColor=[1, 0.6, 0.2, 0], spreadAngle=0, randomRotation=True, additive=True,
                                 randomSeed=42)),
    ], decal=mark(["hole_metal"], (0.12, 0.16), seed=43), sound="sounds/ricochet"))
    # Concrete and the rest: a grey cloud of dust and chips; a chipped crater.
    write("effects/HitAnything", "HitAnything", impact("HitAnything", 1.5, [
        child("Dust", particles("smoke", maxParticles=8, duration=0.06, rateOverTime=130, startLifetime=1.2,
                                startSpeed=1.2, speedJitter=0.4, startSize=0.3, sizeOverLifetime=2.6, drag=2.2,
                                startColor=[0.62, 0.6, 0.56, 0.75], endColor=[1, 1, 1, 0], gravityModifier=0.05,
                                spreadAngle=45, randomRotation=True, rotationSpeed=30, randomSeed=21)),
        child("Chips", particles("debris", maxParticles=12, duration=0.05, rateOverTime=240, startLifetime=0.55,
                                 startSpeed=4.2, speedJitter=0.5, startSize=0.05, sizeJitter=0.5,
                                 startColor=[0.35, 0.34, 0.32, 1], endColor=[1, 1, 1, 1], gravityModifier=1.5,
                                 spreadAngle=35, randomRotation=True, rotationSpeed=900, randomSeed=22)),
    ], decal=mark(["hole_concrete"], (0.18, 0.24), seed=23)))


def tracer():
    # A rifle round's glowing streak, flown from the muzzle to what the shot meets.
    write("effects/Tracer", "Tracer", {
        "components": [comp("PooledObject", duration=0.5), comp("TracerRound", speed=260, maxDistance=150,
                                                                  streak="Streak")],
        "children": [{"name": "Streak", "position": [0, 0, -0.9], "scale": [0.022, 0.022, 1.8], "components": [
            comp("MeshRenderer", mesh="box", castShadows=False,
                 material={"color": [1, 0.85, 0.5, 0.85], "emission": [3, 2.2, 0.9], "unlit": True,
                           "transparent": True})]}],
    })


def main():
    explosion()
    aftermath()
    write("effects/Fire", "Fire", fire())
    impacts()
    tracer()


if __name__ == "__main__":
    main()
