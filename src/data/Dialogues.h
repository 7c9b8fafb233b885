#pragma once
// A list of dialogue lines, a data asset. Kept for authors; the mission's spoken lines come from the
// dialogue trigger volumes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

struct DialogueLine {
    std::string actor;
    std::string dialogMsg;
    static void Describe(TypeBuilder<DialogueLine>& t);
};

struct Dialogues {
    std::vector<DialogueLine> dialogue;

    static void Describe(TypeBuilder<Dialogues>& t);
    static std::shared_ptr<Dialogues> LoadAsset(const std::string& path, std::string& error);
};
