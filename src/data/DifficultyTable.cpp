/*
 * Turns the difficulty JSON into a table of rows and hands out the row for a campaign level.
 * LoadAsset reads the JSON and passes it to FromValue, which fills a table and lets Check test it
 * before anyone receives it. A failure travels as a LoadError only as far as FromValue, which
 * turns it into a null pointer and an error text. Row looks rows up by position, so it depends on
 * the order that Check enforces.
 */
#include "data/DifficultyTable.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

NF_REGISTER(DifficultyLevel)
NF_REGISTER(DifficultyTable)

void DifficultyLevel::Describe(TypeBuilder<DifficultyLevel>& t) {
    using D = DifficultyLevel;
    t.Field("level", &D::level)
        .Field("soldierHealth", &D::soldierHealth)
        .Field("accuracy", &D::accuracy)
        .Field("waveSize", &D::waveSize)
        .Field("grenadierShare", &D::grenadierShare);
}

void DifficultyTable::Describe(TypeBuilder<DifficultyTable>& t) { t.Field("levels", &DifficultyTable::levels); }

const DifficultyLevel& DifficultyTable::Row(int level) const {
    static const DifficultyLevel kAsAuthored;
    // Must come before the clamp: with no rows the upper bound would be 0, below the lower bound
    // of 1, which std::clamp does not allow.
    if (levels.empty()) return kAsAuthored;
    // With 8 rows, level 0 gives index 0, level 3 gives 2 and level 12 gives 7.
    const int i = std::clamp(level, 1, static_cast<int>(levels.size())) - 1;
    return levels[static_cast<std::size_t>(i)];
}

namespace {
// Throws through `ctx` naming levels[i].field when `value` is outside [lo, hi] (or not a number).
template <class V>
void InRange(ReadContext& ctx, std::size_t row, const char* field, V value, V lo, V hi) {
    // NaN fails both comparisons, so it is reported like a value out of range.
    if (value >= lo && value <= hi) return;
    ctx.fieldPath = {"levels", "[" + std::to_string(row) + "]", field};
    std::ostringstream bounds;
    bounds << "must be " << lo << " to " << hi;
    ctx.Fail(bounds.str());
}

void Check(const DifficultyTable& table, ReadContext& ctx) {
    if (table.levels.size() != DifficultyTable::kLevels) {
        ctx.fieldPath = {"levels"};
        ctx.Fail("needs one row for each level 1 to 8, found " + std::to_string(table.levels.size()));
    }
    for (std::size_t i = 0; i < table.levels.size(); ++i) {
        const DifficultyLevel& r = table.levels[i];
        const int want = static_cast<int>(i) + 1;
        // Both bounds are the position plus one, so the third row must say 3; a swapped or
        // repeated row fails here.
        InRange(ctx, i, "level", r.level, want, want);
        InRange(ctx, i, "soldierHealth", r.soldierHealth, 10, 1000);
        InRange(ctx, i, "accuracy", r.accuracy, 0.1f, 10.f);
        InRange(ctx, i, "waveSize", r.waveSize, 0.25f, 4.f);
        InRange(ctx, i, "grenadierShare", r.grenadierShare, 0.f, 1.f);
    }
}
}  // namespace

std::shared_ptr<DifficultyTable> DifficultyTable::FromValue(const JsonValue& j, const std::string& file,
                                                            std::string& error) {
    auto table = std::make_shared<DifficultyTable>();
    ReadContext ctx;
    ctx.file = file;
    try {
        Registry::Of<DifficultyTable>().Read(table.get(), j, ctx, true);
        Check(*table, ctx);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    return table;
}

std::shared_ptr<DifficultyTable> DifficultyTable::LoadAsset(const std::string& path, std::string& error) {
    auto j = Assets::ReadJson(path, error);
    return j ? FromValue(*j, Assets::FullPath(path), error) : nullptr;
}

const DifficultyTable& DifficultyTable::Shipped() {
    // Has no rows, so Row answers every level with the default row.
    static const DifficultyTable kNone;
    std::string error;
    std::shared_ptr<DifficultyTable> table = Assets::Load<DifficultyTable>(kAsset, error);
    if (table) return *table;
    // Logged once per failed attempt; the next call tries the file again.
    Log::Error(error);
    return kNone;
}
