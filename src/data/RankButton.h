#pragma once
// The widgets of one row of the profile's rank list. A record.
#include "platform/Reflect.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

struct RankButton {
    Ref<Image> rankImage;
    Ref<Text> rankName;
    Ref<Text> requiredTarget;
    Ref<Image> fillbar;
    static void Describe(TypeBuilder<RankButton>& t);
};
