/*
 * Checks that the serializable vectors and quaternion convert to and from their glm types without
 * loss and print as bracketed lists.
 */
#include <gtest/gtest.h>

#include "game/save/SerializableValues.h"

namespace {

using namespace Game::Core;

TEST(SerializableValues, ConvertComponentByComponentAndFormat) {
    SerializableVector3 v3 = glm::vec3(1.5f, -2, 0.25f);
    EXPECT_EQ(static_cast<glm::vec3>(v3), glm::vec3(1.5f, -2, 0.25f));
    EXPECT_EQ(v3.ToString(), "[1.5, -2, 0.25]");

    SerializableVector2 v2 = glm::vec2(3, 4);
    EXPECT_EQ(static_cast<glm::vec2>(v2), glm::vec2(3, 4));
    EXPECT_EQ(v2.ToString(), "[3, 4]");

    SerializableQuaternion q(0.1f, 0.2f, 0.3f, 0.9f);
    // glm's own constructor takes w first, so checking x and w would reveal components that were
    // shifted by one.
    glm::quat converted = q;
    EXPECT_EQ(converted.x, 0.1f);
    EXPECT_EQ(converted.w, 0.9f);
    EXPECT_EQ(SerializableQuaternion(converted), q);
    EXPECT_EQ(q.ToString(), "[0.1, 0.2, 0.3, 0.9]");
}

}  // namespace
