#pragma once
// How hard each campaign level fights: one row per level, 1 to 8, read from data/Difficulty. The game
// applies a row's soldier health and accuracy to every soldier a wave spawns in that level; the level
// scripts read its wave sizes and grenadier shares when they author the waves.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

struct DifficultyLevel {
    int level = 0;
    // Percent of the health each wave entry gives its soldier.
    int soldierHealth = 100;
    // How close soldiers' shots land: the scatter of their weapons is divided by it (2 halves it).
    float accuracy = 1;
    // Soldiers a level script places per wave, as a factor of the level's base count.
    float waveSize = 1;
    // Share of a wave's soldiers that are grenadiers, 0 to 1.
    float grenadierShare = 0;
    static void Describe(TypeBuilder<DifficultyLevel>& t);
};

struct DifficultyTable {
    static constexpr const char* kAsset = "data/Difficulty";
    static constexpr int kLevels = 8;

    std::vector<DifficultyLevel> levels;

    // The row of campaign level `level`; levels outside 1 to 8 take the nearer end.
    const DifficultyLevel& Row(int level) const;

    // The shipped table, loaded once; a table that fails to load logs why and plays every level as
    // authored (rows of defaults).
    static const DifficultyTable& Shipped();
    static void Describe(TypeBuilder<DifficultyTable>& t);
    // Rows must be levels 1 to 8 in order, each value in its range; errors name the file and the field.
    static std::shared_ptr<DifficultyTable> LoadAsset(const std::string& path, std::string& error);
    static std::shared_ptr<DifficultyTable> FromValue(const JsonValue& j, const std::string& file, std::string& error);
};
