#include "engine/physics/ShapeQuery.h"

namespace Engine {
bool ShapeQuery::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return Physics::Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
}  // namespace Engine
