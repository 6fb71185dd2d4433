#pragma once
#include <cstdint>

namespace Engine {

// What drawing one frame took, counted where the scene and the UI make their GL calls. The counts
// are exact and repeatable; the CPU time is the drawing thread's own (a software GL's rasterizer
// threads are not in it).
struct RenderStats {
    uint64_t frame = 0;  // Time::frameCount() of the frame counted
    int drawCalls = 0;
    long long triangles = 0;  // submitted, before the GPU culls back faces
    // Binds of programs, vertex arrays, buffers, textures and framebuffers; capabilities, blend,
    // depth, stencil and colour-mask settings; viewports and clears. Uniforms are counted apart.
    int stateChanges = 0;
    int uniformUpdates = 0;
    int staticBatches = 0;       // merged buffers drawn, one per material
    int staticRenderers = 0;     // renderers drawn through them
    int instancedDraws = 0;      // draws of one mesh and material for several renderers
    int instancedRenderers = 0;  // renderers drawn that way
    double cpuMilliseconds = 0;

    // The figures of the last frame drawn.
    static const RenderStats& Last();
    // The frame being drawn: figures left from an older frame are cleared on first use.
    static RenderStats& Current();

    // Adds the calling thread's CPU time over its lifetime to the current frame.
    class Timer {
    public:
        Timer();
        ~Timer();
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;

    private:
        double start_;
    };
};

}  // namespace Engine
