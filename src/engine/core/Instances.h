#pragma once
// The three ways a type keeps one instance, each named after who wins:
//   FirstInstance<T>   the first live one; a later one finds the place taken (and, as a rule, removes
//                      its own object). Managers placed in a scene that loads more than once.
//   NewestInstance<T>  the newest one; each takes the place of the one before as it wakes (the next
//                      level's manager replaces the last level's).
//   ServiceSlot<I>     the one installed implementation of an interface, made as a default on first use.
// The first two hold a Ref, so they read null once their instance is destroyed; the runtime's reset
// forgets them.
#include <memory>

#include "engine/core/ClassState.h"
#include "engine/core/Object.h"

namespace Engine {

template <class T>
class FirstInstance {
public:
    static T* Instance() { return held_.Get(); }
    static bool HasInstance() { return static_cast<bool>(held_); }

    // Takes the place for `candidate` unless another live one holds it; true when `candidate` holds it.
    static bool Claim(T* candidate) {
        if (T* live = held_.Get(); live && live != candidate) return false;
        // The runtime's reset forgets it; registered with the first one, as none came before.
        static const ClassState classState{[] { held_.Reset(); }};
        held_ = candidate;
        return true;
    }
    static void Release(const T* holder) {
        if (held_.Get() == holder) held_.Reset();
    }
    static void Forget() { held_.Reset(); }

private:
    static inline Ref<T> held_;
};

// A base: the derived component calls BecomeNewest as it wakes.
template <class T>
class NewestInstance {
public:
    static T* Instance() { return newest_.Get(); }

protected:
    void BecomeNewest() {
        static const ClassState classState{[] { newest_.Reset(); }};
        newest_ = static_cast<T*>(this);
    }
    bool IsNewest() const { return newest_.Get() == static_cast<const T*>(this); }

private:
    static inline Ref<T> newest_;
};

// How long an installed service stays.
enum class SlotLife {
    Process,  // until another is installed
    Run,      // until the runtime's reset, after which the default is made again
};

template <class Interface, SlotLife life = SlotLife::Process>
class ServiceSlot {
public:
    // The installed one; else a new `Default` (which may keep its constructor private and befriend
    // this slot).
    template <class Default>
    static Interface& Get() {
        auto& service = Slot();
        if (!service) service.reset(new Default());
        return *service;
    }
    static Interface* Installed() { return Slot().get(); }
    static void Install(std::unique_ptr<Interface> service) { Slot() = std::move(service); }

private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> service;
        if constexpr (life == SlotLife::Run) {
            static const ClassState reset{[] { service.reset(); }};
        }
        return service;
    }
};

}  // namespace Engine
