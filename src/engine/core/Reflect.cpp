/*
 * Translates between an enumeration's values and names by scanning its entry table; with
 * duplicates, the first entry wins in both directions.
 */
#include "engine/core/Reflect.h"

#include <cstring>

namespace Engine {

const char* EnumInfo::NameOf(int value) const {
    for (size_t i = 0; i < count; ++i)
        if (entries[i].value == value) return entries[i].name;
    return nullptr;
}

// Leaves value untouched when nothing matches.
bool EnumInfo::ValueOf(std::string_view name, int& value) const {
    for (size_t i = 0; i < count; ++i)
        if (name == entries[i].name) {
            value = entries[i].value;
            return true;
        }
    return false;
}

}  // namespace Engine
