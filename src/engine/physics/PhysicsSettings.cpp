/*
 * Binds the physics settings to their field names and checks that the layers named in ignored
 * pairs exist.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fmt/format.h>

#include "engine/core/Reflect.h"
#include "engine/data/Layers.h"

namespace Engine {

void LayerPair::Reflect(FieldVisitor& v) {
    Field(v, "a", a);
    Field(v, "b", b);
}

void PhysicsSettings::Reflect(FieldVisitor& v) {
    Field(v, "gravity", gravity);
    Field(v, "queriesHitTriggers", queriesHitTriggers);
    Field(v, "ignoredCollisions", ignoredCollisions);
}

std::string PhysicsSettings::Validate() const {
    // Stops at the first unknown name and reports its pair's index from zero, so a bad second pair
    // reads ignoredCollisions[1].
    for (size_t i = 0; i < ignoredCollisions.size(); ++i)
        for (const std::string* name : {&ignoredCollisions[i].a, &ignoredCollisions[i].b})
            if (Layers::NameToLayer(*name) < 0)
                return fmt::format("field 'ignoredCollisions[{}]': {}", i, Layers::NoLayerNamed("'" + *name + "'"));
    return {};
}

}  // namespace Engine
