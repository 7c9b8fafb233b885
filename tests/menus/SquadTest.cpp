// The squad screen: opening an ally, previewing and buying outfit and weapon textures with platinum,
// going back; and AllyOutfit, which dresses an ally in a mission as the screen stored it.
#include <gtest/gtest.h>

#include "data/SaveLoadManager.h"
#include "menus/MenuSceneFixture.h"
#include "menus/allyselectionmanager.h"
#include "npc/AllyOutfit.h"
#include "platform/core/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"

namespace {
// Each test starts on the squad screen, reached through the main menu's own button. The helpers
// read the texture off the live models, so a test sees what is really worn and not just what the
// profile stores.
class SquadTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        Open("MainmenuStreet");
        squad = Get<allyselectionmanager>("/SquadManager");
        // A fatal failure here makes gtest skip the test body, so no test runs with a null squad.
        ASSERT_TRUE(squad);
        Get<Button>("/Menu/MenuCanvas/Squad")->onClick.Invoke();
        Frames(2);
    }
    // What Keisha's torso wears on the squad screen.
    static std::string KeishaWears() {
        return Get<MeshRenderer>("/SquadScene/Keisha/Model/Hips/Spine/TorsoMesh")->material.texture;
    }
    // The receiver stands for the whole rifle: one mesh is enough to tell which texture is on.
    static std::string KeishasRifle() {
        return Get<MeshRenderer>(
                   "/SquadScene/Keisha/Model/Hips/Spine/RightUpperArm/RightLowerArm/RightHand/WeaponSocket/Rifle/"
                   "ReceiverMesh")
            ->material.texture;
    }
    allyselectionmanager* squad = nullptr;
};

TEST_F(SquadTest, TheSquadButtonShowsTheLiveSceneWithBothAlliesInTheirStoredOutfits) {
    EXPECT_TRUE(Shown("/Menu/SquadCanvas"));
    EXPECT_TRUE(Shown("/SquadScene/Allycam"));
    EXPECT_FALSE(Shown("/MainCamera"));
    EXPECT_FALSE(Shown("/Menu/MenuCanvas"));
    EXPECT_TRUE(Profile().KeishaUnlocked && Profile().TacoUnlocked);
    EXPECT_TRUE(Shown("/Menu/SquadCanvas/KeishaSelection/Customize"));
    EXPECT_FALSE(Shown("/Menu/SquadCanvas/KeishaSelection/Unlock"));
    EXPECT_EQ(KeishaWears(), squad->keishaTextures[0]);
    EXPECT_EQ(KeishasRifle(), squad->Aktextures[0]);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SquadTest, APressOnAMarkerOpensThatAllyAndAMissDoesNothing) {
    Camera* cam = squad->Allycam.get();
    glm::vec3 home = cam->transform().position();
    // Press and release are fed on separate frames, so the screen sees the button go down and come
    // up again.
    Input::FeedMousePosition(5, 5);  // the wall behind
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(squad->CurrentPanel, 0);
    // The marker's world position is projected through the same camera the screen uses, so the
    // press lands on it wherever the scene places it.
    glm::vec3 marker = cam->WorldToScreenPoint(At("/SquadScene/Customizetaco")->transform().position());
    Input::FeedMousePosition(marker.x, marker.y);
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(squad->CurrentPanel, 1);
    EXPECT_TRUE(Shown("/Menu/SquadCanvas/TacoCustomizationBg"));
    EXPECT_FALSE(Shown("/Menu/SquadCanvas/KeishaSelection"));
    EXPECT_NE(cam->transform().position(), home);
}

TEST_F(SquadTest, BuyingWithExactlyThePriceLeavesNothingAndStoresTheChoice) {
    squad->OpenCustomization("Customizekeisha");
    // Exactly the price is the edge case: a check that asked for more than the price would refuse
    // this purchase.
    Game().platinumCoin = squad->KeishatexturePrices[1];
    squad->SetKeishaTexture(1);
    EXPECT_TRUE(Shown("/Menu/SquadCanvas/KeishaCustomizationBg/OutfitPrice"));
    EXPECT_EQ(KeishaWears(), squad->keishaTextures[1]);  // the preview is worn at once
    squad->BuyKeishaTexture();
    EXPECT_EQ(Game().platinumCoin, 0);
    EXPECT_TRUE(Profile().keishaTexturesunlocked[1]);
    EXPECT_EQ(Profile().CurrentKeishaTexture, 1);
    EXPECT_FALSE(Shown("/Menu/SquadCanvas/KeishaCustomizationBg/OutfitPrice"));

    // Leaving the screen writes both records at once.
    squad->Back();
    // The first Back leaves Keisha's customization, the second leaves the squad screen for the
    // menu.
    squad->Back();
    EXPECT_TRUE(Shown("/Menu/MenuCanvas"));
    // Both records are read back from the save, since the copies in memory would look right even
    // if nothing had been written.
    auto game = SaveLoadManager::LoadGameData();
    auto profile = SaveLoadManager::LoadProfileData();
    ASSERT_TRUE(game && profile);
    EXPECT_EQ(game->platinumCoin, 0);
    EXPECT_EQ(profile->CurrentKeishaTexture, 1);
}

TEST_F(SquadTest, WithoutEnoughPlatinumNothingChangesAndBackDropsThePreview) {
    squad->OpenCustomization("Customizekeisha");
    squad->ClickKeishaWeaponPanel();
    // One coin short is the other side of the edge: the purchase must be refused and the coin
    // count left as it was.
    Game().platinumCoin = squad->AkTexturePrices[2] - 1;
    squad->SetAkTexture(2);
    squad->BuyAKTexture();
    EXPECT_EQ(Game().platinumCoin, squad->AkTexturePrices[2] - 1);
    EXPECT_FALSE(Profile().AllyAkTextureUnlocked[2]);
    EXPECT_EQ(Profile().CurrentAktexture, 0);
    EXPECT_EQ(KeishasRifle(), squad->Aktextures[2]);  // still previewed
    // The refusal is searched for in every logged line, because other messages may come before or
    // after it.
    bool logged = false;
    for (const auto& line : log) logged |= line.find("NotEnoughPlatinum") != std::string::npos;
    EXPECT_TRUE(logged);
    squad->Back();
    EXPECT_EQ(squad->CurrentPanel, 0);
    // The stored choice is still 0, so going back puts texture 0 on the rifle in place of the
    // previewed 2.
    EXPECT_EQ(KeishasRifle(), squad->Aktextures[0]);
    EXPECT_TRUE(Shown("/Menu/SquadCanvas/JessieSelection"));
}

TEST_F(SquadTest, AllyOutfitDressesTheUniformAndTheWeaponInTheStoredChoices) {
    // The two choices differ from each other and from the default 0, so neither a swapped index
    // nor an ignored profile could pass.
    Profile().currentTacoTexture = 1;
    Profile().CurrentSpasTexture = 2;
    std::string error;
    auto soldier = Assets::Load<Template>("templates/Soldier", error);
    ASSERT_TRUE(soldier) << error;
    SceneObject* ally = SceneLoader::Instantiate(*soldier);
    // The component is added before its fields are filled, so the dressing can only be right if it
    // happens after this block; the two frames below give it time.
    auto* outfit = ally->AddComponent<AllyOutfit>();
    outfit->ally = AllyOutfit::Ally::Taco;
    outfit->outfitTextures = squad->Tacotextures;
    outfit->weaponTextures = squad->Spastextures;
    Frames(2);
    auto wears = [&](const char* path) {
        // Paths are relative to this ally's root, so the meshes read belong to the new soldier and
        // not to the squad scene's models.
        return ally->transform().Find(path)->gameObject().GetComponent<MeshRenderer>()->material.texture;
    };
    EXPECT_EQ(wears("Model/Hips/Spine/TorsoMesh"), squad->Tacotextures[1]);
    EXPECT_EQ(wears("Model/Hips/Spine/Neck/Head/HeadMesh"), "");  // the face stays bare
    EXPECT_EQ(wears("Model/Hips/Spine/RightUpperArm/RightLowerArm/RightHand/WeaponSocket/Rifle/BarrelMesh"),
              squad->Spastextures[2]);
}
}  // namespace
