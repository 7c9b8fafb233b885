#pragma once
// Watches a mission's fight frame by frame and adds up what the soldiers and allies did: how many
// soldiers held a cover at some moment and how many at once, flanking dashes, grenades thrown, kills
// and who made them, and the player's lowest health. It sits in the persistent scene, so it sees the
// whole mission, and reads in LateUpdate, before the frame's dead are removed.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <vector>

#include "damage/CharacterDamage.h"
#include "mission/GameplayManager.h"
#include "npc/AllyBehavior.h"
#include "npc/EnemyBehavior.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "weapons/WeaponBehavior.h"

class FightWatch : public Component {
public:
    struct Figures {
        int soldiers = 0;      // soldiers seen
        int heldCover = 0;     // of them, those that held a cover at some moment
        int mostInCover = 0;   // the most holding covers at once
        int flanks = 0;        // flanking dashes begun
        int grenades = 0;      // grenades thrown by soldiers
        int kills = 0;         // soldiers killed
        int allyKills = 0;     // of them, by an ally's hit
        int allyShots = 0;     // shots the allies fired
        float lowestHealth = 100;  // the player's, in percent of the full bar

        float AllyShare() const { return kills ? 100.f * allyKills / kills : 0; }
        friend std::ostream& operator<<(std::ostream& os, const Figures& f) {
            return os << f.soldiers << " soldiers, " << f.heldCover << " held a cover, at most " << f.mostInCover
                      << " at once; " << f.flanks << " flanks, " << f.grenades << " grenades thrown; " << f.kills
                      << " kills, " << f.allyKills << " by allies (" << f.AllyShare() << " %) who fired " << f.allyShots
                      << " shots; player's lowest health "
                      << f.lowestHealth << " %";
        }
    };

    static FightWatch* Launch() {
        return SceneManager::PersistentScene().CreateObject("FightWatch")->AddComponent<FightWatch>();
    }

protected:
    // A kill is credited by the hit that made it, from the game's one notice of every hit.
    void Start() override {
        CharacterDamage::AnyHit.Subscribe(this, [this](const CharacterDamage& target, Transform* sender,
                                                       const CharacterBodyPartDamage*) {
            if (!target.isDead || !CharacterDamage::IsEnemy(&target.gameObject())) return;
            for (const Ref<CharacterDamage>& k : killed_)
                if (k.get() == &target) return;
            killed_.emplace_back(const_cast<CharacterDamage*>(&target));
            allyKills_ += CreditedToAlly(sender);
        });
    }

public:
    const Figures& figures() const { return figures_; }

protected:
    void LateUpdate() override {
        int inCover = 0;
        for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>()) {
            Seen& s = SeenOf(*e);
            s.held = s.held || e->holdingCover;
            inCover += e->holdingCover;
            s.flanks = std::max(s.flanks, e->flanks);
            s.grenades = std::max(s.grenades, e->grenadesThrown);
            const CharacterDamage* d = e->GetComponent<CharacterDamage>();
            s.dead = s.dead || (d && d->isDead);
        }
        figures_.mostInCover = std::max(figures_.mostInCover, inCover);
        for (AllyBehavior* a : SceneManager::FindObjectsOfType<AllyBehavior>()) ListenTo(*a);
        if (GameplayManager* gm = GameplayManager::Instance)
            if (SceneObject* player = gm->mainPlayer.get())
                if (const CharacterDamage* d = player->GetComponent<CharacterDamage>(); d && d->maxHealth > 0)
                    figures_.lowestHealth = std::min(figures_.lowestHealth, 100.f * d->health / d->maxHealth);
        Tally();
        if (std::getenv("NF_FIGHT_TRACE") && Time::time() >= traceNext_) Trace();
    }

private:
    struct Seen {
        Ref<EnemyBehavior> soldier;
        bool held = false, dead = false;
        int flanks = 0, grenades = 0;
    };

    Seen& SeenOf(EnemyBehavior& e) {
        for (Seen& s : seen_)
            if (s.soldier.get() == &e) return s;
        seen_.push_back(Seen{&e});
        return seen_.back();
    }

    void ListenTo(AllyBehavior& ally) {
        for (const Ref<AllyBehavior>& known : allies_)
            if (known.get() == &ally) return;
        allies_.push_back(&ally);
        for (WeaponBehavior* w : ally.gameObject().GetComponentsInChildren<WeaponBehavior>(true))
            w->OnFireBoundEvent.AddListener([this] { ++figures_.allyShots; });
    }

    static bool CreditedToAlly(Transform* from) {
        for (Transform* t = from; t; t = t->parent())
            if (t->GetComponent<AllyBehavior>()) return true;
        return false;
    }

    void Tally() {
        Figures f = figures_;
        f.soldiers = static_cast<int>(seen_.size());
        f.heldCover = f.flanks = f.grenades = f.kills = 0;
        f.allyKills = allyKills_;
        for (const Seen& s : seen_) {
            f.heldCover += s.held;
            f.flanks += s.flanks;
            f.grenades += s.grenades;
            f.kills += s.dead;
        }
        figures_ = f;
    }

    // NF_FIGHT_TRACE=1: every soldier's and ally's state each second, on stderr.
    void Trace() {
        traceNext_ = Time::time() + 1;
        std::cerr << "t=" << Time::time();
        for (EnemyBehavior* e : SceneManager::FindObjectsOfType<EnemyBehavior>())
            std::cerr << " | " << e->characterID << " " << EnumNames<EnemyBehavior::State>::names[static_cast<int>(e->state)]
                      << (e->holdingCover ? " in cover" : "");
        for (AllyBehavior* a : SceneManager::FindObjectsOfType<AllyBehavior>())
            std::cerr << " | ally " << EnumNames<AllyBehavior::State>::names[static_cast<int>(a->state)]
                      << (a->target ? " target" : "") << (a->holdingCover ? " in cover" : "");
        std::cerr << "\n";
    }

    std::vector<Seen> seen_;
    std::vector<Ref<AllyBehavior>> allies_;
    std::vector<Ref<CharacterDamage>> killed_;
    int allyKills_ = 0;
    Figures figures_;
    float traceNext_ = 0;
};
