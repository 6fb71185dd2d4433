// The renderer's per-frame CPU work: vision-fan meshes rebuilt every frame, particles, trails and
// UI geometry; allocations per iteration must be 0 once warm. With --offscreen-gl the frame is also
// drawn into an offscreen context (uploads included), with the last frame's draw calls, state
// changes and drawing CPU time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/UI.h"
#include "support/AllocationCounter.h"

namespace {

// Set in main before the benchmarks run, and true only when the offscreen window really opened.
bool g_gl = false;

// Fans of 181 rays (182 vertices, 180 triangles) like a guard's vision cone.
void RebuildFan(Engine::Mesh& mesh, std::vector<Engine::Vector3>& v, std::vector<uint32_t>& t, float phase) {
    constexpr int kRays = 181;
    // Clearing keeps the capacity, so the caller's two vectors, shared by all fans, stop
    // allocating once they have held one fan.
    v.clear();
    t.clear();
    v.push_back({0, 0, 0});
    for (int i = 0; i < kRays; ++i) {
        // Spreads the rays evenly from -45 to +45 degrees, in radians: ray 0 is at -45, ray 90 at
        // 0, ray 180 at +45. The length swings between 4 and 5 with the phase, so the outline
        // differs from frame to frame.
        const float a = (-45.f + 90.f * static_cast<float>(i) / (kRays - 1)) * 0.0174533f;
        const float d = 4.5f + 0.5f * std::sin(phase + static_cast<float>(i));
        v.push_back({std::sin(a) * d, 0, std::cos(a) * d});
        // Vertex 0 is the apex and ray i is vertex i + 1, so a triangle joins the apex to the
        // previous ray and this one: ray 1 gives 0, 1, 2 and ray 180 gives 0, 180, 181. Ray 0 has
        // no previous ray and adds none.
        if (i > 0) t.insert(t.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
    }
    mesh.Clear();
    mesh.SetVertices(v);
    mesh.SetTriangles(t);
}

// The library may call this several times per argument while it settles the iteration count, so
// the whole scene is built here and torn down at the end.
void BM_RenderFrame(benchmark::State& state) {
    using namespace Engine;
    const int guards = static_cast<int>(state.range(0));
    auto clock = std::make_shared<ManualClock>();
    Time::SetClock(clock);
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 15, -10});
    cam->transform().LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();
    std::vector<Mesh*> fans;
    for (int i = 0; i < guards; ++i) {
        GameObject* g = GameObject::Create("Fan");
        // Rows of five, 3 m apart: fan 7 is in column 2 of row 1, at x = 0, z = -3.
        g->transform().SetPosition({static_cast<float>(i % 5) * 3 - 6, 0.05f, static_cast<float>(i / 5) * 3 - 6});
        fans.push_back(&g->AddComponent<MeshFilter>()->ownMesh());
        auto* r = g->AddComponent<MeshRenderer>();
        r->material().SetShader(ShaderKind::UnlitTransparent);
        r->material().SetColor({1, 1, 0, 0.3f});
        g->AddComponent<BlobShadow>();
    }
    GameObject* fx = GameObject::Create("Sparks");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // 200 particles a second living one second level off near 200 alive, which the two simulated
    // seconds of warming up leave time for.
    ps->rateOverTime = 200;
    ps->startLifetime = 1;
    GameObject* runner = GameObject::Create("Runner");
    runner->AddComponent<TrailRenderer>()->minVertexDistance = 0;
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    for (int i = 0; i < 10; ++i) {
        GameObject* e = GameObject::Create("Label", &canvasObject->transform());
        e->AddComponent<RectTransform>()->anchoredPosition = {0, static_cast<float>(i) * 40 - 200};
        e->AddComponent<RichText>()->SetText("Coins <b>" + std::to_string(i * 111) + "</b>");
    }
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    float phase = 0;
    auto frame = [&] {
        phase += 0.1f;
        for (Mesh* m : fans) RebuildFan(*m, v, t, phase);
        runner->transform().SetPosition({std::cos(phase) * 3, 0, std::sin(phase) * 3});
        // Game time moves only by this step, so each frame simulates 1/60 s however long it takes
        // to compute.
        clock->Advance(1.0 / 60.0);
        Runtime::Frame();
    };
    for (int i = 0; i < 120; ++i) frame();  // warm: pools, buffers and trails at their steady size
    // Read after the warm-up, so building the scene and growing the buffers are not counted;
    // rebuilding the fans is, being part of the frame.
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_iter"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["particles"] = ps->particleCount();
    state.counters["gl"] = g_gl ? 1 : 0;
    if (g_gl) {
        state.counters["draw_calls"] = RenderStats::Last().drawCalls;
        state.counters["state_changes"] = RenderStats::Last().stateChanges;
        state.counters["draw_cpu_ms"] = RenderStats::Last().cpuMilliseconds;
    }
    // Comes after the counters, which still read the particle system.
    Runtime::Shutdown();
}
BENCHMARK(BM_RenderFrame)->Arg(1)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--offscreen-gl") == 0) {
            Engine::WindowOptions o;
            o.offscreen = true;
            std::string error;
            g_gl = Engine::Window::Open(o, error);
            // Without a context the benchmarks still run, with the gl counter at 0 and no drawing
            // counters.
            if (!g_gl) fprintf(stderr, "no offscreen GL: %s\n", error.c_str());
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Engine::Window::Close();
    return 0;
}
