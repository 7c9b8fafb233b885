// Every screen a player meets, at a 20:9 phone, the reference and a full HD window: each label and
// button on screen, each label whole, and no two of them on top of one another (the currency bar
// counted with the screen it shows over).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kits/TouchControl.h"
#include "kits/TouchJoystick.h"
#include "kits/TouchPad.h"
#include "menus/MenuSceneFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Ui.h"

namespace {
const glm::ivec2 kSizes[] = {{2400, 1080}, {1280, 720}, {1920, 1080}};
constexpr const char* kTopBar = "/Offers/Canvas/TopLine";
const std::string kMenu = "/Menu/MenuCanvas";

// A label's ink or a control's face on screen, clipped by the masks above it.
struct Item {
    std::string path;
    UiRect rect;
    bool whole = true;  // a label with every line and glyph inside its box
};

UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Overlap(const UiRect& a, const UiRect& b) {
    const float e = 0.5f;  // touching edges are not an overlap
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

bool Below(const SceneObject& o, const SceneObject& ancestor) {
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

template <class T>
bool UnderA(const SceneObject& o, const SceneObject& root) {
    for (Transform* t = o.transform().parent(); t && &t->gameObject() != &root; t = t->parent())
        if (t->gameObject().GetComponent<T>()) return true;
    return false;
}

// Clipped by every mask above; false when nothing of it shows.
bool Clip(const SceneObject& o, UiRect& r) {
    for (Transform* t = o.transform().parent(); t; t = t->parent()) {
        SceneObject& p = t->gameObject();
        if (p.GetComponent<RectMask2D>() || p.GetComponent<Mask>()) r = Intersect(r, Ui::RectOf(p));
    }
    return r.width > 0.5f && r.height > 0.5f;
}

bool Ink(const Text& label, Item& item) {
    const RectTransform* rt = label.rectTransform();
    const UiRect box = rt->screenRect();
    const UiRect local = rt->rect();
    if (local.width <= 0 || local.height <= 0) return false;
    const float k = box.width / local.width;
    const TextLayout layout = label.LayoutIn({local.width, local.height});
    bool any = false;
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.max.x - g.min.x <= 0) continue;
        const auto line = static_cast<std::size_t>(g.line);
        const bool lineShown = label.verticalOverflow == Text::VerticalWrapMode::Overflow ||
                               (layout.lineTops[line] >= -0.5f && layout.lineBottoms[line] <= local.height + 0.5f);
        if (!lineShown) {
            item.whole = false;
            continue;
        }
        const float bearing = 0.1f * static_cast<float>(label.fontSize);  // a J or a W may lean past its origin
        if (label.horizontalOverflow == Text::HorizontalWrapMode::Wrap &&
            (g.min.x < -bearing || g.max.x > local.width + bearing))
            item.whole = false;
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
        any = true;
    }
    if (!any) return false;
    item.rect = {box.x + lo.x * k, box.y + lo.y * k, (hi.x - lo.x) * k, (hi.y - lo.y) * k};
    return true;
}

// What a player reads or presses under the root: controls, and the labels that are not on a control.
void Collect(const SceneObject& root, std::vector<Item>& out) {
    for (auto* s : root.GetComponentsInChildren<Selectable>()) {
        if (!s->enabled()) continue;
        Item item{s->gameObject().path(), Ui::RectOf(s->gameObject())};
        if (Clip(s->gameObject(), item.rect)) out.push_back(item);
    }
    // The touch controls show their face; a look pad is an invisible area under everything.
    for (auto* t : root.GetComponentsInChildren<TouchControl>()) {
        if (!t->enabled() || t->gameObject().GetComponent<TouchPad>()) continue;
        Item item{t->gameObject().path(), Ui::RectOf(t->gameObject())};
        if (auto* stick = t->gameObject().GetComponent<TouchJoystick>(); stick && stick->stickBase)
            item.rect = stick->stickBase->screenRect();
        if (Clip(t->gameObject(), item.rect)) out.push_back(item);
    }
    for (auto* label : root.GetComponentsInChildren<Text>()) {
        const SceneObject& o = label->gameObject();
        if (!label->enabled() || label->color.a <= 0.01f || o.GetComponent<Selectable>() || UnderA<Selectable>(o, root) ||
            o.GetComponent<TouchControl>() || UnderA<TouchControl>(o, root))
            continue;
        if (label->text.find_first_not_of(" \n\t") == std::string::npos) continue;
        Item item{o.path(), {}};
        if (Ink(*label, item) && Clip(o, item.rect)) out.push_back(item);
    }
}

class ScreenLayoutTest : public MenuSceneFixture {
protected:
    void TearDown() override {
        Resize({1280, 720});
        MenuSceneFixture::TearDown();
    }
    static void Resize(glm::ivec2 size) {
        Device::SetScreenSize(size.x, size.y);
        Ui::SetScreenSize(size.x, size.y);
        Frames(1);
    }
    void OpenMenu() {
        Open("MainmenuStreet");
        Run(1);  // the menu canvas comes up after the street's opening
    }
    static bool MenuUp() {
        SceneObject* menu = SceneManager::FindPath(kMenu);
        return menu && menu->activeInHierarchy();
    }
    static void Press(const std::string& path) {
        ASSERT_TRUE(Ui::Click(path)) << path;
        Frames(2);
    }
    // The screen as shown now, checked at every size; `roots` are what it shows (the currency bar
    // is added when it is up).
    static void Check(const std::string& screen, std::vector<std::string> roots) {
        SCOPED_TRACE(screen);
        SceneObject* bar = SceneManager::FindPath(kTopBar);
        if (bar && !bar->activeInHierarchy()) bar = nullptr;
        for (glm::ivec2 size : kSizes) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
            Resize(size);
            std::vector<Item> items;
            std::vector<const SceneObject*> owners;
            for (const std::string& r : roots) {
                SceneObject* root = SceneManager::FindPath(r);
                ASSERT_TRUE(root && root->activeInHierarchy()) << r;
                Collect(*root, items);
            }
            ASSERT_FALSE(items.empty());
            if (bar) items.push_back({kTopBar, Ui::RectOf(*bar)});  // all of it: its backing hides what is under it
            for (const Item& i : items) {
                EXPECT_TRUE(i.whole) << i.path << " is cut short";
                EXPECT_GE(i.rect.x, -0.5f) << i.path;
                EXPECT_GE(i.rect.y, -0.5f) << i.path;
                EXPECT_LE(i.rect.x + i.rect.width, size.x + 0.5f) << i.path;
                EXPECT_LE(i.rect.y + i.rect.height, size.y + 0.5f) << i.path;
            }
            for (std::size_t a = 0; a < items.size(); ++a)
                for (std::size_t b = a + 1; b < items.size(); ++b) {
                    const SceneObject* oa = SceneManager::FindPath(items[a].path);
                    const SceneObject* ob = SceneManager::FindPath(items[b].path);
                    if (Below(*oa, *ob) || Below(*ob, *oa)) continue;
                    // A small count centred on its button's corner is the button's badge.
                    const bool aLabel = oa->GetComponent<Text>(), bLabel = ob->GetComponent<Text>();
                    if (aLabel != bLabel) {
                        const UiRect& label = (aLabel ? items[a] : items[b]).rect;
                        const UiRect& control = (aLabel ? items[b] : items[a]).rect;
                        const bool small = label.width * label.height < 0.1f * control.width * control.height;
                        if (small && control.Contains(label.center())) continue;
                    }
                    EXPECT_FALSE(Overlap(items[a].rect, items[b].rect)) << items[a].path << " and " << items[b].path;
                }
        }
        Resize({1280, 720});
    }
};

constexpr const char* kSelect = "/Menu/LevelCanvas/LevelSelection";
constexpr const char* kOffers = "/Offers/Canvas";

TEST_F(ScreenLayoutTest, TheMainMenuAndTheLevelRoadWithTheirWalkthroughHints) {
    OpenMenu();
    Check("main menu", {kMenu});
    Press(kMenu + "/Campaign");
    Check("level select, the chapter hint", {kSelect});
    Press(std::string(kSelect) + "/Chapter");
    Check("level select, the level hint", {kSelect});
    Press(std::string(kSelect) + "/Levels/Content/Level1");
    Check("level select, the next hint", {kSelect});
    Press(std::string(kSelect) + "/Loadout");
    Check("loadout", {"/Menu/LevelCanvas/Loadout"});
}

TEST_F(ScreenLayoutTest, ThePanelsOfTheMainMenu) {
    OpenMenu();
    struct Case {
        std::string button, shows, close;
    } cases[] = {
        {"/Achievements", std::string(kOffers) + "/AchievementPanel", "/Back"},
        {"/DailyReward", std::string(kOffers) + "/DailyReward", "/Close"},
        {"/FreeGift", std::string(kOffers) + "/FreeGift", "/Close"},
        {"/Offers", std::string(kOffers) + "/OffersPanel", "/Close"},
        {"/ProfileCard", "/Menu/ProfileCanvas", "/Back"},
        {"/Squad", "/Menu/SquadCanvas", "/Back"},
    };
    for (const Case& c : cases) {
        Press(kMenu + c.button);
        Check(c.button, {c.shows});
        Press(c.shows + c.close);
        // Some go back by loading the menu again.
        for (int wait = 0; wait < 4 && !MenuUp(); ++wait) Run(1);
        ASSERT_TRUE(MenuUp()) << "back from " << c.button;
    }
    Press(std::string(kTopBar) + "/MoreEnergy");
    Check("energy", {std::string(kOffers) + "/EnergyPanel"});
}

TEST_F(ScreenLayoutTest, EveryTabOfTheSettings) {
    OpenMenu();
    Press(kMenu + "/Settings");
    const std::string settings = "/Menu/SettingsCanvas/Settings";
    for (int tab = 0; tab < 6; ++tab) {
        Press(settings + "/Tabs/Tab" + std::to_string(tab));
        Check("settings tab " + std::to_string(tab), {settings});
    }
    Press(settings + "/Tabs/Tab1");
    Press(settings + "/Panels/Controls/Customize");
    Check("touch layout editor", {settings + "/Layout"});
}

TEST_F(ScreenLayoutTest, EveryTabOfTheWeaponShop) {
    Open("Weapon");
    for (int tab = 0; tab < 5; ++tab) {
        Press("/Shop/Canvas/Tabs/Tab" + std::to_string(tab));
        Check("shop tab " + std::to_string(tab), {"/Shop/Canvas"});
    }
    // The rifle a new player owns, customised part by part.
    Run(1);  // the last model has settled
    Press("/Shop/Canvas/Tabs/Tab0");
    Press("/Shop/Canvas/Buy/Customize");
    for (int tab = 0; tab < 4; ++tab) {
        Press("/Shop/Canvas/Customize/CustomTabs/Tab" + std::to_string(tab));
        Check("customise tab " + std::to_string(tab), {"/Shop/Canvas"});
    }
    Press("/Shop/Canvas/Back");
    EXPECT_TRUE(Shown("/Shop/Canvas/Tabs/Tab0")) << "back from customising, the tabs are there again";
    EXPECT_TRUE(Shown("/Shop/Canvas/Buy/Customize"));
}

// The mission as it opens (briefing over the HUD), in play (the throw tags by the pause button), and
// each of its panels.
TEST_F(ScreenLayoutTest, TheMissionsHudAndItsPanels) {
    Open("Compound");
    ASSERT_TRUE(Shown("/HUD/Canvas/Briefing"));
    Check("briefing", {"/HUD/Canvas"});
    Profile().isFirstLaunch = false;  // a returning player: no tutorial takes the HUD away
    Run(12);
    // Every prompt the play may bring up at once, over the controls.
    for (const char* tag : {"Grenade", "Molotov", "Adrenaline", "Barrel"}) At(std::string("/HUD/Canvas/Help/") + tag)->SetActive(true);
    At("/HUD/Canvas/ObjectiveLine")->SetActive(true);
    ASSERT_TRUE(Shown("/HUD/Canvas/Help/Grenade"));
    Check("in play", {"/HUD/Canvas"});
    Press("/HUD/Canvas/PauseButton");
    Check("pause", {"/HUD/Panels/Pause"});
    Press("/HUD/Panels/Pause/Resume");

    GameplayManager::Instance->PlayerDeath();
    Run(5);
    ASSERT_TRUE(Shown("/HUD/Panels/PlayerDeath/Revive"));
    if (Shown("/Ads/Canvas/Panel")) Press("/Ads/Canvas/Panel/Close");  // the interstitial that comes with it
    Check("death", {"/HUD/Panels/PlayerDeath"});
    Press("/HUD/Panels/PlayerDeath/Revive");

    GameplayManager::Instance->MissionCompleted();
    Run(1);
    Check("mission complete", {"/HUD/Panels/MissionComplete"});
    Run(5);
    ASSERT_TRUE(Shown("/HUD/Panels/MissionObjectives"));
    Check("objectives", {"/HUD/Panels/MissionObjectives"});
}

// The result screen as it opens and once its counters have run, under the currency bar.
TEST_F(ScreenLayoutTest, TheResultScreen) {
    Open("MissionCompleteScene");
    // The shop's call comes first, over the whole screen.
    ASSERT_TRUE(Shown("/Canvas/UpgradeGun"));
    Check("result, the shop's call", {"/Canvas/UpgradeGun"});
    Press("/Canvas/UpgradeGun/Later");
    Check("result, opening", {"/Canvas"});
    RunRealtime(12);
    Check("result, counted", {"/Canvas"});
}
}  // namespace
