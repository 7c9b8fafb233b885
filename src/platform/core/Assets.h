#pragma once
// Authored assets under the asset folder (assets/ of the source tree unless told otherwise). An
// AssetRef<T> field is authored as an asset path ("templates/Player") and loaded, once, when the
// file that names it loads; a missing or broken asset fails that load. T provides
//   static std::shared_ptr<T> LoadAsset(const std::string& path, std::string& error);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"

class Assets {
public:
    static void SetRoot(const std::string& dir) { root_ = dir; }
    static const std::string& Root() { return root_; }
    // Path of an asset file: `defaultExtension` is added when the name has no extension.
    static std::string FullPath(const std::string& assetPath, std::string_view defaultExtension = ".json");
    // Asset paths are relative names inside the asset folder; one that is absolute or climbs out of
    // it names no asset, and every read below refuses it.
    static bool StaysInside(const std::string& assetPath);
    // No authored text file comes near this; a larger one is refused before it is read.
    static constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;
    static std::optional<std::string> ReadText(const std::string& assetPath,
                                               std::string_view defaultExtension = ".json");
    // Parsed JSON, or nullopt with `error` naming the file and what is wrong.
    static std::optional<JsonValue> ReadJson(const std::string& assetPath, std::string& error);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path, std::string& error) {
        auto& cache = Cache<T>();
        auto it = cache.find(path);
        if (it != cache.end()) return it->second;
        auto asset = T::LoadAsset(path, error);
        // A failed load also drops what it cached of itself on the way (a template naming itself).
        if (asset)
            cache[path] = asset;
        else
            cache.erase(path);
        return asset;
    }
    template <class T>
    static void ClearCache() {
        Cache<T>().clear();
    }
    // Every kind at once, so that the next load reads each file again.
    static void ClearAllCaches() {
        for (auto& clear : Clearers()) clear();
    }
    // Drops every cached asset that nothing else holds any more (memory pressure); what is still in
    // use stays cached. Returns how many were dropped.
    static int UnloadUnused() {
        int n = 0;
        for (auto& prune : Pruners()) n += prune();
        return n;
    }

private:
    template <class T>
    static std::map<std::string, std::shared_ptr<T>>& Cache() {
        static std::map<std::string, std::shared_ptr<T>>& cache = []() -> auto& {
            static std::map<std::string, std::shared_ptr<T>> c;
            Clearers().push_back([] { c.clear(); });
            Pruners().push_back([] { return static_cast<int>(std::erase_if(c, [](const auto& e) { return e.second.use_count() == 1; })); });
            return c;
        }();
        return cache;
    }
    static std::vector<std::function<void()>>& Clearers() {
        static std::vector<std::function<void()>> clearers;
        return clearers;
    }
    static std::vector<std::function<int()>>& Pruners() {
        static std::vector<std::function<int()>> pruners;
        return pruners;
    }
    static inline std::string root_ = NINEFOLD_ASSET_DIR;
};

template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<T> asset;
    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct Codec<AssetRef<T>> {
    static void Write(const AssetRef<T>& r, JsonValue& o, const WriteContext&) {
        o = r.path.empty() ? JsonValue(nullptr) : JsonValue(r.path);
    }
    static void Read(AssetRef<T>& r, const JsonValue& j, ReadContext& c) {
        if (j.is_null()) {
            r = {};
            return;
        }
        if (!j.is_string()) c.Fail("expected an asset path");
        r.path = j.get<std::string>();
        std::string error;
        r.asset = Assets::Load<T>(r.path, error);
        if (!r.asset) c.Fail(error);
    }
};
