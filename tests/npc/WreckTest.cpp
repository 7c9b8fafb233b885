// The wrecks: falling and breaking into their broken pieces with a bang, or going after their time;
// the scripted vehicle blast with its effects and its wreck animation.
#include "../damage/DamageFixture.h"
#include "npc/Helicopterdestruction.h"
#include "npc/MachineDestruction.h"
#include "npc/VehicleDistruction.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Explosions are counted through the hub listener and pieces by object name, so the tests can
// watch what a wreck does without asking the wreck itself.
class WreckTest : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        UsePhysicsSettings();
        Floor(100);
        hub->OnExplosion.AddListener([this] { ++explosions; });
        std::string error;
        broken = TemplateRef{"templates/JeepWreck", Assets::Load<Template>("templates/JeepWreck", error)};
        ASSERT_TRUE(broken) << error;
    }
    // W has to offer the groundCollision and brokenTemplate fields. They are filled in after
    // AddComponent and before the caller runs any frame, so a wreck must not depend on them while
    // it is being added.
    template <typename W>
    W* Wreck(glm::vec3 at, bool groundCollision) {
        SceneObject* o = scene->CreateObject("Wreck");
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {1, 1, 1};
        o->AddComponent<Rigidbody>()->mass = 100;
        auto* w = o->AddComponent<W>();
        w->groundCollision = groundCollision;
        w->brokenTemplate = broken;
        return w;
    }
    // Objects already marked for destruction are left out, since they can still be in the scene's
    // list.
    int Pieces() const {
        int n = 0;
        for (const auto& o : scene->objects()) n += o->name == "JeepWreck" && !o->destroyPending();
        return n;
    }
    TemplateRef broken;
    int explosions = 0;
};

TEST_F(WreckTest, BreaksWhereItComesDownOrGoesQuietlyAfterItsTime) {
    struct Case {
        const char* what;
        bool heli;
        bool groundCollision;
        float brokenBy;  // seconds by which it broke (0: never breaks)
    };
    const Case cases[] = {{"machine, at once", false, true, 0.05f}, {"machine, no break", false, false, 0},
                          {"helicopter on the ground", true, true, 2.0f}, {"helicopter, no break", true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        explosions = 0;
        // The two branches have different pointer types. Casting one to the shared base gives the
        // conditional a common type, to which the other converts by itself.
        FallingWreck* w = c.heli ? static_cast<FallingWreck*>(Wreck<Helicopterdestruction>({0, 8, 0}, c.groundCollision))
                                 : Wreck<MachineDestruction>({0, 8, 0}, c.groundCollision);
        // The Ref turns false once the object is gone, which the raw pointer w could not show.
        Ref<SceneObject> wreck(&w->gameObject());
        if (c.brokenBy > 0) {
            // In 0.05 s a body falls about a centimetre from its height of 8, so the machine case
            // breaks in the air and does not wait for the floor. The helicopter gets 2 s to come
            // down first.
            Run(c.brokenBy);
            EXPECT_FALSE(wreck) << "gone once broken";
            EXPECT_EQ(Pieces(), 1);
            EXPECT_EQ(explosions, 1);
        } else {
            // Present at 4 s and gone at 5.2 s: together the two runs bracket the lifetime of a
            // wreck that does not break.
            Run(4);
            ASSERT_TRUE(wreck) << "still falling or lying there";
            EXPECT_LT(wreck->transform().position().y, 1) << "it fell";
            Run(1.2f);
            EXPECT_FALSE(wreck) << "gone after its time";
            EXPECT_EQ(Pieces(), 0);
            EXPECT_EQ(explosions, 0);
        }
        // Pieces of this case would be counted in the next one, so they are removed, and the frame
        // afterwards lets the removal take effect.
        for (const auto& o : scene->objects())
            if (o->name == "JeepWreck") Destroy(o.get());
        Frames(1);
    }
}

TEST_F(WreckTest, AScriptedVehicleBlastShowsItsEffectsAndRunsItsAnimationForFourSeconds) {
    SceneObject* v = scene->CreateObject("Truck");
    auto* animator = v->AddComponent<Animator>();
    // Starting disabled makes the later enabled() check prove that the blast switched the animator
    // on.
    animator->SetEnabled(false);
    auto* blast = v->AddComponent<VehicleDistruction>();
    blast->vehicle_action_Animator = animator;
    blast->haveanimation = true;
    SceneObject* fire = scene->CreateObject("Fire");
    fire->SetActive(false);
    // The second entry is empty on purpose: the blast has to pass over an unfilled effect slot.
    blast->explosionEffect = {fire, Ref<SceneObject>()};
    Frames(1);
    blast->VehicleExplode();
    // No frame runs between the call and these checks, so the bang, the effect and the animation
    // all have to start inside VehicleExplode.
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(animator->enabled());
    // Checks at 3.9 s and 4.1 s bracket the four seconds without depending on the exact frame.
    Run(3.9f);
    EXPECT_TRUE(animator->enabled());
    Run(0.2f);
    EXPECT_FALSE(animator->enabled());
}
}  // namespace

#include "../npc/FlyerFixture.h"
#include "npc/ChopperBehavior.h"

namespace {
class ChopperDownfallTest : public FlyerFixture {};

TEST_F(ChopperDownfallTest, ABeatenChopperSpinsDownIntoABurningWreckAndCountsAsAHelicopter) {
    std::vector<std::string> destroyed;
    hub->OnTargetDestroyed.AddListener([&](const std::string& name) { destroyed.push_back(name); });
    int explosions = 0;
    hub->OnExplosion.AddListener([&] { ++explosions; });
    Player({0, 0, 40});
    ChopperBehavior* c = Spawn<ChopperBehavior>(chopper, {0, 12, 0});
    ASSERT_NE(c, nullptr);
    Ref<SceneObject> flyer(&c->gameObject());
    Run(2);
    auto* health = flyer->GetComponent<CharacterDamage>();
    // The damage is 10 short of the current health, so the chopper has to go down without being
    // hit for all it has.
    health->OnHit(health->health - 10, flyer->transform().position(), {0, 1, 0}, nullptr, nullptr);
    Frames(2);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"helicopter"}));
    // Reading c is still possible here because the object lives on while it falls; after the next
    // step only the Ref may be asked.
    EXPECT_FALSE(c->enabled()) << "it stopped flying";
    const float falling = Until([&] { return !flyer; }, 8);
    EXPECT_FALSE(flyer) << "broke up where it came down, after " << falling << " s";
    EXPECT_EQ(explosions, 1);
    SceneObject* wreck = nullptr;
    // Only root objects are searched, so the wreck must be left at the top of the scene and not
    // under a parent.
    for (SceneObject* o : scene->RootObjects())
        if (o->name == "ChopperWreck") wreck = o;
    ASSERT_NE(wreck, nullptr) << "a burning wreck is left";
    EXPECT_LT(wreck->transform().position().y, 2) << "on the ground";
    EXPECT_EQ(destroyed.size(), 1u) << "counted once";
}
}  // namespace
