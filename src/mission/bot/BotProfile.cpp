/*
 * Builds profiles from the header's defaults, so the two differ only in name and skills.
 */
#include "mission/bot/BotProfile.h"

BotProfile BotProfile::Full() { return BotProfile{}; }

BotProfile BotProfile::Naive() {
    BotProfile p;
    p.name = "naive";
    p.takesCover = p.heals = p.throwsGrenades = p.shootsBarrels = p.commandsAllies = p.dodgesGrenades = p.usesScope = false;
    return p;
}

// Matching is exact and case-sensitive; an unknown name leaves `out` untouched.
bool BotProfile::Named(std::string_view name, BotProfile& out) {
    if (name == "full") {
        out = Full();
        return true;
    }
    if (name == "naive") {
        out = Naive();
        return true;
    }
    return false;
}
