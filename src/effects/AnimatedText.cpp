#include "effects/AnimatedText.h"

#include "platform/audio/Audio.h"
#include "platform/render/TextMesh.h"

NF_REGISTER(AnimatedText)

namespace {
// Bytes in the UTF-8 sequence that starts with `lead`, so a character is never split.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void AnimatedText::Describe(TypeBuilder<AnimatedText>& t) {
    t.Field("message", &AnimatedText::message)
        .Field("text", &AnimatedText::text)
        .Field("audioSource", &AnimatedText::audioSource)
        .Field("typeSound", &AnimatedText::typeSound);
}

Routine AnimatedText::Type() {
    TextMesh* label = text ? text.get() : GetComponent<TextMesh>();
    if (!label) co_return;
    label->text = "0";
    co_await WaitForSecondsRealtime(0.8f);
    label->text.clear();
    for (std::size_t at = 0; at < message.size();) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(message[at])), message.size() - at);
        // The label may have gone with its object while this waited.
        label = text ? text.get() : GetComponent<TextMesh>();
        if (!label) co_return;
        label->text.append(message, at, n);
        at += n;
        AudioSource* source = audioSource ? audioSource.get() : GetComponent<AudioSource>();
        if (source && typeSound) source->PlayOneShot(typeSound, 0.8f);
        co_await WaitForSecondsRealtime(0.28f);
    }
}
