/*
 * Looks up a level's objectives by chapter and mission in an asset filled from JSON. LoadAsset
 * reads the whole tree through the fields that each record's Describe names, then checks the rules
 * that span fields or limit a value. Any failure gives null with a message, so a caller never
 * receives a partly filled asset. Find works on the loaded tree and hands out pointers into it.
 */
#include "data/MissionObjectives.h"

#include "platform/core/Assets.h"
#include "platform/core/Json.h"

NF_REGISTER(ObjectiveType)
NF_REGISTER(ObjectiveText)
NF_REGISTER(MissionObjective)
NF_REGISTER(MissionObjectives)

void ObjectiveType::Describe(TypeBuilder<ObjectiveType>& t) {
    t.Field("objectiveType", &ObjectiveType::objectiveType)
        .Field("objectiveName", &ObjectiveType::objectiveName)
        .Field("objectiveCount", &ObjectiveType::objectiveCount)
        .State("isCompleted", &ObjectiveType::isCompleted);
}

void ObjectiveText::Describe(TypeBuilder<ObjectiveText>& t) {
    t.Field("ObjectiveTexts", &ObjectiveText::ObjectiveTexts)
        .Field("objectiveTypes", &ObjectiveText::objectiveTypes)
        .Field("Platinum", &ObjectiveText::Platinum)
        .Field("Gold", &ObjectiveText::Gold)
        .Field("LevelCompleteBonus", &ObjectiveText::LevelCompleteBonus);
}

void MissionObjective::Describe(TypeBuilder<MissionObjective>& t) { t.Field("Levels", &MissionObjective::Levels); }

void MissionObjectives::Describe(TypeBuilder<MissionObjectives>& t) { t.Field("Chapter", &MissionObjectives::Chapter); }

// Chapters and missions count from 1, the vectors from 0: Find(2, 3) gives Chapter[1].Levels[2].
// The pointer leads into the asset itself, so it lasts only as long as the asset and its vectors
// stay in place, and a write through it changes the loaded asset.
ObjectiveText* MissionObjectives::Find(int chapter, int mission) {
    if (chapter < 1 || chapter > static_cast<int>(Chapter.size())) return nullptr;
    auto& levels = Chapter[static_cast<std::size_t>(chapter - 1)].Levels;
    if (mission < 1 || mission > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(mission - 1)];
}

std::shared_ptr<MissionObjectives> MissionObjectives::LoadAsset(const std::string& path, std::string& error) {
    auto j = Assets::ReadJson(path, error);
    if (!j) return nullptr;
    auto asset = std::make_shared<MissionObjectives>();
    ReadContext ctx;
    ctx.file = Assets::FullPath(path);
    try {
        Registry::Of<MissionObjectives>().Read(asset.get(), *j, ctx, true);
        for (std::size_t c = 0; c < asset->Chapter.size(); ++c)
            for (std::size_t m = 0; m < asset->Chapter[c].Levels.size(); ++m) {
                auto& l = asset->Chapter[c].Levels[m];
                // Texts and kinds are separate lists of one level, so a missing entry in either
                // refuses the asset.
                if (l.ObjectiveTexts.size() != l.objectiveTypes.size())
                    ctx.Fail("Chapter[" + std::to_string(c) + "].Levels[" + std::to_string(m) +
                             "]: ObjectiveTexts and objectiveTypes differ in length");
                // The bounds are the first and last values of Type; past them TypeName has no name
                // to give.
                for (auto& o : l.objectiveTypes)
                    if (static_cast<int>(o.objectiveType) < 0 || static_cast<int>(o.objectiveType) > 9)
                        ctx.Fail("Chapter[" + std::to_string(c) + "].Levels[" + std::to_string(m) +
                                 "]: objectiveType must be 0 to 9");
            }
    } catch (const LoadError& e) {
        // The asset is local until returned, so what was read before the failure is dropped here.
        error = e.what();
        return nullptr;
    }
    return asset;
}
