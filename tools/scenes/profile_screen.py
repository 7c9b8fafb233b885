"""The profile screen of the main menu: name, rank, the ladder of ranks and the avatar choice."""
from ui import (ACCENT, BUTTON, GOLD, INK, MUTED, PANEL, SELECTED, WHITE, button, call, canvas, image, obj, panel, rect,
                tab_face, text)

M = "/Menu"
PC = M + "/ProfileCanvas"
RANKS = ["Noob", "Recruit", "Private", "Corporal", "Sergeant", "Lieutenant", "Captain", "Major", "Colonel", "General"]
# Avatars: a unit emblem on a colour of its own.
AVATARS = [("icons/rifle", [0.3, 0.36, 0.3, 1]), ("icons/sniper", [0.25, 0.32, 0.42, 1]),
           ("icons/shotgun", [0.45, 0.3, 0.22, 1]), ("icons/pistol", [0.36, 0.3, 0.42, 1])]


def avatar(name, k, r, active=True):
    path, color = AVATARS[k]
    return image(name, color, r, raycast=False, active=active, children=[
        image("Emblem", WHITE, rect(size=(-40, -40), stretch=True), raycast=False, sprite=path, preserveAspect=True)])


def card_avatars(size=(90, 110), pos=(-115, 0)):
    """The main menu card's avatars, one shown at a time."""
    return [avatar("Avatar%d" % k, k, rect(pos, size), active=k == 0) for k in range(len(AVATARS))]


def stats():
    S = PC + "/Stats"
    return obj("Stats", [rect(stretch=True)], [
        obj("Avatars", [rect((-330, 40), (220, 260))],
            [avatar("Avatar%d" % k, k, rect((0, 0), (220, 260)), active=k == 0) for k in range(len(AVATARS))]),
        text("NameLabel", "NAME", rect((80, 120), (300, 30)), 18, MUTED, "MiddleLeft", bold=True),
        obj("Name", [rect((170, 75), (480, 60)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}},
                     {"type": "InputField", "fields": {"textComponent": S + "/Name/Text", "characterLimit": 16,
                                                       "placeholder": S + "/Name/Placeholder",
                                                       "onEndEdit": [call(PC, "PlayerProfile.PlayerNameChange")]}}], [
            text("Text", "", rect(size=(-24, 0), stretch=True), 30, WHITE, "MiddleLeft", bold=True),
            text("Placeholder", "Your name", rect(size=(-24, 0), stretch=True), 30, MUTED, "MiddleLeft")]),
        button("Rename", "RENAME", [call(PC, "PlayerProfile.PlayerNameChange")], rect((170, 10), (200, 52)), ACCENT, 20,
               label_color=INK),
        text("TitleLabel", "RANK", rect((80, -50), (300, 30)), 18, MUTED, "MiddleLeft", bold=True),
        image("TitleImage", GOLD, rect((-40, -110), (80, 80)), raycast=False, preserveAspect=True),
        text("Title", "", rect((180, -110), (360, 50)), 36, GOLD, "MiddleLeft", bold=True),
    ])


def ranks():
    rows = []
    for i, name in enumerate(RANKS):
        x, y = -300 + (i // 5) * 600, 170 - (i % 5) * 85
        rows.append(obj("Rank%d" % i, [rect((x, y), (560, 76)), {"type": "Image", "fields": {"color": PANEL}}], [
            image("Icon", GOLD, rect((-240, 0), (60, 60)), raycast=False, preserveAspect=True),
            text("Name", name, rect((-40, 14), (300, 32)), 24, WHITE, "MiddleLeft", bold=True),
            text("Required", "", rect((-40, -16), (300, 26)), 16, MUTED, "MiddleLeft"),
            image("Bar", [0, 0, 0, 0.6], rect((170, 0), (140, 12)), raycast=False, children=[
                image("Fill", ACCENT, rect(stretch=True), raycast=False, type="Filled", fillMethod="Horizontal",
                      fillAmount=0)])]))
    return obj("Ranks", [rect((0, -55), (1200, 440))], rows, active=False)


def avatars():
    return obj("Avatars", [rect(stretch=True)], [
        text("Why", "Pick the emblem your soldier fights under.", rect((0, 150), (900, 40)), 24, WHITE)] + [
        button("Avatar%d" % k, None, [call(PC, "PlayerProfile.ChangeAvatar", k), call(M, "MenuManager.AvatarSetClick")],
               rect((-390 + k * 260, -20), (220, 260)), BUTTON, children=[
                   avatar("Face", k, rect(size=(-24, -24), stretch=True))]) for k in range(len(AVATARS))], active=False)


def profile_canvas():
    tabs = [("STATS", "Stats"), ("RANKS", "Ranks"), ("AVATAR", "Avatars")]
    fields = {
        "statsPanel": PC + "/Stats", "playerName": PC + "/Stats/Name", "titleText": PC + "/Stats/Title",
        "titleImage": PC + "/Stats/TitleImage", "avatarPanel": PC + "/Avatars",
        "playerAvatarSprites": [PC + "/Stats/Avatars/Avatar%d" % k for k in range(len(AVATARS))],
        "ranksPanel": PC + "/Ranks",
        "rankButtons": [{"rankImage": PC + "/Ranks/Rank%d/Icon" % i, "rankName": PC + "/Ranks/Rank%d/Name" % i,
                         "requiredTarget": PC + "/Ranks/Rank%d/Required" % i, "fillbar": PC + "/Ranks/Rank%d/Bar/Fill" % i}
                        for i in range(10)],
        "rankSprites": ["icons/rank%d" % i for i in range(10)], "rankNames": RANKS, "playerProfileSound": M + "/Buttons"}
    extra_ops = {"Avatars": [call(M, "MenuManager.AvatarPanelButtonClick")]}
    return canvas("ProfileCanvas", [
        panel("Backdrop", [], [0.05, 0.06, 0.07, 0.94]),
        text("Heading", "PROFILE", rect((0, -100), (600, 60), (0.5, 1)), 44, WHITE, bold=True),
        obj("Tabs", [rect((0, 200), (700, 56))], [
            button("Tab%d" % k, label, [call(PC, "PlayerProfile.ShowPanel", PC + "/" + panel_name)] +
                   extra_ops.get(panel_name, []), rect((-230 + k * 230, 0), (210, 50)), SELECTED, 20,
                   under=[tab_face()]) for k, (label, panel_name) in enumerate(tabs)]),
        stats(), ranks(), avatars(),
        button("Back", "BACK", [call(PC, "PlayerProfile.BackButton")], rect((110, 60), (180, 64), (0, 0)), BUTTON, 22),
    ], order=3, active=False, extra=[{"type": "PlayerProfile", "fields": fields}])
