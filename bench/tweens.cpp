// Advancing running tweens: the per-frame cost of the tween engine, which must allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "support/AllocationCounter.h"

using namespace Engine;

namespace {
// Sizes the target arrays and both benchmarks; the sequence benchmark divides it by 10, so a count
// that is no multiple of 10 would leave tweens out.
constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60;

// One slot per tween index in each array. The setters keep a reference to this object, so it has
// to outlive the tweens that write into it.
struct Values {
    std::vector<float> floats = std::vector<float>(kTweens);
    std::vector<Vector3> vectors = std::vector<Vector3>(kTweens);
    std::vector<Quaternion> rotations = std::vector<Quaternion>(kTweens);
};

// Endless yoyo loops of slightly different lengths, so tweens turn around on different frames.
Tween MakeTween(Values& v, int i) {
    // From 0.5 s for tween 0 to 1.499 s for tween 999.
    const float duration = 0.5f + 0.001f * static_cast<float>(i);
    // Splits 1000 tweens into 334 floats, 333 vectors and 333 rotations.
    switch (i % 3) {
        case 0: return Tweens::To<float>(nullptr, 0.f, 1.f, duration, [&v, i](float x) { v.floats[i] = x; });
        case 1:
            return Tweens::To<Vector3>(nullptr, Vec3::zero, Vec3::one, duration,
                                       [&v, i](const Vector3& x) { v.vectors[i] = x; });
        default:
            return Tweens::To<Quaternion>(nullptr, kIdentity, Euler(0, 170, 0), duration,
                                          [&v, i](const Quaternion& x) { v.rotations[i] = x; });
    }
}

void Run(benchmark::State& state, const std::shared_ptr<ManualClock>& clock, const Values& values) {
    const auto frame = [&] {
        clock->Advance(kFrame);
        Time::BeginFrame();
        Tweens::Update();
    };
    frame();  // every tween starts: steady state from here on
    // Read after the first frame, so the cost of creating and starting the tweens stays out of the
    // count.
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(values.floats.data());
    }
    state.counters["allocs_per_iter"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    // The setters refer to the caller's values, which die when the benchmark returns; the count
    // above has to be read before this.
    Tweens::Clear();
}

void BM_Advance1000Tweens(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    Time::SetClock(clock);
    Values values;
    for (int i = 0; i < kTweens; ++i) MakeTween(values, i).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Run(state, clock, values);
}
BENCHMARK(BM_Advance1000Tweens);

// The same tweens as 100 endless sequences of 10 overlapping children.
void BM_Advance1000TweensInSequences(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    Time::SetClock(clock);
    Values values;
    for (int s = 0; s < kTweens / 10; ++s) {
        Sequence sequence = Tweens::NewSequence();
        // Children start 0.1 s apart and last at least 0.5 s: in the first sequence, child 0 runs
        // from 0 to 0.5 s and child 9 from 0.9 to 1.409 s.
        for (int c = 0; c < 10; ++c) sequence.Insert(0.1f * static_cast<float>(c), MakeTween(values, s * 10 + c));
        // Only the sequence loops; its children are left without loops of their own.
        sequence.SetLoops(-1, LoopType::Yoyo);
    }
    Run(state, clock, values);
}
BENCHMARK(BM_Advance1000TweensInSequences);
}  // namespace
