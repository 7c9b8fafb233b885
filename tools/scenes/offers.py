"""The offers layer of the boot scene: top bar, energy, offers page, achievements, daily reward, free gift,
sniper offer and the reward particles. Used by menus.py's boot scene."""
from ui import (ACCENT, BAD, BUTTON, GOLD, GOOD, INK, MUTED, PANEL, PLATINUM, SELECTED, WHITE, button, call, canvas, image,
                obj, panel, rect, tab_face, text)

O = "/Offers"
OC = O + "/Canvas"
PLAT_BLUE = [0.3, 0.45, 0.6, 1]

# Authored rewards: (gold, platinum) per achievement, by index.
ACHIEVEMENT_REWARDS = [
    (500, 5), (1000, 5), (300, 2), (1500, 10), (500, 5), (200, 2), (1500, 10), (800, 5), (600, 3), (600, 3),
    (1000, 8), (1200, 8), (300, 2), (300, 2), (1000, 8), (2000, 10), (800, 5), (500, 3), (600, 3), (1500, 8),
    (1500, 8), (1500, 10), (1500, 10), (3000, 15), (1200, 8), (2500, 15), (2000, 12), (2000, 12), (800, 5), (3000, 20),
    (2500, 15), (400, 2), (400, 2)]
ACHIEVEMENT_NAMES = [
    "SHARPSHOOTER I", "GOLD DIGGER I", "COME BACK", "EXTERMINATOR", "TRIGGER TIME I", "SOCIAL", "CAMPAIGNER",
    "DEMOLITION I", "GUNSMITH", "TAILOR", "TRIGGER TIME II", "MARKSMAN", "VIEWER I", "FRIENDS", "SHARPSHOOTER II",
    "GOLD DIGGER II", "DRONE HUNTER I", "VIEWER II", "PISTOLERO", "DRONE HUNTER II", "DEMOLITION II",
    "TRIGGER TIME III", "SHARPSHOOTER III", "GOLD DIGGER III", "CHOPPER DOWN I", "GIANT SLAYER", "CHOPPER DOWN II",
    "DEMOLITION III", "VIEWER III", "VETERAN", "SHARPSHOOTER IV", "GRENADIER", "FIRESTARTER"]
WEAPON_OFFERS = [("AK47", "rifle"), ("M416", "rifle"), ("SCAR L", "rifle"), ("UMP", "rifle"), ("M249", "rifle"),
                 ("SPAS 12", "shotgun"), ("M24", "sniper"), ("AWM", "sniper")]
PARTICLES = [("goldParticleTemplate", "GoldParticles", "icons/coin", GOLD),
             ("platinumParticleTemplate", "PlatinumParticles", "icons/coin", PLATINUM),
             ("adrenalineParticleTemplate", "MedkitParticles", "icons/medkit", GOOD),
             ("grenadeParticleTemplate", "GrenadeParticles", "icons/grenade", ACCENT),
             ("molotovParticleTemplate", "MolotovParticles", "icons/molotov", BAD)]


def hide():
    return call(O, "OffersManager.HideData")


def close_button(y=-300):
    return button("Close", "CLOSE", [hide()], rect((0, y), (220, 60)), BUTTON)


def icon(name, path, color, r, active=True):
    return image(name, color, r, raycast=False, active=active, sprite=path)


def top_bar():
    cells = [image("Cell%d" % i, GOOD, rect((-250 + i * 26, 0), (20, 28)), raycast=False) for i in range(10)]
    # Across the whole top edge, however wide the screen.
    bar = rect((0, -32), (0, 64), (0.5, 1))
    bar["fields"].update(anchorMin=[0, 1], anchorMax=[1, 1])
    return obj("TopLine", [bar,
                           {"type": "Image", "fields": {"color": [0.05, 0.06, 0.07, 0.75], "raycastTarget": False}},
                           {"type": "CurrencyBarHandler", "fields": {
                               "GoldText": OC + "/TopLine/Gold", "PlatinumText": OC + "/TopLine/Platinum"}}], [
        text("GoldLabel", "GOLD", rect((170, 0), (80, 40), (0, 0.5)), 18, GOLD, bold=True),
        text("Gold", "0", rect((270, 0), (120, 40), (0, 0.5)), 24, WHITE, "MiddleLeft", bold=True),
        text("PlatinumLabel", "PLATINUM", rect((430, 0), (120, 40), (0, 0.5)), 18, PLATINUM, bold=True),
        text("Platinum", "0", rect((540, 0), (100, 40), (0, 0.5)), 24, WHITE, "MiddleLeft", bold=True),
        text("EnergyLabel", "ENERGY", rect((-320, 0), (100, 40), (1, 0.5)), 18, GOOD, bold=True),
        obj("Energy", [rect((-10, 0), (1, 1), (1, 0.5))], cells),
        button("MoreEnergy", "+", [call(O, "OffersManager.ShowEnergyData")], rect((-530, 0), (44, 44), (1, 0.5)),
               GOOD, 28, label_color=INK),
    ], active=False)


def energy_panels():
    no_energy = panel("NotEnoughEnergy", [
        text("Title", "NOT ENOUGH ENERGY", rect((0, 120), (900, 60)), 40, BAD, bold=True),
        text("Why", "Every mission costs one energy bar. Watch an advert or spend platinum for more.",
             rect((0, 60), (1100, 40)), 22, WHITE),
        button("Close", "OK", [hide()], rect((0, -230), (220, 64)), BUTTON),
    ], INK, active=False)
    E = OC + "/EnergyPanel"
    cells = [image("Cell%d" % i, GOOD, rect((-234 + i * 52, 20), (40, 56)), raycast=False) for i in range(10)]
    energy = panel("EnergyPanel", [
        text("Title", "ENERGY", rect((0, 110), (600, 50)), 32, GOOD, bold=True),
        text("TimeRemaining", "One bar a mission. Bars do not refill with time.", rect((0, 72), (700, 30)), 18, MUTED),
        obj("Cells", [rect((0, 0), (1, 1))], cells),
        button("WatchAd", "WATCH ADVERT: +1 BAR", [call(O, "EnergybarHandler.ShowAdToGetEnergy")],
               rect((-170, -60), (320, 64)), ACCENT),
        button("Buy", "1 PLATINUM: +1 BAR", [call(O, "EnergybarHandler.BuyEnergyWithPlatinum")],
               rect((170, -60), (320, 64)), PLAT_BLUE),
        text("Message", "", rect((0, -112), (700, 30)), 20, BAD),
        button("Close", "CLOSE", [hide()], rect((0, -160), (200, 52)), BUTTON),
    ], [0.08, 0.1, 0.12, 0.96], rect((0, -40), (760, 380)), active=False)
    fields = {"EnergyCells": [OC + "/TopLine/Energy/Cell%d" % i for i in range(10)],
              "EnergyCellsPanel": [E + "/Cells/Cell%d" % i for i in range(10)],
              "TimeRemainingText": E + "/TimeRemaining", "watchAdButton": E + "/WatchAd",
              "buyWithPlatinumButton": E + "/Buy", "messageText": E + "/Message"}
    return [no_energy, energy], fields


def offers_page():
    P = OC + "/OffersPanel"
    tabs = [("GOLD", "ONClickGold"), ("PLATINUM", "ONClickPlat"), ("WEAPONS", "ONCLickWeopn")]
    sidebar = obj("Sidebar", [rect((-500, 10), (220, 300))], [
        button("Tab%d" % k, label, [call(O, "OffersManager." + op, k)], rect((0, 90 - k * 90), (200, 70)), SELECTED,
               22, under=[image("Highlight", [0.95, 0.62, 0.12, 0.45], rect(size=(8, 8), stretch=True), raycast=False,
                                active=False), tab_face()])
        for k, (label, op) in enumerate(tabs)])
    banner = obj("Banner", [rect((120, 140), (600, 90)), {"type": "Mask", "fields": {"showMaskGraphic": False}},
                            {"type": "Image", "fields": {"color": [0, 0, 0, 1]}},
                            {"type": "OffersChangeSprite", "fields": {
                                "offers": [P + "/GoldPanel/Banner/Offer%d" % i for i in range(3)]}}], [
        obj("Offer%d" % i, [rect((0, -6) if i == 0 else (-550, 123), (560, 80)),
                            {"type": "Image", "fields": {"color": c}}], [
            text("Label", s, rect(stretch=True), 24, INK, bold=True)])
        for i, (s, c) in enumerate([("DAILY REWARD: UP TO 4000 GOLD", GOLD), ("ACHIEVEMENTS PAY PLATINUM", PLATINUM),
                                    ("FREE GIFTS FOR ONE ADVERT", GOOD)])])
    gold = obj("GoldPanel", [rect(stretch=True)], [
        banner,
        text("Why", "Short of gold? Watch an advert to the end for 100 gold.", rect((120, 60), (700, 40)), 22, WHITE),
        button("FreeGold", "FREE GOLD  +100", [call(O, "OffersManager.GetFreeGold")], rect((120, -40), (340, 90)), ACCENT, 26),
    ])
    plat = obj("PlatinumPanel", [rect(stretch=True)], [
        text("Why", "Platinum buys energy, med kits and the best weapons.", rect((120, 120), (700, 40)), 22, WHITE),
        text("Why2", "Watch an advert to the end for 10 platinum.", rect((120, 80), (700, 40)), 22, MUTED),
        button("FreePlatinum", "FREE PLATINUM  +10", [call(O, "OffersManager.GetFreePlatinum")],
               rect((120, -20), (340, 90)), PLAT_BLUE, 26),
    ], active=False)
    cards = [obj("Card%d" % i, [rect((0, 0), (520, 260)), {"type": "Image", "fields": {"color": PANEL}}], [
        icon("Picture", "icons/" + kind, WHITE, rect((0, 40), (300, 150))),
        text("Name", name, rect((0, -70), (500, 40)), 32, GOLD, bold=True),
        text("Where", "IN THE WEAPON SHOP", rect((0, -105), (500, 26)), 16, MUTED)])
        for i, (name, kind) in enumerate(WEAPON_OFFERS)]
    weapons = obj("WeaponPanel", [rect(stretch=True)], [
        obj("Cards", [rect((120, 20), (560, 280)), {"type": "Mask", "fields": {"showMaskGraphic": False}},
                      {"type": "Image", "fields": {"color": [0, 0, 0, 1]}}], cards),
        button("Left", "<", [call(O, "OffersManager.Left")], rect((-210, 20), (70, 100)), BUTTON, 40),
        button("Right", ">", [call(O, "OffersManager.Right")], rect((450, 20), (70, 100)), BUTTON, 40),
    ], active=False)
    page = panel("OffersPanel", [
        text("Title", "OFFERS", rect((0, 250), (600, 60)), 44, GOLD, bold=True),
        text("Reason", "", rect((0, 205), (1100, 36)), 24, BAD, bold=True),
        sidebar, gold, plat, weapons, close_button(-290),
    ], INK, active=False)
    fields = {"offersData": P, "reasonText": P + "/Reason",
              "SideBarHl": [P + "/Sidebar/Tab%d/Highlight" % k for k in range(3)],
              "Sidebar": [P + "/Sidebar/Tab%d/Face" % k for k in range(3)],
              "GoldPanel": P + "/GoldPanel", "PlatinumPanel": P + "/PlatinumPanel", "WeaponPanel": P + "/WeaponPanel",
              "WeaponOffers": [P + "/WeaponPanel/Cards/Card%d" % i for i in range(8)]}
    return page, fields


def achievement_row(i):
    R = OC + "/AchievementPanel/List/Content/Row%d" % i
    gold, plat = ACHIEVEMENT_REWARDS[i]
    return obj("Row%d" % i, [rect((0, -100 - i * 200), (900, 180), (0.5, 1)), {"type": "Image", "fields": {"color": PANEL}},
                             {"type": "AchievementButton", "fields": {
                                 "achievemnetNo": i, "goldreward": gold, "platinumReward": plat,
                                 "goldText": R + "/Gold", "platinumText": R + "/Platinum",
                                 "description": R + "/Description", "achievementName": R + "/Name",
                                 "claimButton": R + "/Claim", "claimedImage": R + "/Claimed",
                                 "fillBar": R + "/Bar/Fill", "highlight": R + "/Claim/Glow"}}], [
        text("Number", "%d" % (i + 1), rect((-410, 0), (60, 60)), 28, MUTED, bold=True),
        text("Name", ACHIEVEMENT_NAMES[i], rect((-90, 48), (560, 36)), 26, WHITE, "MiddleLeft", bold=True),
        text("Description", "", rect((-90, 8), (560, 32)), 20, MUTED, "MiddleLeft"),
        image("Bar", [0, 0, 0, 0.6], rect((-90, -34), (560, 16)), raycast=False, children=[
            image("Fill", ACCENT, rect(stretch=True), raycast=False, type="Filled", fillMethod="Horizontal", fillAmount=0)]),
        text("GoldLabel", "GOLD", rect((-300, -66), (80, 24)), 14, GOLD, bold=True),
        text("Gold", "", rect((-230, -66), (80, 24)), 18, WHITE, "MiddleLeft", bold=True),
        text("PlatinumLabel", "PLATINUM", rect((-120, -66), (110, 24)), 14, PLATINUM, bold=True),
        text("Platinum", "", rect((-40, -66), (80, 24)), 18, WHITE, "MiddleLeft", bold=True),
        button("Claim", "CLAIM", [call(R, "AchievementButton.ClaimReward")], rect((330, 0), (180, 70)), ACCENT, 24, interactable=False, under=[
            image("Glow", [1, 0.75, 0.3, 0.5], rect(size=(16, 16), stretch=True), raycast=False, active=False)]),
        text("Claimed", "CLAIMED", rect((330, 0), (180, 70)), 24, GOOD, bold=True, active=False),
    ])


def achievements():
    A = OC + "/AchievementPanel"
    content = obj("Content", [rect((0, 0), (900, 33 * 200), (0.5, 1), (0.5, 1))],
                  [achievement_row(i) for i in range(33)])
    listing = obj("List", [rect((0, -20), (940, 500)), {"type": "Image", "fields": {"color": [0, 0, 0, 0.35]}},
                           {"type": "Mask", "fields": {"showMaskGraphic": True}},
                           {"type": "ScrollRect", "fields": {"content": A + "/List/Content", "horizontal": False}}],
                  [content])
    return panel("AchievementPanel", [
        text("Title", "ACHIEVEMENTS", rect((0, 280), (800, 60)), 44, GOLD, bold=True),
        listing,
        button("Back", "BACK", [call(A, "AchievementPanel.BackButton")], rect((0, -310), (220, 56)), BUTTON),
    ], INK, active=False, extra=[{"type": "AchievementPanel", "fields": {
        "achievementButtons": [A + "/List/Content/Row%d" % i for i in range(33)],
        "content": A + "/List/Content", "backScene": "MainmenuStreet"}}])


def daily_reward():
    D = OC + "/DailyReward"
    gold = [150, 500, 1000, 1500, 2200, 3000, 4000]
    marks = [text("Today%d" % i, "TODAY", rect((-396 + i * 132, 100), (120, 30)), 18, ACCENT, bold=True, active=False)
             for i in range(7)]
    return panel("DailyReward", [
        text("Title", "DAILY REWARD", rect((0, 260), (800, 60)), 44, GOLD, bold=True),
        text("Why", "Come back every day: each day in a row pays more. Miss a day and it starts again.",
             rect((0, 205), (1100, 36)), 22, WHITE),
        obj("Calendar", [rect((0, 10), (920, 160)), {"type": "DailyRewardCalendar", "fields": {
            "rewardTexts": ["%d GOLD" % g for g in gold], "cellSize": [120, 150], "spacing": [12, 12],
            "availableColor": [0.78, 0.45, 0.06, 1],
            "onDayClicked": [call(D, "DailyReward.ClaimDay")]}}]),
        obj("Highlights", [rect((0, 0), (1, 1))], marks),
        obj("RewardDialogue", [rect((0, -140), (600, 60)), {"type": "Text", "fields": {
            "text": "", "fontSize": 40, "alignment": "MiddleCenter", "color": GOLD, "fontStyle": "Bold",
            "raycastTarget": False}}, {"type": "DisableObject", "fields": {"duration": 2.5}}], active=False),
        close_button(-290),
    ], INK, active=False, extra=[{"type": "DailyReward", "fields": {
        "Highlights": [D + "/Highlights/Today%d" % i for i in range(7)], "rewardDialogue": D + "/RewardDialogue",
        "RewardDiagText": D + "/RewardDialogue", "calendar": D + "/Calendar"}}])


def free_gift():
    F = OC + "/FreeGift"
    gifts = [("Coins", "GOLD  +100", "GetCoins", "icons/coin", GOLD, None),
             ("Adrenaline", "MED KIT  +1", "GetAdernaline", "icons/medkit", GOOD, "MedkitCount"),
             ("Grenade", "GRENADE  +1", "GetGrenades", "icons/grenade", ACCENT, "GrenadeCount"),
             ("Molotov", "FIRE BOTTLE  +1", "GetMoltovs", "icons/molotov", BAD, "MolotovCount")]
    cards = []
    for k, (name, label, op, path, color, count) in enumerate(gifts):
        kids = [icon("Icon", path, color, rect((0, 40), (110, 110)))]
        if name == "Coins":
            kids = [obj("Icon", [rect((0, 40), (110, 110)), {"type": "FreeGiftCoins", "fields": {
                "images": [F + "/Coins/Icon/Coin%d" % i for i in range(3)], "t": 0.2}}],
                [icon("Coin%d" % i, path, color, rect((0, 0), (70 + 20 * i, 70 + 20 * i)), active=i == 0)
                 for i in range(3)])]
        kids.append(text("Label", label, rect((0, -40), (240, 30)), 20, WHITE, bold=True))
        kids.append(text("Advert", "WATCH AN ADVERT", rect((0, -75), (240, 24)), 14, MUTED))
        if count:
            kids.append(text("Count", "0", rect((80, 90), (60, 30)), 20, color, bold=True))
        cards.append(button(name, None, [call(F, "FreeGift." + op)], rect((-420 + k * 280, 20), (250, 230)),
                            [0.14, 0.17, 0.19, 1], children=kids))
    return panel("FreeGift", [
        text("Title", "FREE GIFT", rect((0, 250), (800, 60)), 44, GOLD, bold=True),
        text("Why", "Watch an advert to the end for a gift. The numbers are what you have now.",
             rect((0, 195), (1100, 36)), 22, WHITE),
    ] + cards + [close_button(-250)], INK, active=False, extra=[{"type": "FreeGift", "fields": {
        "freeGoldImg": F + "/Coins/Icon", "adrenalineImg": F + "/Adrenaline/Icon", "grenadeImg": F + "/Grenade/Icon",
        "molotovImg": F + "/Molotov/Icon", "adernalineText": F + "/Adrenaline/Count",
        "grenadeText": F + "/Grenade/Count", "firebottleText": F + "/Molotov/Count"}}])


def sniper_offer():
    S = OC + "/SniperPanel"
    return panel("SniperPanel", [
        text("Title", "LEVEL 5 NEEDS THE AWM", rect((0, 200), (900, 60)), 40, GOLD, bold=True),
        text("Why", "This mission is played with the AWM sniper rifle.", rect((0, 140), (1000, 40)), 22, WHITE),
        button("Gold", "BUY: 12000 GOLD", [call(S, "SniperUnlock.BuyWeaponWithGold")], rect((-300, 0), (260, 80)), ACCENT),
        button("Platinum", "BUY: 120 PLATINUM", [call(S, "SniperUnlock.BuyWeaponWithPlatinum")],
               rect((0, 0), (260, 80)), PLAT_BLUE),
        button("WatchAd", "WATCH ADVERT", [call(S, "SniperUnlock.ShowAdToBuyWeapon")], rect((300, 0), (260, 80)), BUTTON,
               children=[text("Watched", "0", rect((0, -60), (200, 30)), 18, MUTED)]),
        text("AdTime", "", rect((300, -80), (200, 30)), 18, MUTED, active=False),
        text("NotEnough", "Not enough money for the AWM.", rect((0, -110), (900, 40)), 24, BAD, active=False),
        text("Purchased", "AWM UNLOCKED", rect((0, -110), (900, 40)), 30, GOOD, bold=True, active=False),
        button("Close", "CLOSE", [hide()], rect((0, -230), (220, 64)), BUTTON),
    ], INK, active=False, extra=[{"type": "SniperUnlock", "fields": {
        "goldPrice": 12000, "platinumPrice": 120, "watchedAdText": S + "/WatchAd/Watched", "weaponAdTime": S + "/AdTime",
        "watchAdButton": S + "/WatchAd", "goldButton": S + "/Gold", "platinumButton": S + "/Platinum",
        "notEnoughCoins": S + "/NotEnough", "purchased": S + "/Purchased"}}])


def particle_templates():
    """Bursts of small pictures that fly up to the top bar; copies are made under the button that paid."""
    templates = []
    for _, name, path, color in PARTICLES:
        base = OC + "/Templates/" + name
        offsets = [(-40, 0), (0, 20), (40, 0), (-20, -25), (20, -25), (0, -5)]
        templates.append(obj(name, [rect((0, 0), (120, 80)), {"type": "TweenUIParticle", "fields": {
            "particles": [base + "/P%d" % i for i in range(len(offsets))]}}],
            [icon("P%d" % i, path, color, rect(o, (34, 34))) for i, o in enumerate(offsets)], active=False))
    return obj("Templates", [rect((0, 0), (1, 1))], templates)


def offers_layer():
    energy, energy_fields = energy_panels()
    page, page_fields = offers_page()
    fields = {"topLine": OC + "/TopLine", "notEnoughEnergyPanel": OC + "/NotEnoughEnergy",
              "energyPanel": OC + "/EnergyPanel", "sniperPanel": OC + "/SniperPanel",
              "achievementPanel": OC + "/AchievementPanel", "freeGift": OC + "/FreeGift",
              "dailyReward": OC + "/DailyReward", "goldSeekTarget": OC + "/TopLine/Gold",
              "platinumSeekTarget": OC + "/TopLine/Platinum", "lastParticleParent": OC + "/TopLine"}
    fields.update(page_fields)
    for field, name, _, _ in PARTICLES:
        fields[field] = OC + "/Templates/" + name
    return obj("Offers", [{"type": "OffersManager", "fields": fields},
                          {"type": "EnergybarHandler", "fields": energy_fields}],
               # The top bar last but the particles, so the full-screen panels leave it showing.
               [canvas("Canvas", energy + [page, achievements(), daily_reward(), free_gift(), sniper_offer(), top_bar(),
                                           particle_templates()], order=50)])
