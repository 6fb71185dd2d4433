// Building a scene of N objects from its JSON and tearing it down: the time per object must stay
// flat as N grows (flat roots, and one parent of every object).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ObjectBuilder.h"

namespace {

nlohmann::json SceneOf(int objects, bool underOneParent) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) list.push_back({{"name", "O" + std::to_string(i)}});
    if (!underOneParent) return {{"objects", list}};
    return {{"objects", nlohmann::json::array({{{"name", "Root"}, {"children", list}}})}};
}

void BuildAndTearDown(benchmark::State& state, bool underOneParent) {
    const int objects = static_cast<int>(state.range(0));
    const nlohmann::json doc = SceneOf(objects, underOneParent);
    for (auto _ : state) {
        Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
        if (!builder.BuildScene(doc, "bench.json")) state.SkipWithError(builder.error().c_str());
        Engine::Runtime::Shutdown();
    }
    state.SetItemsProcessed(state.iterations() * objects);
}

void BM_FlatScene(benchmark::State& state) { BuildAndTearDown(state, false); }
void BM_WideParent(benchmark::State& state) { BuildAndTearDown(state, true); }
BENCHMARK(BM_FlatScene)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideParent)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
