/*
 * Keeps two process-wide tables, the layer names by index and the list of tags, seeded with
 * built-in entries. Define, DefineTag and the project settings extend them, and the lookups search
 * them in order. A mask is built by turning each name into its index and setting that bit.
 */
#include "platform/core/Layers.h"

#include <algorithm>

#include "platform/core/Assets.h"

// Slots not named here stay empty, and an empty string marks an unnamed layer.
std::array<std::string, 32>& Layers::Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

std::vector<std::string>& Layers::Tags() {
    static std::vector<std::string> tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    return tags;
}

// An empty name must not match, or it would find the first unnamed slot. If two layers share a
// name, the lower index wins.
int Layers::NameToLayer(const std::string& name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && n[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

// With the built-in names, "Water" and "UI" give 1<<4 | 1<<5 = 48. Unknown names set no bit.
std::uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    std::uint32_t mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

std::uint32_t Layers::GetMask(const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

bool Layers::IsTag(const std::string& tag) {
    auto& t = Tags();
    return std::find(t.begin(), t.end(), tag) != t.end();
}

void Layers::Define(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = name;
}

void Layers::DefineTag(const std::string& tag) {
    if (!IsTag(tag)) Tags().push_back(tag);
}

// Entries take effect as they are read, so those before a bad one stay defined after a failure.
bool Layers::LoadProjectSettings(std::string& error) {
    auto j = Assets::ReadJson("project", error);
    if (!j) return false;
    std::string file = Assets::FullPath("project");
    if (j->contains("layers")) {
        if (!(*j)["layers"].is_object()) {
            error = file + ": layers: expected an object of index to name";
            return false;
        }
        for (auto& [k, v] : (*j)["layers"].items()) {
            int index = -1;
            // stoi throws on a key that is no number; index then stays -1 and the range check
            // below reports it.
            try {
                index = std::stoi(k);
            } catch (...) {
            }
            if (index < 0 || index >= 32 || !v.is_string()) {
                error = file + ": layers." + k + ": expected a layer index 0-31 naming a text";
                return false;
            }
            Define(index, v.get<std::string>());
        }
    }
    if (j->contains("tags")) {
        if (!(*j)["tags"].is_array()) {
            error = file + ": tags: expected a list of texts";
            return false;
        }
        for (auto& t : (*j)["tags"]) {
            if (!t.is_string()) {
                error = file + ": tags: expected a list of texts";
                return false;
            }
            DefineTag(t.get<std::string>());
        }
    }
    return true;
}
