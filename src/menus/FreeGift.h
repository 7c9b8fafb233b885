#pragma once
// The free-gift panel: a consumable or gold for one rewarded advert, and the counts of consumables.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class RectTransform;
class Text;

class FreeGift : public Component {
public:
    // Where each gift's particles start.
    Ref<RectTransform> freeGoldImg;
    Ref<RectTransform> adrenalineImg;
    Ref<RectTransform> grenadeImg;
    Ref<RectTransform> molotovImg;
    Ref<Text> firebottleText;
    Ref<Text> grenadeText;
    Ref<Text> adernalineText;

    void GetCoins();
    void GetAdernaline();
    void GetGrenades();
    void GetMoltovs();
    void UpdateCounts();

    static void Describe(TypeBuilder<FreeGift>& t);

protected:
    void Start() override { UpdateCounts(); }
    void OnEnable() override { UpdateCounts(); }

private:
    void Ask(int kind, const Ref<RectTransform>& anchor);
};
