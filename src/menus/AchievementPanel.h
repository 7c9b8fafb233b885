#pragma once
// The achievement list: 33 achievements unlocked from the lifetime counters of the progress record
// (and four by the features that do what they ask), each claimed once.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AchievementButton;
class RectTransform;
struct GameData;

class AchievementPanel : public Component {
public:
    static constexpr int kCount = 33;
    std::vector<Ref<AchievementButton>> achievementButtons;
    int currentAchievement = 0;
    Ref<RectTransform> content;
    // Where the back button goes: a scene of the build list.
    std::string backScene = "Main";

    void ScrollToAcheivement();
    void StartFunction();
    void CheckData();
    void WriteData();
    void BackButton();

    // What row i reads and how full its bar is, from the record as it is.
    static std::string Label(const GameData& g, int i);
    static float Fill(const GameData& g, int i);
    // Whether the counters meet row i's rule (rows unlocked by features or by nothing: false).
    static bool CountersMeet(const GameData& g, int i);
    // For the features that unlock rows themselves (next day, social page, shop packs); saves.
    static void Unlock(int i);
    // Unlocks every row whose counters are met; true when any was locked before. Does not save.
    static bool UnlockEarned(GameData& g);
    // The first achievement unlocked and not claimed, or -1.
    static int FirstUnclaimed(const GameData& g);
    // The authored name of row i, as its row shows it (empty when the list has no such row).
    std::string NameOf(int i) const;
    // Opens the list over a screen that stays up (the result screen): back then only closes it.
    void OpenOver(int achievement);

    static void Describe(TypeBuilder<AchievementPanel>& t);

protected:
    void OnDisable() override;

private:
    void ShowButtons();
    bool closeOnBack_ = false;
};
