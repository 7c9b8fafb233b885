#pragma once
// A volume that hides itself when one of its tags enters.
#include "mission/TagTrigger.h"

class DisableOnTrigger : public TagTrigger {
public:
    static void Describe(TypeBuilder<DisableOnTrigger>&) {}

protected:
    void Fire(Collider&) override { gameObject().SetActive(false); }
};
