/*
 * Puts enabled lights and blob shadows on live lists, which they leave when disabled, and holds
 * the scene's one ambient colour.
 */
#include "engine/render/Light.h"

#include "engine/core/LiveList.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

// The list keeps enabling order, so disabling the front light hands the role to the next one
// enabled.
const Light* Light::Active() {
    auto& all = LiveList<Light>::All();
    return all.empty() ? nullptr : all.front();
}

void Light::Reflect(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "intensity", intensity);
}
void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

Color& RenderSettings::ambientLight() {
    // Returned by reference, so a caller's write changes it for everyone.
    static Color ambient{0.35f, 0.35f, 0.4f, 1};
    return ambient;
}

void BlobShadow::Reflect(FieldVisitor& v) {
    Field(v, "radius", radius);
    Field(v, "opacity", opacity);
    Field(v, "groundHeight", groundHeight);
}
void BlobShadow::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<BlobShadow>::Add(this);
}
void BlobShadow::OnDisable() { LiveList<BlobShadow>::Remove(this); }

}  // namespace Engine
