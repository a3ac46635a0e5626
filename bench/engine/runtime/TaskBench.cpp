// Per-frame costs of the task tree and of coroutine starts, the engine's
// hottest paths: every work is a task that starts and stops coroutines often.
#include "engine/runtime/QorTask.h"

#include <benchmark/benchmark.h>

namespace {

class BenchTask : public QorTask {
public:
    CO_FUNC_PROTO(coWait, int32_t frames = 0;);
};

CO_FUNC(BenchTask, coWait) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t frame = 0;
    };
    CO_BEGIN(coWait);
    for (coLocal.frame = 0; coLocal.frame < coArgs.frames; ++coLocal.frame) CO_SLEEP(0);
    CO_END;
}

// One walk of a tree of tasks, each running main and one waiting coroutine.
void BM_WalkTaskTree(benchmark::State& state) {
    QorTSharedPointer<QorTask> root(new QorTask);
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* task = new BenchTask;
        task->startCoroutine(&BenchTask::coWait, new BenchTask::QorCoArgscoWait({1 << 30}), 256);
        root->addChild(task);
    }
    for (auto _ : state) root->updateTree();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WalkTaskTree)->Arg(64)->Arg(1024);

// Start a coroutine that ends in its first step: a recycled cell, one frame,
// two records.
void BM_StartShortCoroutine(benchmark::State& state) {
    QorTSharedPointer<BenchTask> task(new BenchTask);
    for (auto _ : state) {
        task->startCoroutine(&BenchTask::coWait, new BenchTask::QorCoArgscoWait, 1);
        task->update();
    }
}
BENCHMARK(BM_StartShortCoroutine);

} // namespace
