#pragma once
// The HUD's subtitle line: what a character says is shown for a few seconds of real time (the game
// may be slowed), unless the player switched subtitles off in the settings.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class SubtitleText : public Component {
public:
    static inline SubtitleText* Instance = nullptr;
    Ref<Text> label;
    float holdSeconds = 2.5f;
    float remaining = 0;

    // Shows `line` on the current HUD; an empty line, no HUD or subtitles off show nothing.
    static void Say(const std::string& line);
    void Show(const std::string& line);

    static void Describe(TypeBuilder<SubtitleText>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
