/*
 * Hands out handle slots and retires them: a destroyed object's slot goes on the free list with
 * its generation raised, so a reused index never matches the older handle.
 */
#include "platform/core/Object.h"

#include <vector>

namespace {
struct HandleTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
};
HandleTable& Table() {
    static HandleTable* table = new HandleTable();  // outlives static destructors of objects
    return *table;
}
}  // namespace

Object::Object() {
    auto& t = Table();
    if (!t.freeSlots.empty()) {
        index_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index_ = static_cast<std::uint32_t>(t.generations.size());
        // Generations start at 1, so a zeroed index and generation pair matches no object.
        t.generations.push_back(1);
    }
    generation_ = t.generations[index_];
    ++lifeChanges_;
}

Object::~Object() {
    auto& t = Table();
    ++t.generations[index_];
    t.freeSlots.push_back(index_);
    ++lifeChanges_;
}

bool Object::IsAlive(std::uint32_t index, std::uint32_t generation) {
    auto& t = Table();
    return index < t.generations.size() && t.generations[index] == generation;
}
