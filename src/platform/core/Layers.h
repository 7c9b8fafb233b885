#pragma once
// Named layers (32 at most) and declared tags, from the project settings asset "project.json":
//   { "layers": { "8": "Character", ... }, "tags": ["Player", ...] }
// Unknown names in scene files are load errors, so a typo fails loudly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Layers {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<const char*> names);
    static std::uint32_t GetMask(const std::vector<std::string>& names);  // unknown names are left out
    static bool IsTag(const std::string& tag);
    static void Define(int layer, const std::string& name);
    static void DefineTag(const std::string& tag);
    // Reads the project settings; false with `error` set on a broken file.
    static bool LoadProjectSettings(std::string& error);

private:
    static std::array<std::string, 32>& Names();
    static std::vector<std::string>& Tags();
};
