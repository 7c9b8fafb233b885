/*
 * Turns asset names into file paths below one shared root and reads them as text or JSON, with the
 * same path check and size cap for both.
 */
#include "platform/core/Assets.h"

#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Json.h"

std::string Assets::FullPath(const std::string& assetPath, std::string_view defaultExtension) {
    std::filesystem::path p = std::filesystem::path(root_) / assetPath;
    if (!p.has_extension()) p += defaultExtension;
    return p.string();
}

bool Assets::StaysInside(const std::string& assetPath) {
    // The test is on text alone, so two dots refuse a name wherever they stand: "a..b" is turned
    // down just like "../x".
    return !assetPath.empty() && assetPath[0] != '/' && assetPath.find("..") == std::string::npos;
}

std::optional<std::string> Assets::ReadText(const std::string& assetPath, std::string_view defaultExtension) {
    if (!StaysInside(assetPath)) return std::nullopt;
    // Only regular files: a FIFO where an asset belongs would hang the load.
    return Files::ReadText(FullPath(assetPath, defaultExtension), kMaxAssetBytes);
}

std::optional<JsonValue> Assets::ReadJson(const std::string& assetPath, std::string& error) {
    // Both calls use the same default extension, so the error names the very file that was tried.
    auto text = ReadText(assetPath);
    std::string file = FullPath(assetPath);
    if (!text) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    return Json::Parse(*text, file, error);
}
