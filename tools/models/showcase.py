#!/usr/bin/env python3
"""Pictures of the models side by side on sand, in the game's own renderer, for looking at them after a
change: python3 tools/models/showcase.py OUT.png [QUALITY] [WxH]

The scene is written into a scratch copy of the asset folder (links to the real one plus the scene and
a build list naming it), so nothing under assets/ changes. Needs build/release/ninefold.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
WEAPONS = [("pistol", 1.0), ("rifle_assault", 0.8), ("knife", 1.05), ("shotgun", 0.6), ("sniper", 0.4)]
SKIN = [0.16, 0.17, 0.18, 1]  # the weapons' first skin


def renderer(name, model, pos, rot=(0, 0, 0), color=(1, 1, 1, 1)):
    return {"name": name, "position": list(pos), "rotation": list(rot), "components": [
        {"type": "MeshRenderer", "fields": {"model": model, "material": {"color": list(color)}}}]}


def scene():
    objs = [
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 1.2, -3.2], "rotation": [12, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "clearFlags": "Skybox"}}]},
        {"name": "Sun", "rotation": [42, -35, 0], "components": [
            {"type": "Light", "fields": {"color": [1, 0.94, 0.82], "intensity": 1.05, "shadows": "Soft", "shadowStrength": 0.78}},
            {"type": "RenderSettings", "fields": {"ambientMode": "SkyAndGround", "ambientSkyColor": [0.55, 0.6, 0.7],
                                                  "ambientGroundColor": [0.35, 0.32, 0.28]}}]},
        {"name": "Ground", "position": [0, -0.5, 0], "scale": [60, 1, 60], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": [0.62, 0.56, 0.45, 1], "surface": "sand"}}}]},
    ]
    for i, (name, y) in enumerate(WEAPONS):
        at = (-0.9 + 0.45 * i, y + 0.2, -1.6)
        objs.append(renderer(name + "Body", f"models/weapons/{name}_body", at, (0, -70, 0), SKIN))
        objs.append(renderer(name + "Metal", f"models/weapons/{name}_metal", at, (0, -70, 0)))
    objs += [renderer("Crate", "models/props/crate", (-2.2, 0, 1.5), (0, 20, 0)),
             renderer("Barrel", "models/props/barrel", (-0.8, 0, 1.0)),
             renderer("Car", "models/props/car", (1.8, 0, 3.0), (0, -35, 0)),
             renderer("Sandbags", "models/props/sandbags", (-1.2, 0, 4.0))]
    return {"scene": "ModelShowcase", "objects": objs}


def main():
    out = os.path.abspath(sys.argv[1])
    quality = sys.argv[2] if len(sys.argv) > 2 else "1"
    size = sys.argv[3] if len(sys.argv) > 3 else "1280x720"
    with tempfile.TemporaryDirectory() as scratch:
        assets, data = os.path.join(scratch, "assets"), os.path.join(scratch, "data")
        os.makedirs(os.path.join(assets, "scenes"))
        for entry in os.listdir(os.path.join(ROOT, "assets")):
            if entry not in ("scenes", "build.json"):
                os.symlink(os.path.join(ROOT, "assets", entry), os.path.join(assets, entry))
        for entry in os.listdir(os.path.join(ROOT, "assets", "scenes")):
            os.symlink(os.path.join(ROOT, "assets", "scenes", entry), os.path.join(assets, "scenes", entry))
        with open(os.path.join(ROOT, "assets", "build.json")) as f:
            build = json.load(f)
        build["scenes"].append("ModelShowcase")
        with open(os.path.join(assets, "build.json"), "w") as f:
            json.dump(build, f)
        with open(os.path.join(assets, "scenes", "ModelShowcase.json"), "w") as f:
            json.dump(scene(), f, indent=1)
        env = dict(os.environ)
        env.setdefault("SDL_VIDEODRIVER", "offscreen" if "DISPLAY" not in env else env.get("SDL_VIDEODRIVER", ""))
        subprocess.run([os.path.join(ROOT, "build", "release", "ninefold"), "--assets", assets, "--data-dir", data,
                        "--scene", "ModelShowcase", "--seconds", "2", "--quality", quality, "--size", size,
                        "--screenshot", out], check=True, env=env, stdout=subprocess.DEVNULL)
    print(out)


if __name__ == "__main__":
    main()
