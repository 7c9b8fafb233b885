#pragma once
// Shows the gold and platinum a level lists as its reward.
#include "data/MissionObjectives.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class ExpectedRewardspopulator : public Component {
public:
    AssetRef<MissionObjectives> Objectivedata;
    Ref<Text> Platinum;
    Ref<Text> Gold;
    int CurrentLevel = 0;

    static void Describe(TypeBuilder<ExpectedRewardspopulator>& t);

protected:
    void Awake() override;
    void Start() override;
};
