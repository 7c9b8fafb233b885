/*
 * Lets the player pick a primary weapon and a pistol, then spends one energy bar and loads the
 * mission. Opening either list rebuilds the buttons of all four classes from the saved game data
 * and counts the visible ones in length, which sets the scroll width. A first primary choice moves
 * on to the pistol list, and the next button opens once both slots are chosen. The chosen
 * positions, classes and indices are kept in static members by separate calls, so a button has to
 * trigger the matching ones together.
 */
#include "menus/WeaponLoadout.h"

#include <string>

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/EnergybarHandler.h"
#include "menus/OffersManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Ui.h"

NF_REGISTER(WeaponLoadout)

namespace {
// Static members are not reset by creating a new panel, so the engine reset has to clear them.
// Zero is a valid choice, the first entry, and not a mark for nothing chosen; isPrimarySelected
// and isSecondarySelected tell that.
void ForgetSelections() {
    WeaponLoadout::primaryWeapon = WeaponLoadout::secondaryWeapon = 0;
    WeaponLoadout::primaryWeaponType = WeaponLoadout::primaryWeaponIndex = 0;
    WeaponLoadout::secondaryWeaponType = WeaponLoadout::secondaryWeaponIndex = 0;
}
}  // namespace
NF_ON_ENGINE_RESET(ForgetSelections)

namespace {
// Shown names by class and index: rifles, shotgun, snipers, pistols.
const char* const kNames[4][5] = {{"AK47", "M416", "SCAR L", "UMP", "M249"},
                                  {"SPAS 12"},
                                  {"M24", "AWM"},
                                  {"Desert Eagle", "Magnum"}};

void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetInteractable(const Ref<Button>& b, bool on) {
    if (b) b->SetInteractable(on);
}

// The picture of skin `skin` of one weapon, if authored.
const AssetRef<Sprite>* Picture(const std::vector<WeaponSprites>& list, int i, int skin) {
    // The lists are filled in the scene and may be shorter than the class, or lack a skin. Null
    // then tells the caller to keep the picture it has. A returned pointer leads into the list
    // itself and holds only while that list is not resized.
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    const auto& sprites = list[i].sprites;
    return skin >= 0 && skin < static_cast<int>(sprites.size()) ? &sprites[skin] : nullptr;
}

// A weapon listed but not owned stays visible as something to aim for, but cannot be chosen.
void SetOwned(SceneObject* button, bool owned) {
    if (!button) return;
    if (Button* b = button->GetComponent<Button>()) b->SetInteractable(owned);
}

// The picture goes on the button's "Picture" child when it has one (the button keeps its face), else
// on the button itself.
void ShowPicture(SceneObject* button, const std::vector<WeaponSprites>& list, int i, int skin) {
    if (!button) return;
    auto* p = Picture(list, i, skin);
    if (!p) return;
    Transform* child = button->transform().Find("Picture");
    // The button's own image is used only when there is no such child; a child without an Image
    // leaves the button unchanged.
    Image* image = child ? child->GetComponent<Image>() : button->GetComponent<Image>();
    if (image) image->sprite = *p;
}
}  // namespace

void WeaponLoadout::Describe(TypeBuilder<WeaponLoadout>& t) {
    using W = WeaponLoadout;
    t.Field("medkits", &W::medkits)
        .Field("firbottles", &W::firbottles)
        .Field("grenades", &W::grenades)
        .Field("content", &W::content)
        .State("length", &W::length)
        .Field("rifflesButtons", &W::rifflesButtons)
        .Field("shotgunsButtons", &W::shotgunsButtons)
        .Field("snipersButtons", &W::snipersButtons)
        .Field("pistolsButtons", &W::pistolsButtons)
        .Field("rifflesButtonsSprites", &W::rifflesButtonsSprites)
        .Field("shotgunsButtonsSprites", &W::shotgunsButtonsSprites)
        .Field("snipersButtonsSprites", &W::snipersButtonsSprites)
        .Field("pistolsButtonsSprites", &W::pistolsButtonsSprites)
        .Field("primaryButton", &W::primaryButton)
        .Field("primaryPlus", &W::primaryPlus)
        .Field("primaryGlow", &W::primaryGlow)
        .Field("secondaryButton", &W::secondaryButton)
        .Field("secondaryPlus", &W::secondaryPlus)
        .Field("secondaryGlow", &W::secondaryGlow)
        .Field("primaryrifflesSprites", &W::primaryrifflesSprites)
        .Field("primaryshotgunsSprites", &W::primaryshotgunsSprites)
        .Field("primarysnipersSprites", &W::primarysnipersSprites)
        .Field("secondarypistolSprites", &W::secondarypistolSprites)
        .Field("primaryCurrentSelected", &W::primaryCurrentSelected)
        .Field("secondaryCurrentSelected", &W::secondaryCurrentSelected)
        .Field("primaryName", &W::primaryName)
        .Field("secondaryName", &W::secondaryName)
        .State("isPrimarySelected", &W::isPrimarySelected)
        .State("isSecondarySelected", &W::isSecondarySelected)
        .Field("nextButton", &W::nextButton)
        .Op("PrimaryWeapon", &W::PrimaryWeapon)
        .Op("SecondaryWeapon", &W::SecondaryWeapon)
        .Op("SelectPrimary", &W::SelectPrimary)
        .Op("selectSecondary", &W::selectSecondary)
        .Op("SelectPrimaryWeaponType", &W::SelectPrimaryWeaponType)
        .Op("SetPrimaryWeaponIndex", &W::SetPrimaryWeaponIndex)
        .Op("SelectSecondaryWeaponType", &W::SelectSecondaryWeaponType)
        .Op("SetSecondaryWeaponIndex", &W::SetSecondaryWeaponIndex)
        .Op("onRiffleClick", &W::onRiffleClick)
        .Op("onshotgunClick", &W::onshotgunClick)
        .Op("onsniperClick", &W::onsniperClick)
        .Op("onpistolClick", &W::onpistolClick)
        .Op("StartFunction", &W::StartFunction)
        .Op("LoadScene", &W::LoadScene);
}

// Null until the shared data object exists; callers then show unowned weapons or do nothing.
GameData* WeaponLoadout::gamedata() const {
    return SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr;
}

void WeaponLoadout::Start() {
    if (GameData* g = gamedata()) {
        if (Text* t = medkits.get()) t->SetText(std::to_string(g->medKits));
        if (Text* t = firbottles.get()) t->SetText(std::to_string(g->fireBottle));
        if (Text* t = grenades.get()) t->SetText(std::to_string(g->grenade));
    }
    // The pistol slot waits for a primary choice, and the next button for both.
    SetInteractable(secondaryButton, false);
    SetInteractable(nextButton, false);
    PrimaryWeapon();
}

void WeaponLoadout::ListClass(std::vector<Ref<SceneObject>>& buttons, std::vector<WeaponSprites>& sprites,
                              WeaponProperties* weapons, int count, bool show) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        // The order of the tests matters: i < count keeps weapons[i] inside the array when the
        // scene has more buttons than the class has weapons, and a null list is caught before it
        // is read. With show false each button of the class is hidden.
        const bool owned = show && weapons && i < count && weapons[i].unlocked;
        SetActive(buttons[i], owned);
        if (!owned) continue;
        // Needed because an earlier pass may have left this button disabled as not owned.
        SetOwned(buttons[i].get(), true);
        ShowPicture(buttons[i].get(), sprites, i, weapons[i].equipSkin);
        // Adds to the total of the whole list, so the caller sets length to 0 before the first
        // class.
        ++length;
    }
}

void WeaponLoadout::SetListWidth() {
    // Each visible button takes 400 units of width: three rifles and one shotgun give 1600.
    if (RectTransform* r = content.get()) r->sizeDelta = {length * 400.0f, 150.0f};
}

void WeaponLoadout::PrimaryWeapon() {
    SetActive(primaryGlow, true);
    SetActive(secondaryGlow, false);
    length = 0;
    GameData* g = gamedata();
    ListClass(rifflesButtons, rifflesButtonsSprites, g ? g->riffle.data() : nullptr, 5, true);
    ListClass(shotgunsButtons, shotgunsButtonsSprites, g ? g->shotGun.data() : nullptr, 1, true);
    ListClass(snipersButtons, snipersButtonsSprites, g ? g->sniper.data() : nullptr, 2, true);
    // Pistol buttons share the same content area, so they are hidden here, just as SecondaryWeapon
    // hides the other three classes.
    ListClass(pistolsButtons, pistolsButtonsSprites, nullptr, 0, false);
    // The first two rifles are always listed, owned or not, so a new player sees what to aim for.
    for (int i = 0; i < 2 && i < static_cast<int>(rifflesButtons.size()); ++i) {
        // An owned rifle was already shown and counted by ListClass; going on would disable it and
        // count it twice. With only the first rifle owned, the second is added here and length
        // becomes 2.
        if (g && g->riffle[i].unlocked) continue;
        SetActive(rifflesButtons[i], true);
        SetOwned(rifflesButtons[i].get(), false);
        ShowPicture(rifflesButtons[i].get(), rifflesButtonsSprites, i, i);
        ++length;
    }
    SetListWidth();
}

void WeaponLoadout::SecondaryWeapon() {
    SetActive(secondaryGlow, true);
    SetActive(primaryGlow, false);
    length = 0;
    GameData* g = gamedata();
    ListClass(pistolsButtons, pistolsButtonsSprites, g ? g->pistol.data() : nullptr, 2, true);
    ListClass(rifflesButtons, rifflesButtonsSprites, nullptr, 0, false);
    ListClass(shotgunsButtons, shotgunsButtonsSprites, nullptr, 0, false);
    ListClass(snipersButtons, snipersButtonsSprites, nullptr, 0, false);
    // The first pistol gets the same treatment as the first two rifles: listed but disabled while
    // it is not owned.
    if (!pistolsButtons.empty() && !(g && g->pistol[0].unlocked)) {
        SetActive(pistolsButtons[0], true);
        SetOwned(pistolsButtons[0].get(), false);
        ShowPicture(pistolsButtons[0].get(), pistolsButtonsSprites, 0, g ? g->pistol[0].equipSkin : 0);
        ++length;
    }
    SetListWidth();
}

void WeaponLoadout::SelectPrimary(int i) {
    primaryWeapon = i;
    // With a pistol already chosen this is a change of mind, so the primary list stays open and no
    // slot markers move.
    if (isSecondarySelected) {
        isPrimarySelected = true;
        SetInteractable(nextButton, true);
        return;
    }
    SetActive(primaryPlus, false);
    SetActive(primaryGlow, false);
    SetActive(secondaryGlow, true);
    SetActive(secondaryPlus, true);
    SetInteractable(secondaryButton, true);
    // Rebuilds the same buttons as pistols and resets length, so the primary list is gone after
    // this call.
    SecondaryWeapon();
    isPrimarySelected = true;
}

void WeaponLoadout::selectSecondary(int i) {
    secondaryWeapon = i;
    SetActive(secondaryPlus, false);
    isSecondarySelected = true;
    // Without a primary choice the next button stays as it is; SelectPrimary then enables it when
    // that choice comes.
    if (isPrimarySelected) SetInteractable(nextButton, true);
}

void WeaponLoadout::ShowInSlot(std::vector<WeaponSprites>& slot, Ref<Image>& current, int weaponClass, int i) {
    GameData* g = gamedata();
    WeaponProperties* list = !g                 ? nullptr
                             : weaponClass == 0 ? g->riffle.data()
                             : weaponClass == 1 ? g->shotGun.data()
                             : weaponClass == 2 ? g->sniper.data()
                                                : g->pistol.data();
    const int counts[4] = {5, 1, 2, 2};
    // Besides guarding the weapon array, this keeps out the unfilled entries of kNames, which are
    // null: shotgun index 1 would pass a null name to SetText. The class itself is not checked and
    // must be 0 to 3, as the four click handlers pass it.
    if (i < 0 || i >= counts[weaponClass]) return;
    const int skin = list ? list[i].equipSkin : 0;
    if (Image* image = current.get())
        if (auto* p = Picture(slot, i, skin)) {
            image->sprite = *p;
            image->SetAlpha(1);  // the empty slot's picture starts clear
        }
    // The name is set even when no picture was found, so the slot still tells which weapon was
    // picked.
    if (Text* name = (weaponClass == 3 ? secondaryName : primaryName).get()) name->SetText(kNames[weaponClass][i]);
}

void WeaponLoadout::StartFunction() {
    GameData* g = gamedata();
    if (!g) return;
    OffersManager* offers = OffersManager::instance;
    EnergybarHandler* energy = offers ? offers->GetComponent<EnergybarHandler>() : nullptr;
    // With no energy left the offer panels open and no scene load is scheduled; the next button
    // stays usable, so the player can try again after a refill.
    if (g->energyBars <= 0) {
        if (offers) {
            SetActive(offers->notEnoughEnergyPanel, true);
            SetActive(offers->energyPanel, true);
        }
        if (energy) energy->UpdateAllEnergy();
    } else {
        g->energyBars -= 1;
        // The spent bar is saved before the scene change is scheduled, so the mission does not
        // start on an unsaved balance.
        SaveLoadManager::SaveGameData(*g);
        if (energy) energy->UpdateAllEnergy();
        // The load comes one second later; a second press in that time would spend another bar.
        SetInteractable(nextButton, false);
        Invoke("LoadScene", 1);
    }
    // Reached on both paths, so the selection help is switched off even when energy was lacking.
    // Instance is known to exist here because g came from it.
    ProfileData& profile = SingltonClass::Instance->profileData;
    // The profile is written only when the flag really changes, not on every start.
    if (profile.gunSelectionHelp) {
        profile.gunSelectionHelp = false;
        SaveLoadManager::SaveProfileData(profile);
    }
}

void WeaponLoadout::LoadScene() { SceneManager::LoadSceneAsync("Loading"); }
