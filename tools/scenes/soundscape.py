#!/usr/bin/env python3
"""Music and acoustics of each place, shared by the scene scripts:
- place(scene_name, objects) gives a mission scene its music (base and intense layer), its reverb
  (/Acoustics) and binds every wave's start and end to the music's intense layer; a level script
  calls it on its object list (streets.py does), and running this file applies it to the committed
  Compound, Streets and Range scenes in place;
- the mission rig gets the intense layer's source and dry music (assets/parts/MissionRig.json);
- the result screen plays its theme once the fanfare has rung out.
Run it again after a change; it replaces only what it wrote."""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MUSIC = "sounds/music/"

# Reverb per place: decay (s to -60 dB), damping of the highs, wet level, pre-delay (s). Open yards and
# streets stay modest; a tunnel rings.
# A wet level of 1 puts the tail of a short room about 10 dB under the dry sound.
OPEN_AIR = {"decayTime": 0.8, "damping": 0.5, "wetLevel": 0.4, "preDelay": 0.012}
PLACES = {
    "Compound": {"music": "music_compound", "reverb": {"decayTime": 0.9, "damping": 0.45, "wetLevel": 0.5, "preDelay": 0.015}},
    "Streets": {"music": "music_streets", "reverb": {"decayTime": 1.5, "damping": 0.35, "wetLevel": 0.7, "preDelay": 0.03}},
    # A street of bars at night, a plaza at its end: the fronts close enough to give a short slap back.
    "Sugarbar": {"music": "music_later", "reverb": {"decayTime": 1.2, "damping": 0.4, "wetLevel": 0.6, "preDelay": 0.022}},
    # A wide quay by the water: a long, soft tail off the containers and the hull.
    "SEA_PORT": {"music": "music_later", "reverb": {"decayTime": 1.8, "damping": 0.55, "wetLevel": 0.55, "preDelay": 0.04}},
    "Subway": {"music": "music_later", "reverb": {"decayTime": 3.2, "damping": 0.2, "wetLevel": 1.4, "preDelay": 0.045}},
}
LATER = {"music": "music_later", "reverb": OPEN_AIR}  # the levels without their own theme yet

SOUNDS = "/SoundManager"
MUSIC_VOLUME = 0.8


def of(scene_name):
    return PLACES.get(scene_name, LATER)


def call(target, op):
    return {"target": target, "op": op}


def bind(fields, event, entry):
    entries = fields.setdefault(event, [])
    entries[:] = [e for e in entries if not (e["target"] == entry["target"] and e["op"] == entry["op"])]
    entries.append(entry)


def music_sets(scene_name):
    name = MUSIC + of(scene_name)["music"]
    return [
        {"path": "SoundManager", "type": "SoundManager", "fields": {"gameplaySounds": {
            "gameplayAudioClip1": name, "gameplayAudioClip2": name,
            "intenseAudioClip1": name + "_intense", "intenseAudioClip2": name + "_intense"}}},
        {"path": "SoundManager/Music", "type": "AudioSource", "fields": {"clip": name}},
        {"path": "SoundManager/Intense", "type": "AudioSource", "fields": {"clip": name + "_intense"}},
    ]


def acoustics(scene_name):
    return {"name": "Acoustics", "components": [{"type": "AudioReverb", "fields": dict(of(scene_name)["reverb"])}]}


def walk(objects, path=""):
    for o in objects:
        if "name" not in o:
            continue
        p = path + "/" + o["name"]
        yield p, o
        yield from walk(o.get("children", []), p)


def bind_waves(objects):
    """Each wave raises the intense layer as it comes and lowers it when it is over."""
    for _, o in walk(objects):
        for c in o.get("components", []):
            if c["type"] == "EnemyGenerator":
                f = c.setdefault("fields", {})
                bind(f, "onSpawnEvent", call(SOUNDS, "SoundManager.RaiseIntensity"))
                bind(f, "onCompleteEvent", call(SOUNDS, "SoundManager.LowerIntensity"))


def place(scene_name, objects):
    include = next(o for o in objects if o.get("include") == "parts/MissionRig")
    mine = {("SoundManager", "SoundManager"), ("SoundManager/Music", "AudioSource"), ("SoundManager/Intense", "AudioSource")}
    sets = [s for s in include.get("set", []) if (s["path"], s["type"]) not in mine]
    include["set"] = sets + music_sets(scene_name)
    objects[:] = [o for o in objects if o.get("name") != "Acoustics"]
    objects.insert(objects.index(include) + 1, acoustics(scene_name))
    bind_waves(objects)
    return objects


def source(fields):
    return [{"type": "AudioSource", "fields": fields}]


def rig(d):
    sounds = next(o for o in d["objects"] if o.get("name") == "SoundManager")
    manager = sounds["components"][0]["fields"]
    later = MUSIC + LATER["music"]
    manager["menuAudioClip"] = MUSIC + "music_menu"
    manager["gameplaySounds"] = {"gameplayAudioClip1": later, "gameplayAudioClip2": later,
                                 "intenseAudioClip1": later + "_intense", "intenseAudioClip2": later + "_intense"}
    manager["intenseSource"] = SOUNDS + "/Intense"
    manager["intenseVolume"] = 1
    manager["intensityFadeSeconds"] = 2.5
    manager["originalBackgroundVolume"] = MUSIC_VOLUME
    children = [c for c in sounds["children"] if c["name"] != "Intense"]
    for c in children:
        f = c["components"][0]["fields"]
        f["reverbZoneMix"] = 0  # music, stings and HUD sounds are not in the place
        if c["name"] == "Music":
            f.update({"clip": later, "volume": MUSIC_VOLUME, "duckUnderSpeech": True})
    # Starts with the music as the scene opens, so the two loops run in step; silent until a wave.
    children.insert(1, {"name": "Intense", "components": source(
        {"clip": later + "_intense", "loop": True, "playOnAwake": True, "volume": 0, "spatialBlend": 0,
         "reverbZoneMix": 0, "duckUnderSpeech": True})})
    sounds["children"] = children
    return d


def result_screen(d):
    sounds = next(o for o in d["objects"] if o.get("name") == "Sounds")
    sounds["components"][0]["fields"]["menuAudioClip"] = MUSIC + "music_result"
    fanfare = next(c for c in sounds["children"] if c["name"] == "Fanfare")
    fanfare["components"] = [c for c in fanfare["components"] if c["type"] != "turonOnNext"]
    fanfare["components"].append({"type": "turonOnNext", "fields": {"NextGO": "/Sounds/Fanfare/Theme", "Delay": 2.4}})
    fanfare["children"] = [{"name": "Theme", "active": False, "components": [{"type": "OnEnableEvents", "fields": {
        "onEnable": [call("/Sounds", "SoundManager.PlayMenuAudio")]}}]}]
    return d


def edit(path, fn):
    with open(path) as f:
        d = json.load(f)
    d = fn(d)
    with open(path, "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")


def main():
    edit(os.path.join(ASSETS, "parts", "MissionRig.json"), rig)
    edit(os.path.join(ASSETS, "scenes", "MissionCompleteScene.json"), result_screen)
    for name in ("Compound", "Streets", "Range"):
        edit(os.path.join(ASSETS, "scenes", name + ".json"), lambda d, n=name: {**d, "objects": place(n, d["objects"])})


if __name__ == "__main__":
    main()
