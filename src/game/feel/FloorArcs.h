#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Game::Feel {

// Flat rings and pieces of rings on the floor, gathered into one coloured mesh. The buffers keep
// their room from one build to the next, so a mesh rebuilt every frame allocates nothing once it
// has been built at its largest.
class FloorArcs {
public:
    void Begin();
    // A band from `inner` to `outer` metres around `centre` (at its height), starting `fromAngle`
    // radians anticlockwise from +x seen from above and running `span` radians (clockwise when
    // negative), in `segments` pieces.
    void Add(const Engine::Vector3& centre, float fromAngle, float span, float inner, float outer, int segments,
             const Engine::Color& colour);
    void Upload(Engine::Mesh& mesh) const;

private:
    std::vector<Engine::Vector3> vertices_;
    std::vector<Engine::Color> colors_;
    std::vector<uint32_t> triangles_;
};

}  // namespace Game::Feel
