#include "game/save/SerializableValues.h"

#include <fmt/format.h>

namespace Game::Core {

std::string SerializableVector2::ToString() const { return fmt::format("[{}, {}]", X, Y); }
std::string SerializableVector3::ToString() const { return fmt::format("[{}, {}, {}]", X, Y, Z); }
std::string SerializableQuaternion::ToString() const { return fmt::format("[{}, {}, {}, {}]", X, Y, Z, W); }

SerializableQuaternion::operator glm::quat() const {
    // Component by component: glm's constructor argument order depends on its configuration.
    glm::quat q;
    q.x = X;
    q.y = Y;
    q.z = Z;
    q.w = W;
    return q;
}

}  // namespace Game::Core
