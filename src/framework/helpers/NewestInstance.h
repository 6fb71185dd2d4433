#pragma once
#include "engine/core/ClassState.h"
#include "engine/core/Object.h"

namespace Game::Core {

// Base of level-scoped components of which the newest wins: each one takes the place of the one
// before as it wakes (the next level's manager replaces the last level's), and Instance() is null
// once the newest is gone. The other two kinds: MonoSingleton (the first wins and a later copy
// destroys itself) and Engine::ServiceSlot (one installed implementation of an interface).
template <class T>
class NewestInstance {
public:
    static T* Instance() { return newest_.Get(); }

protected:
    void BecomeNewest() {
        // The runtime's reset forgets it; registered with the first one, as none came before.
        static const Engine::ClassState classState{[] { newest_.Reset(); }};
        newest_ = static_cast<T*>(this);
    }
    bool IsNewest() const { return newest_.Get() == static_cast<const T*>(this); }

private:
    static inline Engine::Ref<T> newest_;
};

}  // namespace Game::Core
