#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

// Grows a buffer to twice what it must hold once it falls short, so that what play adds later (a
// busier moment, objects switched on) finds room without reallocating each time.
template <class T>
void KeepRoom(std::vector<T>& v, size_t needed) {
    if (v.capacity() < needed) v.reserve(2 * needed);
}

}  // namespace Engine
