// The enemy gun post with its gunner: finding the player, the pause-and-burst cycle, turning after
// the target, and falling silent for good when the gunner dies, at any point of a burst.
#include "VehicleYard.h"
#include "npc/EnemyMachineGunBehavior.h"
#include "weapons/WeaponBehavior.h"

namespace {
using State = EnemyMachineGunBehavior::State;

class EnemyMachineGunBehaviorTest : public VehicleYard {
protected:
    // The authored post at the origin facing +z; its gunner from a wave, or none.
    EnemyMachineGunBehavior* Post(bool manned) {
        // Loaded switched off, so the listeners and object lists below are in place before its
        // first frame; an unmanned post completes on that very frame.
        SceneObject* o = Load("templates/MachineGunPost", {0, 0, 0}, 0, false);
        post = o->GetComponent<EnemyMachineGunBehavior>();
        post->turretWeaponBehavior->OnFireBoundEvent.AddListener([this] { ++shots; });
        post->onCompleteEvent.AddListener([this] { ++completed; });
        // One object starts off and the other on, so the checks after completion see a real change
        // in both.
        shown = scene->CreateObject("Shown");
        shown->SetActive(false);
        hidden = scene->CreateObject("Hidden");
        post->onCompleteEnableObjects = {shown};
        post->onCompleteDisableObjects = {hidden};
        // With a crew, the wave shows the post once the gunner is in his seat; without one it has
        // to be switched on here.
        if (manned)
            Crew({o->transform().Find("GunnerSpot")}, o);
        else
            o->SetActive(true);
        return post;
    }
    // Null until the wave has put a soldier under the post. The post's own damage component, if it
    // has one, is not counted as a gunner.
    CharacterDamage* Gunner() {
        auto crew = Aboard(post->gameObject());
        return crew.empty() ? nullptr : crew[0];
    }

    EnemyMachineGunBehavior* post = nullptr;
    SceneObject* shown = nullptr;
    SceneObject* hidden = nullptr;
    int completed = 0;
};

TEST_F(EnemyMachineGunBehaviorTest, FindsThePlayerThenPausesASecondAndFiresForThreeTurningAfterHim) {
    Post(true);
    PlayerStandIn({20, 0, 30});
    Frames(2);
    ASSERT_NE(Gunner(), nullptr);
    // The barrel's direction before the burst, kept as the baseline for the turning check at the
    // end.
    const glm::vec3 aimedAt = post->machineGunPivot->forward();
    Until([&] { return post->target.get() != nullptr; }, 1.5f);
    ASSERT_TRUE(post->target) << "the player within 100 found";
    EXPECT_EQ(post->state, State::Pause);
    const float paused = Until([&] { return post->state == State::Attack; }, 2);
    EXPECT_NEAR(paused, EnemyMachineGunBehavior::kPause, 0.05f);
    const int before = shots;
    const float burst = Until([&] { return post->state == State::Pause; }, 4);
    EXPECT_NEAR(burst, EnemyMachineGunBehavior::kBurst, 0.05f);
    EXPECT_GE(shots - before, 10) << "a burst, at the gun's rate";
    const int after = shots;
    // 0.9 s stays just short of the one-second pause, so the next burst cannot have begun.
    Run(0.9f);
    EXPECT_LE(shots - after, 1) << "quiet while it pauses";
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(20, 0, 30));
    glm::vec3 now = post->machineGunPivot->forward();
    // The height is dropped so that only the sideways turn counts. From +z the player lies about
    // 34 degrees off, a dot product of 0.83; the check wants more than 0.93, which is within about
    // 21 degrees of him.
    now.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(now), toPlayer), glm::dot(aimedAt, toPlayer) + 0.1f) << "turned towards him";
    EXPECT_EQ(Gunner()->health, Gunner()->maxHealth) << "its gunner stays put, out of its fire";
    EXPECT_EQ(completed, 0);
}

TEST_F(EnemyMachineGunBehaviorTest, FallsSilentForGoodWhenItsGunnerDiesAtAnyPointOfTheCycle) {
    struct Case {
        const char* when;
        float afterFirstShot;  // seconds into the first burst (negative: before it)
    };
    // Times run from the start of the attack: 1.5 falls inside the three-second burst and 3.5 half
    // a second into the pause after it. For -2 only the sign matters, as it skips the wait.
    for (const Case c : {Case{"before a target", -2}, Case{"mid-burst", 1.5f}, Case{"in the pause", 3.5f}}) {
        SCOPED_TRACE(c.when);
        Post(true);
        PlayerStandIn({0, 0, 25});
        Frames(2);
        if (c.afterFirstShot >= 0) {
            Until([&] { return post->state == State::Attack; }, 3);
            Run(c.afterFirstShot);
        }
        CharacterDamage* gunner = Gunner();
        ASSERT_NE(gunner, nullptr);
        gunner->OnHit(10000, gunner->transform().position(), {0, 1, 0}, nullptr, nullptr);
        Frames(3);
        EXPECT_TRUE(post->dead());
        EXPECT_EQ(completed, 1) << "completion raised once";
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE(hidden->activeSelf());
        EXPECT_FALSE(post->enabled());
        EXPECT_FALSE(post->attackRunning());
        const int silent = shots;
        // Five seconds is longer than a whole pause and burst together, so a cycle still running
        // would have fired by then.
        Run(5);
        EXPECT_EQ(shots, silent) << "never fires again";
        EXPECT_EQ(completed, 1);
        Destroy(&post->gameObject());
        // Each case's post adds to the same counter, so it starts again from zero; shots are
        // compared by difference and need no reset.
        completed = 0;
        Frames(1);
    }
}

TEST_F(EnemyMachineGunBehaviorTest, APostWithoutAGunnerIsDeadOnItsFirstFrame) {
    Post(false);
    // Close and dead ahead, so the silence comes from the missing gunner and not from a missing
    // target.
    PlayerStandIn({0, 0, 10});
    Frames(1);
    EXPECT_TRUE(post->dead());
    EXPECT_EQ(completed, 1);
    Run(3);
    EXPECT_EQ(shots, 0);
}
}  // namespace
