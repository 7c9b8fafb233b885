/*
 * Registers the dialogue types and reads a Dialogues asset from JSON.
 */
#include "data/Dialogues.h"

#include "platform/core/Assets.h"

NF_REGISTER(DialogueLine)
NF_REGISTER(Dialogues)

void DialogueLine::Describe(TypeBuilder<DialogueLine>& t) {
    t.Field("actor", &DialogueLine::actor).Field("dialogMsg", &DialogueLine::dialogMsg);
}

void Dialogues::Describe(TypeBuilder<Dialogues>& t) { t.Field("dialogue", &Dialogues::dialogue); }

// Returns null with the reason in error when the file cannot be read or its content raises a
// LoadError. A half-filled object is dropped, so callers get a complete list or nothing.
std::shared_ptr<Dialogues> Dialogues::LoadAsset(const std::string& path, std::string& error) {
    auto j = Assets::ReadJson(path, error);
    if (!j) return nullptr;
    auto data = std::make_shared<Dialogues>();
    ReadContext ctx;
    ctx.file = Assets::FullPath(path);
    try {
        Registry::Of<Dialogues>().Read(data.get(), *j, ctx, true);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    return data;
}
