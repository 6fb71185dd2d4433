#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game::Core {

// A fixed run of elements with a cursor that cycles through them. Enumeration runs from the first
// element to the last, whatever the cursor.
template <class T>
class ArrayBuffer {
public:
    ArrayBuffer() = default;
    explicit ArrayBuffer(std::vector<T> array) : _array(std::move(array)) {}

    int Length() const { return static_cast<int>(_array.size()); }
    T& operator[](int index) { return _array[static_cast<size_t>(index)]; }
    const T& operator[](int index) const { return _array[static_cast<size_t>(index)]; }

    // The element at the cursor; the cursor moves on, wrapping after the last.
    T& GetNext() {
        const int current = _curIndex;
        SkipCurrent();
        return _array[static_cast<size_t>(current)];
    }
    void SkipCurrent() { _curIndex = _curIndex + 1 >= Length() ? 0 : _curIndex + 1; }
    T& Peak() { return _array[static_cast<size_t>(_curIndex)]; }

    // Appends after the last element; the cursor keeps its place.
    void Add(std::vector<T> elements) {
        _array.reserve(_array.size() + elements.size());
        for (T& e : elements) _array.push_back(std::move(e));
    }
    void Add(T element) { _array.push_back(std::move(element)); }

    auto begin() { return _array.begin(); }
    auto end() { return _array.end(); }
    auto begin() const { return _array.begin(); }
    auto end() const { return _array.end(); }

protected:
    int _curIndex = 0;
    std::vector<T> _array;
};

// The objects of one pool. T offers IsObjectBusy() and Reuse() with and without a placement.
template <class T>
class PoolArrayBuffer : public ArrayBuffer<T> {
public:
    PoolArrayBuffer(std::vector<T> objects, std::string templatePath, bool autoFill, Engine::Transform& holder)
        : ArrayBuffer<T>(std::move(objects)),
          Size(this->Length()),
          HolderTransform(&holder),
          AutoFillBuffer(autoFill),
          TemplateIn(std::move(templatePath)) {}

    bool IsCurrentObjectBusy() { return this->Peak().IsObjectBusy(); }
    bool ReuseCurrentObjectInstance() { return this->Peak().Reuse(); }
    bool ReuseCurrentObjectInstance(const Engine::Vector3& atPosition, const Engine::Quaternion& withRotation) {
        return this->Peak().Reuse(atPosition, withRotation);
    }
    T& PeakCurrentObjectInstance() { return this->Peak(); }

    int Size;  // as created; growth does not change it
    Engine::Ref<Engine::Transform> HolderTransform;
    bool AutoFillBuffer;
    std::string TemplateIn;
};

}  // namespace Game::Core
