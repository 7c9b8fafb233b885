"""The squad screen of the main menu: a small 3D scene with the four squad members and the panels
for Keisha's and Taco's outfits and weapon finishes. menus.py puts these into "MainmenuStreet"."""
import json
import os

from ui import (ACCENT, BUTTON, INK, MUTED, PANEL, PLATINUM, SELECTED, WHITE, button, call, canvas, image, mesh, obj,
                rect, tab_face, text)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
Q = "/SquadManager"
QC = "/Menu/SquadCanvas"
LIVE = "/SquadScene"
X = 40  # the squad stands away from the street, out of the main camera's view

# Texture paths by choice index, shared with the allies' AllyOutfit in missions.
OUTFITS = {"Keisha": ["textures/allies/keisha_woodland", "textures/allies/keisha_urban"],
           "Taco": ["textures/allies/taco_desert", "textures/allies/taco_night"]}
WEAPONS = {"Keisha": ["textures/allies/ak_black", "textures/allies/ak_gold", "textures/allies/ak_tiger"],
           "Taco": ["textures/allies/spas_black", "textures/allies/spas_digital", "textures/allies/spas_red"]}
OUTFIT_NAMES = {"Keisha": ["WOODLAND", "URBAN"], "Taco": ["DESERT", "NIGHT"]}
WEAPON_NAMES = {"Keisha": ["BLACK", "GOLD", "TIGER"], "Taco": ["BLACK", "DIGITAL", "RED"]}
PRICES = {"outfit": [0, 40], "weapon": [0, 25, 60]}
MEMBERS = [("Keisha", -2.7), ("Taco", -0.9), ("Jessie", 0.9), ("Tony", 2.7)]


def outfit_component(ally):
    """The component that dresses an ally in missions as the squad screen stored it."""
    return {"type": "AllyOutfit", "fields": {"ally": ally, "outfitTextures": OUTFITS[ally],
                                             "weaponTextures": WEAPONS[ally]}}


def soldier_renderers():
    """Paths (below a soldier) of its uniform's renderers and of its rifle's."""
    with open(os.path.join(ROOT, "assets", "templates", "Soldier.json")) as f:
        root = json.load(f)["root"]
    uniform, rifle = [], []

    def walk(o, path):
        for c in o.get("components", []):
            if c.get("type") == "MeshRenderer":
                if "/WeaponSocket/" in path + "/":
                    rifle.append(path)
                elif c["fields"]["material"].get("surface") == "camouflage":
                    uniform.append(path)
        for ch in o.get("children", []):
            walk(ch, (path + "/" if path else "") + ch["name"])

    walk(root, "")
    return uniform, rifle


def live_scene():
    members = []
    for name, x in MEMBERS:
        members.append({"template": "templates/Soldier", "name": name, "position": [X + x, 0, 0],
                        "rotation": [0, 180, 0]})
    markers = [mesh("Customize" + n.lower(), "sphere", (X + x, 2.25, 0), (0.28, 0.28, 0.28), ACCENT,
                    extra=[{"type": "SphereCollider", "fields": {"radius": 0.5}}])
               for n, x in MEMBERS[:2]]
    # The camera looks along +z at the squad, who face it; a close-up keeps its ally left of the panel.
    anchors = [obj("OriginalCamPos", [], position=[X, 1.5, -5.2], rotation=[8, 0, 0]),
               obj("KeishaCampos", [], position=[X - 2.7 + 0.9, 1.2, -3.2], rotation=[4, 0, 0]),
               obj("TacoCamPos", [], position=[X - 0.9 + 0.9, 1.2, -3.2], rotation=[4, 0, 0])]
    return obj("SquadScene", [], [
        obj("Allycam", [{"type": "Camera", "fields": {"fieldOfView": 45, "clearFlags": "SolidColor",
                                                       "backgroundColor": [0.12, 0.13, 0.15, 1], "depth": 1}}],
            position=[X, 1.5, -5.2], rotation=[8, 0, 0]),
        obj("BgLights", [{"type": "Light", "fields": {"type": "Point", "range": 9, "intensity": 1.4,
                                                      "color": [1, 0.85, 0.6]}}], position=[X, 3.2, -2]),
        mesh("Floor", "cylinder", (X, -0.05, 0), (8, 0.05, 4), [0.18, 0.19, 0.21, 1]),
        mesh("Wall", "box", (X, 2.5, 2.5), (12, 5, 0.2), [0.22, 0.24, 0.27, 1]),
    ] + anchors + members + markers, active=False)


def choice_row(ally, kind, names, op):
    entries = []
    for i, n in enumerate(names):
        entries.append(button("Choice%d" % i, n, [call(Q, "allyselectionmanager." + op, i)],
                              rect((-120 + 120 * i - (60 if len(names) == 2 else 0) * 0, 0), (110, 56)), BUTTON, 14,
                              under=[image("Selected", SELECTED, rect(stretch=True), raycast=False, active=i == 0),
                                     tab_face()]))
    return obj(ally + kind.capitalize() + "Panel", [rect((0, 40), (380, 60))], entries, active=False)


def customization(ally):
    p = QC + "/%sCustomizationBg" % ally
    weapon = "AK" if ally == "Keisha" else "SPAS"
    buy_outfit = {"Keisha": "BuyKeishaTexture", "Taco": "BuyTacoTexture"}[ally]
    buy_weapon = {"Keisha": "BuyAKTexture", "Taco": "BuySpasTexture"}[ally]
    tab_outfit = "Click%sOutfitPanel" % ally
    tab_weapon = "Click%sWeaponPanel" % ally
    kids = [text("Name", ally.upper(), rect((0, 220), (380, 50)), 32, WHITE, bold=True),
            button("OutfitTab", "OUTFIT", [call(Q, "allyselectionmanager." + tab_outfit)], rect((-95, 140), (180, 56)),
                   BUTTON, 18, under=[image("Selected", SELECTED, rect(stretch=True), raycast=False), tab_face()]),
            button("WeaponTab", weapon, [call(Q, "allyselectionmanager." + tab_weapon)], rect((95, 140), (180, 56)),
                   BUTTON, 18, under=[image("Selected", SELECTED, rect(stretch=True), raycast=False, active=False),
                                      tab_face()]),
            choice_row(ally, "outfit", OUTFIT_NAMES[ally],
                       "SetKeishaTexture" if ally == "Keisha" else "SetTacoTexture"),
            choice_row(ally, "weapon", WEAPON_NAMES[ally], "SetAkTexture" if ally == "Keisha" else "SetSpasTexture"),
            button("OutfitPrice", "", [call(Q, "allyselectionmanager." + buy_outfit)], rect((0, -60), (260, 64)),
                   ACCENT, active=False, children=[text("Label", "", rect(stretch=True), 24, INK, bold=True)]),
            button("WeaponPrice", "", [call(Q, "allyselectionmanager." + buy_weapon)], rect((0, -60), (260, 64)),
                   ACCENT, active=False, children=[text("Label", "", rect(stretch=True), 24, INK, bold=True)]),
            text("Currency", "PLATINUM", rect((0, -110), (260, 30)), 14, PLATINUM)]
    return image(ally + "CustomizationBg", PANEL, rect((-240, 0), (420, 520), (1, 0.5)), kids, active=False), p


def squad_canvas():
    cards = []
    for i, (name, x) in enumerate(MEMBERS):
        kids = [text("Name", name.upper(), rect((0, 18), (220, 40)), 24, WHITE, bold=True)]
        if name in ("Keisha", "Taco"):
            kids += [button("Customize", "CUSTOMIZE", [call(Q, "allyselectionmanager.OpenCustomization",
                                                            "Customize" + name.lower())],
                            rect((0, -22), (180, 40)), ACCENT, 14, label_color=INK),
                     button("Unlock", "UNLOCK", [call(Q, "allyselectionmanager.OpenCustomization",
                                                      "Customize" + name.lower())],
                            rect((0, -22), (180, 40)), BUTTON, 14, active=False),
                     image("Card2d", [0.2, 0.22, 0.25, 1], rect((0, 110), (160, 160)), raycast=False, active=False)]
        else:
            kids.append(text("Role", "SQUAD", rect((0, -22), (180, 30)), 14, MUTED))
        cards.append(image(name + "Selection", PANEL, rect((-450 + 300 * i, 80), (240, 110), (0.5, 0)), kids))
    keisha, _ = customization("Keisha")
    taco, _ = customization("Taco")
    bg = obj("SelectionBg", [rect(stretch=True)],
             [text("Title", "SQUAD", rect((0, -105), (600, 60), (0.5, 1)), 40, WHITE, bold=True),
              text("Hint", "TAP AN ALLY'S MARKER TO CUSTOMIZE", rect((0, -150), (700, 30), (0.5, 1)), 18, MUTED)])
    # Below the currency bar of the offers layer, which shows the platinum to spend.
    back = button("Back", "BACK", [call(Q, "allyselectionmanager.Back")], rect((110, -110), (160, 56), (0, 1)), PANEL,
                  24)
    return canvas("SquadCanvas", [bg] + cards + [keisha, taco, back], order=3, active=False)


def manager(menu_canvas):
    uniform, rifle = soldier_renderers()
    c = QC
    f = {"TacoModel": LIVE + "/Taco", "KeishaModel": LIVE + "/Keisha",
         "Taco2d": c + "/TacoSelection/Card2d", "Keisha2d": c + "/KeishaSelection/Card2d",
         "customizeBtnKeisha": c + "/KeishaSelection/Customize", "customizeBtnTaco": c + "/TacoSelection/Customize",
         "KeishaUnlockedBtn": c + "/KeishaSelection/Unlock", "TacoUnlockedBtn": c + "/TacoSelection/Unlock",
         "keishaTextures": OUTFITS["Keisha"], "Tacotextures": OUTFITS["Taco"],
         "Aktextures": WEAPONS["Keisha"], "Spastextures": WEAPONS["Taco"],
         "KeishaMat": [LIVE + "/Keisha/" + p for p in uniform], "TacoMAt": [LIVE + "/Taco/" + p for p in uniform],
         "AKMat": [LIVE + "/Keisha/" + p for p in rifle], "SpasMat": [LIVE + "/Taco/" + p for p in rifle],
         "Allycam": LIVE + "/Allycam", "KeishaCampos": LIVE + "/KeishaCampos", "TacoCamPos": LIVE + "/TacoCamPos",
         "OriginalCamPos": LIVE + "/OriginalCamPos", "SelectionBg": c + "/SelectionBg",
         "KeishaCustomizationBg": c + "/KeishaCustomizationBg", "TacoCustomizationBg": c + "/TacoCustomizationBg",
         "KeishaSelection": c + "/KeishaSelection", "TacoSelection": c + "/TacoSelection",
         "JessieSelection": c + "/JessieSelection", "TonySelection": c + "/TonySelection",
         "MainmenuPanel": menu_canvas, "AllyselectionPanel": c, "AllySelectionLivePanel": LIVE,
         "mainmcamera": "/MainCamera", "MMLiveScene": "/Street", "BgLights": LIVE + "/BgLights",
         "KeishatexturePrices": PRICES["outfit"], "tacoTexturePrices": PRICES["outfit"],
         "AkTexturePrices": PRICES["weapon"], "spasTexturePrices": PRICES["weapon"]}
    for ally, weapon in (("Keisha", "AK"), ("Taco", "SPAS")):
        b = c + "/%sCustomizationBg" % ally
        f[ally + "OutfitPanel"] = b + "/%sOutfitPanel" % ally
        f[ally + "WeaponPanel"] = b + "/%sWeaponPanel" % ally
        f[ally + "OutfitSelected"] = b + "/OutfitTab/Selected"
        f[ally + "WeaponSelected"] = b + "/WeaponTab/Selected"
        f[ally + "OutfitImage"] = b + "/OutfitTab/Face"
        f[ally + "WeaponImage"] = b + "/WeaponTab/Face"
    names = {"Keisha": ("KeishaPriceBTN", "KeishPriceText", "AKPriceBTN", "AKPriceText", "KeishaTextureSelected",
                        "keishatexturesImage", "KeishaWeaponTexSelected", "KeishaWeaponImages"),
             "Taco": ("TacoPriceBTN", "TacoPriceText", "SPASpriceBtn", "spasPriceText", "TacoTextureSelected",
                      "TacotexturesImage", "TacoWeaponTexSelected", "TacoweaponImage")}
    for ally, (ob, ot, wb, wt, os_, oi, ws, wi) in names.items():
        b = c + "/%sCustomizationBg" % ally
        f[ob], f[ot] = b + "/OutfitPrice", b + "/OutfitPrice/Label"
        f[wb], f[wt] = b + "/WeaponPrice", b + "/WeaponPrice/Label"
        f[os_] = [b + "/%sOutfitPanel/Choice%d/Selected" % (ally, i) for i in range(2)]
        f[oi] = [b + "/%sOutfitPanel/Choice%d/Face" % (ally, i) for i in range(2)]
        f[ws] = [b + "/%sWeaponPanel/Choice%d/Selected" % (ally, i) for i in range(3)]
        f[wi] = [b + "/%sWeaponPanel/Choice%d/Face" % (ally, i) for i in range(3)]
    return obj("SquadManager", [{"type": "allyselectionmanager", "fields": f}])


def open_squad(menu_canvas):
    """The main menu's SQUAD button: the live squad scene and its panels take the place of the menu."""
    return [call(menu_canvas, "SceneObject.SetActive", False), call(QC, "SceneObject.SetActive", True),
            call(LIVE, "SceneObject.SetActive", True), call("/MainCamera", "SceneObject.SetActive", False),
            call("/Street", "SceneObject.SetActive", False)]
