#pragma once
#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Unit-sized shapes centred on the origin: box 1×1×1, sphere of diameter 1, cylinder and capsule
// 1 wide and 2 tall, quad 1×1 in the xy plane facing -z.
enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Quad };
VELMORA_ENUM(PrimitiveType, {"Box", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Capsule", 3}, {"Quad", 4})

// Built once on first use and shared by every filter that shows the primitive.
Mesh& PrimitiveMesh(PrimitiveType type);

}  // namespace Engine
