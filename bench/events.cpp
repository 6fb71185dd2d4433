// Raising a class-wide channel with listeners: the per-raise cost and its allocations (must be 0).
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"

namespace {

class Listener : public Engine::Component {
    VELMORA_COMPONENT(Listener)
public:
    int sum = 0;
    void On(int v) { sum += v; }
};

// Lives for the whole process, unlike the listeners, which each run creates anew; what a run adds
// to it has to be taken off again before the run ends.
Engine::Event<int> g_channel{"Bench.OnValue"};

void BM_RaiseChannel(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Listener*> owners;
    for (int i = 0; i < listeners; ++i) {
        auto* l = Engine::GameObject::Create("L")->AddComponent<Listener>();
        g_channel.Add(l, &Listener::On);
        owners.push_back(l);
    }
    g_channel.Invoke(1);  // warm up
    // Counted from after the first raise, so anything that raise sets up once stays out of the
    // per-raise figure.
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) g_channel.Invoke(1);
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_iter"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // An item is one listener call, not one raise: with 100 listeners, 10 iterations count as 1000
    // items, which makes the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * listeners);
    benchmark::DoNotOptimize(owners.front()->sum);
    g_channel.Clear();
    Engine::Runtime::Shutdown();
}
BENCHMARK(BM_RaiseChannel)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
