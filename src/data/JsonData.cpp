/*
 * Registers the parts of the weapon and scope catalogue by field name, and loads the raw text
 * asset it is parsed from. JsonClassData brings the two together: it takes the text from a
 * TextAsset and fills a JsonData with it.
 */
#include "data/JsonData.h"

#include "platform/core/Assets.h"

NF_REGISTER(WeaponData)
NF_REGISTER(ScopesData)
NF_REGISTER(GFM)
NF_REGISTER(JsonData)

void WeaponData::Describe(TypeBuilder<WeaponData>& t) {
    using W = WeaponData;
    // Names such as muzzleUpgrdes and accuracyUpgradWithGold are keys, not just labels. Correcting
    // the spelling here alone would leave catalogue text that uses the old key without a matching
    // field.
    t.Field("purchaseWithGold", &W::purchaseWithGold)
        .Field("purchaseWithPlatinum", &W::purchaseWithPlatinum)
        .Field("purchaseWithAds", &W::purchaseWithAds)
        .Field("muzzleUpgrdes", &W::muzzleUpgrdes)
        .Field("muzzleUpgradeWithGold", &W::muzzleUpgradeWithGold)
        .Field("muzzleUpgradeWithPlatinum", &W::muzzleUpgradeWithPlatinum)
        .Field("muzzleUpgradeWithAds", &W::muzzleUpgradeWithAds)
        .Field("startRange", &W::startRange)
        .Field("endRange", &W::endRange)
        .Field("accuracyUpgrdes", &W::accuracyUpgrdes)
        .Field("accuracyUpgradWithGold", &W::accuracyUpgradWithGold)
        .Field("accuracyUpgradWithPlatinum", &W::accuracyUpgradWithPlatinum)
        .Field("accuracyUpgradWithAds", &W::accuracyUpgradWithAds)
        .Field("magzinePackUpgrdes", &W::magzinePackUpgrdes)
        .Field("magzineUpgradeWithGold", &W::magzineUpgradeWithGold)
        .Field("magzineUpgradeWithPlatinum", &W::magzineUpgradeWithPlatinum)
        .Field("magzineUpgradeWithAds", &W::magzineUpgradeWithAds)
        .Field("compatibleScope", &W::compatibleScope)
        .Field("skinPurchaseWithGold", &W::skinPurchaseWithGold)
        .Field("skinPurchaseWithPlatinum", &W::skinPurchaseWithPlatinum)
        .Field("skinPurchaseWithAds", &W::skinPurchaseWithAds);
}

void ScopesData::Describe(TypeBuilder<ScopesData>& t) {
    t.Field("purchaseWithGold", &ScopesData::purchaseWithGold)
        .Field("purchaseWithPlatinum", &ScopesData::purchaseWithPlatinum)
        .Field("purchaseWithAds", &ScopesData::purchaseWithAds);
}

void GFM::Describe(TypeBuilder<GFM>& t) { t.Field("count", &GFM::count).Field("PurchaseWithGold", &GFM::PurchaseWithGold); }

void JsonData::Describe(TypeBuilder<JsonData>& t) {
    // The first four lists are the ones JsonClassData::GetWeapon chooses between, and a weapon's
    // id is its position in its list, so reordering entries changes which weapon an id means.
    t.Field("riffle", &JsonData::riffle)
        .Field("shotGun", &JsonData::shotGun)
        .Field("sniper", &JsonData::sniper)
        .Field("pistol", &JsonData::pistol)
        .Field("scopes", &JsonData::scopes)
        .Field("medKits", &JsonData::medKits)
        .Field("GandF", &JsonData::GandF);
}

std::shared_ptr<TextAsset> TextAsset::LoadAsset(const std::string& path, std::string& error) {
    auto text = Assets::ReadText(path);
    // ReadText is not given the error string, so the message is put together here with the full
    // path.
    if (!text) {
        error = Assets::FullPath(path) + ": cannot be read";
        return nullptr;
    }
    auto t = std::make_shared<TextAsset>();
    // The path is kept as it was passed in; JsonClassData expands it itself when it parses the
    // text.
    t->path = path;
    t->text = std::move(*text);
    return t;
}
