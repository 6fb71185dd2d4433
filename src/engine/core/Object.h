#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

// A generation-checked identity. Slots are reused; the generation tells a new tenant from the old.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

// Base of everything that can be referenced by handle and destroyed: game objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // True once Destroy was asked for; the object lives on until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // How traces and errors name the object.
    virtual std::string TraceName() const { return {}; }

    // Looks a live object up by id; null once it was destroyed.
    static Object* Find(ObjectId id);

protected:
    friend class Runtime;
    void MarkDestroying() { destroying_ = true; }

private:
    ObjectId id_;
    bool destroying_ = false;
};

// A handle to an object that reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }

    ObjectId Id() const { return id_; }
    // Only for loaders that have checked the target's type.
    static Ref FromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace Engine
