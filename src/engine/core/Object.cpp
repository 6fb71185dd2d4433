#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct Registry {
    std::vector<Slot> slots;
    // A min-heap: a new object takes the lowest free slot, so objects created one after another get
    // rising indices whatever was freed before, and code that breaks ties by index stays repeatable
    // from one run to the next in the same process.
    std::vector<uint32_t> freeSlots;
};
Registry& Objects() {
    // Never destroyed: objects with static lifetime may outlive any static registry.
    static Registry* registry = new Registry;
    return *registry;
}
}  // namespace

Object::Object() {
    auto& reg = Objects();
    uint32_t index;
    if (!reg.freeSlots.empty()) {
        std::pop_heap(reg.freeSlots.begin(), reg.freeSlots.end(), std::greater<>{});
        index = reg.freeSlots.back();
        reg.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(reg.slots.size());
        reg.slots.push_back({});
    }
    Slot& slot = reg.slots[index];
    slot.object = this;
    if (++slot.generation == 0) slot.generation = 1;
    id_ = {index, slot.generation};
}

Object::~Object() {
    auto& reg = Objects();
    Slot& slot = reg.slots[id_.index];
    slot.object = nullptr;
    reg.freeSlots.push_back(id_.index);
    std::push_heap(reg.freeSlots.begin(), reg.freeSlots.end(), std::greater<>{});
}

Object* Object::Find(ObjectId id) {
    if (!id) return nullptr;
    auto& reg = Objects();
    if (id.index >= reg.slots.size()) return nullptr;
    const Slot& slot = reg.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace Engine
