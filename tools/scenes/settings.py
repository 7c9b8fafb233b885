#!/usr/bin/env python3
"""Writes the settings panel and the touch-layout editor as templates (assets/templates/ui).

The settings panel is one template used by the main menu and by the mission's pause panel; the layout
editor sits inside it. References in templates are relative to the template's root ("" is the root).
Run it from anywhere: python3 tools/scenes/settings.py (menus.py runs it too).
"""
import json
import os

from ui import (ACCENT, BUTTON, INK, MUTED, PANEL, SELECTED, WHITE, button, call, image, obj, panel, rect, tab_face,
                text)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEMPLATES = os.path.join(ROOT, "assets", "templates", "ui")

# A button's face: a light veil, so it shows on the panel's dark ground (the palette snaps the colour,
# the alpha stays).
FACE = [0.85, 0.88, 0.9, 0.14]
TABS = ["GRAPHICS", "CONTROLS", "SOUND", "ACCESSIBILITY", "KEYS", "ABOUT"]
QUALITY = ["LOW", "MEDIUM", "HIGH"]
URLS = {"privacyPolicyUrl": "https://ninefold.example/privacy",
        "storePageUrl": "https://play.google.com/store/apps/details?id=example.ninefold",
        "developerPageUrl": "https://play.google.com/store/apps/developer?id=Ninefold+Studio",
        "socialPageUrl": "https://www.facebook.com/ninefoldgame"}
# The desktop keys the player may change: label, input, direction (0 a button).
KEYS = [("MOVE FORWARD", "Vertical", 1), ("MOVE BACK", "Vertical", -1), ("MOVE LEFT", "Horizontal", -1),
        ("MOVE RIGHT", "Horizontal", 1), ("JUMP", "Jump", 0), ("CROUCH", "Crouch", 0), ("RELOAD", "Reload", 0),
        ("SPRINT", "Sprint", 0), ("GRENADE", "Throw Grenade", 0), ("FIRE BOTTLE", "Throw Molotov", 0),
        ("MEDICAL KIT", "Health", 0), ("INTERACT", "Interact", 0)]
# The mission's customisable controls as the HUD lays them out: name, anchor, position, size, icon.
CONTROLS = [("Stick", (0, 0), (230, 210), (180, 180), "icons/stick-base"),
            ("Fire", (1, 0), (-130, 150), (150, 150), "icons/fire"),
            ("Aim", (1, 0), (-280, 105), (100, 100), "icons/aim"),
            ("Jump", (1, 0), (-94, 328), (84, 84), "icons/jump"),
            ("Crouch", (1, 0), (-214, 322), (84, 84), "icons/crouch"),
            ("Reload", (1, 0), (-292, 232), (84, 84), "icons/reload"),
            ("Grenade", (1, 0), (-54, 438), (70, 70), "icons/grenade"),
            ("FireBottle", (1, 0), (-134, 438), (70, 70), "icons/molotov"),
            ("Health", (1, 0), (-214, 438), (70, 70), "icons/medkit")]


def write_template(name, root):
    from menus import on_style  # the palette and type scale, shared with the menu scenes
    with open(os.path.join(ROOT, "assets", "ui", "Style.json")) as f:
        on_style(root, json.load(f))
    with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
        json.dump({"template": name, "root": root}, f, indent=1)
        f.write("\n")


def s(op, *args):
    return call("", "Settings." + op, *args)


def held(name, label, pos, down, up):
    """A + or - button that acts while held (the settings step the value each frame)."""
    return obj(name, [rect(pos, (56, 56)), {"type": "Image", "fields": {"color": FACE}},
                      {"type": "EventTrigger", "fields": {"onPointerDown": [s(down)], "onPointerUp": [s(up)]}}],
               [text("Label", label, rect(stretch=True), 32, WHITE, bold=True)])


def live_slider(name, path, pos, lo, hi, changed, width=420):
    return obj(name, [rect(pos, (width, 18)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}},
                      {"type": "Slider", "fields": {"fillRect": path + "/Fill", "minValue": lo, "maxValue": hi,
                                                    "onValueChanged": changed}}],
               [image("Fill", ACCENT, rect(stretch=True), raycast=False)])


def row_label(s_, y):
    return text("Label" + str(abs(y)), s_, rect((-330, y), (360, 40)), 24, MUTED, "MiddleLeft", bold=True)


def stepper(name, label, y, slider_field, down_ops, up_ops, lo, hi, changed):
    """Label, -, slider, +: the hold buttons step the slider, releasing stores it."""
    p = "Panels/%s/%sSlider" % (name[0], name[1])
    return [row_label(label, y),
            held(name[1] + "Minus", "-", (-60, y), down_ops[1], up_ops[1]),
            live_slider(name[1] + "Slider", p, (200, y), lo, hi, changed),
            held(name[1] + "Plus", "+", (460, y), down_ops[0], up_ops[0])]


def switch(name, label, y, on_op, off_op):
    """Two faces of one switch: OFF (pressed: turn on) and ON (pressed: turn off)."""
    return [row_label(label, y),
            button(name + "Off", "OFF", [s(on_op)], rect((100, y), (160, 56)), FACE, 24),
            button(name + "On", "ON", [s(off_op)], rect((100, y), (160, 56)), ACCENT, 24, active=False)]


def graphics_tab():
    kids = [row_label("QUALITY", 120),
            button("Left", "<", [s("QualitySettingsLeft")], rect((-40, 120), (64, 64)), FACE, 32),
            button("Right", ">", [s("QualitySettingsRight")], rect((340, 120), (64, 64)), FACE, 32),
            button("Apply", "APPLY", [s("SetQuality")], rect((150, -20), (240, 64)), ACCENT, 24, label_color=INK)]
    for i, q in enumerate(QUALITY):
        kids.append(text("Quality%d" % i, q, rect((150, 120), (240, 50)), 32, WHITE, bold=True, active=i == 1))
        kids.append(image("Marker%d" % i, ACCENT, rect((90 + 60 * i, 70), (50, 8)), raycast=False, active=i == 1))
    return obj("Graphics", [rect(stretch=True)], kids)


def controls_tab():
    kids = (switch("AutoFire", "AUTO FIRE", 150, "TurnOnAutoFire", "TurnOffAutoFire") +
            switch("AutoSprint", "AUTO SPRINT", 80, "TurnOnAutoSprint", "TurnOffAutoSprint") +
            stepper(("Controls", "Camera"), "CAMERA", 0, "cameraSenstivitySlider",
                    ("HeldCamerapluspointerDown", "HeldCamerMinuspointerDown"),
                    ("LeftCamerapluspointerUP", "LeftCameraMinuspointerUp"), 0.01, 0.51, [s("SetSensitivity")]) +
            stepper(("Controls", "Aim"), "AIM", -80, "aimSenstivitySlider",
                    ("HeldAimplusPointerDown", "HeldAimMinusPointerDown"),
                    ("LeftAimPlusPointerUp", "LeftAimMinusPointerUp"), 0.01, 0.51, [s("SetSensitivity")]) +
            [button("Customize", "CUSTOMIZE TOUCH LAYOUT", [call("Layout", "SceneObject.SetActive", True)],
                    rect((0, -180), (420, 64)), ACCENT, 24, label_color=INK)])
    return obj("Controls", [rect(stretch=True)], kids, active=False)


def sound_tab():
    kids = stepper(("Sound", "Volume"), "VOLUME", 60, "Music", ("HeldVolumePlusPointerDown", "HeldVolumeMinusPointerDown"),
                   ("LeftVolumePlusPointerUp", "LeftVolumeMinusPointerUp"), 0, 1, [s("VolumeControl")])
    return obj("Sound", [rect(stretch=True)], kids, active=False)


def toggle(name, label, y, op):
    path = "Panels/Accessibility/" + name
    return [row_label(label, y),
            obj(name, [rect((100, y), (64, 64)), {"type": "Image", "fields": {"color": FACE}},
                       {"type": "Toggle", "fields": {"graphic": path + "/Check",
                                                     "onValueChanged": [call("Panels/Accessibility",
                                                                             "AccessibilitySettings." + op)]}}],
                [image("Check", ACCENT, rect((0, 0), (40, 40)), raycast=False)])]


def accessibility_tab():
    p = "Panels/Accessibility"
    kids = (toggle("Subtitles", "SUBTITLES", 150, "SetSubtitles") +
            toggle("CameraShake", "CAMERA SHAKE", 70, "SetCameraShake") +
            [row_label("FIELD OF VIEW", -10),
             live_slider("FieldOfView", p + "/FieldOfView", (150, -10), 35, 75,
                         [call(p, "AccessibilitySettings.SetFieldOfView")], 340),
             text("FieldOfViewValue", "40\u00b0", rect((400, -10), (100, 40)), 24, WHITE, bold=True)] +
            toggle("FireAim", "FIRE BUTTON AIMS", -90, "SetFireAim"))
    return obj("Accessibility", [rect(stretch=True),
                                 {"type": "AccessibilitySettings", "fields": {
                                     "subtitles": p + "/Subtitles", "cameraShake": p + "/CameraShake", "fireAim": p + "/FireAim",
                                     "fieldOfView": p + "/FieldOfView", "fieldOfViewText": p + "/FieldOfViewValue"}}],
               kids, active=False)


def keys_tab():
    p = "Panels/Keys"
    kids, rows = [], []
    for i, (label, name, sign) in enumerate(KEYS):
        x = -300 if i < 6 else 300
        y = 170 - 56 * (i % 6)
        kids.append(text("Action%d" % i, label, rect((x - 130, y), (280, 44)), 18, MUTED, "MiddleLeft", bold=True))
        kids.append(button("Key%d" % i, "", [call(p, "KeyBindings.Listen", i)], rect((x + 130, y), (200, 46)),
                           FACE, children=[text("Label", "", rect(stretch=True), 18, WHITE, bold=True)]))
        rows.append({"input": name, "direction": sign, "keyLabel": p + "/Key%d/Label" % i})
    kids.append(button("ResetKeys", "DEFAULT KEYS", [call(p, "KeyBindings.ResetKeys")], rect((0, -200), (300, 60)),
                       FACE, 24))
    return obj("Keys", [rect(stretch=True), {"type": "KeyBindings", "fields": {"rows": rows}}], kids, active=False)


CREDITS = ["NINEFOLD", "", "DESIGN AND CODE", "The Ninefold team", "", "ART", "Made in code, every pixel", "",
           "SOUND", "Synthesised by our own tools", "", "THANKS", "Everyone who played the early builds", "",
           "Made with C++, Bullet, Recast and SDL"]


def credits_panel():
    p = "Panels/About/Credits"
    roll = obj("Roll", [rect((0, -300), (900, 40 * len(CREDITS)))],
               [text("Line%d" % i, line, rect((0, 20 * len(CREDITS) - 20 - 40 * i), (900, 40)), 24,
                     ACCENT if line.isupper() else WHITE, bold=line.isupper()) for i, line in enumerate(CREDITS)])
    return obj("Credits", [rect(stretch=True), {"type": "Image", "fields": {"color": INK}},
                           {"type": "RectMask2D"},
                           {"type": "EventTrigger", "fields": {
                               "onPointerDown": [call(p, "Credits.OnScrollerTouched")],
                               "onPointerUp": [call(p, "Credits.OnScrollerReleased")]}},
                           {"type": "Credits", "fields": {"content": p + "/Roll", "speed": 40, "initialPosition": -420,
                                                          "maxPosition": 2006}}],
               [roll, button("Back", "BACK", [call(p, "Credits.Back")], rect((-440, 250), (160, 56)), FACE, 24)],
               active=False)


def about_tab():
    links = [("Privacy", "PRIVACY POLICY", "PrivacyPolicy"), ("Terms", "TERMS OF SERVICE", "TermsofService"),
             ("Rate", "RATE US", "RateUS"), ("More", "MORE GAMES", "MoreGames"), ("Facebook", "FACEBOOK", "Facebook"),
             ("CreditsButton", "CREDITS", "Credits")]
    kids = [button(n, label, [s(op)], rect((-200 + 400 * (i % 2), 140 - 90 * (i // 2)), (340, 64)), FACE, 24)
            for i, (n, label, op) in enumerate(links)]
    return obj("About", [rect(stretch=True)], kids + [credits_panel()], active=False)


def layout_editor():
    """Copies of the mission's controls that the player drags, scales and fades; saved per control name."""
    p = "Layout"
    copies = []
    for name, anchor, pos, size, icon in CONTROLS:
        copies.append(obj(name, [rect(pos, size, anchor),
                                 {"type": "Image", "fields": {"sprite": "icons/button", "color": [1, 1, 1, 0.9]}},
                                 {"type": "CanvasRenderer"},
                                 {"type": "ButtonPos", "fields": {"isTouchControl": False, "DefaultPosx": pos[0],
                                                                  "DefaultPosy": pos[1]}},
                                 {"type": "UIDrag"}],
                          [image("Icon", [1, 1, 1, 0.95], {"type": "RectTransform", "fields": {
                              "anchorMin": [0.22, 0.22], "anchorMax": [0.78, 0.78], "sizeDelta": [0, 0]}},
                              raycast=False, sprite=icon, preserveAspect=True)]))
    bar = image("Bar", PANEL, rect((0, -140), (760, 130), (0.5, 1)), children=[
        text("SizeLabel", "SIZE", rect((-330, 30), (100, 36)), 18, MUTED, "MiddleLeft", bold=True),
        live_slider("Size", p + "/Bar/Size", (-60, 30), 0.5, 1.5, [call(p, "CustomizeUI.ChangeSize")], 360),
        text("SizeValue", "100%", rect((180, 30), (100, 36)), 18, WHITE, bold=True),
        text("OpacityLabel", "OPACITY", rect((-330, -20), (100, 36)), 18, MUTED, "MiddleLeft", bold=True),
        live_slider("Opacity", p + "/Bar/Opacity", (-60, -20), 0.2, 1, [call(p, "CustomizeUI.ChangeOpacity")], 360),
        text("OpacityValue", "100%", rect((180, -20), (100, 36)), 18, WHITE, bold=True),
        button("Save", "SAVE", [call(p, "CustomizeUI.SaveUI")], rect((300, 30), (120, 44)), ACCENT, 18,
               label_color=INK),
        button("Reset", "RESET", [call(p, "CustomizeUI.ResetUI")], rect((300, -20), (120, 44)), FACE, 18),
    ])
    notices = [text("Saved", "LAYOUT SAVED", rect((0, 60), (400, 50)), 32, ACCENT, bold=True, active=False),
               text("ResetNotice", "LAYOUT RESET", rect((0, 60), (400, 50)), 32, ACCENT, bold=True, active=False),
               text("Hint", "DRAG A CONTROL, THEN SIZE AND FADE IT", rect((0, -230), (700, 30), (0.5, 1)), 18, MUTED)]
    # Below the menus' currency bar, as the settings' own title row.
    back = button("Back", "BACK", [call(p, "SceneObject.SetActive", False)], rect((110, -100), (160, 56), (0, 1)),
                  FACE, 24)
    fields = {"ScalerSlider": p + "/Bar/Size", "OpacitySlider": p + "/Bar/Opacity", "SizeText": p + "/Bar/SizeValue",
              "OpacityText": p + "/Bar/OpacityValue", "Buttons": [p + "/" + c[0] for c in CONTROLS],
              "SelectedBtnColor": [1, 0.78, 0.25, 1], "NormalColor": [1, 1, 1, 1],
              "SavedText": p + "/Saved", "ResetText": p + "/ResetNotice"}
    return obj("Layout", [rect(stretch=True), {"type": "Image", "fields": {"color": [0.05, 0.06, 0.07, 1]}},
                          {"type": "CustomizeUI", "fields": fields}],
               copies + [bar] + notices + [back], active=False)


def settings_panel():
    tabs = []
    for i, t in enumerate(TABS):
        tabs.append(button("Tab%d" % i, t, [s("ButtonClicked", i)], rect((-450 + 180 * i, 0), (170, 56)), BUTTON, 18,
                           under=[image("Selected", SELECTED, rect(stretch=True), raycast=False, active=i == 0),
                                  tab_face() if i else obj("Face", [rect(stretch=True), {
                                      "type": "Image", "enabled": False, "fields": {"color": [0.16, 0.19, 0.22, 1],
                                                                                     "raycastTarget": False}}])]))
    panels = obj("Panels", [rect((0, -40), (1280, 560))],
                 [graphics_tab(), controls_tab(), sound_tab(), accessibility_tab(), keys_tab(), about_tab()])
    fields = {"SettingsSelectedBtns": ["Tabs/Tab%d/Selected" % i for i in range(len(TABS))],
              "SettingsPanels": ["Panels/" + n for n in ("Graphics", "Controls", "Sound", "Accessibility", "Keys",
                                                         "About")],
              "SettingsBtnsImages": ["Tabs/Tab%d/Face" % i for i in range(len(TABS))],
              "GraphicsQualityTexts": ["Panels/Graphics/Quality%d" % i for i in range(3)],
              "GraphicQualityType": ["Panels/Graphics/Marker%d" % i for i in range(3)],
              "AutoFireOff": "Panels/Controls/AutoFireOff", "AutoFireOn": "Panels/Controls/AutoFireOn",
              "AutoSprintOff": "Panels/Controls/AutoSprintOff", "AutoSprintOn": "Panels/Controls/AutoSprintOn",
              "credits": "Panels/About/Credits",
              "cameraSenstivitySlider": "Panels/Controls/CameraSlider", "aimSenstivitySlider": "Panels/Controls/AimSlider",
              "Music": "Panels/Sound/VolumeSlider"}
    fields.update(URLS)
    root = obj("Settings", [rect(stretch=True), {"type": "Image", "fields": {"color": INK[:3] + [1]}},
                            {"type": "Settings", "fields": fields}],
               # Below the menus' currency bar (64 high), which stays up over the settings.
               [text("Title", "SETTINGS", rect((0, -100), (600, 60), (0.5, 1)), 40, WHITE, bold=True),
                button("Close", "BACK", [s("Close")], rect((110, -100), (160, 56), (0, 1)),
                       FACE, 24),
                obj("Tabs", [rect((0, 185), (1280, 56))], tabs), panels, layout_editor()])
    write_template("SettingsPanel", root)


if __name__ == "__main__":
    settings_panel()
