#pragma once
// What a person sees while the local advert stand-in "plays" a full-screen advert: a panel over
// everything with the time left and a close button, so the advert slots of the game are visible.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class AdPanel : public Component {
public:
    Ref<SceneObject> panel;
    Ref<Text> title;
    Ref<Text> countdown;

    // The close button: closes the advert as a real advert's close button would (a rewarded one
    // closed early pays nothing).
    void Close();
    static void Describe(TypeBuilder<AdPanel>& t);

protected:
    void Update() override;

private:
    bool showing_ = false;
    float shownAt_ = 0;
};
