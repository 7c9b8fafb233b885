#pragma once
// The loadout panel. Its six selections outlive the scene change and equip the player in the mission.
#include <vector>

#include "data/WeaponSprites.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Button;
class Image;
class RectTransform;
class Text;
struct GameData;
struct WeaponProperties;

class WeaponLoadout : public Component {
public:
    // Combined primary position (rifles 0-4, shotgun 5, snipers 6-7) and pistol position.
    static inline int primaryWeapon = 0;
    static inline int secondaryWeapon = 0;
    // Class (0 rifle, 1 shotgun, 2 sniper) and index within the class.
    static inline int primaryWeaponType = 0;
    static inline int primaryWeaponIndex = 0;
    static inline int secondaryWeaponType = 0;
    static inline int secondaryWeaponIndex = 0;

    Ref<Text> medkits;
    Ref<Text> firbottles;
    Ref<Text> grenades;
    Ref<RectTransform> content;
    int length = 0;
    std::vector<Ref<SceneObject>> rifflesButtons;
    std::vector<Ref<SceneObject>> shotgunsButtons;
    std::vector<Ref<SceneObject>> snipersButtons;
    std::vector<Ref<SceneObject>> pistolsButtons;
    std::vector<WeaponSprites> rifflesButtonsSprites;
    std::vector<WeaponSprites> shotgunsButtonsSprites;
    std::vector<WeaponSprites> snipersButtonsSprites;
    std::vector<WeaponSprites> pistolsButtonsSprites;
    Ref<Button> primaryButton;
    Ref<SceneObject> primaryPlus;
    Ref<SceneObject> primaryGlow;
    Ref<Button> secondaryButton;
    Ref<SceneObject> secondaryPlus;
    Ref<SceneObject> secondaryGlow;
    std::vector<WeaponSprites> primaryrifflesSprites;
    std::vector<WeaponSprites> primaryshotgunsSprites;
    std::vector<WeaponSprites> primarysnipersSprites;
    std::vector<WeaponSprites> secondarypistolSprites;
    // Each slot is one image showing the chosen weapon's picture, with its name beneath.
    Ref<Image> primaryCurrentSelected;
    Ref<Image> secondaryCurrentSelected;
    Ref<Text> primaryName;
    Ref<Text> secondaryName;
    bool isPrimarySelected = false;
    bool isSecondarySelected = false;
    Ref<Button> nextButton;

    void PrimaryWeapon();
    void SecondaryWeapon();
    void SelectPrimary(int i);
    void selectSecondary(int i);
    void SelectPrimaryWeaponType(int type) { primaryWeaponType = type; }
    void SetPrimaryWeaponIndex(int id) { primaryWeaponIndex = id; }
    void SelectSecondaryWeaponType(int type) { secondaryWeaponType = type; }
    void SetSecondaryWeaponIndex(int id) { secondaryWeaponIndex = id; }
    void onRiffleClick(int i) { ShowInSlot(primaryrifflesSprites, primaryCurrentSelected, 0, i); }
    void onshotgunClick(int i) { ShowInSlot(primaryshotgunsSprites, primaryCurrentSelected, 1, i); }
    void onsniperClick(int i) { ShowInSlot(primarysnipersSprites, primaryCurrentSelected, 2, i); }
    void onpistolClick(int i) { ShowInSlot(secondarypistolSprites, secondaryCurrentSelected, 3, i); }
    void StartFunction();
    void LoadScene();

    static void Describe(TypeBuilder<WeaponLoadout>& t);

protected:
    void Start() override;

private:
    // One list of one class: shows each owned weapon's button with its equipped skin's picture.
    void ListClass(std::vector<Ref<SceneObject>>& buttons, std::vector<WeaponSprites>& sprites,
                   WeaponProperties* weapons, int count, bool show);
    void ShowInSlot(std::vector<WeaponSprites>& slot, Ref<Image>& current, int weaponClass, int i);
    void SetListWidth();
    GameData* gamedata() const;
};
