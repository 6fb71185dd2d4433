#pragma once
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Game {

// A dictionary that keeps its entries in the order they were added, as both save forms list them.
template <class Key, class Value>
class SaveDictionary {
public:
    using Entry = std::pair<Key, Value>;

    SaveDictionary() = default;
    SaveDictionary(std::initializer_list<Entry> entries) : entries_(entries) {}

    // The entry's value; a missing key is added at the end with a zero value.
    Value& operator[](Key key) {
        if (Value* value = Find(key)) return *value;
        return entries_.emplace_back(key, Value{}).second;
    }

    Value* Find(Key key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Value* Find(Key key) const { return const_cast<SaveDictionary*>(this)->Find(key); }
    bool Contains(Key key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const SaveDictionary&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Game
