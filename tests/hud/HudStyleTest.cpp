// Every screen draws from one type scale and one palette (assets/ui/Style.json): a text size or a
// UI colour that is not on them shows up here, with the file and the object that uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {
using Json = nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be opened leaves an empty stream, on which parse throws, so a missing or
// malformed asset ends the test with an exception and cannot pass unseen.
Json Read(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}

struct Style {
    std::set<int> sizes;
    // Red, green and blue only; the alpha of a palette entry is not kept.
    std::vector<std::array<float, 3>> colours;
    // Each channel may differ by less than 0.001, which absorbs float rounding: 0.5004 matches
    // 0.5, 0.502 does not. Alpha is not compared, so a faded palette colour still counts as known.
    bool Known(const Json& c) const {
        for (auto& p : colours)
            if (std::abs(c[0].get<float>() - p[0]) < 1e-3f && std::abs(c[1].get<float>() - p[1]) < 1e-3f &&
                std::abs(c[2].get<float>() - p[2]) < 1e-3f)
                return true;
        return false;
    }
};

// Walks every component record ("type" and "fields") anywhere in a file.
void Check(const Json& j, const Style& style, const std::string& where, std::vector<std::string>& faults) {
    if (j.is_object()) {
        if (j.contains("type") && j.contains("fields") && j["fields"].is_object()) {
            // A type that is not a string becomes empty, which matches neither check below but
            // still lets the walk go on into the record.
            const std::string type = j["type"].is_string() ? j["type"].get<std::string>() : "";
            const Json& f = j["fields"];
            if (type == "Text" && f.contains("fontSize") && !style.sizes.count(f["fontSize"].get<int>()))
                faults.push_back(where + ": text size " + f["fontSize"].dump() + " is not on the type scale");
            if ((type == "Text" || type == "Image") && f.contains("color") && !style.Known(f["color"]))
                faults.push_back(where + ": " + type + " colour " + f["color"].dump() + " is not in the palette");
        }
        std::string here = where;
        if (j.contains("name") && j["name"].is_string()) here += "/" + j["name"].get<std::string>();
        for (auto& [k, v] : j.items()) Check(v, style, here, faults);
    } else if (j.is_array()) {
        for (auto& v : j) Check(v, style, where, faults);
    }
}

TEST(HudStyleTest, ScreensUseTheTypeScaleAndThePalette) {
    fs::path assets = NINEFOLD_ASSET_DIR;
    Json s = Read(assets / "ui/Style.json");
    Style style;
    for (auto& [name, size] : s["typeScale"].items()) style.sizes.insert(size.get<int>());
    for (auto& [name, c] : s["palette"].items()) style.colours.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>()});
    // Faults are gathered across all files and reported together at the end, so one run lists them
    // all.
    std::vector<std::string> faults;
    int files = 0;
    for (const char* dir : {"scenes", "templates"})
        for (auto& e : fs::recursive_directory_iterator(assets / dir))
            if (e.path().extension() == ".json") {
                ++files;
                Check(Read(e.path()), style, fs::relative(e.path(), assets).string(), faults);
            }
    // Without this, a wrong asset folder layout with next to no files in it would pass with
    // nothing checked.
    EXPECT_GT(files, 3);
    for (auto& f : faults) ADD_FAILURE() << f;
}
}  // namespace
