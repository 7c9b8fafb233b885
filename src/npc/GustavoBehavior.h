#pragma once
// The spawn set-up of Gustavo, a named story character: the spawner's id and health go to his damage
// component. What he does in the story is authored in his scenes.
#include "npc/INPCSetting.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CharacterDamage;

class GustavoBehavior : public Component, public INPCSetting {
public:
    int characterID = 0;

    void InitialSetting(int id, Transform* waypoint, int health, bool canSpeak) override;

    static void Describe(TypeBuilder<GustavoBehavior>& t);

private:
    Ref<CharacterDamage> damage_;
};
