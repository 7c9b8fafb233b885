#!/usr/bin/env python3
"""Points the hand-written weapon and prop templates at their models (assets/models, made by
make_models.py): the template's main renderer takes the model in place of its primitive, at the
origin of its parent, and the primitives the model now draws are dropped. Templates written by the
level tools (tools/scenes/props.py, explosives.py) use the models there. Running it again changes
nothing. python3 tools/models/use_models.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# template -> (model base, object taking the tinted body, object taking the untinted metal, dropped)
WEAPONS = {
    "Knife": ("knife", "Handle", "Blade", ["Guard"]),
    "Pistol0": ("revolver", "Slide", "Frame", ["Grip", "Barrel"]),
    "Pistol1": ("pistol", "Slide", "Frame", ["Grip", "Barrel"]),
    "Rifle0": ("rifle_carbine", "Body", "Barrel", ["Stock", "Magazine", "Grip", "Rail"]),
    "Rifle1": ("rifle_carbine", "Body", "Barrel", ["Stock", "Magazine", "Grip", "Rail"]),
    "Rifle2": ("rifle_assault", "Body", "Barrel", ["Stock", "Magazine", "Grip", "Rail"]),
    "Rifle3": ("rifle_assault", "Body", "Barrel", ["Stock", "Magazine", "Grip", "Rail"]),
    "Rifle4": ("rifle_battle", "Body", "Barrel", ["Stock", "Magazine", "Grip", "Rail"]),
    "Shotgun0": ("shotgun", "Receiver", "Barrel", ["Tube", "Pump", "Stock", "Rail"]),
    "Sniper0": ("sniper", "Body", "Barrel", ["Stock", "Magazine", "BipodLeft", "BipodRight", "Rail"]),
    "Sniper1": ("sniper", "Body", "Barrel", ["Stock", "Magazine", "BipodLeft", "BipodRight", "Rail"]),
}
# template -> (model, object taking it, dropped, the colour it is tinted)
PROPS = {
    "Car": ("props/car", "Body", ["Cabin", "LightL", "LightR", "WheelFL", "WheelFR", "WheelBL", "WheelBR"], None),
    "Barricade": ("props/barricade", "Blocks", ["Sandbags", "Stripe"], None),
    "Lamp": ("props/lamp", "Pole", ["Arm", "Bulb"], None),
}


def renderer(obj):
    return next(c for c in obj["components"] if c["type"] == "MeshRenderer")


def take_model(obj, path, color=None):
    """The object's renderer draws `path` at the object's parent's origin."""
    for key in ("position", "rotation", "scale"):
        obj.pop(key, None)
    fields = renderer(obj)["fields"]
    fields.pop("mesh", None)
    fields["model"] = path
    if color is not None:
        fields.setdefault("material", {})["color"] = color


# Objects other fields point at (the scopes' platform): they stay, without their renderer.
KEPT = {"Rail"}


def drop(parent, names):
    for c in parent.get("children", []):
        if c["name"] in names and c["name"] in KEPT:
            c["components"] = [k for k in c.get("components", []) if k["type"] != "MeshRenderer"]
            c.pop("scale", None)
            if not c["components"]:
                c.pop("components")
    parent["children"] = [c for c in parent.get("children", []) if c["name"] not in names or c["name"] in KEPT]


def child(parent, name):
    return next(c for c in parent["children"] if c["name"] == name)


def edit(name, change):
    path = os.path.join(ROOT, "assets", "templates", name + ".json")
    with open(path) as f:
        data = json.load(f)
    change(data["root"])
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")
    print("wrote", os.path.relpath(path, ROOT))


def weapon(base, body, metal, dropped):
    def change(root):
        model = child(root, "Model")
        take_model(child(model, body), f"models/weapons/{base}_body")
        take_model(child(model, metal), f"models/weapons/{base}_metal", [1, 1, 1, 1])
        drop(model, dropped)
        behaviour = next(c for c in root["components"] if c["type"] == "WeaponBehavior")
        behaviour["fields"]["skinnedMeshRenderers"] = [f"Model/{body}"]
    return change


def prop(path, host, dropped, color):
    def change(root):
        take_model(child(root, host), "models/" + path, color or [1, 1, 1, 1])
        drop(root, dropped)
    return change


def main():
    for name, spec in WEAPONS.items():
        edit("weapons/" + name, weapon(*spec))
    for name, spec in PROPS.items():
        edit("props/" + name, prop(*spec))


if __name__ == "__main__":
    main()
