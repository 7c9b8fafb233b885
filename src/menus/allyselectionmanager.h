#pragma once
// The squad screen of the main menu: Keisha and Taco (and Jessie and Tony, shown only) in a small 3D
// scene. Tapping an ally's customise marker moves the camera to the ally and opens its outfit and
// weapon tabs; textures are previewed on the model, bought with platinum, and the bought choice is
// stored in the profile (worn in missions through AllyOutfit).
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Camera;
class Image;
class MeshRenderer;
class Text;

class allyselectionmanager : public Component {
public:
    Ref<SceneObject> TacoModel, KeishaModel, Taco2d, Keisha2d;
    Ref<SceneObject> customizeBtnKeisha, customizeBtnTaco, KeishaUnlockedBtn, TacoUnlockedBtn;
    // Texture asset paths, and the renderers that wear each set.
    std::vector<std::string> keishaTextures, Tacotextures, Aktextures, Spastextures;
    std::vector<Ref<MeshRenderer>> KeishaMat, TacoMAt, AKMat, SpasMat;
    Ref<Camera> Allycam;
    Ref<SceneObject> KeishaCampos, TacoCamPos, OriginalCamPos;
    Ref<SceneObject> SelectionBg, KeishaCustomizationBg, TacoCustomizationBg;
    Ref<SceneObject> KeishaSelection, TacoSelection, JessieSelection, TonySelection;
    int CurrentPanel = 0;  // 0 the squad, 1 an ally's customisation
    Ref<SceneObject> MainmenuPanel, AllyselectionPanel, AllySelectionLivePanel, mainmcamera, MMLiveScene;
    Ref<SceneObject> KeishaPriceBTN, TacoPriceBTN, AKPriceBTN, SPASpriceBtn;
    Ref<Text> KeishPriceText, TacoPriceText, AKPriceText, spasPriceText;
    std::vector<int> KeishatexturePrices, tacoTexturePrices, AkTexturePrices, spasTexturePrices;
    Ref<SceneObject> KeishaOutfitPanel, KeishaWeaponPanel, TacoOutfitPanel, TacoWeaponPanel;
    int CurrentKeshaTexture = 0, CurrentTacoTexture = 0, currentAKtexture = 0, currentspastexture = 0;
    Ref<SceneObject> BgLights;
    Ref<SceneObject> KeishaOutfitSelected, KeishaWeaponSelected, TacoOutfitSelected, TacoWeaponSelected;
    Ref<Image> KeishaOutfitImage, KeishaWeaponImage, TacoOutfitImage, TacoWeaponImage;
    std::vector<Ref<SceneObject>> KeishaTextureSelected, KeishaWeaponTexSelected, TacoTextureSelected,
        TacoWeaponTexSelected;
    std::vector<Ref<Image>> keishatexturesImage, KeishaWeaponImages, TacotexturesImage, TacoweaponImage;

    void ClickKeishaOutfitPanel();
    void ClickKeishaWeaponPanel();
    void ClickTacoOutfitPanel();
    void ClickTacoWeaponPanel();
    void SetKeishaTexture(int num);
    void SetTacoTexture(int num);
    void SetAkTexture(int num);
    void SetSpasTexture(int num);
    void BuyKeishaTexture();
    void BuyTacoTexture();
    void BuyAKTexture();
    void BuySpasTexture();
    void Back();
    void EquipedKeishaSkin();
    void EquipedTacotexture();
    void EquipedAktexture();
    void EqupiedSpastexture();
    // Opens the customisation of "Customizekeisha" or "Customizetaco" (what a tap on the marker does).
    void OpenCustomization(const std::string& marker);

    static void Describe(TypeBuilder<allyselectionmanager>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Set;
    Set Keisha();
    Set Taco();
    Set Ak();
    Set Spas();
    void Preview(const Set& s, int num);
    void Buy(const Set& s);
    void Equip(const Set& s);
    void ShowTab(SceneObject* panel, SceneObject* selected, Image* image, SceneObject* otherPanel,
                 SceneObject* otherSelected, Image* otherImage, SceneObject* priceButton, SceneObject* otherPrice);
};
