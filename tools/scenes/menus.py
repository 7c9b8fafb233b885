#!/usr/bin/env python3
"""Writes the boot, splash, main-menu and weapon-shop scenes into assets/scenes.

The scenes are plain data; this script is how they are authored, so that the many buttons, labels
and panels stay consistent. Run it from anywhere: python3 tools/scenes/menus.py
"""
import copy
import json
import os

from offers import offers_layer
from profile_screen import card_avatars, profile_canvas, AVATARS
import settings
import squad

from ui import (SELECTED, tab_face, ACCENT, ACCENT_DIM, BAD, BUTTON, GOLD, GOOD, INK, MUTED, PANEL, PLATINUM, WHITE, audio, button,
                call, canvas, image, mesh, obj, panel, rect, slider, text)
import menu_effects

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
CLICK, CONFIRM = "sounds/ui_click", "sounds/ui_confirm"

PRIMARY = [("AK47", 0, 0), ("M416", 0, 1), ("SCAR L", 0, 2), ("UMP", 0, 3), ("M249", 0, 4),
           ("SPAS 12", 1, 0), ("M24", 2, 0), ("AWM", 2, 1)]
PISTOLS = ["Desert Eagle", "Magnum"]
MISSIONS = ["Compound", "Streets", "Sugarbar", "Subway", "Sea Port", "Sugarbar II", "Times Square", "City Streets",
            "Coming soon"]


def on_style(node, style):
    """Snaps every label size to the type scale and every UI colour to the palette (alpha kept)."""
    if isinstance(node, dict):
        fields = node.get("fields")
        if node.get("type") in ("Text", "Image") and isinstance(fields, dict):
            if node["type"] == "Text" and "fontSize" in fields:
                fields["fontSize"] = min(style["typeScale"].values(), key=lambda v: abs(v - fields["fontSize"]))
            c = fields.get("color")
            if c:
                rgb = min(style["palette"].values(), key=lambda p: sum((a - b) ** 2 for a, b in zip(p, c[:3])))
                fields["color"] = list(rgb) + list(c[3:])
        for v in node.values():
            on_style(v, style)
    elif isinstance(node, list):
        for v in node:
            on_style(v, style)


def write(name, scene):
    with open(os.path.join(ROOT, "assets", "ui", "Style.json")) as f:
        on_style(scene, json.load(f))
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def hint(name, s, pos, anchor=(0.5, 0.5), arrow="\u00bb"):
    """A walkthrough hint: an accent label pointing at the control to press next (arrow first)."""
    return text(name, (arrow + " " if arrow else "") + s, rect(pos, (360, 34), anchor), 22, ACCENT, bold=True, active=False)


# ---- boot: the long-lived holders -----------------------------------------------------------------------
def boot():
    ads_panel = canvas("Canvas", [
        panel("Panel", [
            text("Tag", "LOCAL ADVERT STAND-IN  -  nothing leaves this machine", rect((0, 300), (1200, 40)), 20, MUTED),
            text("Title", "ADVERT", rect((0, 60), (1200, 80)), 44, WHITE, bold=True),
            text("Countdown", "", rect((0, -20), (1200, 50)), 28, GOLD),
            button("Close", "CLOSE  X", [call("/Ads", "AdPanel.Close")], rect((-90, -60), (160, 60), (1, 1)),
                   BAD, 20),
        ], [0.02, 0.02, 0.03, 0.97], active=False)], order=100)
    write("Boot", {"scene": "Boot", "objects": [
        obj("SingltonClass", [{"type": "SingltonClass", "fields": {"dataContainer": "data/RankData"}},
                              {"type": "PrefsHandler"}, {"type": "LowMemoryTrigger"}]),
        obj("Quality", [{"type": "Quality"}]),
        obj("Ads", [{"type": "DisplayAdsController"}, {"type": "RewardedAdsController"},
                    {"type": "AdPanel", "fields": {"panel": "/Ads/Canvas/Panel", "title": "/Ads/Canvas/Panel/Title",
                                                   "countdown": "/Ads/Canvas/Panel/Countdown"}}], [ads_panel]),
        offers_layer(),
        obj("Boot", [{"type": "loadingads"}]),
    ]})


# ---- splash -----------------------------------------------------------------------------------------------
def splash():
    write("splash", {"scene": "splash", "objects": [
        obj("Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0.03, 0.035, 0.04, 1]}}]),
        canvas("Canvas", [
            image("Band", [0.95, 0.62, 0.12, 0.9], rect((0, 70), (1280, 4)), raycast=False),
            text("Title", "NINEFOLD", rect((0, 130), (1000, 110)), 96, WHITE, bold=True),
            text("Tagline", "NINE LEVELS.  ONE SOLDIER.", rect((0, 30), (1000, 40)), 24, MUTED),
            obj("LoadingBar", [rect((0, -200), (640, 80))], [
                text("Label", "LOADING", rect((0, 30), (640, 30)), 20, MUTED, bold=True),
                slider("Slider", "/Canvas/LoadingBar/Slider", rect((0, -10), (640, 14))),
            ], active=False),
        ], extra=[{"type": "SplashScene", "fields": {"slider": "/Canvas/LoadingBar/Slider",
                                                     "loadingBar": "/Canvas/LoadingBar"}}]),
    ]})


# ---- the street behind the main menu ------------------------------------------------------------------------
def street():
    objs = [mesh("Road", "box", (0, -0.05, 6), (14, 0.1, 40), [0.16, 0.16, 0.17, 1]),
            mesh("PavementLeft", "box", (-6, 0.05, 6), (4, 0.2, 40), [0.42, 0.41, 0.39, 1]),
            mesh("PavementRight", "box", (6, 0.05, 6), (4, 0.2, 40), [0.42, 0.41, 0.39, 1]),
            mesh("Line", "box", (0, 0.01, 6), (0.15, 0.02, 40), [0.85, 0.8, 0.5, 1])]
    colors = [[0.46, 0.36, 0.3, 1], [0.35, 0.38, 0.42, 1], [0.52, 0.47, 0.4, 1], [0.3, 0.3, 0.33, 1]]
    for i in range(6):
        for side in (-1, 1):
            h = 5 + (i * 7 + (3 if side > 0 else 0)) % 6
            objs.append(mesh("Building%s%d" % ("L" if side < 0 else "R", i), "box",
                             (side * 10.5, h / 2, 2 + i * 6.5), (6, h, 6), colors[(i + (side > 0)) % 4]))
    for i in range(4):
        objs.append(mesh("Lamp%d" % i, "cylinder", (-7.6, 2, 1 + i * 8), (0.12, 2, 0.12), [0.12, 0.12, 0.13, 1],
                         children=[mesh("Bulb", "sphere", (0, 1.02, 0), (3, 0.12, 3), [1, 0.9, 0.6, 1])]))
    objs += [mesh("Barrier", "box", (-3.2, 0.45, 7), (2.4, 0.9, 0.5), [0.8, 0.78, 0.72, 1]),
             mesh("Crate", "box", (3.6, 0.4, 4.5), (0.8, 0.8, 0.8), [0.45, 0.34, 0.2, 1], rotation=(0, 20, 0)),
             mesh("Crate2", "box", (3.8, 1.1, 4.6), (0.6, 0.6, 0.6), [0.5, 0.38, 0.22, 1], rotation=(0, -10, 0))]
    return obj("Street", [], objs)


# ---- main menu ------------------------------------------------------------------------------------------------
M = "/Menu"
MC = M + "/MenuCanvas"
LC = M + "/LevelCanvas"
LO = LC + "/Loadout"


def sound(op):
    return call(M, "MMSoundmanger." + op)


def main_menu_canvas():
    card = obj("ProfileCard", [rect((210, -150), (340, 130), (0, 1)),
                               {"type": "Image", "fields": {"color": PANEL}},
                               {"type": "Button", "fields": {"onClick": [
                                   call(M + "/ProfileCanvas", "SceneObject.SetActive", True),
                                   call(MC, "SceneObject.SetActive", False), sound("PlayProfileButtonSound"),
                                   call(M, "MenuManager.PlayerProfileButtonClick")]}},
                               {"type": "MainMenu", "fields": {
                                   "playerAvatars": [MC + "/ProfileCard/Avatar%d" % k for k in range(len(AVATARS))],
                                   "playerName": MC + "/ProfileCard/Name",
                                   "rankText": MC + "/ProfileCard/Rank", "rankFilBar": MC + "/ProfileCard/Bar/Fill",
                                   "xpText": MC + "/ProfileCard/Xp"}}], [
    ] + card_avatars() + [
        text("Name", "", rect((55, 38), (210, 36)), 26, WHITE, "MiddleLeft", bold=True),
        text("Rank", "", rect((55, 6), (210, 28)), 18, GOLD, "MiddleLeft"),
        image("Bar", [0, 0, 0, 0.6], rect((55, -24), (210, 12)), raycast=False, children=[
            image("Fill", ACCENT, rect(stretch=True), raycast=False, type="Filled", fillMethod="Horizontal",
                  fillAmount=0)]),
        text("Xp", "", rect((55, -46), (210, 24)), 16, MUTED, "MiddleLeft"),
    ])
    left = [
        button("Campaign", "CAMPAIGN", [
            call(LC, "SceneObject.SetActive", True), call(MC, "SceneObject.SetActive", False),
            call("/Soldier", "SceneObject.SetActive", False), call(M, "MenuManager.CampaginButtonClick"),
            sound("PlayButtonClick1"), sound("PlayLSBg")], rect((210, 90), (340, 84), (0, 0.5)), ACCENT, 30),
        # The training ground costs no energy and pays nothing.
        button("Training", "TRAINING", [sound("PlayButtonClick1"), call(M, "MenuManager.Training")],
               rect((210, -5), (340, 70), (0, 0.5)), BUTTON, 24),
        button("WeaponShop", "WEAPON SHOP", [sound("PlayButtonClick1"), call(M, "MenuManager.WeaponShop")],
               rect((210, -90), (340, 70), (0, 0.5)), BUTTON, 24),
        button("Offers", "OFFERS", [sound("PlayButtonClick1"), call(M, "MenuManager.ShowOffers")],
               rect((210, -175), (340, 70), (0, 0.5)), BUTTON, 24),
        button("Quit", "QUIT", [sound("PlayQuitSound"), call(M, "MenuManager.quit")],
               rect((210, -260), (340, 70), (0, 0.5)), [0.3, 0.16, 0.15, 1], 24),
        button("Squad", "SQUAD", [sound("PlayButtonClick1")] + squad.open_squad(MC),
               rect((-150, 150), (240, 64), (1, 0)), BUTTON, 24),
        button("Settings", "SETTINGS", [sound("PlayButtonClick1"), call(M + "/SettingsCanvas/Settings", "SceneObject.SetActive", True)],
               rect((-150, 70), (240, 64), (1, 0)), BUTTON, 24),
        button("Achievements", "ACHIEVEMENTS", [sound("PlayButtonClick1"), call(M, "MenuManager.ShowAchievements")],
               rect((-150, 390), (240, 64), (1, 0)), BUTTON, 22),
        button("DailyReward", "DAILY REWARD", [sound("PlayButtonClick1"), call(M, "MenuManager.ShowDailyReward")],
               rect((-150, 310), (240, 64), (1, 0)), BUTTON, 22),
        button("FreeGift", "FREE GIFT", [sound("PlayButtonClick1"), call(M, "MenuManager.ShowFreeGift")],
               rect((-150, 230), (240, 64), (1, 0)), BUTTON, 22),
        hint("CampaignHint", "START HERE", (570, 90), (0, 0.5)),
        hint("ShopHint", "VISIT THE WEAPON SHOP", (570, -90), (0, 0.5)),
        hint("ProfileHint", "YOUR PROFILE", (570, 250), (0, 0.5)),
    ]
    title = text("Title", "NINEFOLD", rect((-240, -120), (420, 70), (1, 1)), 56, WHITE, bold=True)
    # Drags here spin the soldier behind the menu; nothing is drawn.
    surface = obj("SoldierSurface", [rect((170, -40), (260, 440)), {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
                                     {"type": "DragSurface"}])
    return canvas("MenuCanvas", [surface, card, title] + left, order=1, active=False)


# The campaign is a road of tiles, level 1 on the left, in a strip that scrolls sideways; the level
# select centres it on the highest level unlocked.
LEVELS = LC + "/LevelSelection/Levels"
TILE_STEP = 300


def level_tile(n):
    p = LEVELS + "/Content/Level%d" % n
    x, y = (TILE_STEP // 2 + (n - 1) * TILE_STEP, 0)
    stars = [image("Star%d" % s, GOLD, rect((-30 + s * 30, -40), (16, 16)), raycast=False, active=False)
             for s in range(3)]
    return button("Level%d" % n, None, [call("/Menu/LevelCanvas/LevelSelection", "LevelselectionManager.OnLevelClicked", n),
                                        call(M, "MenuManager.LevelButtonClick")],
                  rect((x, y), (250, 120), (0, 0.5)), [0.14, 0.17, 0.19, 1], children=[
        obj("Glow", [rect(stretch=True), {"type": "LevelGlow", "fields": {
            "glows": [p + "/Glow/Ring%d" % k for k in range(4)]}}], [
            image("Frame", [0.95, 0.62, 0.12, 0.35], rect(size=(14, 14), stretch=True), raycast=False)] + [
            image("Ring%d" % k, [1, 0.75, 0.3, 0.25 - 0.04 * k], rect(size=(40 + 20 * k, 40 + 20 * k), stretch=True),
                  raycast=False) for k in range(4)], active=False),
        obj("Unlocked", [rect(stretch=True)], [
            text("Number", "LEVEL %d" % n, rect((0, 26), (240, 36)), 26, WHITE, bold=True),
            text("Name", MISSIONS[n - 1], rect((0, -4), (240, 28)), 18, MUTED)], active=False),
        obj("Locked", [rect(stretch=True)], [
            # Greyed as see-through light text: the palette has no middle grey.
            text("Number", "LEVEL %d" % n, rect((0, 26), (240, 36)), 26, [0.85, 0.88, 0.9, 0.45], bold=True),
            text("Lock", "LOCKED", rect((0, -4), (240, 28)), 18, [0.85, 0.88, 0.9, 0.4])]),
        text("ComingSoon", "COMING SOON", rect((0, -36), (240, 26)), 18, ACCENT, bold=True, active=False),
        obj("Stars", [rect(stretch=True)], stars),
    ])


def level_select():
    ls = LC + "/LevelSelection"
    # The light between tile n and tile n + 1.
    lights = [image("Light%d" % n, ACCENT, rect((n * TILE_STEP, 0), (50, 6), (0, 0.5)), raycast=False, active=False)
              for n in range(1, 9)]
    content = obj("Content", [rect((0, 0), (9 * TILE_STEP, 160), (0, 0.5), (0, 0.5))],
                  lights + [level_tile(n) for n in range(1, 10)])
    # Where the grid of nine stood: left of the side bar, between the chapter button and the bottom row.
    levels = obj("Levels", [rect((-150, 0), (850, 170)), {"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
                            {"type": "RectMask2D"},
                            {"type": "ScrollRect", "fields": {"content": LEVELS + "/Content", "vertical": False,
                                                              "movementType": "Clamped"}},
                            {"type": "ScrollRectOnItem", "fields": {"scrollRect": LEVELS}}], [content])
    coming = panel("ComingSoonImage", [
        text("Title", "COMING SOON", rect((0, 60), (900, 70)), 52, ACCENT, bold=True),
        text("Why", "This mission is not in this build of the game yet.", rect((0, 0), (900, 40)), 24, WHITE),
        button("Close", "OK", [call(ls + "/ComingSoonImage", "SceneObject.SetActive", False)],
               rect((0, -100), (200, 60)), BUTTON)], INK, active=False)
    side_bar, side_fields = menu_effects.side_bar(ls, MISSIONS)
    selection = obj("LevelSelection", [rect(stretch=True), {"type": "LevelselectionManager", "fields": dict({
        "soundManger": M,
        "LockedLevels": [LEVELS + "/Content/Level%d/Locked" % n for n in range(1, 10)],
        "UnlockedLevels": [LEVELS + "/Content/Level%d/Unlocked" % n for n in range(1, 10)],
        "LevelLights": [LEVELS + "/Content/Light%d" % n for n in range(1, 9)],
        "levelsGlow": [LEVELS + "/Content/Level%d/Glow" % n for n in range(1, 10)],
        "levelStars": [{"Levelstars": [LEVELS + "/Content/Level%d/Stars/Star%d" % (n, s) for s in range(3)]}
                       for n in range(1, 10)],
        "comingSoonMarks": [LEVELS + "/Content/Level%d/ComingSoon" % n for n in range(1, 10)],
        "levelContent": LEVELS,
        "comingSoonImage": ls + "/ComingSoonImage", "loadout": LO, "levelselection": ls}, **side_fields)}], [
        menu_effects.campaign_backdrop(),
        panel("Backdrop", [], [0.05, 0.06, 0.07, 0.8]),
        text("Title", "CAMPAIGN", rect((0, -100), (600, 60), (0.5, 1)), 44, WHITE, bold=True),
        button("Chapter", "CHAPTER 1", [call(M, "MenuManager.ChapterButtonClick"), sound("PlayButtonClick1")],
               rect((-450, 230), (250, 44)), [1, 0.78, 0.25, 0.55], 20),
        levels, side_bar,
        button("Play", "PLAY", [sound("PlayNextSound"), call(M, "MenuManager.NextButtonClick"),
                                call(ls, "LevelselectionManager.ComingSoon")],
               rect((-150, 60), (240, 90), (1, 0)), ACCENT, 34),
        button("Loadout", "LOADOUT", [sound("PlayButtonClick1"), call(M, "MenuManager.NextButtonClick"),
                                      call(ls, "LevelselectionManager.ShowLoadout")],
               rect((-150, 170), (240, 70), (1, 0)), BUTTON, 24),
        button("Back", "BACK", [sound("PlayBack"), call(MC, "SceneObject.SetActive", True),
                                call("/Soldier", "SceneObject.SetActive", True),
                                call(LC, "SceneObject.SetActive", False), sound("PlayMMbg")],
               rect((110, 60), (180, 64), (0, 0)), BUTTON, 22),
        # Beside the chapter button, clear of the first level's tile below it.
        hint("ChapterHint", "YOUR FIRST CHAPTER", (-135, 222), arrow="\u00ab"),
        hint("LevelHint", "NOW PICK LEVEL 1 BELOW", (-115, 222), arrow=""),
        hint("NextHint", "PLAY OR LOADOUT", (-150, 230), (1, 0)),
        coming,
    ])
    return selection


def loadout():
    weapon_buttons = []
    for pos, (name, cls, idx) in enumerate(PRIMARY):
        slot = ["onRiffleClick", "onshotgunClick", "onsniperClick"][cls]
        weapon_buttons.append(button("Primary%d" % pos, None, [
            call(LO, "WeaponLoadout.SelectPrimaryWeaponType", cls), call(LO, "WeaponLoadout.SetPrimaryWeaponIndex", idx),
            call(LO, "WeaponLoadout." + slot, idx), call(LO, "WeaponLoadout.SelectPrimary", pos),
            sound("PlayPrimGunSelect"), call(M, "MenuManager.PrimaryButtonClick")],
            rect(size=(230, 110)), [0.18, 0.21, 0.24, 1], 24, active=False,
            children=menu_effects.weapon_button_face(name)))
    for i, name in enumerate(PISTOLS):
        weapon_buttons.append(button("Pistol%d" % i, None, [
            call(LO, "WeaponLoadout.SelectSecondaryWeaponType", 0), call(LO, "WeaponLoadout.SetSecondaryWeaponIndex", i),
            call(LO, "WeaponLoadout.onpistolClick", i), call(LO, "WeaponLoadout.selectSecondary", i),
            sound("PlaySecondGunSelect"), call(M, "MenuManager.SecondaryButtonClick")],
            rect(size=(230, 110)), [0.18, 0.21, 0.24, 1], 24, active=False,
            children=menu_effects.weapon_button_face(name)))
    content = obj("Content", [rect((0, 0), (400, 150), (0, 0.5), (0, 0.5)),
                              {"type": "HorizontalLayoutGroup", "fields": {
                                  "spacing": 20, "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False,
                                  "childAlignment": "MiddleLeft", "padding": {"left": 20, "right": 0, "top": 0,
                                                                              "bottom": 0}}}], weapon_buttons)
    listing = obj("List", [rect((0, -120), (1180, 160)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.35]}},
                           {"type": "Mask", "fields": {"showMaskGraphic": True}},
                           {"type": "ScrollRect", "fields": {"content": LO + "/List/Content", "vertical": False}}],
                  [content])

    def slot(name, label, ops, x, plus, glow):
        return button(name, None, ops, rect((x, 110), (380, 170)), [0.14, 0.17, 0.19, 1], children=[
            image("Glow", [0.95, 0.62, 0.12, 0.3], rect(size=(12, 12), stretch=True), raycast=False, active=glow),
            text("Kind", label, rect((0, 60), (360, 30)), 18, MUTED, bold=True),
            image("Picture", [1, 1, 1, 0], rect((0, -2), (280, 92)), raycast=False, preserveAspect=True),
            text("Name", "", rect((0, -66), (360, 30)), 24, WHITE, bold=True),
            text("Plus", "+", rect((0, -10), (100, 80)), 64, ACCENT, bold=True, active=plus)])

    # Left of the start button and its hint.
    counters = obj("Counters", [rect((-150, -225), (900, 40))], [
        text("MedkitsLabel", "MED KITS", rect((-280, 0), (150, 40)), 16, MUTED, "MiddleRight", bold=True),
        text("FireBottlesLabel", "FIRE BOTTLES", rect((-30, 0), (150, 40)), 16, MUTED, "MiddleRight", bold=True),
        text("GrenadesLabel", "GRENADES", rect((220, 0), (150, 40)), 16, MUTED, "MiddleRight", bold=True),
        text("Medkits", "0", rect((-170, 0), (60, 40)), 22, GOOD, "MiddleLeft"),
        text("FireBottles", "0", rect((80, 0), (60, 40)), 22, BAD, "MiddleLeft"),
        text("Grenades", "0", rect((330, 0), (60, 40)), 22, ACCENT, "MiddleLeft")])
    return obj("Loadout", [rect(stretch=True), {"type": "WeaponLoadout", "fields": dict(menu_effects.loadout_fields(), **{
        "medkits": LO + "/Counters/Medkits", "firbottles": LO + "/Counters/FireBottles",
        "grenades": LO + "/Counters/Grenades", "content": LO + "/List/Content",
        "rifflesButtons": [LO + "/List/Content/Primary%d" % i for i in range(5)],
        "shotgunsButtons": [LO + "/List/Content/Primary5"],
        "snipersButtons": [LO + "/List/Content/Primary6", LO + "/List/Content/Primary7"],
        "pistolsButtons": [LO + "/List/Content/Pistol0", LO + "/List/Content/Pistol1"],
        "primaryButton": LO + "/PrimarySlot", "primaryPlus": LO + "/PrimarySlot/Plus",
        "primaryGlow": LO + "/PrimarySlot/Glow", "secondaryButton": LO + "/SecondarySlot",
        "secondaryPlus": LO + "/SecondarySlot/Plus", "secondaryGlow": LO + "/SecondarySlot/Glow",
        "primaryCurrentSelected": LO + "/PrimarySlot/Picture", "secondaryCurrentSelected": LO + "/SecondarySlot/Picture",
        "primaryName": LO + "/PrimarySlot/Name", "secondaryName": LO + "/SecondarySlot/Name",
        "nextButton": LO + "/Start"})}], [
        panel("Backdrop", [], [0.05, 0.06, 0.07, 0.94]),
        text("Title", "LOADOUT", rect((0, -100), (600, 60), (0.5, 1)), 44, WHITE, bold=True),
        slot("PrimarySlot", "PRIMARY", [call(LO, "WeaponLoadout.PrimaryWeapon"), sound("PlayPrimGunSelect")],
             -220, True, True),
        slot("SecondarySlot", "SECONDARY", [call(LO, "WeaponLoadout.SecondaryWeapon"), sound("PlaySecondGunSelect"),
                                            call(M, "MenuManager.SecondaryLoadoutPanelButtonClick")], 220, True, False),
        listing, counters,
        button("Start", "START MISSION", [sound("PlayNextSound"), call(LO, "WeaponLoadout.StartFunction")],
               rect((-180, 60), (300, 90), (1, 0)), ACCENT, 28),
        button("Back", "BACK", [sound("PlayBack"), call(LO, "SceneObject.SetActive", False),
                                call(LC + "/LevelSelection", "SceneObject.SetActive", True)],
               rect((110, 60), (180, 64), (0, 0)), BUTTON, 22),
        hint("PrimaryHint", "CHOOSE YOUR PRIMARY", (0, -30)),
        hint("SecondarySlotHint", "NOW THE SECONDARY SLOT", (220, 220)),
        hint("SecondaryHint", "CHOOSE YOUR PISTOL", (0, -30)),
        hint("PlayHint", "START THE MISSION", (-180, 130), (1, 0)),
    ], active=False)


def main_menu():
    level_canvas = canvas("LevelCanvas", [level_select(), loadout()], order=2, active=False)
    loading = panel("Loading", [text("Label", "LOADING", rect((0, 20), (600, 50)), 32, WHITE, bold=True),
                                slider("Slider", M + "/LoadingCanvas/Loading/Slider", rect((0, -30), (640, 14)))],
                    INK, active=False)
    loading_canvas = canvas("LoadingCanvas", [loading], order=10)
    hints = {"campaignClick": MC + "/CampaignHint", "chapterClick": LC + "/LevelSelection/ChapterHint",
             "levelClick": LC + "/LevelSelection/LevelHint", "nextButtonClick": LC + "/LevelSelection/NextHint",
             "primaryLoadout": LO + "/PrimaryHint", "secondaryLoadoutButtonClick": LO + "/SecondarySlotHint",
             "secondaryLoadout": LO + "/SecondaryHint", "nextButtonForPlay": LO + "/PlayHint",
             "playerProfleClick": MC + "/ProfileHint", "weaponShopClick": MC + "/ShopHint"}
    fields = {"menuCanvas": MC, "character": "/Soldier", "levelCanvas": LC, "loadoutCanvas": LO, "soundManger": M,
              "loading": M + "/LoadingCanvas/Loading", "slider": M + "/LoadingCanvas/Loading/Slider"}
    fields.update(hints)
    menu = obj("Menu", [{"type": "MenuManager", "fields": fields}, {"type": "MMSceneHandler"},
                        {"type": "MMSoundmanger", "fields": {
                            "MMbgPlayer": M + "/Music", "UISoundPlayer": M + "/Buttons", "MMbg": "sounds/music/music_menu",
                            "LsBg": "sounds/music/music_level_select", "PrimaryLoadout": CLICK, "SecondaryLoadout": CLICK,
                            "NextOrPlaySound": CONFIRM, "ButtonClick1": CLICK, "profileButtonClick": CLICK,
                            "Quit": CLICK, "back": CLICK}}],
               [obj("Music", [audio("sounds/music/music_menu", loop=True, play=True, volume=0.55)]),
                obj("Buttons", [audio(volume=0.9)]),
                main_menu_canvas(), level_canvas, profile_canvas(), loading_canvas, squad.squad_canvas(),
                canvas("SettingsCanvas", [{"template": "templates/ui/SettingsPanel", "name": "Settings", "active": False}],
                       order=60)])
    write("MainmenuStreet", {"scene": "MainmenuStreet", "objects": [
        obj("MainCamera", [{"type": "Camera", "fields": {"fieldOfView": 50, "clearFlags": "SolidColor",
                                                        "backgroundColor": [0.55, 0.62, 0.7, 1]}},
                           {"type": "AudioListener"}], position=[0.3, 1.55, -3.6], rotation=[6, 0, 0]),
        obj("Sun", [{"type": "Light", "fields": {"intensity": 1.1, "ambientColor": [0.42, 0.44, 0.5]}}], rotation=[40, -35, 0]),
        obj("Fog", [{"type": "RenderSettings", "fields": {"fog": True, "fogColor": [0.55, 0.62, 0.7], "fogDensity": 0.025}}]),
        street(), menu_effects.hoarding(), *menu_effects.hoarding_posts(),
        {"template": "templates/Soldier", "name": "Soldier", "position": [1.1, 0, 0], "rotation": [0, 200, 0],
         "components": [{"type": "Animate"}, {"type": "PlayerRot", "fields": {"eventTrigger": MC + "/SoldierSurface"}}]},
        menu, squad.live_scene(), squad.manager(MC),
    ]})


# ---- weapon shop ------------------------------------------------------------------------------------------------
S = "/Shop"
SC = S + "/Canvas"
CLASS_TEMPLATES = {"riffle": ["Rifle0", "Rifle1", "Rifle2", "Rifle3", "Rifle4"], "shotGun": ["Shotgun0"],
                   "sniper": ["Sniper0", "Sniper1"], "pistol": ["Pistol0", "Pistol1"]}
SKINS = [("Standard", [0.16, 0.17, 0.18, 1]), ("Desert", [0.66, 0.55, 0.36, 1]), ("Forest", [0.24, 0.33, 0.2, 1]),
         ("Arctic", [0.85, 0.87, 0.9, 1])]


def weapon_model(template, name):
    """The shop's copy of a weapon's visible model, with a muzzle and a magazine model per level."""
    with open(os.path.join(ROOT, "assets", "templates", "weapons", template + ".json")) as f:
        root = json.load(f)["root"]
    model = next(c for c in root["children"] if c["name"] == "Model")
    model = copy.deepcopy(model)
    keep = [c for c in model.get("children", []) if any(x["type"] == "MeshRenderer" for x in c.get("components", []))]
    for c in keep:
        c["components"] = [x for x in c["components"] if x["type"] == "MeshRenderer"]
        c.pop("children", None)
    muzzle = next((c for c in model.get("children", []) if c["name"] == "Muzzle"), {"position": [0, 0, 0.5]})
    mag = next((c for c in keep if c["name"] == "Magazine"), None)
    keep = [c for c in keep if c["name"] != "Magazine"]
    mz = muzzle.get("position", [0, 0, 0.5])
    for lvl in range(4):
        keep.append(mesh("Muzzle%d" % lvl, "cylinder", (mz[0], mz[1], mz[2] + 0.02 * lvl),
                         (0.035 + 0.008 * lvl, 0.02 + 0.03 * lvl, 0.035 + 0.008 * lvl), [0.1, 0.1, 0.11, 1],
                         rotation=(90, 0, 0), active=lvl == 0))
        if mag:
            p, s = mag.get("position", [0, -0.1, 0.1]), mag.get("scale", [0.05, 0.15, 0.07])
            keep.append(mesh("Magazine%d" % lvl, "box", (p[0], p[1] - 0.02 * lvl, p[2]),
                             (s[0], s[1] * (1 + 0.25 * lvl), s[2]), [0.14, 0.14, 0.15, 1], active=lvl == 0))
    return {"name": name, "active": False, "scale": [2.4, 2.4, 2.4], "components": [], "children": keep}


def shop():
    models, lists = [], {}
    for cls, templates in CLASS_TEMPLATES.items():
        lists[cls] = []
        for i, t in enumerate(templates):
            name = "%s%d" % (cls.capitalize(), i)
            m = weapon_model(t, name)
            models.append(m)
            base = "/Turntable/" + name
            has_mag = any(c["name"].startswith("Magazine") for c in m["children"])
            lists[cls].append({
                "weaponName": PRIMARY[[x for x in range(8)][{"riffle": 0, "shotGun": 5, "sniper": 6}[cls] + i]][0]
                if cls != "pistol" else PISTOLS[i],
                "skinNames": [s for s, _ in SKINS], "lockImage": SC + "/Browse/%sList/Item%d/Lock" % (cls, i),
                "weapon": base, "skin": [{"color": c} for _, c in SKINS],
                "muzzle": [base + "/Muzzle%d" % lvl for lvl in range(4)],
                "magzine": [base + "/Magazine%d" % lvl for lvl in range(4)] if has_mag else []})
    scope_models = [mesh("Scope%d" % i, "cylinder", (0, 0, 0), (0.5 + 0.08 * i, 0.6 + 0.3 * i, 0.5 + 0.08 * i),
                         [0.12, 0.13, 0.14, 1], rotation=(90, 0, 0), active=False,
                         children=[mesh("Lens", "cylinder", (0, 1.0, 0), (0.9, 0.02, 0.9), [0.3, 0.6, 0.9, 1])])
                    for i in range(6)]
    scope_names = ["Iron sights", "Red dot", "Holographic", "2x scope", "4x scope", "8x scope"]
    turntable = obj("Turntable", [{"type": "AutoRotate", "fields": {"angle_y": 2, "speed": 1}}],
                    models + scope_models, position=[0, 1.0, 0])

    def sel(cls, i, label, op, count):
        return button("Item%d" % i, label, [call(S, "WeaponShop." + op, i)],
                      rect((0, 0), (200, 52)), SELECTED, 18, under=[
            image("Selected", [0.95, 0.62, 0.12, 0.35], rect(size=(8, 8), stretch=True), raycast=False, active=False),
            tab_face()], children=[text("Lock", "LOCKED", rect((70, -16), (80, 18)), 12, BAD, active=False)])

    def column(name, entries, x):
        kids = []
        for k, e in enumerate(entries):
            b = e
            b["components"][0] = rect((0, 120 - k * 60), (200, 52))
            kids.append(b)
        return obj(name, [rect((x, 0), (220, 360), (0, 0.5))], kids)

    rifles = column("riffleList", [sel("riffle", i, PRIMARY[i][0], "ShowActiveRiffle", 5) for i in range(5)], 130)
    shotguns = column("shotGunList", [sel("shotGun", 0, "SPAS 12", "ShowActiveShotGun", 1)], 350)
    snipers = column("sniperList", [sel("sniper", i, PRIMARY[6 + i][0], "ShowActiveSniper", 2) for i in range(2)], 350)
    snipers["components"][0] = rect((350, -80), (220, 360), (0, 0.5))
    pistols = column("pistolList", [sel("pistol", i, PISTOLS[i], "ShowActivePistol", 2) for i in range(2)], 130)
    scopes = column("scopeList", [sel("scope", i, scope_names[i], "ShowActiveScope", 6) for i in range(6)], 130)
    browse = obj("Browse", [rect(stretch=True)], [
        obj("RifflePanel", [rect(stretch=True)], [rifles, shotguns, snipers]),
        obj("PistolPanel", [rect(stretch=True)], [pistols], active=False),
        obj("ScopePanel", [rect(stretch=True)], [scopes], active=False),
    ])
    # the browse lists sit inside one container; the lock paths above point into it
    for cls, name in (("riffle", "riffleList"), ("shotGun", "shotGunList"), ("sniper", "sniperList"),
                      ("pistol", "pistolList")):
        for e in lists[cls]:
            panel_name = "PistolPanel" if cls == "pistol" else "RifflePanel"
            e["lockImage"] = e["lockImage"].replace("/Browse/%sList/" % cls, "/Browse/%s/%s/" % (panel_name, name))

    tabs = [("Rifles", "ShowRifflePanel"), ("Pistols", "ShowPistolPanel"), ("Scopes", "ShowScopePanel"),
            ("Grenades", "ShowGrenadePanel"), ("Med kits", "ShowMedkitsPanel")]
    tab_row = obj("Tabs", [rect((90, -110), (1100, 56), (0.5, 1))], [
        button("Tab%d" % k, label.upper(), [call(S, "WeaponShop." + op)], rect((-400 + k * 210, 0), (196, 50)),
               SELECTED, 20, under=[
                   image("Selected", [0.95, 0.62, 0.12, 0.4], rect(size=(6, 6), stretch=True), raycast=False,
                         active=False), tab_face()])
        for k, (label, op) in enumerate(tabs)])

    def stat(name, y, bar=True):
        kids = [text("Label", name.upper(), rect((-80, 0), (140, 30)), 16, MUTED, "MiddleLeft", bold=True),
                text("Value", "", rect((110, 0), (120, 30)), 18, WHITE, "MiddleRight")]
        if bar:
            kids.append(image("Bar", [0, 0, 0, 0.6], rect((20, -20), (300, 8)), raycast=False, children=[
                image("Fill", ACCENT, rect(stretch=True), raycast=False, type="Filled", fillMethod="Horizontal",
                      fillAmount=0)]))
        return obj(name, [rect((0, y), (320, 50))], kids)

    props = obj("Properties", [rect((-200, 0), (340, 280), (1, 0.5)), {"type": "Image", "fields": {"color": PANEL}}], [
        stat("Damage", 90), stat("Range", 40, bar=False), stat("Accuracy", -10), stat("Magazine", -60)])
    P = SC + "/Properties"

    def price(name, label, op, x, color, extra=()):
        return button(name, None, [call(S, "WeaponShop." + op)], rect((x, 95), (210, 70), (0.5, 0)), color, children=[
            text("Kind", label, rect((0, 18), (200, 24)), 15, WHITE, bold=True),
            text("Price", "", rect((0, -10), (200, 30)), 24, WHITE, bold=True)] + list(extra))

    buy = obj("Buy", [rect(stretch=True)], [
        price("Gold", "GOLD", "BuyWeaponWithGold", -230, ACCENT_DIM),
        price("Platinum", "PLATINUM", "BuyWeaponWithPlatinum", 0, [0.25, 0.38, 0.5, 1]),
        price("WatchAd", "ADVERTS", "ShowAdToBuyWeapon", 230, BUTTON, [
            text("Watched", "", rect((0, -48), (200, 20)), 14, MUTED),
            image("Cover", [0, 0, 0, 0.5], rect(stretch=True), raycast=False, active=False)]),
        text("AdTime", "", rect((230, 150), (200, 24), (0.5, 0)), 16, MUTED, active=False),
        # The customise panel takes the place of the tabs and the buying row as well as the weapon list.
        button("Customize", "CUSTOMISE", [call(S, "WeaponShop.ShowCustomizePanel"),
                                          call(SC + "/Tabs", "SceneObject.SetActive", False),
                                          call(SC + "/Buy", "SceneObject.SetActive", False)],
               rect((0, 95), (300, 70), (0.5, 0)), ACCENT, 26, active=False),
    ])
    B = SC + "/Buy"

    custom_tabs = ["SKIN", "MUZZLE", "GRIP", "MAGAZINE"]
    ops = ["ShowSkinPanel", "ShowMuzzlePanel", "ShowGripPanel", "ShowMagzinePanel"]
    entry_ops = ["ShowActiveSkin", "ShowActiveMuzzle", "ShowActiveGrip", "ShowActiveMagzine"]
    sub = []
    for k, (label, op) in enumerate(zip(custom_tabs, entry_ops)):
        names = [s for s, _ in SKINS] if k == 0 else ["BASE", "LEVEL 1", "LEVEL 2", "LEVEL 3"]
        sub.append(obj(label.capitalize() + "Panel", [rect((130, -30), (220, 300), (0, 0.5))], [
            button("Entry%d" % i, names[i], [call(S, "WeaponShop." + op, i)], rect((0, 90 - i * 60), (200, 52)),
                   SELECTED, 18, under=[
                       image("Selected", [0.95, 0.62, 0.12, 0.35], rect(size=(8, 8), stretch=True), raycast=False,
                             active=False), tab_face()]) for i in range(4)], active=False))
    customize = obj("Customize", [rect(stretch=True)], [
        obj("CustomTabs", [rect((0, -110), (900, 56), (0.5, 1))], [
            button("Tab%d" % k, label, [call(S, "WeaponShop." + ops[k])], rect((-330 + k * 220, 0), (200, 50)),
                   SELECTED, 20, under=[
                       image("Selected", [0.95, 0.62, 0.12, 0.4], rect(size=(6, 6), stretch=True), raycast=False,
                             active=False), tab_face()]) for k, label in enumerate(custom_tabs)]),
    ] + sub + [
        price("Gold", "GOLD", "BuyCustomizationWithGold", -230, ACCENT_DIM),
        price("Platinum", "PLATINUM", "BuyCustomizationWithPlatinum", 0, [0.25, 0.38, 0.5, 1]),
        price("WatchAd", "ADVERTS", "ShowAdToBuyCustomization", 230, BUTTON, [
            text("Watched", "", rect((0, -48), (200, 20)), 14, MUTED),
            image("Cover", [0, 0, 0, 0.5], rect(stretch=True), raycast=False, active=False)]),
        text("AdTime", "", rect((230, 150), (200, 24), (0.5, 0)), 16, MUTED, active=False),
        button("Equip", "EQUIP", [call(S, "WeaponShop.EquipFunction")], rect((0, 95), (300, 70), (0.5, 0)), GOOD, 26,
               active=False),
        text("Equipped", "EQUIPPED", rect((0, 95), (300, 70), (0.5, 0)), 26, GOOD, bold=True, active=False),
        text("BuyPrevious", "BUY THE LEVEL BEFORE FIRST", rect((0, 180), (600, 30), (0.5, 0)), 20, BAD, active=False),
    ], active=False)
    C = SC + "/Customize"

    def packs(name, label, op, counts_field, currency):
        return obj(name, [rect(stretch=True)], [
            text("Title", label, rect((0, 150), (800, 50)), 34, WHITE, bold=True)] + [
            button("Pack%d" % i, None, [call(S, "WeaponShop." + op, i)], rect((-300 + i * 300, 0), (260, 160)),
                   [0.16, 0.19, 0.22, 1], children=[
                       text("Count", "", rect((0, 30), (240, 50)), 40, WHITE, bold=True),
                       text("Price", "", rect((0, -30), (240, 30)), 22, GOLD if currency == "gold" else PLATINUM),
                       text("Currency", currency.upper(), rect((0, -60), (240, 24)), 14, MUTED)])
            for i in range(3)] + ([
                button("FireBottle%d" % i, None, [call(S, "WeaponShop.BuyFireBottle", i)],
                       rect((-300 + i * 300, -190), (260, 90)), [0.22, 0.14, 0.12, 1], children=[
                           text("Label", "FIRE BOTTLES", rect((0, 14), (240, 30)), 18, BAD, bold=True),
                           text("Price", "", rect((0, -16), (240, 30)), 18, GOLD)]) for i in range(3)]
                if name == "Grenades" else []), active=False)

    grenades = packs("Grenades", "GRENADES AND FIRE BOTTLES", "BuyGrenades", "GandF", "gold")
    medkits = packs("Medkits", "MED KITS", "BuyMedKits", "medKits", "platinum")
    G, MK = SC + "/Grenades", SC + "/Medkits"
    counters = obj("Counters", [rect((-200, -200), (340, 40), (1, 1))], [
        text("GrenadesLabel", "GRENADES", rect((-110, 20), (110, 20)), 12, MUTED, bold=True),
        text("FireBottlesLabel", "BOTTLES", rect((0, 20), (110, 20)), 12, MUTED, bold=True),
        text("MedkitsLabel", "MED KITS", rect((110, 20), (110, 20)), 12, MUTED, bold=True),
        text("Grenades", "", rect((-110, 0), (110, 30)), 18, ACCENT), text("FireBottles", "", rect((0, 0), (110, 30)), 18, BAD),
        text("Medkits", "", rect((110, 0), (110, 30)), 18, GOOD)])
    Cn = SC + "/Counters"
    loading = panel("Loading", [text("Label", "LOADING", rect((0, 20), (600, 50)), 32, WHITE, bold=True),
                                slider("Slider", SC + "/Loading/Slider", rect((0, -30), (640, 14)))], INK, active=False)
    shop_canvas = canvas("Canvas", [
        text("Title", "WEAPON SHOP", rect((0, -160), (600, 44), (0.5, 1)), 30, WHITE, bold=True),
        obj("NameParent", [rect((0, -205), (600, 40), (0.5, 1))], [
            text("Name", "", rect(stretch=True), 30, GOLD, bold=True)]),
        obj("SkinNameParent", [rect((0, -205), (600, 40), (0.5, 1))], [
            text("Name", "", rect(stretch=True), 30, GOLD, bold=True)], active=False),
        menu_effects.shop_flair(), tab_row, browse, props, buy, customize, grenades, medkits, counters,
        text("Message", "", rect((0, 195), (900, 30), (0.5, 0)), 22, BAD),
        button("Back", "BACK", [call(S, "WeaponShop.BackButton"), call(SC + "/Tabs", "SceneObject.SetActive", True),
                                call(SC + "/Buy", "SceneObject.SetActive", True)],
               rect((110, -110), (180, 56), (0, 1)), BUTTON, 22),
        text("GunClick", "\u00bb PICK A RIFLE", rect((330, 180), (260, 30), (0, 0.5)), 20, ACCENT, bold=True,
             active=False),
        text("GunBuyClick", "\u00bb BUY IT WITH GOLD", rect((-230, 150), (300, 30), (0.5, 0)), 20, ACCENT, bold=True,
             active=False),
        text("BackHint", "\u00bb BACK TO THE MENU", rect((300, -110), (260, 30), (0, 1)), 20, ACCENT, bold=True,
             active=False),
        obj("Purchased", [rect((0, 0), (800, 80)), {"type": "Text", "fields": {
            "text": "PURCHASED", "fontSize": 60, "alignment": "MiddleCenter", "color": GOOD, "fontStyle": "Bold",
            "raycastTarget": False}}, {"type": "DisableObject", "fields": {"duration": 2.5}}], active=False),
        obj("CustomPurchased", [rect((0, 0), (800, 80)), {"type": "Text", "fields": {
            "text": "UNLOCKED", "fontSize": 60, "alignment": "MiddleCenter", "color": GOOD, "fontStyle": "Bold",
            "raycastTarget": False}}, {"type": "DisableObject", "fields": {"duration": 2.5}}], active=False),
        loading,
    ])
    RP, PP = SC + "/Browse/RifflePanel", SC + "/Browse/PistolPanel"
    fields = {
        "riffles": lists["riffle"], "shotGuns": lists["shotGun"], "snipers": lists["sniper"], "pistols": lists["pistol"],
        "scopes": ["/Turntable/Scope%d" % i for i in range(6)], "scopesNames": scope_names,
        "weaponNameParent": SC + "/NameParent", "weaponName": SC + "/NameParent/Name",
        "weaponSkinNameParent": SC + "/SkinNameParent", "weaponSkinName": SC + "/SkinNameParent/Name",
        "selectionPanel": SC + "/Browse", "rifflePanel": RP, "pistolPanel": PP, "scopePanel": SC + "/Browse/ScopePanel",
        "propertiesPanel": P, "grenadePanel": G, "medkitPanel": MK, "customizePanel": C,
        "skinPanel": C + "/SkinPanel", "muzzlePanel": C + "/MuzzlePanel", "gripPanel": C + "/GripPanel",
        "magzinePanel": C + "/MagazinePanel",
        "goldPriceButton": B + "/Gold", "platinumPriceButton": B + "/Platinum", "watchAdButton": B + "/WatchAd",
        "customizeButton": B + "/Customize", "goldPriceText": B + "/Gold/Price", "platinumPriceText": B + "/Platinum/Price",
        "adPriceText": B + "/WatchAd/Price", "watchedAdText": B + "/WatchAd/Watched", "weaponAdTime": B + "/AdTime",
        "messageText": SC + "/Message",
        "damageText": P + "/Damage/Value", "rangeText": P + "/Range/Value", "accuracyText": P + "/Accuracy/Value",
        "magzineText": P + "/Magazine/Value", "damageFillbar": P + "/Damage/Bar/Fill",
        "accuracyFillbar": P + "/Accuracy/Bar/Fill", "magzineFillbar": P + "/Magazine/Bar/Fill",
        "grenadeText": Cn + "/Grenades", "firebottleText": Cn + "/FireBottles", "medkitsText": Cn + "/Medkits",
        "medKitsCount": [MK + "/Pack%d/Count" % i for i in range(3)],
        "medKitsPrice": [MK + "/Pack%d/Price" % i for i in range(3)],
        "grenadeAndFireBottleCount": [G + "/Pack%d/Count" % i for i in range(3)],
        "grenadeAndFireBottlePrice": [G + "/Pack%d/Price" % i for i in range(3)],
        "Equiped": C + "/Equipped", "equipButton": C + "/Equip", "customizeGoldPriceButton": C + "/Gold",
        "customizePlatinumPriceButton": C + "/Platinum", "customizeWatchAdButton": C + "/WatchAd",
        "customizeGoldPriceText": C + "/Gold/Price", "customizePlatinumPriceText": C + "/Platinum/Price",
        "customizeAdPriceText": C + "/WatchAd/Price", "customizeWatchedAdText": C + "/WatchAd/Watched",
        "customizeAdTime": C + "/AdTime", "buyPrevious": C + "/BuyPrevious",
        "SelectionPanelSelected": [SC + "/Tabs/Tab%d/Selected" % k for k in range(5)],
        "SelectionPanelImage": [SC + "/Tabs/Tab%d/Face" % k for k in range(5)],
        "RiflesSelection": [RP + "/riffleList/Item%d/Selected" % i for i in range(5)],
        "RifleBtnImage": [RP + "/riffleList/Item%d/Face" % i for i in range(5)],
        "shotgunSelection": [RP + "/shotGunList/Item0/Selected"], "ShotgunImage": [RP + "/shotGunList/Item0/Face"],
        "SniperSelection": [RP + "/sniperList/Item%d/Selected" % i for i in range(2)],
        "SniperImage": [RP + "/sniperList/Item%d/Face" % i for i in range(2)],
        "PistolSelection": [PP + "/pistolList/Item%d/Selected" % i for i in range(2)],
        "PistolImage": [PP + "/pistolList/Item%d/Face" % i for i in range(2)],
        "Scopeselection": [SC + "/Browse/ScopePanel/scopeList/Item%d/Selected" % i for i in range(6)],
        "ScopeImage": [SC + "/Browse/ScopePanel/scopeList/Item%d/Face" % i for i in range(6)],
        "customPanelSelected": [C + "/CustomTabs/Tab%d/Selected" % k for k in range(4)],
        "CustomImages": [C + "/CustomTabs/Tab%d/Face" % k for k in range(4)],
        "loadingCanvas": SC + "/Loading", "slider": SC + "/Loading/Slider",
        "gunClickPanel": SC + "/GunClick", "gunBuyClickPanel": SC + "/GunBuyClick", "backButtonPanel": SC + "/BackHint",
        "gunPurchasedParticle": SC + "/Purchased", "customizationPurchasedParticle": SC + "/CustomPurchased",
        "weaponShopSound": S, "_time": 0}
    for k, name in enumerate(["skins", "muzzle", "grip", "magazine"]):
        panel_name = ["SkinPanel", "MuzzlePanel", "GripPanel", "MagazinePanel"][k]
        sel_field = ["skinsSelected", "muzzleSelected", "gripSelected", "magazineSelected"][k]
        img_field = ["SKinImages", "muzzleImages", "gripImages", "magazineImages"][k]
        fields[sel_field] = [C + "/%s/Entry%d/Selected" % (panel_name, i) for i in range(4)]
        fields[img_field] = [C + "/%s/Entry%d/Face" % (panel_name, i) for i in range(4)]
    write("Weapon", {"scene": "Weapon", "objects": [
        obj("Catalogue", [{"type": "JsonClassData", "fields": {"testjson": "data/WeaponCatalogue"}}]),
        obj("MainCamera", [{"type": "Camera", "fields": {"fieldOfView": 40, "clearFlags": "SolidColor",
                                                        "backgroundColor": [0.09, 0.1, 0.12, 1]}},
                           {"type": "AudioListener"}], position=[0, 1.45, -5.2], rotation=[6, 0, 0]),
        obj("Sun", [{"type": "Light", "fields": {"intensity": 1.2, "ambientColor": [0.45, 0.45, 0.5]}}], rotation=[35, -40, 0]),
        mesh("Plinth", "cylinder", (0, 0.1, 0), (1.8, 0.1, 1.8), [0.2, 0.22, 0.25, 1]),
        turntable,
        obj("Shop", [{"type": "WeaponShop", "fields": fields},
                     {"type": "WeaponShopSound", "fields": {
                         "UISoundPlayer": S + "/Buttons", "buttonClick": CLICK, "primaryWeaponSwitch": CLICK,
                         "secondaryWeaponSwitch": CLICK, "muzzleSwtich": CLICK, "magzineSwitch": CLICK,
                         "buyButtonSound": CONFIRM, "equipButtonsound": CONFIRM}}],
            [obj("Music", [audio("sounds/music/music_menu", loop=True, play=True, volume=0.45)]),
             obj("Buttons", [audio(volume=0.9)]), shop_canvas]),
    ]})


if __name__ == "__main__":
    settings.settings_panel()
    boot()
    splash()
    main_menu()
    shop()
