"""Pieces the mission level scripts (compound.py, streets.py) build their scenes from: boxes, placed
templates, point lists, enemy waves and the level's row of the difficulty table. Imported, not run."""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import difficulty as table  # noqa: E402

SOLDIER = "templates/EnemySoldier"
GRENADIER = "templates/EnemyGrenadier"
TEMPERAMENT = {"aggressive": "templates/EnemySoldierAggressive", "defensive": "templates/EnemySoldierDefensive",
               "mixed": "templates/EnemySoldierMixed", "plain": SOLDIER, "grenadier": GRENADIER}


def call(target, op, *args):
    c = {"target": target, "op": op}
    if args:
        c["args"] = list(args)
    return c


def goal(name):
    return call("/Gameplay", "GameplayManager.MiniObjectiveAcheived", name)


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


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


def building(name, pos, size, color, surface="concrete"):
    """A block of the Building template, sized and painted for its place."""
    return placed(name, "Building", pos, scale=size, set=[
        {"path": "", "type": "MeshRenderer", "fields": {"material": {"color": list(color) + [1], "surface": surface}}}])


def points(name, ps):
    return {"name": name, "children": [{"name": "P" + str(k), "position": list(p)} for k, p in enumerate(ps)]}


def volume(size):
    return comp("BoxCollider", isTrigger=True, size=list(size))


def difficulty(level, soldierHealth):
    """What a level's waves are authored at: its soldiers' health (the game scales it by the table's
    row when it spawns them) and the row's wave size and grenadiers' share."""
    row = table.row(level)
    return {"soldierHealth": soldierHealth, "waveSize": row["waveSize"], "grenadierShare": row["grenadierShare"]}


def sized(soldiers, row):
    """The wave's soldiers as the row wants them: the first round(n * waveSize) of its list (the list
    is written most important first; a row above 1 adds none, so a level's script lists the most it
    may hold), every soldier marked "grenadier" kept only while the grenadiers' share allows (at least
    one in a wave that marks any), the rest of them fighting as aggressive soldiers."""
    n = max(1, min(len(soldiers), round(len(soldiers) * row["waveSize"])))
    kept = soldiers[:n]
    allowed = max(1, round(n * row["grenadierShare"])) if any(s[0] == "grenadier" for s in kept) else 0
    out = []
    for kind, *rest in kept:
        if kind == "grenadier":
            kind = "grenadier" if allowed > 0 else "aggressive"
            allowed -= kind == "grenadier"
        out.append((kind, *rest))
    return out


def wave(root, name, soldiers, row, trigger=None, active=True, on_complete=(), enable_after=(), on_spawn=(),
         enable_on_start=(), delay=1.0, extra=(), shown_at=None):
    """One wave: soldiers (kind, spawn point, yaw, route[, health against the row's]) spawned when the player enters `trigger`
    (position, size), by OnPublicSpawn when there is none, or, given `shown_at` (the generator's own
    path), as soon as its hidden generator is shown (by a timer, a truck...). Its points lie in
    <root>/<name>Points, beside the volume, so that they keep the level's coordinates. Gives (points,
    generator)."""
    if shown_at:
        active = False
        extra = list(extra) + [comp("OnEnableEvents", onEnable=[call(shown_at, "EnemyGenerator.OnPublicSpawn")])]
    spawns, routes, enemies = [], [], []
    for i, (kind, spawn, yaw, route, *tough) in enumerate(sized(soldiers, row)):
        spawns.append({"name": "Spawn" + str(i), "position": list(spawn), "rotation": [0, yaw, 0]})
        health = round(row["soldierHealth"] * (tough[0] if tough else 1))
        entry = {"enemyTemplate": TEMPERAMENT[kind], "spawnPosition": "%s/%sPoints/Spawns/Spawn%d" % (root, name, i),
                 "percentHealth": health}
        if route:
            routes.append(points("Route" + str(i), route))
            entry["wayPoint"] = "%s/%sPoints/Routes/Route%d" % (root, name, i)
        enemies.append(entry)
    fields = {"enemy": enemies, "onCompleteDelay": delay,
              "actionEvent": [call("/Gameplay", "GameplayManager.EnableVirtualDynamicCamera")]}
    for key, value in (("onCompleteEvent", list(on_complete)), ("onCompleteEnableObjects", list(enable_after)),
                       ("onSpawnEvent", list(on_spawn)), ("enableObjects", list(enable_on_start))):
        if value:
            fields[key] = value
    comps = ([volume(trigger[1])] if trigger else []) + [comp("EnemyGenerator", **fields)] + list(extra)
    gen = {"name": name, "layer": "Ignore Raycast", "position": list(trigger[0]) if trigger else [0, 0, 0],
           "components": comps}
    if not active:
        gen["active"] = False
    pts = {"name": name + "Points", "children": [{"name": "Spawns", "children": spawns}, {"name": "Routes", "children": routes}]}
    return pts, gen


def rifle_spot(name, pos, weapon_id, pick_up_event=(), enable_objects=(), active=True):
    """A rifle lying on the ground, offered to the player who walks up to it: a fresh magazine and
    reserve with it."""
    return weapon_spot(name, pos, "Rifle", weapon_id, pick_up_event, enable_objects, active)


def weapon_spot(name, pos, weapon_type, weapon_id, pick_up_event=(), enable_objects=(), active=True):
    """A weapon of `weapon_type` ("Rifle", "Sniper"...) lying on the ground, as rifle_spot."""
    fields = {"weaponType": weapon_type, "weaponID": weapon_id, "pickUpSound": "sounds/reload"}
    if pick_up_event:
        fields["pickUpEvent"] = list(pick_up_event)
    if enable_objects:
        fields["enableObjects"] = list(enable_objects)
    spot = {"name": name, "layer": "Ignore Raycast", "position": list(pos),
            "components": [volume((2.6, 2, 2.6)), comp("WeaponPickUp", **fields), comp("InteractionType", interactType="PickUpWeapon")],
            "children": [{"name": "Model", "position": [0, -0.42, 0], "rotation": [0, 35, 90], "scale": [0.12, 0.16, 0.95],
                          "components": [comp("MeshRenderer", mesh="box", material={"color": [0.12, 0.12, 0.13, 1], "surface": "none"})]},
                         {"name": "Glow", "position": [0, -0.49, 0], "scale": [1.4, 0.02, 1.4],
                          "components": [comp("MeshRenderer", mesh="cylinder", castShadows=False,
                                              material={"color": [1, 0.8, 0.3, 1], "emission": [1.2, 0.9, 0.3], "unlit": True})]}]}
    if not active:
        spot["active"] = False
    return spot


def timer(name, seconds, shows):
    """Hidden until shown; then shows `shows` after `seconds` (a wave that comes whatever the player does)."""
    return {"name": name, "active": False, "components": [comp("turonOnNext", NextGO=shows, Delay=seconds)]}


def write_scene(path, scene):
    with open(path, "w") as f:
        f.write(json.dumps(scene, indent=1) + "\n")
    print("wrote", os.path.relpath(path, ROOT))
