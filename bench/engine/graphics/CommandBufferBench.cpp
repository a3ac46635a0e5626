#include "engine/graphics/QorSGraEngRes.h"
#include "engine/runtime/QorEngineSettings.h"

#include <benchmark/benchmark.h>

namespace {

using G = QorSGraEng;

// One frame of textured draws: records copied in place, reference counts the
// only cost besides the copy; then the buffer runs through the recording back end.
void BM_RecordAndExecuteDraws(benchmark::State& state) {
    getEngineSettings().reset();
    G* engine = G::create();
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    const float color[4] = {1, 1, 1, 1};
    for (auto _ : state) {
        engine->newCmdBuffer();
        engine->pushCmd(G::CmdBeginScene());
        for (int64_t i = 0; i < state.range(0); ++i) {
            engine->pushCmd(G::CmdSetCurrentTex(*texture, 0, 1));
            engine->pushCmd(G::CmdSetUniformData(0, 1, color, sizeof(color), 0));
            engine->pushCmd(G::CmdDraw(2, 2));
        }
        engine->pushCmd(G::CmdEndScene());
        engine->pushCmd(G::CmdFlip());
        engine->submitCmdBuffer();
        engine->execute();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    texture.reset();
    G::destroy();
}
BENCHMARK(BM_RecordAndExecuteDraws)->Arg(1000)->Arg(10000);

} // namespace
