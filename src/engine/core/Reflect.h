/*
 * Routes a field of a supported type to the matching FieldVisitor call, chosen at compile time, so
 * one Reflect method can both read and write an object. Field is the entry point. Enums,
 * references and asset pointers pass through a plain local that is written back after the visit,
 * while vectors and records are wrapped in small adapters that call back into Field or Reflect and
 * so recurse through nested data. GameObject is only declared until its header is included near
 * the end, because the reference helpers defined after it need the complete type.
 */
#pragma once
// One declaration of a type's fields serves loading from data, dumping state and cloning:
//   void Reflect(FieldVisitor& v) override { Base::Reflect(v); Field(v, "speed", speed); }
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Asset;

struct EnumEntry {
    const char* name;
    int value;
};
// Holds pointers without owning them. The macro below backs them with static arrays, so an
// EnumInfo can be kept for the life of the program.
struct EnumInfo {
    const char* typeName;
    const EnumEntry* entries;
    size_t count;
    const char* NameOf(int value) const;                    // null when no entry has it
    bool ValueOf(std::string_view name, int& value) const;  // false when no entry has it
};

// Declares an enumeration's names; use it in the enumeration's own namespace.
#define VELMORA_ENUM(E, ...)                                                   \
    inline const ::Engine::EnumInfo& VelmoraEnumInfo(E*) {                     \
        static const ::Engine::EnumEntry entries[] = {__VA_ARGS__};            \
        static const ::Engine::EnumInfo info{#E, entries, std::size(entries)}; \
        return info;                                                           \
    }

template <class E>
const EnumInfo& EnumInfoOf() {
    // The null pointer is never read. Its type alone lets argument-dependent lookup find the
    // function in the enumeration's own namespace.
    return VelmoraEnumInfo(static_cast<E*>(nullptr));
}
template <class E>
const char* EnumName(E value) {
    const char* n = EnumInfoOf<E>().NameOf(static_cast<int>(value));
    return n ? n : "?";
}

// What a reference field may point at: given the object a path names, the target of type T on it.
struct RefTarget {
    const char* typeName;
    Object* (*fromObject)(GameObject&);
    // Ref<T>::Get casts without a check, so a visitor must store only ids whose object passes this
    // test.
    bool (*accepts)(Object*);
};

// Describes an asset pointer's type to a visitor that sees only Asset. Field casts the result back
// statically, so a non-null asset handed back must satisfy `accepts`.
struct AssetType {
    const char* typeName;
    bool (*accepts)(Asset*);
};

class FieldVisitor;

// Hides the element type, so a visitor can walk or resize any vector. When loading, Resize has to
// come before VisitElement, which indexes without a bounds check.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    // Visits element i under the empty name: the visitor's current node is the element itself.
    virtual void VisitElement(FieldVisitor& v, size_t i) = 0;
};

class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void Reflect(FieldVisitor& v) = 0;
};

// Each call gets the value by reference: a dumping visitor reads it, a loading one overwrites it,
// and one that leaves it alone keeps the field's present value.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, Vector2& v) = 0;
    virtual void Visit(std::string_view name, Vector3& v) = 0;
    virtual void Visit(std::string_view name, Vector4& v) = 0;
    virtual void Visit(std::string_view name, Quaternion& v) = 0;  // Euler degrees in data
    virtual void Visit(std::string_view name, Color& v) = 0;
    virtual void Visit(std::string_view name, AnimationCurve& v) = 0;
    virtual void VisitEnum(std::string_view name, int& value, const EnumInfo& info) = 0;
    virtual void VisitRef(std::string_view name, ObjectId& id, const RefTarget& target) = 0;
    virtual void VisitAsset(std::string_view name, Asset*& asset, const AssetType& type) = 0;
    virtual void VisitList(std::string_view name, ListAccess& list) = 0;
    virtual void VisitRecord(std::string_view name, RecordAccess& record) = 0;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
// Satisfied by any type with a callable Reflect, so plain structs can be nested as records without
// a common base class.
template <class T>
concept HasReflect = requires(T t, FieldVisitor& v) {
    t.Reflect(v);
};

template <class T>
Object* RefFromObject(GameObject& go);
}  // namespace detail

template <class T>
const RefTarget& RefTargetOf();

// Declared ahead of its definition because VectorAccess calls it for each element, while Field
// itself creates a VectorAccess.
template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value);

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : v_(v) {}
    size_t Size() const override { return v_.size(); }
    void Resize(size_t n) override { v_.resize(n); }
    void VisitElement(FieldVisitor& v, size_t i) override {
        // std::vector<bool> packs its bits and yields proxies, which cannot bind to bool&. The
        // element is copied out, visited and stored back.
        if constexpr (std::is_same_v<T, bool>) {
            bool b = v_[i];
            Field(v, "", b);
            v_[i] = b;
        } else {
            Field(v, "", v_[i]);
        }
    }

private:
    std::vector<T>& v_;
};

template <class T>
class RecordOf final : public RecordAccess {
public:
    explicit RecordOf(T& t) : t_(t) {}
    void Reflect(FieldVisitor& v) override { t_.Reflect(v); }

private:
    // Borrowed, like the vector in VectorAccess: Field builds these adapters on its stack, so a
    // visitor must not keep one after its call returns.
    T& t_;
};

// Types that match no earlier branch need a Visit overload of exactly their type, since a
// non-const reference does not convert: a double field fails to compile instead of being narrowed
// to float.
template <class T>
void Field(FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int raw = static_cast<int>(value);
        v.VisitEnum(name, raw, EnumInfoOf<T>());
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsRef<T>::value) {
        // Works on the id, not the object, so a reference whose target has been destroyed can
        // still be visited and keeps its id unless the visitor changes it.
        ObjectId id = value.Id();
        v.VisitRef(name, id, RefTargetOf<typename detail::IsRef<T>::Target>());
        value = T::FromId(id);
    } else if constexpr (detail::IsVector<T>::value) {
        VectorAccess<typename detail::IsVector<T>::Element> access(value);
        v.VisitList(name, access);
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Asset, std::remove_pointer_t<T>>) {
        using A = std::remove_pointer_t<T>;
        // One shared descriptor per asset type. The lambda captures nothing, which is what lets it
        // convert to the plain function pointer in AssetType.
        static const AssetType type{A::kTypeName, [](Asset* a) { return dynamic_cast<A*>(a) != nullptr; }};
        Asset* raw = value;
        v.VisitAsset(name, raw, type);
        value = static_cast<T>(raw);
    } else if constexpr (detail::HasReflect<T>) {
        RecordOf<T> record(value);
        v.VisitRecord(name, record);
    } else {
        v.Visit(name, value);
    }
}

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {
namespace detail {
template <class T>
Object* RefFromObject(GameObject& go) {
    // GameObject and Transform have their own branches because they are reached directly instead
    // of through GetComponent; the other types are looked up as components.
    if constexpr (std::is_same_v<T, GameObject>)
        return &go;
    else if constexpr (std::is_same_v<T, Transform>)
        return &go.transform();
    else
        return go.GetComponent<T>();
}
}  // namespace detail

template <class T>
const RefTarget& RefTargetOf() {
    // The lambda runs once, on first use, and picks the name at compile time. Other target types
    // must therefore provide kTypeName, while GameObject and Transform need none.
    static const RefTarget target{[] {
                                      if constexpr (std::is_same_v<T, GameObject>)
                                          return "GameObject";
                                      else if constexpr (std::is_same_v<T, Transform>)
                                          return "Transform";
                                      else
                                          return T::kTypeName;
                                  }(),
                                  &detail::RefFromObject<T>, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
    return target;
}
}  // namespace Engine
