#pragma once
// One row of the achievement list: its authored reward, its labels and progress bar, and the claim
// button (bound to ClaimReward in the scene), which pays the reward once.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Button;
class Image;
class Text;

class AchievementButton : public Component {
public:
    int achievemnetNo = 0;
    int platinumReward = 0;
    int goldreward = 0;
    Ref<Text> platinumText;
    Ref<Text> goldText;
    Ref<Text> description;
    Ref<Button> claimButton;
    Ref<SceneObject> claimedImage;
    Ref<Image> fillBar;
    Ref<Text> achievementName;
    // The pulsing highlight of a claim that is waiting.
    Ref<SceneObject> highlight;

    // Pays the reward of an unlocked achievement not yet claimed; anything else pays nothing.
    void ClaimReward();
    // Claimed: the claimed mark instead of the button; else the button, pressable once unlocked.
    void ShowState();

    static void Describe(TypeBuilder<AchievementButton>& t);

protected:
    void Start() override;
};
