#pragma once
// The objectives asset: per chapter and mission, the secondary objectives' texts, kinds, counts and the
// rewards shown for the level.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

enum class Type { Primary = 0, MultiKill = 1, Headshot = 2, Grenade = 3, Molotov = 4, Adrenaline = 5,
                  BarrelKill = 6, Weapon = 7, Destroy = 8, HealthPercent = 9 };
template <>
struct EnumNames<Type> {
    static constexpr std::array names{"Primary", "MultiKill", "Headshot", "Grenade", "Molotov",
                                      "Adrenaline", "BarrelKill", "Weapon", "Destroy", "HealthPercent"};
};
inline const char* TypeName(Type t) {
    auto i = static_cast<std::size_t>(t);
    return i < EnumNames<Type>::names.size() ? EnumNames<Type>::names[i] : "";
}

struct ObjectiveType {
    Type objectiveType = Type::Primary;
    std::string objectiveName;
    int objectiveCount = 0;
    bool isCompleted = false;
    static void Describe(TypeBuilder<ObjectiveType>& t);
};

struct ObjectiveText {
    std::vector<std::string> ObjectiveTexts;
    std::vector<ObjectiveType> objectiveTypes;
    int Platinum = 0;
    int Gold = 0;
    int LevelCompleteBonus = 0;
    static void Describe(TypeBuilder<ObjectiveText>& t);
};

struct MissionObjective {
    std::vector<ObjectiveText> Levels;
    static void Describe(TypeBuilder<MissionObjective>& t);
};

struct MissionObjectives {
    std::vector<MissionObjective> Chapter;
    // Null when the chapter or mission (both from 1) is not in the asset.
    ObjectiveText* Find(int chapter, int mission);
    static void Describe(TypeBuilder<MissionObjectives>& t);
    static std::shared_ptr<MissionObjectives> LoadAsset(const std::string& path, std::string& error);
};
