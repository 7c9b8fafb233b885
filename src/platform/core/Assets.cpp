#include "platform/core/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::string Assets::FullPath(const std::string& assetPath) {
    std::filesystem::path p = std::filesystem::path(root_) / assetPath;
    if (!p.has_extension()) p += ".json";
    return p.string();
}

std::optional<std::string> Assets::ReadText(const std::string& assetPath) {
    // Asset paths are relative names inside the asset folder; refuse anything that climbs out of it.
    if (assetPath.empty() || assetPath[0] == '/' || assetPath.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(FullPath(assetPath), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<JsonValue> Assets::ReadJson(const std::string& assetPath, std::string& error) {
    auto text = ReadText(assetPath);
    std::string file = FullPath(assetPath);
    if (!text) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    try {
        return JsonValue::parse(*text);
    } catch (const std::exception& e) {
        error = file + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}
