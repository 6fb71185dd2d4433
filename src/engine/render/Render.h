#pragma once
// The renderer's public set: meshes, materials, lights, cameras, virtual cameras, particles, trails.
#include "engine/render/Camera.h"
#include "engine/render/CharacterPoser.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {
// Registers the renderer's component and asset types by name for data files.
void RegisterRenderTypes();
}  // namespace Engine
