// The bot's skills are asked in order every frame: every reflex acts, the first skill that wants the
// body gets it, and those after it stand down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/AutoPlayer.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// All skills write to one journal, so its lines keep the order of calls across skills.
struct Journal {
    std::vector<std::string> lines;
};

// A skill whose claim is a function of the frame number and whose only effect is a line in the
// journal. It holds the journal by reference.
class Scripted : public BotSkill {
public:
    Scripted(const char* name, Journal& j, std::function<Claim(int)> claim) : name_(name), j_(j), claim_(claim) {}
    const char* Name() const override { return name_; }
    Claim Wants(BotContext& bot) override { return claim_(bot.frame); }
    void Act(BotContext&) override { j_.lines.push_back(std::string(name_) + " acts"); }
    void StandDown(BotContext&) override { j_.lines.push_back(std::string(name_) + " stands down"); }

private:
    const char* name_;
    Journal& j_;
    std::function<Claim(int)> claim_;
};

class AutoPlayerTest : public EngineFixture {};

TEST_F(AutoPlayerTest, ReflexesAllActAndTheFirstSkillWantingTheBodyHasIt) {
    using C = BotSkill::Claim;
    Journal j;
    Scene& scene = SceneManager::CreateScene("Bot");
    auto* bot = scene.CreateObject("Bot")->AddComponent<AutoPlayer>();
    bot->UseSkills([&j] {
        // The list is filled by push_back because an initializer list would have to copy the
        // unique_ptrs, which cannot be copied.
        std::vector<std::unique_ptr<BotSkill>> s;
        s.push_back(std::make_unique<Scripted>("grenade", j, [](int f) { return f == 2 ? C::Body : C::None; }));
        s.push_back(std::make_unique<Scripted>("heal", j, [](int) { return C::Reflex; }));
        s.push_back(std::make_unique<Scripted>("fire", j, [](int f) { return f == 3 ? C::None : C::Body; }));
        s.push_back(std::make_unique<Scripted>("walk", j, [](int) { return C::Body; }));
        return s;
    });
    // Frames count from 1. In frame 2 grenade claims the body, so fire stands down although it
    // wants it too; in frame 3 grenade and fire claim nothing and walk gets its turn. Heal is a
    // reflex and acts in every row.
    const std::vector<std::vector<std::string>> frames = {
        {"grenade stands down", "heal acts", "fire acts", "walk stands down"},
        {"grenade acts", "heal acts", "fire stands down", "walk stands down"},
        {"grenade stands down", "heal acts", "fire stands down", "walk acts"},
    };
    const std::vector<std::string> acting = {"fire", "grenade", "walk"};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        j.lines.clear();
        Frames(1);
        EXPECT_EQ(j.lines, frames[f]) << "frame " << f + 1;
        ASSERT_TRUE(bot->Acting());
        // Acting names the holder of the body, so heal never appears here even though it acts each
        // frame.
        EXPECT_EQ(bot->Acting()->Name(), acting[f]) << "frame " << f + 1;
    }
}
}  // namespace
