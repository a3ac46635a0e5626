// One frame of the bits' formation-sequence controller at its most: 32
// sub-steps, a current spread and two retiring ones blended over it. Besides
// the time, allocs_per_frame counts heap allocations per frame: the
// sequences' steps allocate nothing, so what is left is the draw-order
// ranking of each blend, which stays on the stack for the eight bits (0).

#include "game/player/bit/cPlBitCmnFollowCmd.h"
#include "game/player/bit/cPlBitFMSeqCtrl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {

size_t gBitBenchAllocs = 0;

} // namespace

void* operator new(size_t size) {
    ++gBitBenchAllocs;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// The replacement pair is malloc and free; the compiler sees only the free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

QorTSharedPointer<cPlBitFMSeqCmnSpread> makeBenchSpread(cPlBitParams& params, float centerX) {
    QorTSharedPointer<cPlBitFMSeqCmnSpread> seq(new cPlBitFMSeqCmnSpread);
    seq->setup(&params, {centerX, 0.0f, 0.0f});
    return seq;
}

void BM_BitFMSeqCtrlFrame(benchmark::State& state) {
    cPlBitParams params(nullptr, nullptr, 8);
    for (uint32_t i = 0; i < 8; ++i)
        params.mBlocks[i].mPos = {float(i) * 10.0f, float(i % 3), float(i) - 4.0f};
    cPlBitFMSeqCtrl ctrl;
    // Blend times too long to run out while measuring.
    const float blend = 1.0e9f;
    ctrl.setFMSeq(makeBenchSpread(params, 0.0f).get(), blend);
    ctrl.setFMSeq(makeBenchSpread(params, 50.0f).get(), blend);
    ctrl.setFMSeq(makeBenchSpread(params, -50.0f).get(), blend);
    const float step = 1.0f;
    const uint32_t subSteps = cPlBitFMSeqCtrl::kStepBlockCount;
    ctrl.update(step, subSteps); // the sub-step vectors grow once
    const size_t before = gBitBenchAllocs;
    for (auto _ : state) {
        ctrl.update(step, subSteps);
        benchmark::DoNotOptimize(ctrl.mStepBlocks[0].data());
    }
    state.counters["allocs_per_frame"] =
        double(gBitBenchAllocs - before) / double(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_BitFMSeqCtrlFrame);

// One frame of the follow formation as the bit work runs it: a sample of a
// moving player, then 24 sub-steps (allocs_per_frame: 0).
void BM_BitFollowFrame(benchmark::State& state) {
    cPlBitParams params(nullptr, nullptr, 8);
    cPlBitFMSeqCtrl ctrl;
    QorTSharedPointer<cPlBitCmnFollowFMSeq> seq(new cPlBitCmnFollowFMSeq);
    seq->setParams(&params);
    seq->pushTargetPos({0.0f, 0.0f, 0.0f});
    ctrl.setFMSeq(seq.get(), 0.0f);
    const float step = 1.0f;
    const uint32_t subSteps = 24;
    ctrl.update(step, subSteps);
    float x = 0.0f;
    const size_t before = gBitBenchAllocs;
    for (auto _ : state) {
        x += 5.0f;
        seq->pushTargetPos({x, 0.0f, 0.0f});
        ctrl.update(step, subSteps);
        benchmark::DoNotOptimize(ctrl.mStepBlocks[0].data());
    }
    state.counters["allocs_per_frame"] =
        double(gBitBenchAllocs - before) / double(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_BitFollowFrame);

} // namespace
