#pragma once
// The level-select screen: locks, path lights, stars, the highlight, and the route from a level to
// its mission scene with its energy cost.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MMSoundmanger;
class ObjectivesPopulator;
class ScrollRect;
class Text;

struct Stars {
    std::vector<Ref<SceneObject>> Levelstars;
    static void Describe(TypeBuilder<Stars>& t);
};

class LevelselectionManager : public Component {
public:
    // Campaign level being played or selected, counted from 1; kept across scenes.
    static inline int currentLevel = 1;

    Ref<MMSoundmanger> soundManger;
    Ref<ObjectivesPopulator> sideBarLevelObjectives;
    // The side bar beside the objectives: the selected level's name, how many of its objectives
    // its best win met (with that many stars), and marks that blink in as it is shown.
    std::vector<std::string> levelNames;
    Ref<Text> sideBarTitle;
    Ref<Text> sideBarDone;
    std::vector<Ref<SceneObject>> sideBarStars;
    Ref<SceneObject> sideBarMarks;
    std::vector<Ref<SceneObject>> LockedLevels;
    std::vector<Ref<SceneObject>> UnlockedLevels;
    std::vector<Ref<SceneObject>> LevelLights;
    std::vector<Ref<SceneObject>> levelsGlow;
    Ref<ScrollRect> levelContent;
    std::vector<Stars> levelStars;
    // Per level: the mark shown while its mission is not in this build.
    std::vector<Ref<SceneObject>> comingSoonMarks;
    Ref<SceneObject> comingSoonImage;
    Ref<SceneObject> loadout;
    Ref<SceneObject> levelselection;

    void OnLevelClicked(int j);
    // The play button: starts `currentLevel` by its route.
    void ComingSoon();
    // Opens the loadout for the selected level, whatever its route, without charging yet.
    void ShowLoadout();
    // Whether the level's mission scene is in this build.
    static bool IsBuilt(int level);
    // The mission scene a campaign level is played in; empty for none.
    static std::string SceneOf(int level);
    // The first campaign level whose route opens `scene` (in its first level); 0 for none. A mission
    // opened straight by name counts as that level, so its win unlocks the one after it.
    static int LevelOfScene(const std::string& scene);

    static void Describe(TypeBuilder<LevelselectionManager>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    void Refresh();
    void RefreshSideBar();
    void ShowGlow(int index);
    bool StartDirect(const char* scene, int levelInScene);
    void StartViaLoadout(const char* scene, int levelInScene);
};
