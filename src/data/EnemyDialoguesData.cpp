/*
 * Loads the enemy voice lines from JSON and serves clips and captions by index. The two lists run
 * in parallel, but only clips are checked on loading, so captions may be shorter.
 */
#include "data/EnemyDialoguesData.h"

NF_REGISTER(EnemyDialoguesData)

void EnemyDialoguesData::Describe(TypeBuilder<EnemyDialoguesData>& t) {
    t.Field("clips", &EnemyDialoguesData::clips).Field("captions", &EnemyDialoguesData::captions);
}

// With 5 clips and 3 captions, index 4 has a clip but gives an empty string here.
std::string EnemyDialoguesData::GetCaption(int index) const {
    if (index < 0 || index >= static_cast<int>(captions.size())) return {};
    return captions[static_cast<std::size_t>(index)];
}

std::shared_ptr<const AudioClip> EnemyDialoguesData::GetAudioClip(int index) const {
    if (index < 0 || index >= GetAudioClipCount()) return nullptr;
    return clips[static_cast<std::size_t>(index)].asset;
}

std::shared_ptr<EnemyDialoguesData> EnemyDialoguesData::LoadAsset(const std::string& path, std::string& error) {
    auto j = Assets::ReadJson(path, error);
    if (!j) return nullptr;
    auto data = std::make_shared<EnemyDialoguesData>();
    ReadContext ctx;
    ctx.file = Assets::FullPath(path);
    try {
        Registry::Of<EnemyDialoguesData>().Read(data.get(), *j, ctx, true);
        // An entry without a clip is reported under its place, such as clips and [2]. The check
        // sits inside the try so that a LoadError from it ends up in error too.
        for (std::size_t i = 0; i < data->clips.size(); ++i)
            if (!data->clips[i]) {
                FieldScope field(ctx, "clips");
                FieldScope entry(ctx, "[" + std::to_string(i) + "]");
                ctx.Fail("a voice clip is needed");
            }
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    return data;
}
