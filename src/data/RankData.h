/*
 * Declares the table and the lookups over it; only GetRank works without loaded data, from the
 * constants alone.
 */
#pragma once
// The rank table asset: titles, experience targets and icons by rank 0 to 9.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

// Parallel lists: the same index in each belongs to the same rank.
struct PlayerRanking {
    std::vector<std::string> titles;
    std::vector<int> xpTargets;
    std::vector<std::string> icons;
    static void Describe(TypeBuilder<PlayerRanking>& t);
};

struct RankData {
    PlayerRanking playerRanking;

    // Must stay in step with the asset's xpTargets, which GetRank does not consult.
    static constexpr int kXpPerRank = 320;
    static constexpr int kTopRank = 9;
    int GetRank(int xp) const;
    std::string GetRankTitle(int rank) const;
    std::string GetRankIcon(int rank) const;
    int GetNextRankXP(int rank) const;

    static void Describe(TypeBuilder<RankData>& t);
    static std::shared_ptr<RankData> LoadAsset(const std::string& path, std::string& error);
};
