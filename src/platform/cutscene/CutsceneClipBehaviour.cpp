/*
 * Maps type names to factories: registration fills the table, and loading a Behaviour track checks
 * the name with Known, then calls Make for each clip.
 */
#include "platform/cutscene/CutsceneClipBehaviour.h"

#include <map>

namespace {
// A function-local table: registrations run from other files' static initialisers.
std::map<std::string, CutsceneClipBehaviour::Factory>& Table() {
    static std::map<std::string, CutsceneClipBehaviour::Factory> table;
    return table;
}
}  // namespace

// Registering a name again replaces its earlier factory.
void CutsceneClipBehaviour::Register(const std::string& type, Factory make) { Table()[type] = std::move(make); }

bool CutsceneClipBehaviour::Known(const std::string& type) { return Table().count(type) > 0; }

std::shared_ptr<CutsceneClipBehaviour> CutsceneClipBehaviour::Make(const std::string& type, const JsonValue& fields,
                                                                   ReadContext& c) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : it->second(fields, c);
}
