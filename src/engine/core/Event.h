#pragma once
// Event channels: the one mechanism for class-wide and per-instance events.
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/EventTrace.h"
#include "engine/core/Object.h"

namespace Engine {

template <class... Args>
class Event {
public:
    Event() = default;
    // A named channel ("Class.Event") is class-wide: every raise is recorded by the trace.
    explicit Event(const char* name) : name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    const char* Name() const { return name_; }

    // A member-function listener is identified by owner and function: adding it twice adds it twice,
    // removing it removes the oldest registration. It lapses with an Object owner; any other owner
    // must remove it before going away.
    template <class T>
    void Add(T* owner, void (T::*method)(Args...)) {
        Listener l;
        l.owner = OwnerId(owner);
        l.hasOwner = std::is_base_of_v<Object, T>;
        l.key = KeyOf(method, owner);
        l.call = [owner, method](Args... a) { (owner->*method)(a...); };
        Append(std::move(l));
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveMatching(OwnerId(owner), KeyOf(method, owner), true);
    }

    // A callable listener; with an owner it lapses when the owner is destroyed.
    // Identified by owner and tag (any stable pointer, e.g. a function's address).
    void Add(Object* owner, const void* tag, std::function<void(Args...)> fn) {
        Listener l;
        l.owner = owner ? owner->Id() : ObjectId{};
        l.hasOwner = owner != nullptr;
        std::memcpy(l.key.data(), &tag, sizeof(tag));
        l.call = std::move(fn);
        Append(std::move(l));
    }
    void Remove(Object* owner, const void* tag) {
        Key key{};
        std::memcpy(key.data(), &tag, sizeof(tag));
        RemoveMatching(owner ? owner->Id() : ObjectId{}, key, true);
    }
    // Drops every listener of an owner.
    void RemoveAll(Object* owner) { RemoveMatching(owner ? owner->Id() : ObjectId{}, {}, false); }
    void Clear() {
        for (auto& l : listeners_) l.removed = true;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

    // Calls listeners in registration order. Listeners added during the raise wait for the next one;
    // listeners removed during the raise are not called; listeners of destroyed owners are skipped.
    void Invoke(Args... args) {
        if (name_ && EventTrace::Enabled()) EventTrace::Record(name_, args...);
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            Listener& l = listeners_[i];
            if (l.removed) continue;
            if (l.hasOwner && Object::Find(l.owner) == nullptr) {
                l.removed = true;
                dirty_ = true;
                continue;
            }
            l.call(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_)
            if (!l.removed && (!l.hasOwner || Object::Find(l.owner))) ++n;
        return n;
    }
    // Listeners held, lapsed ones included: they go at the next raise, or as more are added.
    size_t HeldCount() const { return listeners_.size(); }

private:
    // A member function (or a tag) and the owner's address, which tells non-Object owners apart.
    using Key = std::array<unsigned char, 16 + sizeof(void*)>;
    struct Listener {
        ObjectId owner;
        bool hasOwner = false;
        bool removed = false;
        Key key{};
        std::function<void(Args...)> call;
    };

    template <class T>
    static ObjectId OwnerId(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner ? static_cast<Object*>(owner)->Id() : ObjectId{};
        else
            return ObjectId{};
    }
    template <class M>
    static Key KeyOf(M method, const void* owner) {
        static_assert(sizeof(M) <= 16);
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        std::memcpy(k.data() + 16, &owner, sizeof(owner));
        return k;
    }
    void RemoveMatching(ObjectId owner, const Key& key, bool matchKey) {
        for (auto& l : listeners_) {
            if (l.removed || !(l.owner == owner)) continue;
            if (matchKey && l.key != key) continue;
            l.removed = true;
            dirty_ = true;
            if (matchKey) break;
        }
        if (depth_ == 0) Compact();
    }
    // A channel that is seldom raised would otherwise keep the listeners of every owner destroyed
    // since (each level's objects): whenever the list has doubled, the lapsed ones are dropped.
    void Append(Listener&& l) {
        if (depth_ == 0 && listeners_.size() >= sweepAt_) {
            for (auto& held : listeners_)
                if (held.hasOwner && !held.removed && Object::Find(held.owner) == nullptr) held.removed = true;
            Compact();
            sweepAt_ = std::max<size_t>(kFirstSweep, 2 * listeners_.size());
        }
        listeners_.push_back(std::move(l));
    }
    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
        dirty_ = false;
    }

    const char* name_ = nullptr;
    std::deque<Listener> listeners_;  // stable while listeners are added mid-raise
    static constexpr size_t kFirstSweep = 32;
    size_t sweepAt_ = kFirstSweep;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
