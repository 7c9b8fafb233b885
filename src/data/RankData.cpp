/*
 * Turns experience into a rank and looks up that rank's title, icon and next target in a loaded
 * table. The rank comes from a fixed step, not from xpTargets, which only feeds GetNextRankXP.
 * LoadAsset refuses tables of the wrong length.
 */
#include "data/RankData.h"

#include "platform/core/Assets.h"

NF_REGISTER(PlayerRanking)
NF_REGISTER(RankData)

void PlayerRanking::Describe(TypeBuilder<PlayerRanking>& t) {
    t.Field("titles", &PlayerRanking::titles)
        .Field("xpTargets", &PlayerRanking::xpTargets)
        .Field("icons", &PlayerRanking::icons);
}

void RankData::Describe(TypeBuilder<RankData>& t) { t.Field("playerRanking", &RankData::playerRanking); }

// With 320 per rank, 319 gives 0, 640 gives 2, and 2880 or more gives 9. Negative experience
// counts as rank 0.
int RankData::GetRank(int xp) const {
    if (xp < kXpPerRank * (kTopRank + 1)) return xp < 0 ? 0 : xp / kXpPerRank;
    return kTopRank;
}

namespace {
// An index outside the table yields an empty string or 0, so the getters accept any rank.
template <class T>
T At(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : T{};
}
}  // namespace

std::string RankData::GetRankTitle(int rank) const { return At(playerRanking.titles, rank); }
std::string RankData::GetRankIcon(int rank) const { return At(playerRanking.icons, rank); }
// The top rank has no next target; reading past the table yields 0 rather than garbage.
int RankData::GetNextRankXP(int rank) const { return At(playerRanking.xpTargets, rank + 1); }

std::shared_ptr<RankData> RankData::LoadAsset(const std::string& path, std::string& error) {
    auto j = Assets::ReadJson(path, error);
    if (!j) return nullptr;
    auto data = std::make_shared<RankData>();
    ReadContext ctx;
    ctx.file = Assets::FullPath(path);
    try {
        Registry::Of<RankData>().Read(data.get(), *j, ctx, true);
        auto& r = data->playerRanking;
        // The lists share the rank as index, so each must cover 0 to kTopRank.
        if (r.titles.size() != kTopRank + 1 || r.xpTargets.size() != kTopRank + 1 || r.icons.size() != kTopRank + 1)
            ctx.Fail("playerRanking: titles, xpTargets and icons need 10 entries each");
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    return data;
}
