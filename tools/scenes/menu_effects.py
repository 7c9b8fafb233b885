"""The menus' moving parts, for tools/scenes/menus.py: the street's hoarding with its scrolling picture
and typed slogan, the campaign pictures behind the level select, the level select's side bar of
objectives, the weapon pictures of the loadout and the shop's flair."""
from ui import ACCENT, GOLD, MUTED, PANEL, WHITE, image, obj, rect, text
from weapon_pictures import picture_path

CLASSES = {"riffle": ["Rifle0", "Rifle1", "Rifle2", "Rifle3", "Rifle4"], "shotGun": ["Shotgun0"],
           "sniper": ["Sniper0", "Sniper1"], "pistol": ["Pistol0", "Pistol1"]}


def weapon_sprites(cls):
    """One WeaponSprites record per weapon of a class: its picture in each of the four skins."""
    return [{"sprites": [picture_path(t, k) for k in range(4)]} for t in CLASSES[cls]]


def loadout_fields():
    f = {}
    for cls, field, slot in (("riffle", "rifflesButtonsSprites", "primaryrifflesSprites"),
                             ("shotGun", "shotgunsButtonsSprites", "primaryshotgunsSprites"),
                             ("sniper", "snipersButtonsSprites", "primarysnipersSprites"),
                             ("pistol", "pistolsButtonsSprites", "secondarypistolSprites")):
        f[field] = f[slot] = weapon_sprites(cls)
    return f


def weapon_button_face(name):
    """What a loadout list button shows: the weapon's picture over its name."""
    return [image("Picture", WHITE, rect((0, 12), (210, 84)), raycast=False, preserveAspect=True),
            text("Name", name, rect((0, -40), (220, 26)), 18, WHITE, bold=True)]


def hoarding():
    """A hoarding at the far end of the street, square on to the camera: a scrolling picture of the
    campaign and the game's slogan typed out on it, key by key."""
    return obj("Hoarding", [{"type": "BillBoard"}], [
        {"name": "Frame", "position": [0, -0.1, 0.06], "scale": [6.6, 3.3, 0.1], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": [0.12, 0.12, 0.13, 1]}}}]},
        {"name": "Screen", "position": [0, 0.25, -0.01], "scale": [6.2, 2.2, 1], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "quad", "material": {
                "color": [1, 1, 1, 1], "texture": "ui/campaign/Campaign0.png", "unlit": True}}},
            {"type": "MaterialRotor", "fields": {"speed": 0.02}}]},
        {"name": "Slogan", "position": [0, -1.3, -0.05], "components": [
            {"type": "TextMesh", "fields": {"text": "", "characterSize": 0.08, "fontSize": 60,
                                            "anchor": "MiddleCenter", "alignment": "Center",
                                            "color": [1.0, 0.82, 0.25, 1]}},
            {"type": "AudioSource", "fields": {"volume": 0.5, "spatialBlend": 0}},
            {"type": "AnimatedText", "fields": {"message": "NINE LEVELS. ONE SOLDIER.",
                                                "typeSound": "sounds/ui_click"}}]},
    ], position=[0.3, 4.6, 21])


def hoarding_posts():
    return [{"name": "HoardingPost%d" % i, "position": [0.3 + x, 1.5, 21.2], "scale": [0.15, 1.5, 0.15],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder", "isStatic": True,
                                                                "material": {"color": [0.14, 0.14, 0.15, 1]}}}]}
            for i, x in enumerate((-2.6, 2.6))]


def campaign_backdrop():
    """The campaign's places cross-fading behind the level select, drifting slowly, under a dark veil."""
    pictures = [image("Picture%d" % i, [1, 1, 1, 1 if i == 0 else 0], rect((0, 0), (1400, 788)), raycast=False,
                      sprite="ui/campaign/Campaign%d.png" % i) for i in range(4)]
    return obj("Campaign", [rect((15, 5), (1400, 788)),
                            {"type": "CampaignSpriteChange", "fields": {
                                "images": ["/Menu/LevelCanvas/LevelSelection/Campaign/Picture%d" % i for i in range(4)]}}],
               pictures)


def side_bar(ls, names):
    """The selected level's objectives and how many its best win met."""
    sb = ls + "/SideBar"
    marks = [image("Mark%d" % i, ACCENT, rect((-140, 50 - i * 56), (10, 10)), raycast=False) for i in range(3)]
    lines = [text("Objective%d" % i, "", rect((12, 50 - i * 56), (270, 50)), 16, WHITE, "MiddleLeft") for i in range(3)]
    stars = [image("Star%d" % s, GOLD, rect((-30 + s * 30, -142), (18, 18)), raycast=False, active=False)
             for s in range(3)]
    # Between the title and the hint above the loadout button.
    bar = obj("SideBar", [rect((-180, 72), (320, 336), (1, 0.5)), {"type": "Image", "fields": {"color": PANEL}},
                          {"type": "ObjectivesPopulator", "fields": {
                              "Objectivedata": "data/MissionObjectives",
                              "objtexts": [sb + "/Objective%d" % i for i in range(3)]}}], [
        text("Title", "", rect((0, 138), (300, 34)), 22, WHITE, bold=True),
        text("Heading", "OBJECTIVES", rect((0, 104), (300, 24)), 14, MUTED, bold=True),
        obj("Marks", [rect(stretch=True), {"type": "ObjectiveOnOff", "fields": {
            "images": [sb + "/Marks/Mark%d" % i for i in range(3)]}}], marks),
    ] + lines + [
        text("Done", "", rect((0, -112), (300, 26)), 16, ACCENT, bold=True),
    ] + stars)
    fields = {"sideBarLevelObjectives": sb, "levelNames": [n.upper() for n in names], "sideBarTitle": sb + "/Title",
              "sideBarDone": sb + "/Done", "sideBarStars": [sb + "/Star%d" % s for s in range(3)],
              "sideBarMarks": sb + "/Marks"}
    return bar, fields


def shop_flair():
    """A streak of light that glides over the shop's title now and then."""
    return obj("Flair", [rect((-260, 200), (256, 64)),
                         {"type": "Image", "fields": {"color": [1, 1, 1, 0], "sprite": "ui/effects/flair.png",
                                                      "raycastTarget": False}},
                         {"type": "ShopFlairFadein", "fields": {"endPosition": [260, 200, 0]}}])
