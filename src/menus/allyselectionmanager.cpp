/*
 * Runs the ally screen by bundling each texture set into a Set, so that one Preview, Buy and Equip
 * serve all four. A press in the 3D view goes by raycast to OpenCustomization, which opens an
 * outfit tab, and the tab previews the stored texture. Preview changes the model and this
 * component's own counters, while Buy writes to the profile and game data shared through
 * SingltonClass. Back works in two stages: from an ally to the squad, with the stored textures put
 * back on, and from the squad to the main menu, saving both records on the way.
 */
#include "menus/allyselectionmanager.h"

#include <span>

#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "menus/OffersManager.h"
#include "npc/AllyOutfit.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"

NF_REGISTER(allyselectionmanager)

void allyselectionmanager::Describe(TypeBuilder<allyselectionmanager>& t) {
    using A = allyselectionmanager;
// Registers a member under its own C++ name, so renaming a member here also changes the name its
// field is registered by.
#define F(name) .Field(#name, &A::name)
    t F(TacoModel) F(KeishaModel) F(Taco2d) F(Keisha2d) F(customizeBtnKeisha) F(customizeBtnTaco)
        F(KeishaUnlockedBtn) F(TacoUnlockedBtn) F(keishaTextures) F(Tacotextures) F(Aktextures) F(Spastextures)
            F(KeishaMat) F(TacoMAt) F(AKMat) F(SpasMat) F(Allycam) F(KeishaCampos) F(TacoCamPos) F(OriginalCamPos)
                F(SelectionBg) F(KeishaCustomizationBg) F(TacoCustomizationBg) F(KeishaSelection) F(TacoSelection)
                    F(JessieSelection) F(TonySelection) F(MainmenuPanel) F(AllyselectionPanel)
                        F(AllySelectionLivePanel) F(mainmcamera) F(MMLiveScene) F(KeishaPriceBTN) F(TacoPriceBTN)
                            F(AKPriceBTN) F(SPASpriceBtn) F(KeishPriceText) F(TacoPriceText) F(AKPriceText)
                                F(spasPriceText) F(KeishatexturePrices) F(tacoTexturePrices) F(AkTexturePrices)
                                    F(spasTexturePrices) F(KeishaOutfitPanel) F(KeishaWeaponPanel)
                                        F(TacoOutfitPanel) F(TacoWeaponPanel) F(BgLights) F(KeishaOutfitSelected)
                                            F(KeishaWeaponSelected) F(TacoOutfitSelected) F(TacoWeaponSelected)
                                                F(KeishaOutfitImage) F(KeishaWeaponImage) F(TacoOutfitImage)
                                                    F(TacoWeaponImage) F(KeishaTextureSelected)
                                                        F(KeishaWeaponTexSelected) F(TacoTextureSelected)
                                                            F(TacoWeaponTexSelected) F(keishatexturesImage)
                                                                F(KeishaWeaponImages) F(TacotexturesImage)
                                                                    F(TacoweaponImage);
#undef F
    t.State("CurrentPanel", &A::CurrentPanel)
        .State("CurrentKeshaTexture", &A::CurrentKeshaTexture)
        .State("CurrentTacoTexture", &A::CurrentTacoTexture)
        .State("currentAKtexture", &A::currentAKtexture)
        .State("currentspastexture", &A::currentspastexture)
        .Op("ClickKeishaOutfitPanel", &A::ClickKeishaOutfitPanel)
        .Op("ClickKeishaWeaponPanel", &A::ClickKeishaWeaponPanel)
        .Op("ClickTacoOutfitPanel", &A::ClickTacoOutfitPanel)
        .Op("ClickTacoWeaponPanel", &A::ClickTacoWeaponPanel)
        .Op("SetKeishaTexture", &A::SetKeishaTexture)
        .Op("SetTacoTexture", &A::SetTacoTexture)
        .Op("SetAkTexture", &A::SetAkTexture)
        .Op("SetSpasTexture", &A::SetSpasTexture)
        .Op("BuyKeishaTexture", &A::BuyKeishaTexture)
        .Op("BuyTacoTexture", &A::BuyTacoTexture)
        .Op("BuyAKTexture", &A::BuyAKTexture)
        .Op("BuySpasTexture", &A::BuySpasTexture)
        .Op("Back", &A::Back)
        .Op("EquipedKeishaSkin", &A::EquipedKeishaSkin)
        .Op("EquipedTacotexture", &A::EquipedTacotexture)
        .Op("EquipedAktexture", &A::EquipedAktexture)
        .Op("EqupiedSpastexture", &A::EqupiedSpastexture)
        .Op("OpenCustomization", &A::OpenCustomization);
}

namespace {
// Points into the shared holder, so a write through it changes the live profile at once. Null
// while there is no holder.
ProfileData* Profile() { return SingltonClass::Instance ? &SingltonClass::Instance->profileData : nullptr; }
GameData* Game() { return SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr; }

// The two overloads take Ref members and the raw pointers kept in a Set. Both pass over null, so a
// slot left empty in the scene is simply ignored.
void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Enable(Image* i, bool on) {
    if (i) i->SetEnabled(on);
}

// Puts one texture on every renderer of the set, skipping empty slots.
void Wear(const std::vector<Ref<MeshRenderer>>& renderers, const std::string& texture) {
    for (auto& r : renderers)
        if (r) AllyOutfit::Wear(*r, texture);
}

// Copies the anchor's pose once, so the camera jumps there and does not follow the anchor
// afterwards. With either one missing the camera stays where it is.
void MoveTo(Camera* cam, const Ref<SceneObject>& anchor) {
    if (!cam || !anchor) return;
    cam->transform().SetPositionAndRotation(anchor->transform().position(), anchor->transform().rotation());
}
}  // namespace

// One texture set's fields, so the four sets share one preview, purchase and equip.
struct allyselectionmanager::Set {
    const std::vector<std::string>& textures;
    const std::vector<Ref<MeshRenderer>>& renderers;
    // A view of the profile's own flags: setting an element through it unlocks that texture in the
    // profile, without a copy to write back.
    std::span<bool> unlocked;
    // The index of the chosen texture inside the profile, read by Equip and written by Buy.
    int* stored;
    const std::vector<int>& prices;
    SceneObject* priceButton;
    Text* priceText;
    // Refers to the component's counter for this set, which is how Preview can record a number
    // through a const Set.
    int& preview;
    // Highlights and images are matched to the textures by index.
    const std::vector<Ref<SceneObject>>& highlights;
    const std::vector<Ref<Image>>& images;
};

namespace {
// Being static, it outlives the call, so the references a Set takes into it stay valid. Purchases
// do not land here: Buy stops when Game() is null, which is in just the same case.
ProfileData& Blank() {
    static ProfileData none;  // stands in for the profile while the holder is missing
    return none;
}
// Gives a record in either case, so the Set builders and the tab methods need no null check of
// their own.
ProfileData& P() { return Profile() ? *Profile() : Blank(); }
}  // namespace

// The braces fill Set by position, so the order here must follow its fields. The result refers to
// this component and to the profile; it is built anew for each call and should not be kept.
allyselectionmanager::Set allyselectionmanager::Keisha() {
    return {keishaTextures, KeishaMat, P().keishaTexturesunlocked, &P().CurrentKeishaTexture, KeishatexturePrices,
            KeishaPriceBTN.get(), KeishPriceText.get(), CurrentKeshaTexture, KeishaTextureSelected, keishatexturesImage};
}
allyselectionmanager::Set allyselectionmanager::Taco() {
    return {Tacotextures, TacoMAt, P().TacoTexturesUnlocked, &P().currentTacoTexture, tacoTexturePrices,
            TacoPriceBTN.get(), TacoPriceText.get(), CurrentTacoTexture, TacoTextureSelected, TacotexturesImage};
}
// The AK set belongs to Keisha's weapon tab, hence the Keisha lists for its highlights and images.
allyselectionmanager::Set allyselectionmanager::Ak() {
    return {Aktextures, AKMat, P().AllyAkTextureUnlocked, &P().CurrentAktexture, AkTexturePrices,
            AKPriceBTN.get(), AKPriceText.get(), currentAKtexture, KeishaWeaponTexSelected, KeishaWeaponImages};
}
// The SPAS set is the counterpart in Taco's weapon tab and uses Taco's lists.
allyselectionmanager::Set allyselectionmanager::Spas() {
    return {Spastextures, SpasMat, P().AllySPAStexturesUnlocked, &P().CurrentSpasTexture, spasTexturePrices,
            SPASpriceBtn.get(), spasPriceText.get(), currentspastexture, TacoWeaponTexSelected, TacoweaponImage};
}

void allyselectionmanager::Awake() {
    // Marks both allies as unlocked before Start reads the flags, so with a profile present Start
    // takes both of its unlocked branches.
    if (ProfileData* p = Profile()) p->KeishaUnlocked = p->TacoUnlocked = true;
}

void allyselectionmanager::Start() {
    // Dresses the models from the profile first, so they already wear the stored textures when
    // they are shown below.
    EquipedKeishaSkin();
    EquipedTacotexture();
    EquipedAktexture();
    EqupiedSpastexture();
    ProfileData* p = Profile();
    if (p && p->KeishaUnlocked) {
        Show(Keisha2d, false);
        Show(KeishaModel, true);
        Show(customizeBtnKeisha, true);
        Show(KeishaUnlockedBtn, false);
    }
    if (p && p->TacoUnlocked) {
        Show(Taco2d, false);
        Show(TacoModel, true);
        Show(customizeBtnTaco, true);
        Show(TacoUnlockedBtn, false);
    }
    CurrentPanel = 0;
}

// A press on a customise marker in the 3D view opens that ally.
void allyselectionmanager::Update() {
    Camera* cam = Allycam.get();
    // While the ally camera is missing or inactive, presses are ignored, so a hidden screen does
    // not react to clicks meant for another one.
    if (!cam || !cam->isActiveAndEnabled() || !Input::GetMouseButtonDown(0)) return;
    Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit)) return;
    // Whatever was hit is passed on by name, because OpenCustomization turns away names it does
    // not know.
    if (SceneObject* o = hit.gameObject()) OpenCustomization(o->name);
}

void allyselectionmanager::OpenCustomization(const std::string& marker) {
    // The marker is matched by its exact object name, so renaming it in the scene breaks the tap.
    // Any other name returns before anything has changed.
    bool keisha = marker == "Customizekeisha";
    if (!keisha && marker != "Customizetaco") return;
    MoveTo(Allycam.get(), keisha ? KeishaCampos : TacoCamPos);
    Show(SelectionBg, false);
    Show(keisha ? KeishaCustomizationBg : TacoCustomizationBg, true);
    // Hides the other ally's card and, below, the two that are only shown. The chosen ally's own
    // card is left as it was.
    Show(keisha ? TacoSelection : KeishaSelection, false);
    Show(JessieSelection, false);
    Show(TonySelection, false);
    Show(keisha ? customizeBtnKeisha : customizeBtnTaco, false);
    Show(BgLights, false);
    // From here the next Back returns to the squad instead of leaving the screen.
    CurrentPanel = 1;
    if (keisha) ClickKeishaOutfitPanel();
    else ClickTacoOutfitPanel();
}

// ---- tabs -------------------------------------------------------------------------------------------
void allyselectionmanager::ShowTab(SceneObject* panel, SceneObject* selected, Image* image, SceneObject* otherPanel,
                                   SceneObject* otherSelected, Image* otherImage, SceneObject* priceButton,
                                   SceneObject* otherPrice) {
    // Treats the two tabs of an ally as a pair: the opened one gets its panel and selected mark
    // and loses its plain image, and the other gets the reverse.
    Show(panel, true);
    Show(selected, true);
    Enable(image, false);
    Show(otherPanel, false);
    Show(otherSelected, false);
    Enable(otherImage, true);
    // Shown without asking whether the texture is owned. The Preview that follows in each caller
    // hides it again for an owned one, so ShowTab has to run first.
    Show(priceButton, true);
    Show(otherPrice, false);
}

void allyselectionmanager::ClickKeishaOutfitPanel() {
    ShowTab(KeishaOutfitPanel.get(), KeishaOutfitSelected.get(), KeishaOutfitImage.get(), KeishaWeaponPanel.get(),
            KeishaWeaponSelected.get(), KeishaWeaponImage.get(), KeishaPriceBTN.get(), AKPriceBTN.get());
    // Starts from the stored texture, so an outfit tried on earlier but not bought is taken off
    // when the tab opens again.
    SetKeishaTexture(P().CurrentKeishaTexture);
}
void allyselectionmanager::ClickKeishaWeaponPanel() {
    // The same pieces as for the outfit tab with the two sides exchanged, and the AK price button
    // in place of Keisha's.
    ShowTab(KeishaWeaponPanel.get(), KeishaWeaponSelected.get(), KeishaWeaponImage.get(), KeishaOutfitPanel.get(),
            KeishaOutfitSelected.get(), KeishaOutfitImage.get(), AKPriceBTN.get(), KeishaPriceBTN.get());
    SetAkTexture(P().CurrentAktexture);
}
void allyselectionmanager::ClickTacoOutfitPanel() {
    ShowTab(TacoOutfitPanel.get(), TacoOutfitSelected.get(), TacoOutfitImage.get(), TacoWeaponPanel.get(),
            TacoWeaponSelected.get(), TacoWeaponImage.get(), TacoPriceBTN.get(), SPASpriceBtn.get());
    SetTacoTexture(P().currentTacoTexture);
}
void allyselectionmanager::ClickTacoWeaponPanel() {
    ShowTab(TacoWeaponPanel.get(), TacoWeaponSelected.get(), TacoWeaponImage.get(), TacoOutfitPanel.get(),
            TacoOutfitSelected.get(), TacoOutfitImage.get(), SPASpriceBtn.get(), TacoPriceBTN.get());
    // Only the SPAS set is reset here; an outfit being tried on stays on Taco until its tab is
    // opened again or Back is called.
    SetSpasTexture(P().CurrentSpasTexture);
}

// ---- preview, purchase, equip ------------------------------------------------------------------------
void allyselectionmanager::Preview(const Set& s, int num) {
    // The number must fit both lists, so the shorter one sets the limit: with 4 textures and 3
    // flags, 3 is ignored. A rejected number leaves the previous preview in place.
    if (num < 0 || num >= static_cast<int>(s.unlocked.size()) || num >= static_cast<int>(s.textures.size())) return;
    // Remembered whether owned or not, because Buy takes no number and works on this one.
    s.preview = num;
    bool owned = s.unlocked[num];
    Show(s.priceButton, !owned);
    // The price is written only for a texture still for sale, and only if the price list reaches
    // this index.
    if (!owned && s.priceText && num < static_cast<int>(s.prices.size()))
        s.priceText->SetText(std::to_string(s.prices[num]));
    // The model wears the texture even if it is not owned; that is the try-on, and the profile is
    // untouched.
    Wear(s.renderers, s.textures[num]);
    // Leaves one entry marked. With num 1 of three, the highlights become off, on, off and the
    // images on, off, on.
    for (int i = 0; i < static_cast<int>(s.highlights.size()); ++i) Show(s.highlights[i], i == num);
    for (int i = 0; i < static_cast<int>(s.images.size()); ++i) Enable(s.images[i].get(), i != num);
}

void allyselectionmanager::Buy(const Set& s) {
    GameData* g = Game();
    // Buys whatever was last previewed in this set, so Preview must have run for the wanted
    // texture first.
    int num = s.preview;
    // A texture with no entry in the price list cannot be bought.
    if (!g || num < 0 || num >= static_cast<int>(s.unlocked.size()) || num >= static_cast<int>(s.prices.size()))
        return;
    if (s.unlocked[num]) return;  // owned already: nothing to pay for
    int price = s.prices[num];
    // Having exactly the price is enough: 50 coins against a price of 50 pass and leave 0, while
    // 49 are refused with nothing changed.
    if (g->platinumCoin < price) {
        Log::Info("NotEnoughPlatinum");
        return;
    }
    // Unlocking, choosing and paying all come after the last check, so a refused purchase cannot
    // leave them half done. This changes memory only; Back writes the files.
    s.unlocked[num] = true;
    *s.stored = num;
    g->platinumCoin -= price;
    Show(s.priceButton, false);
    // Comes after the payment, so the balance is already the lowered one when the display is told
    // to update.
    if (OffersManager* offers = OffersManager::instance) offers->UpdateCurrency();
}

void allyselectionmanager::Equip(const Set& s) {
    int stored = *s.stored;
    // The index comes from saved data and may not fit the texture list; in that case the renderers
    // keep what they have on.
    if (stored >= 0 && stored < static_cast<int>(s.textures.size())) Wear(s.renderers, s.textures[stored]);
}

// These one-line methods are the entry points registered in Describe. Each builds its Set at the
// moment of the call, so it works on the profile that is current then.
void allyselectionmanager::SetKeishaTexture(int num) { Preview(Keisha(), num); }
void allyselectionmanager::SetTacoTexture(int num) { Preview(Taco(), num); }
void allyselectionmanager::SetAkTexture(int num) { Preview(Ak(), num); }
void allyselectionmanager::SetSpasTexture(int num) { Preview(Spas(), num); }
void allyselectionmanager::BuyKeishaTexture() { Buy(Keisha()); }
void allyselectionmanager::BuyTacoTexture() { Buy(Taco()); }
void allyselectionmanager::BuyAKTexture() { Buy(Ak()); }
void allyselectionmanager::BuySpasTexture() { Buy(Spas()); }
void allyselectionmanager::EquipedKeishaSkin() { Equip(Keisha()); }
void allyselectionmanager::EquipedTacotexture() { Equip(Taco()); }
void allyselectionmanager::EquipedAktexture() { Equip(Ak()); }
void allyselectionmanager::EqupiedSpastexture() { Equip(Spas()); }

void allyselectionmanager::Back() {
    // Leaves an ally's customisation but stays on the screen; the part after this block is reached
    // only from the squad.
    if (CurrentPanel == 1) {
        Show(SelectionBg, true);
        Show(KeishaCustomizationBg, false);
        Show(TacoCustomizationBg, false);
        // Iterates over the addresses of the members, so the Refs themselves are used rather than
        // copied.
        for (auto* card : {&KeishaSelection, &TacoSelection, &JessieSelection, &TonySelection}) Show(*card, true);
        Show(customizeBtnKeisha, true);
        Show(customizeBtnTaco, true);
        // Which ally was open is not remembered, so the tabs and price buttons of both are closed.
        for (auto* tab : {&KeishaOutfitPanel, &KeishaWeaponPanel, &TacoOutfitPanel, &TacoWeaponPanel}) Show(*tab, false);
        for (auto* price : {&KeishaPriceBTN, &TacoPriceBTN, &AKPriceBTN, &SPASpriceBtn}) Show(*price, false);
        CurrentPanel = 0;
        MoveTo(Allycam.get(), OriginalCamPos);
        // Puts the stored textures back on all four sets, which removes anything tried on but not
        // bought.
        EquipedKeishaSkin();
        EquipedTacotexture();
        EquipedAktexture();
        EqupiedSpastexture();
        Show(BgLights, true);
        return;
    }
    // Purchases reach their files as the player leaves the screen, both records at once.
    if (SingltonClass* holder = SingltonClass::Instance)
        SaveLoadManager::SaveGameAndProfile(holder->gameData, holder->profileData);
    // Reached even without a holder: the save is skipped then, but the player still gets back to
    // the main menu.
    Show(MainmenuPanel, true);
    Show(AllyselectionPanel, false);
    Show(AllySelectionLivePanel, false);
    Show(mainmcamera, true);
    Show(MMLiveScene, true);
}
