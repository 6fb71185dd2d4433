#pragma once
#include <algorithm>
#include <vector>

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

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace Engine
