#pragma once
// The widgets of one row of the profile's rank list. A record.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

struct RankButton {
    Ref<Image> rankImage;
    Ref<Text> rankName;
    Ref<Text> requiredTarget;
    Ref<Image> fillbar;
    static void Describe(TypeBuilder<RankButton>& t);
};
