/*
 * Shows one spoken line on a label and clears it when a real-time countdown ends. Say reaches the
 * current HUD through Instance, Show sets the text and starts the countdown in remaining, and
 * Update runs it down. A new line replaces the one on display and restarts the full hold time.
 */
#include "hud/SubtitleText.h"

#include "data/PrefsHandler.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"

NF_REGISTER(SubtitleText)

void SubtitleText::Describe(TypeBuilder<SubtitleText>& t) {
    t.Field("label", &SubtitleText::label)
        .Field("holdSeconds", &SubtitleText::holdSeconds)
        .State("remaining", &SubtitleText::remaining)
        .Op("Show", &SubtitleText::Show);
}

void SubtitleText::Awake() {
    Instance = this;
    if (Text* t = label.get()) t->SetText("");
}

void SubtitleText::OnDestroy() {
    // A newer HUD may already have taken Instance, and destroying the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void SubtitleText::Say(const std::string& line) {
    if (Instance) Instance->Show(line);
}

void SubtitleText::Show(const std::string& line) {
    Text* t = label.get();
    if (!t || line.empty() || !PrefsHandler::SubtitlesOn()) return;
    t->SetText(line);
    remaining = holdSeconds;
}

void SubtitleText::Update() {
    if (remaining <= 0) return;
    remaining -= Time::unscaledDeltaTime();
    if (remaining <= 0)
        if (Text* t = label.get()) t->SetText("");
}
