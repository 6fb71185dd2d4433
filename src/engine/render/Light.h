#pragma once
#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/core/Math.h"

namespace Engine {

// The scene's directional light: it shines along its object's forward axis. The first enabled one
// lights the scene; without one the scene gets a default light from above and in front.
class Light final : public Component {
    VELMORA_COMPONENT(Light)
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;

    static const Light* Active();
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Scene-wide lighting values.
struct RenderSettings {
    static Color& ambientLight();  // default (0.35, 0.35, 0.4)
};

// A soft dark disc drawn on the ground plane under the object (y = groundHeight).
class BlobShadow final : public Component {
    VELMORA_COMPONENT(BlobShadow)
public:
    float radius = 0.5f;
    float opacity = 0.45f;
    float groundHeight = 0.01f;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LiveList<BlobShadow>::Room listRoom_;
};

}  // namespace Engine
