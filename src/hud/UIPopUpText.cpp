/*
 * Plays the three pop-up labels through one shared routine, Pop, each with its own in-process
 * flag. The flag is set as the shake starts and cleared when it completes, just before the fade,
 * so a pop-up arriving during the fade plays the whole entry again. A new XP pop-up also sets off
 * the skull and flare.
 */
#include "hud/UIPopUpText.h"

#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(UIPopUpText)

void UIPopUpText::Describe(TypeBuilder<UIPopUpText>& t) {
    using U = UIPopUpText;
    t.Field("skullImage", &U::skullImage)
        .Field("flareImage", &U::flareImage)
        .Field("killCountText", &U::killCountText)
        .Field("xpText", &U::xpText)
        .Field("killTypeText", &U::killTypeText)
        .Op("SetKillCount", &U::SetKillCount)
        .Op("SetXP", &U::SetXP)
        .Op("SetKillType", &U::SetKillType);
}

void UIPopUpText::SetKillCount(const std::string& text) {
    Pop(killCountText.get(), killCountInProcess, text, Entry::Rotation);
}

void UIPopUpText::SetKillType(const std::string& text) {
    Pop(killTypeText.get(), killTypeInProcess, text, Entry::Rotation);
}

void UIPopUpText::SetXP(const std::string& text) {
    // XP gained while the label is still shaking changes its text without replaying the skull and
    // flare.
    if (Pop(xpText.get(), xpInProcess, "XP +" + text, Entry::Scale)) SkullAndFlare();
}

bool UIPopUpText::Pop(Text* label, bool& inProcess, const std::string& text, Entry entry) {
    if (!label) return false;
    label->text = text;
    label->SetEnabled(true);
    if (inProcess) return false;
    inProcess = true;
    // The fade of the last pop-up, if still running.
    Tween::Complete(label);
    // Comes after the old fade is ended, which would otherwise go on lowering this alpha.
    label->color.a = 1;
    TweenHandle shake = entry == Entry::Rotation
                            ? Tween::ShakeRotation(label->transform(), 0.3f, glm::vec3(40), 6, 90, true)
                            : Tween::ShakeScale(label->transform(), 0.4f, 1, 5, 90, true);
    Ref<Text> held = label;
    bool* flag = &inProcess;
    Ref<UIPopUpText> self = this;
    // The flag pointer leads into this component, so self is checked before writing through it.
    shake.OnComplete([held, flag, self] {
        if (!self) return;
        *flag = false;
        if (Text* l = held.get()) Tween::Float(l, l->color.a, 0, 2, [l](float v) { l->color.a = v; });
    });
    return true;
}

void UIPopUpText::SkullAndFlare() {
    Image* skull = skullImage.get();
    Image* flare = flareImage.get();
    for (Image* img : {skull, flare})
        if (img) {
            Tween::Complete(img);
            Tween::Complete(&img->transform());
        }
    // Set only after the old scale tween is ended, so the flare grows from nothing each time.
    if (flare) flare->transform().SetLocalScale(glm::vec3(0));
    for (Image* img : {skull, flare})
        if (img) img->color.a = 1;
    if (skull) {
        Ref<Image> held = skull;
        Tween::PunchScale(skull->transform(), glm::vec3(0.9f), 0.25f, 10, 1).OnComplete([held] {
            if (Image* s = held.get()) Tween::Float(s, s->color.a, 0, 3, [s](float v) { s->color.a = v; });
        });
    }
    if (flare) {
        Tween::Scale(flare->transform(), 2, 0.2f);
        Tween::Float(flare, 1, 0, 1, [flare](float v) { flare->color.a = v; });
    }
}
