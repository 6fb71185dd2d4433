#pragma once
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Extensions::ListExtensions {

// The element at a uniform index; an empty list logs "List was empty." and yields T's default.
template <class T>
T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) {
        Engine::Log::Error("List was empty.");
        return T{};
    }
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

template <class Container>
void Swap(Container& list, size_t indexA, size_t indexB) {
    std::swap(list[indexA], list[indexB]);
}

// Fisher-Yates from the end.
template <class Container>
void Shuffle(Container& list) {
    for (int n = static_cast<int>(std::size(list)); n >= 2; --n)
        Swap(list, static_cast<size_t>(Engine::Random::Range(0, n)), static_cast<size_t>(n - 1));
}

// 0, 1, ..., length - 1; a negative length logs "Length cannot be negative." and yields nothing.
inline std::optional<std::vector<int>> ArrayOfIndices(int length) {
    if (length < 0) {
        Engine::Log::Error("Length cannot be negative.");
        return std::nullopt;
    }
    std::vector<int> indices(static_cast<size_t>(length));
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}
template <class Container>
std::vector<int> GetArrayOfIndices(const Container& list) {
    return *ArrayOfIndices(static_cast<int>(std::size(list)));
}

// A new list one longer, with `element` last.
template <class T>
std::vector<T> Append(const std::vector<T>& list, T element) {
    std::vector<T> longer;
    longer.reserve(list.size() + 1);
    longer.insert(longer.end(), list.begin(), list.end());
    longer.push_back(std::move(element));
    return longer;
}

}  // namespace Extensions::ListExtensions
