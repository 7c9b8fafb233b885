#pragma once
// The weapon and scope catalogue as read from its JSON text: prices, upgrade tables by level (0 to 3),
// magazine sizes, ranges, compatible scopes, scope prices and consumable packs.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

struct WeaponData {
    int purchaseWithGold = 0;
    int purchaseWithPlatinum = 0;
    int purchaseWithAds = 0;
    std::vector<int> muzzleUpgrdes;
    std::vector<int> muzzleUpgradeWithGold;
    std::vector<int> muzzleUpgradeWithPlatinum;
    std::vector<int> muzzleUpgradeWithAds;
    int startRange = 0;
    int endRange = 0;
    std::vector<int> accuracyUpgrdes;
    std::vector<int> accuracyUpgradWithGold;
    std::vector<int> accuracyUpgradWithPlatinum;
    std::vector<int> accuracyUpgradWithAds;
    std::vector<int> magzinePackUpgrdes;
    std::vector<int> magzineUpgradeWithGold;
    std::vector<int> magzineUpgradeWithPlatinum;
    std::vector<int> magzineUpgradeWithAds;
    std::vector<int> compatibleScope;
    std::vector<int> skinPurchaseWithGold;
    std::vector<int> skinPurchaseWithPlatinum;
    std::vector<int> skinPurchaseWithAds;
    static void Describe(TypeBuilder<WeaponData>& t);
};

struct ScopesData {
    std::vector<int> purchaseWithGold;
    std::vector<int> purchaseWithPlatinum;
    std::vector<int> purchaseWithAds;
    static void Describe(TypeBuilder<ScopesData>& t);
};

struct GFM {
    std::vector<int> count;
    std::vector<int> PurchaseWithGold;
    static void Describe(TypeBuilder<GFM>& t);
};

struct JsonData {
    std::vector<WeaponData> riffle;
    std::vector<WeaponData> shotGun;
    std::vector<WeaponData> sniper;
    std::vector<WeaponData> pistol;
    ScopesData scopes;
    GFM medKits;
    GFM GandF;
    static void Describe(TypeBuilder<JsonData>& t);
};

// The catalogue's JSON text as an asset ("data/WeaponCatalogue"); the text is kept whole and parsed by
// the component that holds it.
struct TextAsset {
    std::string path;
    std::string text;
    static std::shared_ptr<TextAsset> LoadAsset(const std::string& path, std::string& error);
};
