#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

// What a character is doing: the animator state's name and how far into it (cycles, 0..1 per loop).
struct CharacterPose {
    std::string state;
    float normalizedTime = 0;
};

// Poses a character built of simple parts from a CharacterPose, procedurally: a walk cycle for
// "Run"/"Walk"/"Move" states, an arm swing for "Attack"/"Melee", arms forward for "Shoot"/"Aim",
// a fall for "Death"/"Die", a forward lean for "Dash", else a breathing idle. Parts not set are
// found by child name ("Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg").
class CharacterPoser final : public Component {
    VELMORA_COMPONENT(CharacterPoser)
public:
    CharacterPose pose;  // written each frame by the game (its AnimationScript copies the animator state)
    float swingDegrees = 35;
    float bobHeight = 0.04f;
    Ref<Transform> body, head, leftArm, rightArm, leftLeg, rightLeg;

    void Apply();  // runs after LateUpdate and animation
    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Rest {
        Vector3 position{0, 0, 0};
        Quaternion rotation = kIdentity;
    };
    Rest rest_[6];
    bool captured_ = false;
};

}  // namespace Engine
