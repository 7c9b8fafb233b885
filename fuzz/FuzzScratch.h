#pragma once
// What every harness shares: a scratch data folder, and a scratch asset folder that sees the shipped
// assets through links but holds the input itself under a name of its own, so no shipped file is ever
// written. The log goes to stderr only (scripts/fuzz.sh silences it); nothing is written to a log file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

class FuzzScratch {
public:
    static FuzzScratch& Get() {
        static FuzzScratch s;
        return s;
    }
    std::filesystem::path data, assets;

    // Writes the input to `path` (absolute, or relative to the scratch asset folder) and returns it.
    std::string Write(const std::filesystem::path& path, const std::uint8_t* bytes, std::size_t size) {
        std::filesystem::path full = path.is_absolute() ? path : assets / path;
        std::ofstream(full, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        return full.string();
    }

    // Removes everything inside `folder`.
    static void Empty(const std::filesystem::path& folder) {
        for (auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
    }

private:
    FuzzScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        data = root_ / "data";
        assets = root_ / "assets";
        Mirror(NINEFOLD_ASSET_DIR, assets, 1);
        Files::SetDataPath(data);
        Log::SetFile("");
        Assets::SetRoot(assets.string());
        std::string error;
        if (!Layers::LoadProjectSettings(error)) {
            Log::Error(error);
            std::abort();
        }
    }
    ~FuzzScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // Links every entry of `from` into `to`; folders `levels` deep are made for real, so that an input
    // can be written beside the shipped files.
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to, int levels) {
        std::filesystem::create_directories(to);
        for (auto& e : std::filesystem::directory_iterator(from)) {
            if (e.is_directory() && levels > 0)
                Mirror(e.path(), to / e.path().filename(), levels - 1);
            else
                std::filesystem::create_symlink(e.path(), to / e.path().filename());
        }
    }
    std::filesystem::path root_;
};
