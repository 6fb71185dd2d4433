/*
 * Enters the renderer's component types and its one asset type, Material, in the type registry. A
 * new render component needs its own line here before data files can refer to it by name.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/render/Render.h"

namespace Engine {

void RegisterRenderTypes() {
    TypeRegistry::RegisterComponent<MeshFilter>();
    TypeRegistry::RegisterComponent<MeshRenderer>();
    TypeRegistry::RegisterComponent<Light>();
    TypeRegistry::RegisterComponent<BlobShadow>();
    TypeRegistry::RegisterComponent<Camera>();
    TypeRegistry::RegisterComponent<VirtualCamera>();
    TypeRegistry::RegisterComponent<CameraNoise>();
    TypeRegistry::RegisterComponent<CameraDirector>();
    TypeRegistry::RegisterComponent<ParticleSystem>();
    TypeRegistry::RegisterComponent<TrailRenderer>();
    TypeRegistry::RegisterComponent<CharacterPoser>();
    TypeRegistry::RegisterAsset<Material>();
}

}  // namespace Engine
