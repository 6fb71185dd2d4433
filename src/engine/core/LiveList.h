#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Room.h"

namespace Engine {

// The enabled instances of a component type, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable, so frame passes never search the scene.
template <class T>
class LiveList {
public:
    static void Add(T* c) {
        auto& v = Items();
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    static void Remove(T* c) { std::erase(Items(), c); }
    static const std::vector<T*>& All() { return Items(); }

    // A member of a component type that pooled objects switch on and off in play: the list keeps
    // room for every instance in existence, so a pooled effect's switch-on never grows it.
    class Room {
    public:
        Room() { KeepRoom(Items(), ++Instances()); }
        Room(const Room&) : Room() {}
        Room& operator=(const Room&) { return *this; }
        ~Room() { --Instances(); }
    };

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static size_t& Instances() {
        static size_t instances = 0;
        return instances;
    }
};

}  // namespace Engine
