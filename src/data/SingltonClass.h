#pragma once
// The one global holder of the live progress and profile records and the rank table. Created with the
// first scene and kept across every load; on creation it makes sure both save files exist and loads them.
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/RankData.h"
#include "platform/core/Assets.h"
#include "platform/core/Scene.h"

class SingltonClass : public Component {
public:
    static inline SingltonClass* Instance = nullptr;
    GameData gameData;
    ProfileData profileData;
    AssetRef<RankData> dataContainer;

    RankData* GetDataContainer() const { return dataContainer.get(); }

    static void Describe(TypeBuilder<SingltonClass>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
};
