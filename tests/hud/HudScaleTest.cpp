// The mission HUD scales with the screen as the menus do: on a large window, a wide phone or a 4:3
// screen its controls keep their place and size in proportion and stay on screen, fingers land on them
// where they show, and a layout the player saves lands where it was put.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hud/TouchControlsManager.h"
#include "hud/UIManager.h"
#include "kits/Kits.h"
#include "kits/TouchControl.h"
#include "kits/TouchControls.h"
#include "kits/TouchJoystick.h"
#include "menus/MenuSceneFixture.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace {
constexpr glm::vec2 kReference{1280, 720};

// The first mission opened as the road opens it, after the boot scene.
class HudScaleTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        Open("Compound");
        ASSERT_TRUE(UIManager::Instance);
    }
    void TearDown() override {
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        MenuSceneFixture::TearDown();
    }
    static void Resize(glm::vec2 size) {
        Device::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Ui::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Frames(1);
    }
    static void Finger(PointerKind kind, glm::vec2 p) { Input::FeedPointer(0, kind, p.x, p.y); }
};

// Everything a finger can press on the HUD's canvas and on its panels' canvas, shown or not.
std::vector<SceneObject*> Pressables(const char* canvas) {
    std::vector<SceneObject*> out;
    SceneObject* root = SceneManager::FindPath(canvas);
    if (!root) return out;
    for (auto* s : root->GetComponentsInChildren<Selectable>(true)) out.push_back(&s->gameObject());
    for (auto* t : root->GetComponentsInChildren<TouchControl>(true))
        if (std::find(out.begin(), out.end(), &t->gameObject()) == out.end()) out.push_back(&t->gameObject());
    return out;
}

// Where a control stands against the point of its parent it is anchored to, on screen. A control
// stretched between anchors is measured as a share of its parent instead.
struct Placed {
    UiRect rect;
    glm::vec2 fromAnchor{0};
    bool stretched = false;
};

Placed PlaceOf(const SceneObject& o) {
    Placed p;
    p.rect = Ui::RectOf(o);
    auto* rt = o.GetComponent<RectTransform>();
    const UiRect parent = Ui::RectOf(o.transform().parent()->gameObject());
    p.stretched = rt->anchorMin != rt->anchorMax;
    if (p.stretched) {
        p.fromAnchor = (p.rect.min() - parent.min()) / parent.size();
    } else {
        glm::vec2 anchor(parent.x + rt->anchorMin.x * parent.width,
                         parent.y + (1 - rt->anchorMin.y) * parent.height);
        p.fromAnchor = p.rect.center() - anchor;
    }
    return p;
}

// What a player sees of a control: the stick's ring, not the wider invisible area it may land in.
UiRect Face(const SceneObject& o) {
    if (auto* stick = o.GetComponent<TouchJoystick>(); stick && stick->stickBase)
        return stick->stickBase->screenRect();
    return Ui::RectOf(o);
}

bool Overlap(const UiRect& a, const UiRect& b) {
    const float e = 0.5f;  // touching edges are not an overlap
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}

TEST_F(HudScaleTest, ControlsKeepTheirPlaceAndSizeInProportionAndStayOnScreen) {
    std::vector<SceneObject*> hud = Pressables("/HUD/Canvas"), panels = Pressables("/HUD/Panels");
    ASSERT_GE(hud.size(), 15u);  // the rig's stick, pad and buttons, the weapons, pause, interact, allies
    ASSERT_GE(panels.size(), 10u);
    std::vector<SceneObject*> all = hud;
    all.insert(all.end(), panels.begin(), panels.end());

    std::vector<Placed> before;
    for (SceneObject* o : all) before.push_back(PlaceOf(*o));
    std::vector<UiRect> faces;
    for (SceneObject* o : hud) faces.push_back(Face(*o));

    struct Case {
        glm::vec2 screen;
        float k;  // the HUD's growth; 0: anything between the width's and the height's
    } cases[] = {{{1920, 1080}, 1.5f}, {{2400, 1080}, 0}, {{800, 600}, 0}, {{1280, 720}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        Resize(c.screen);
        const glm::vec2 ratio = c.screen / kReference;
        float k = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i]->path());
            const Placed now = PlaceOf(*all[i]), was = before[i];
            EXPECT_GE(now.rect.x, -0.5f);
            EXPECT_GE(now.rect.y, -0.5f);
            EXPECT_LE(now.rect.x + now.rect.width, c.screen.x + 0.5f);
            EXPECT_LE(now.rect.y + now.rect.height, c.screen.y + 0.5f);
            if (now.stretched) {
                EXPECT_NEAR(now.fromAnchor.x, was.fromAnchor.x, 1e-3f);
                EXPECT_NEAR(now.fromAnchor.y, was.fromAnchor.y, 1e-3f);
                continue;
            }
            if (k == 0) k = now.rect.width / was.rect.width;
            // One growth for every control, across and up, in size and in distance from its anchor.
            EXPECT_NEAR(now.rect.width, was.rect.width * k, 0.01f * now.rect.width);
            EXPECT_NEAR(now.rect.height, was.rect.height * k, 0.01f * now.rect.height);
            EXPECT_NEAR(now.fromAnchor.x, was.fromAnchor.x * k, 1.f);
            EXPECT_NEAR(now.fromAnchor.y, was.fromAnchor.y * k, 1.f);
        }
        if (c.k > 0) {
            EXPECT_NEAR(k, c.k, 1e-3f);
        } else {
            EXPECT_GE(k, std::min(ratio.x, ratio.y) - 1e-3f);
            EXPECT_LE(k, std::max(ratio.x, ratio.y) + 1e-3f);
        }
        // Shown together, the HUD's controls do not come to cover one another.
        for (std::size_t i = 0; i < hud.size(); ++i)
            for (std::size_t j = i + 1; j < hud.size(); ++j) {
                if (Overlap(faces[i], faces[j])) continue;
                EXPECT_FALSE(Overlap(Face(*hud[i]), Face(*hud[j])))
                    << hud[i]->path() << " and " << hud[j]->path();
            }
    }
}

// On a wide phone: a finger on the fire button presses it, the stick reads its throw in canvas units
// (half its radius on screen is half a push), and a hit from behind puts its arrow below the centre.
TEST_F(HudScaleTest, FingersAndHitArrowsFollowTheScaledHud) {
    const glm::vec2 screen{2400, 1080};
    Resize(screen);
    UIManager::Instance->EnableTouchControls();
    Frames(1);
    const float k = Ui::RectOf("/HUD/Canvas/Mission/Fire").width / 150;  // authored 150 units across
    ASSERT_GT(k, 1.2f);

    Finger(PointerKind::Down, Ui::RectOf("/HUD/Canvas/Mission/Fire").center());
    Frames(1);
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    Finger(PointerKind::Up, Ui::RectOf("/HUD/Canvas/Mission/Fire").center());
    Frames(1);
    EXPECT_FALSE(TouchControls::GetButton("Fire"));

    const glm::vec2 stick = Ui::RectOf("/HUD/Canvas/Mission/Stick").center();
    Finger(PointerKind::Down, stick);
    Frames(1);
    Finger(PointerKind::Move, stick + glm::vec2(35 * k, 0));  // half of the 70-unit radius
    Frames(1);
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), (0.5f - 0.1f) / 0.9f, 0.01f);
    Finger(PointerKind::Up, stick + glm::vec2(35 * k, 0));
    Frames(1);

    auto* arrows = At("/HUD/Canvas/HitArrows")->GetComponent<DamageDirectionIndicator>();
    ASSERT_TRUE(arrows);
    SceneObject* player = SceneManager::ActiveScene()->CreateObject("Facing");
    arrows->Register(&player->transform());
    arrows->OnHit({0, 0, -5});  // straight behind
    Frames(1);
    ASSERT_EQ(arrows->Arrows().size(), 1u);
    const UiRect arrow = Ui::RectOf(*arrows->Arrows()[0].object);
    EXPECT_NEAR(arrow.center().x, screen.x / 2, 1);
    EXPECT_NEAR(arrow.center().y, screen.y / 2 + arrows->radius * k, 1);
    EXPECT_NEAR(arrow.width, arrows->arrowSize.x * k, 1);
}

// The layout editor and the HUD share one scale: a control dragged to a point on a wide phone and
// saved stands on that point in the mission, is stored in canvas units, and keeps its place in
// proportion on another screen.
TEST_F(HudScaleTest, ASavedLayoutLandsWhereThePlayerPutItAtAnySize) {
    const glm::vec2 screen{2400, 1080};
    Resize(screen);
    UIManager::Instance->EnableTouchControls();
    At("/HUD/Panels/Settings")->SetActive(true);
    At("/HUD/Panels/Settings/Layout")->SetActive(true);
    Frames(1);
    const std::string copy = "/HUD/Panels/Settings/Layout/Fire", control = "/HUD/Canvas/Mission/Fire";
    const glm::vec2 from = Ui::RectOf(copy).center(), to = screen * glm::vec2(0.6f, 0.45f);
    Finger(PointerKind::Down, from);
    Frames(1);
    Finger(PointerKind::Move, (from + to) / 2.f);
    Frames(1);
    Finger(PointerKind::Move, to);
    Frames(1);
    Finger(PointerKind::Up, to);
    Frames(1);
    ASSERT_NEAR(Ui::RectOf(copy).center().x, to.x, 1);
    ASSERT_NEAR(Ui::RectOf(copy).center().y, to.y, 1);
    ASSERT_TRUE(Ui::Click("/HUD/Panels/Settings/Layout/Bar/Save"));
    Frames(1);
    EXPECT_NEAR(Ui::RectOf(control).center().x, to.x, 1);
    EXPECT_NEAR(Ui::RectOf(control).center().y, to.y, 1);

    // Stored in canvas units against the bottom-right corner: at the reference size, in pixels.
    const float k = Ui::RectOf(control).width / 150;
    const glm::vec2 stored{Prefs::GetFloat("Firex"), Prefs::GetFloat("Firey")};
    EXPECT_NEAR(stored.x, (to.x - screen.x) / k, 0.5f);
    EXPECT_NEAR(stored.y, (screen.y - to.y) / k, 0.5f);
    Resize(kReference);
    EXPECT_NEAR(Ui::RectOf(control).center().x, kReference.x + stored.x, 0.5f);
    EXPECT_NEAR(Ui::RectOf(control).center().y, kReference.y - stored.y, 0.5f);
    EXPECT_NEAR(Ui::RectOf(copy).center().x, Ui::RectOf(control).center().x, 0.5f);
    EXPECT_NEAR(Ui::RectOf(copy).center().y, Ui::RectOf(control).center().y, 0.5f);

    // Dragged past the edge, the copy is held on screen by a third of its size as it shows.
    Resize(screen);
    const glm::vec2 at = Ui::RectOf(copy).center(), past{screen.x + 300, at.y};
    Finger(PointerKind::Down, at);
    Frames(1);
    Finger(PointerKind::Move, past);
    Frames(1);
    Finger(PointerKind::Up, past);
    Frames(1);
    EXPECT_NEAR(Ui::RectOf(copy).center().x, screen.x - Ui::RectOf(copy).width / 3, 1);
}

// The scaler of every object in a scene file that holds the settings panel (and with it the layout
// editor), or that is one of the named canvases.
void Scalers(const nlohmann::json& j, const std::vector<std::string>& canvases,
             std::vector<nlohmann::json>& out) {
    if (j.is_array())
        for (auto& v : j) Scalers(v, canvases, out);
    if (!j.is_object()) return;
    bool holdsEditor = false;
    if (j.contains("children"))
        for (auto& c : j["children"]) holdsEditor |= c.value("template", "") == "templates/ui/SettingsPanel";
    const bool named = std::find(canvases.begin(), canvases.end(), j.value("name", "")) != canvases.end();
    if ((holdsEditor || named) && j.contains("components")) {
        nlohmann::json scaler;  // null when there is none
        for (auto& c : j["components"])
            if (c.value("type", "") == "CanvasScaler") scaler = c.value("fields", nlohmann::json::object());
        out.push_back(scaler);
    }
    for (auto& [k, v] : j.items())
        if (k == "children" || k == "objects") Scalers(v, canvases, out);
}

// A layout saved in the menus' editor means what it means in the mission's editor and on its HUD.
TEST(HudScaleFilesTest, TheHudAndBothLayoutEditorsScaleAsTheMenusDo) {
    auto read = [](const char* file) {
        std::ifstream in(std::string(NINEFOLD_ASSET_DIR) + "/" + file);
        return nlohmann::json::parse(in);
    };
    std::vector<nlohmann::json> scalers;
    Scalers(read("scenes/MainmenuStreet.json"), {}, scalers);
    ASSERT_EQ(scalers.size(), 1u);
    const nlohmann::json menus = scalers[0];
    EXPECT_EQ(menus.value("uiScaleMode", ""), "ScaleWithScreenSize");
    scalers.clear();
    Scalers(read("parts/MissionRig.json")["objects"], {"Canvas", "Panels"}, scalers);
    ASSERT_EQ(scalers.size(), 2u);  // the HUD's canvas and its panels', which hold the mission's editor
    for (const nlohmann::json& s : scalers) EXPECT_EQ(s, menus);
}
}  // namespace
