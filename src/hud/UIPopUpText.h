#pragma once
// The kill-count, XP and kill-type pop-ups: each label shakes in with its text and then fades out; a
// pop-up arriving while its label is still shaking only changes the text.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Image;
class Text;

class UIPopUpText : public Component {
public:
    Ref<Image> skullImage;
    Ref<Image> flareImage;
    Ref<Text> killCountText;
    Ref<Text> xpText;
    Ref<Text> killTypeText;
    bool killCountInProcess = false;
    bool xpInProcess = false;
    bool killTypeInProcess = false;

    void SetKillCount(const std::string& text);
    void SetXP(const std::string& text);
    void SetKillType(const std::string& text);

    static void Describe(TypeBuilder<UIPopUpText>& t);

private:
    enum class Entry { Rotation, Scale };
    // False when the label was already animating (the text alone changed).
    bool Pop(Text* label, bool& inProcess, const std::string& text, Entry entry);
    void SkullAndFlare();
};
