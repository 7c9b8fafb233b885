// The first mission's HUD, pressed where a player's fingers press it: the reload button and its bar,
// the grenade button and the two counts it takes from, the fire button that also turns the view (and
// its switch in the settings), the medical kit, the ammunition labels, the kill banner and the screen's
// grey and flash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MissionSceneFixture.h"
#include "damage/CharacterDamage.h"
#include "damage/IDamage.h"
#include "data/PrefsHandler.h"
#include "data/SingltonClass.h"
#include "hud/UIManager.h"
#include "mission/SharedEventManager.h"
#include "npc/EnemyBehavior.h"
#include "platform/input/Input.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Ui.h"
#include "player/PostProcessVolumeController.h"
#include "weapons/CharacterInventory.h"
#include "weapons/Grenade.h"
#include "weapons/WeaponBehavior.h"

namespace {
constexpr const char* kReload = "/HUD/Canvas/Mission/Reload";
constexpr const char* kFire = "/HUD/Canvas/Mission/Fire";
constexpr const char* kGrenade = "/HUD/Canvas/Mission/Grenade";
constexpr const char* kMedicalKit = "/HUD/Canvas/Mission/Health";
constexpr const char* kReloadBar = "/HUD/Canvas/ReloadBar";

class MissionPressesTest : public MissionSceneFixture {
protected:
    MissionPressesTest() : MissionSceneFixture({"Compound", 1}) {}
    void SetUp() override {
        MissionSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        // A returning player: the first launch's tutorial would take the HUD away.
        SingltonClass::Instance->profileData.isFirstLaunch = false;
        Run(12);
        ASSERT_TRUE(gm->isPlayerLaunched);
        player = gm->mainPlayer.get();
        ASSERT_TRUE(player);
        inventory = player->GetComponent<CharacterInventory>();
        ASSERT_TRUE(inventory && inventory->GetSelectedWeapon());
    }

    // One finger: down at the centre of a control, moved, lifted.
    static glm::vec2 Centre(const char* path) { return Ui::RectOf(path).center(); }
    static void Down(glm::vec2 at) { Input::FeedPointer(0, PointerKind::Down, at.x, at.y); }
    static void Move(glm::vec2 to) { Input::FeedPointer(0, PointerKind::Move, to.x, to.y); }
    static void Up(glm::vec2 at) { Input::FeedPointer(0, PointerKind::Up, at.x, at.y); }
    static void Tap(const char* path) {
        Down(Centre(path));
        Frames(2);
        Up(Centre(path));
        Frames(1);
    }
    // Holds fire and drags the finger 240 pixels to the left; returns how far the view turned, in degrees.
    static float TurnWhileFiring() {
        const float before = Yaw();
        const glm::vec2 from = Centre(kFire);
        Down(from);
        Frames(2);
        for (int i = 1; i <= 12; ++i) {
            Move(from - glm::vec2(20.f * static_cast<float>(i), 0));
            Frames(1);
        }
        Up(from - glm::vec2(240, 0));
        Frames(2);
        float turned = std::abs(Yaw() - before);
        return turned > 180 ? 360 - turned : turned;
    }
    static float Yaw() {
        const glm::vec3 f = At("/MainCamera")->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    static std::string Label(const char* path) { return At(path)->GetComponent<Text>()->text; }

    SceneObject* player = nullptr;
    CharacterInventory* inventory = nullptr;
};

TEST_F(MissionPressesTest, TheReloadButtonShowsTheBarForTheReloadAndAFullMagazineNeitherReloadsNorShields) {
    // The first mission starts with the knife in hand: the pistol's slot takes out the gun.
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/SecondaryWeapon"));
    Frames(2);
    WeaponBehavior* pistol = inventory->GetSelectedWeapon();
    ASSERT_FALSE(pistol->infiniteAmmo);
    auto* damage = player->GetComponent<CharacterDamage>();
    Tap(kReload);
    Frames(3);
    EXPECT_FALSE(Shown(kReloadBar)) << "a full magazine has nothing to reload";
    EXPECT_FALSE(damage->isBulletProof) << "and the press gives no immunity";

    pistol->ammo -= 7;
    const int reserve = pistol->maxAmmo;
    Tap(kReload);
    EXPECT_TRUE(Shown(kReloadBar));
    EXPECT_TRUE(damage->isBulletProof) << "while the reload runs";
    Image* fill = At(kReloadBar)->transform().GetChild(0)->gameObject().GetComponent<Image>();
    RunRealtime(pistol->reloadTime / 2);
    EXPECT_GT(fill->fillAmount, 0.2f) << "the bar fills over the weapon's reload time";
    EXPECT_LT(fill->fillAmount, 0.95f);
    RunRealtime(pistol->reloadTime / 2 + 0.2);
    EXPECT_FALSE(Shown(kReloadBar));
    EXPECT_FALSE(damage->isBulletProof);
    // The first label is the magazine, the second what is left in reserve.
    EXPECT_EQ(pistol->maxAmmo, reserve - pistol->magazineSize);
    EXPECT_EQ(Label("/HUD/Canvas/BulletText1"), std::to_string(pistol->magazineSize));
    EXPECT_EQ(Label("/HUD/Canvas/BulletText2"), std::to_string(pistol->maxAmmo));
}

TEST_F(MissionPressesTest, OneThrowOfTheGrenadeButtonTakesOneFromTheHandAndOneFromTheSave) {
    WeaponBehavior* grenade = inventory->projectiles[0].get();
    ASSERT_TRUE(grenade);
    int& saved = SingltonClass::Instance->gameData.grenade;
    const int inHand = grenade->ammo, before = saved;
    ASSERT_GT(inHand, 1);
    Tap(kGrenade);
    RunRealtime(2);
    EXPECT_TRUE(grenade->spawnedThrowObject) << "thrown";
    EXPECT_EQ(grenade->ammo, inHand - 1);
    EXPECT_EQ(saved, before - 1);
}

// The finger that holds fire also turns the view, unless the player switched that off in the settings
// (behind the pause button, where a player finds it in a mission).
TEST_F(MissionPressesTest, DraggingFromTheFireButtonTurnsTheViewUnlessSwitchedOffInTheSettings) {
    EXPECT_GT(TurnWhileFiring(), 5.f);
    ASSERT_TRUE(Ui::Click("/HUD/Canvas/PauseButton"));
    Frames(1);
    ASSERT_TRUE(Ui::Click("/HUD/Panels/Pause/Settings"));
    Frames(1);
    ASSERT_TRUE(Ui::Click("/HUD/Panels/Settings/Tabs/Tab3"));
    Frames(1);
    ASSERT_TRUE(Shown("/HUD/Panels/Settings/Panels/Accessibility/FireAim"));
    ASSERT_TRUE(Ui::Click("/HUD/Panels/Settings/Panels/Accessibility/FireAim"));
    EXPECT_FALSE(PrefsHandler::FireAimOn());
    ASSERT_TRUE(Ui::Click("/HUD/Panels/Settings/Close"));
    Frames(1);
    ASSERT_TRUE(Ui::Click("/HUD/Panels/Pause/Resume"));
    Frames(2);
    EXPECT_LT(TurnWhileFiring(), 0.5f);
}

// Low health greys the picture until a medical kit brings the colour back; a blast that reaches the
// player flashes it negative for a moment.
TEST_F(MissionPressesTest, LowHealthGreysTheScreenUntilAMedicalKitAndABlastFlashesIt) {
    auto* screen = At("/MainCamera")->GetComponent<PostProcessVolumeController>();
    auto* health = player->GetComponent<CharacterDamage>();
    ASSERT_TRUE(screen && health);
    // Only this test's hurt: the sentries, out by now, would shoot him while he waits.
    for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>()) e->freeze = true;
    health->isImmortal = false;
    SceneObject* torso = At("/Player/Torso");
    torso->GetComponent<IDamage>()->OnHit(health->health * 7 / 10, torso->transform().position(),
                                          glm::vec3(0, 0, -1), &player->transform());
    ASSERT_FALSE(health->isDead);
    Run(2.5);
    EXPECT_NEAR(screen->currentGreyScaleValue, 0.85f, 0.01f);
    Tap(kMedicalKit);
    RunRealtime(2.5);
    EXPECT_EQ(health->health, health->maxHealth);
    EXPECT_FLOAT_EQ(screen->currentGreyScaleValue, 0);

    health->isImmortal = true;  // the blast is only to be seen
    std::string error;
    auto grenade = Assets::Load<Template>("templates/weapons/ThrownGrenade", error);
    ASSERT_TRUE(grenade) << error;
    SceneObject* g = SceneLoader::Instantiate(*grenade, player->transform().position() + glm::vec3(1.5f, 0, 0),
                                             glm::quat(1, 0, 0, 0));
    g->GetComponent<Grenade>()->OnExplosion();
    Run(0.6);
    EXPECT_LT(screen->currentContrastValue, 0);
    Run(1);
    EXPECT_FLOAT_EQ(screen->currentContrastValue, screen->defaultContrast);
}

// Kill banners hold for a moment and fade; a barrel's kill is announced as the barrel's.
TEST_F(MissionPressesTest, KillBannersFadeAndABarrelKillIsNotAGrenadeKill) {
    SharedEventManager* hub = SharedEventManager::Instance;
    Text* banner = At("/HUD/Canvas/KillPanel/Label")->GetComponent<Text>();
    struct Case {
        EventList<>* event;
        const char* text;
    } cases[] = {{&hub->OnEnemyHeadShot, "HEAD SHOT"},
                 {&hub->OnEnemyGrenadeKill, "GRENADE KILL"},
                 {&hub->OnEnemyBarrelKill, "BARREL KILL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.event->Invoke();
        EXPECT_EQ(banner->text, c.text);
        Run(1);
        EXPECT_FLOAT_EQ(banner->color.a, 1);
        Run(1.2);
        EXPECT_FLOAT_EQ(banner->color.a, 0) << "gone before the mission goes on";
    }
}
}  // namespace
