#pragma once
// What the coMain of every screen-filter test effect shares: at the first
// step the filter's sequence from the screen-filter resource at its draw
// priority, then at every step the filter's own timers and uniforms on the
// sequence's node "Root", then a frame's wait. A filter gives its local
// record (derived from EffShaderTestLocal) a `step` and, when its first step
// sets fields, a `start`:
//
//     struct SepiaLocal : EffShaderTestLocal {
//         void step(cEffShaderSepiaTest& f) { f.mIntensity = 1.0f; store(kSepia, {f.mIntensity}); }
//     };
//     CO_FUNC(cEffShaderSepiaTest, coMain) {
//         return runEffShaderTest<SepiaLocal>(*this, coContext, coStack, 168, kSepiaFilter);
//     }

#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffShaderBase.h"

#include <initializer_list>

struct EffShaderTestLocal : QorTask::QorCoLocal {
    // Stores the words on the node "Root" of the filter's sequence.
    void store(uint32_t uniformHash, std::initializer_list<float> words) const {
        cEffShaderBase::storeFilterUniform(seq, uniformHash, words);
    }
    void store(uint32_t uniformHash, const float* words, uint32_t count) const {
        cEffShaderBase::storeFilterUniform(seq, uniformHash, words, count);
    }
    template <class Filter> void start(Filter&) {}

    cObjSeq seq;
};

// A test filter's coMain with its local record Local.
template <class Local, class Filter>
bool runEffShaderTest(Filter& filter, QorTask::QorContext& coContext, QorTask::Stack& coStack,
                      int32_t drawPriority, uint32_t sequenceHash) {
    using QorCoArgscoMain = cEffShaderBase::QorCoArgscoMain;
    using QorCoLocalImpl = Local;
    CO_BEGIN(coMain);
    filter.startFilterSequence(coLocal.seq, drawPriority, sequenceHash);
    coLocal.start(filter);
    for (;;) {
        coLocal.step(filter);
        CO_SLEEP(0);
    }
    CO_END;
}
