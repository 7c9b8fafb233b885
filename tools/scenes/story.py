#!/usr/bin/env python3
"""Writes the mission's spoken lines and tutorial into the scenes that carry them:
- assets/parts/MissionRig.json: the subtitle panel and the tutorial panels on /HUD/Panels (over a hidden
  HUD), their managers (/Dialogue, /Tutorial), the pause panel's check (no way home before the first
  win) and the first levels' help prompts beside the grenade, fire-bottle and medical-kit buttons
  (/HUD/Canvas/Help), taken away by the hub's use events;
- assets/scenes/Compound.json: the move, aim and fire panels at launch, the cover and grenade panels on
  the way in, and three radio lines with subtitles (/Story).
It replaces only its own objects and bindings, so it can be run again after a change; run it from any
folder, the JSON it writes is committed."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "voice"))
import lines as voice  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
RIG = os.path.join(ASSETS, "parts", "MissionRig.json")
COMPOUND = os.path.join(ASSETS, "scenes", "Compound.json")

ACCENT = [1, 0.78, 0.25, 1]
INK = [0.05, 0.06, 0.07, 1]

# name, icon, title, body, what its button does next
TUTORIAL = [
    ("Move", "icons/follow", "MOVE",
     "Drag the stick on the left to walk. Drag anywhere on the right half of the screen to look around.",
     ("RunTutorial", [2])),
    ("Aim", "icons/aim", "AIM",
     "Press the aim button to raise your sights. Your shots go where the crosshair is.",
     ("RunTutorial", [3])),
    ("Fire", "icons/fire", "FIRE",
     "Hold the big fire button to shoot. Hits to the head count for more.",
     ("SkipTutorial", [])),
    ("Cover", "icons/crouch", "COVER",
     "Soldiers ahead. Get behind a crate or a low wall and crouch to stay out of their fire.",
     ("SkipTutorial", [])),
    ("Grenade", "icons/grenade", "GRENADE",
     "Hold the grenade button, bring the line down on a group and let go. One blast can take several.",
     ("SkipTutorial", [])),
]

# prompt name, button position (bottom-right anchored, as the rig's buttons), text, hub event
HELP = [
    ("Grenade", [-54, 438], "THROW", "OnPlayerUseGrenadeEvent", "GrenadeHelp"),
    ("Molotov", [-134, 438], "BURN", "OnPlayerUseMolotovEvent", "MolotovHelp"),
    ("Adrenaline", [-214, 438], "HEAL", "OnPlayerUseBoostEvent", "AdrenalineHelp"),
]

# name, z of the volume, spoken line (its words and clip come from tools/voice/lines.py), delay
LINES = [
    ("Arrival", -32.5, "radio_arrival", 0.5),
    ("Yard", -12, "radio_yard", 0),
    ("Depot", 10.5, "radio_depot", 0),
]
# The subtitle stays up a moment after the voice ends.
LINGER = 0.6

# seconds from the player's launch to the first panel: the briefing closes in the second after launch
TUTORIAL_DELAY = 1.5

# name, z of the volume, tutorial panel
TIPS = [("CoverTip", -25, 4), ("GrenadeTip", 12.5, 5)]


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def rect(anchor_min, anchor_max, position, size):
    return comp("RectTransform", anchorMin=anchor_min, anchorMax=anchor_max, anchoredPosition=position,
                sizeDelta=size)


def call(target, op, args=None):
    c = {"target": target, "op": op}
    if args:
        c["args"] = args
    return c


def put(children, obj, first=False):
    """Replaces the child of that name in place, or adds it (at the end, or first: drawn under the rest)."""
    for i, c in enumerate(children):
        if c.get("name") == obj["name"]:
            children[i] = obj
            return
    if first:
        children.insert(0, obj)
    else:
        children.append(obj)


def find(objects, path):
    o = None
    for name in path.strip("/").split("/"):
        o = next(c for c in objects if c.get("name") == name)
        objects = o.setdefault("children", [])
    return o


def bind(fields, event, entry):
    """Adds `entry` to an event list once, keeping what is bound already."""
    entries = fields.setdefault(event, [])
    entries[:] = [e for e in entries if not (e["target"] == entry["target"] and e["op"] == entry["op"])]
    entries.append(entry)


def tutorial_panel(name, icon, title, body, then):
    op, args = then
    return {"name": name, "template": "templates/ui/TutorialPanel", "active": False, "set": [
        {"path": "Icon", "type": "Image", "fields": {"sprite": icon}},
        {"path": "Title", "type": "Text", "fields": {"text": title}},
        {"path": "Body", "type": "Text", "fields": {"text": body}},
        {"path": "OK", "type": "Button", "fields": {"onClick": [call("/Tutorial", "GameplayTutorialManager." + op, args)]}},
    ]}


def help_prompt(name, button, text):
    return {"name": name, "components": [
        rect([1, 0], [1, 0], [button[0], button[1] + 52], [76, 26]),
        comp("Image", color=ACCENT, raycastTarget=False),
    ], "children": [{"name": "Label", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        comp("Text", text=text, fontSize=14, alignment="MiddleCenter", color=INK, raycastTarget=False,
             fontStyle="Bold"),
    ]}]}


def barrel_prompt():
    # Shown by a level that has barrels (and bound there to their blasts); the Compound has none.
    return {"name": "Barrel", "active": False, "components": [
        rect([0.5, 1], [0.5, 1], [0, -120], [520, 34]),
        comp("Image", color=ACCENT, raycastTarget=False),
    ], "children": [{"name": "Label", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        comp("Text", text="Shoot the red barrels: they take out whoever stands near.", fontSize=18,
             alignment="MiddleCenter", color=INK, raycastTarget=False),
    ]}]}


def rig():
    with open(RIG) as f:
        d = json.load(f)
    objects = d["objects"]
    panels = find(objects, "/HUD/Panels")["children"]
    # Under the pause, death and win panels, whose buttons must stay pressable over a tutorial.
    put(panels, {"name": "Tutorial", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0])],
                 "children": [tutorial_panel(*t) for t in TUTORIAL]}, first=True)
    put(panels, {"name": "Subtitles", "template": "templates/ui/SubtitlePanel", "active": False}, first=True)

    pause = find(objects, "/HUD/Panels/Pause")
    pause["components"] = [c for c in pause["components"] if c["type"] != "PauseCheck"]
    pause["components"].append(comp("PauseCheck", homeBtn="/HUD/Panels/Pause/Menu",
                                    restartBtn="/HUD/Panels/Pause/Restart"))

    canvas = find(objects, "/HUD/Canvas")["children"]
    help_ = {"name": "Help", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        comp("GamePlayHelp", grenadeHelp="/HUD/Canvas/Help/Grenade", molotovHelp="/HUD/Canvas/Help/Molotov",
             adrenalineHelp="/HUD/Canvas/Help/Adrenaline", barrelHelp="/HUD/Canvas/Help/Barrel"),
    ], "children": [help_prompt(n, b, t) for n, b, t, _, _ in HELP] + [barrel_prompt()]}
    put(canvas, help_)

    hub = find(objects, "/Events")["components"][0]["fields"]
    for _, _, _, event, op in HELP:
        bind(hub, event, call("/HUD/Canvas/Help", "GamePlayHelp." + op))

    put(objects, {"name": "Dialogue", "components": [
        comp("DialogueEventManager", dialogPanel="/HUD/Panels/Subtitles", dialogText="/HUD/Panels/Subtitles/Line")]})
    put(objects, {"name": "Tutorial", "components": [
        comp("GameplayTutorialManager", onlyOnFirstLaunch=True,
             tutorialPanel=["/HUD/Panels/Tutorial/" + t[0] for t in TUTORIAL])]})
    return d, RIG


def volume(name, z, width, component):
    return {"name": name, "position": [0, 1.5, z], "layer": "Ignore Raycast", "components": [
        comp("BoxCollider", size=[width, 3, 2], isTrigger=True), component]}


def compound():
    with open(COMPOUND) as f:
        d = json.load(f)
    objects = d["objects"]
    include = next(o for o in objects if o.get("include") == "parts/MissionRig")
    events = next(s for s in include["set"] if s["path"] == "Events")["fields"]
    # The first panels wait until the briefing has closed (its animation stops while the HUD is hidden).
    bind(events, "OnPlayerReady", call("/Story/TutorialStart", "SceneObject.SetActive", [True]))

    lines = [volume(n, z, 24, comp("DialogueEvent", dialogue=voice.radio_line(line),
                                   duration=round(voice.spoken_seconds(line) + LINGER, 2), startDelay=delay,
                                   dialogueClip=voice.clip(line)))
             for n, z, line, delay in LINES]
    tips = [volume(n, z, 24, comp("EventOnTrigger", triggers=["Player"], actionEvent=[
        call("/Tutorial", "GameplayTutorialManager.RunTutorial", [panel])])) for n, z, panel in TIPS]
    start = {"name": "TutorialStart", "active": False,
             "components": [comp("turonOnNext", NextGO="/Story/TutorialStart/Go", Delay=TUTORIAL_DELAY)],
             "children": [{"name": "Go", "active": False, "components": [comp("OnEnableEvents", onEnable=[
                 call("/Tutorial", "GameplayTutorialManager.RunTutorial", [1])])]}]}
    put(objects, {"name": "Story", "children": [start, {"name": "Lines", "children": lines},
                                                {"name": "Tips", "children": tips}]})
    return d, COMPOUND


def main():
    for d, path in (rig(), compound()):
        with open(path, "w") as f:
            json.dump(d, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
