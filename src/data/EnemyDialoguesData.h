#pragma once
// Enemy voice clips, a data asset (assets/data/EnemyDialogues.json): the wave logic and the death
// presentation pick lines from it by index.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"

struct EnemyDialoguesData {
    std::vector<AssetRef<AudioClip>> clips;
    // What each clip says, for subtitles; a clip past the end of the list has none.
    std::vector<std::string> captions;

    // None when `index` is outside the list.
    std::shared_ptr<const AudioClip> GetAudioClip(int index) const;
    int GetAudioClipCount() const { return static_cast<int>(clips.size()); }
    std::string GetCaption(int index) const;

    static void Describe(TypeBuilder<EnemyDialoguesData>& t);
    static std::shared_ptr<EnemyDialoguesData> LoadAsset(const std::string& path, std::string& error);
};
