#pragma once
// Marks an interaction spot with its kind; it has no behaviour of its own.
#include <array>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class InteractionType : public Component {
public:
    enum class InteractType { PickUpWeapon = 0, PlantBomb = 1, Kick = 2, Default = 3 };
    InteractType interactType = InteractType::Default;
    static void Describe(TypeBuilder<InteractionType>& t);
};

template <>
struct EnumNames<InteractionType::InteractType> {
    static constexpr std::array names{"PickUpWeapon", "PlantBomb", "Kick", "Default"};
};
