#include "engine/core/ClassState.h"

#include <vector>

namespace Engine {
namespace {
std::vector<ClassState::Reset>& Resets() {
    // Registrations run during static initialisation, in any order of translation units.
    static auto* resets = new std::vector<ClassState::Reset>;
    return *resets;
}
}  // namespace

ClassState::ClassState(Reset reset) { Resets().push_back(reset); }

void ClassState::ResetAll() {
    for (Reset reset : Resets()) reset();
}

}  // namespace Engine
