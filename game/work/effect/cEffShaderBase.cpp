#include "game/work/effect/cEffShaderBase.h"

#include "engine/core/QorNameHash.h"
#include "game/effect/ShaderEffectUniformParam.h"
#include "game/work/cObjSeq.h"

namespace {

const uint32_t kRootNode = calcNameHash("Root");

} // namespace

EFF_SHADER_DEFINE_DTI(cEffShaderBase, cEffWork)

cEffShaderBase::~cEffShaderBase() = default;

CO_FUNC(cEffShaderBase, main) {
    CO_BEGIN(main);
    CO_CALL(coInitialize);
    CO_CALL(coMain);
    CO_END;
}

void cEffShaderBase::reservedHook() {}

CO_FUNC(cEffShaderBase, coInitialize) {
    CO_BEGIN(coInitialize);
    CO_END;
}

CO_FUNC(cEffShaderBase, coMain) {
    CO_BEGIN(coMain);
    for (;;) CO_SLEEP(0);
    CO_END;
}

QorObjSeq* cEffShaderBase::startFilterSequence(cObjSeq& handle, int32_t drawPriority, uint32_t sequenceHash) {
    return startSequence(handle, kShaderResource, drawPriority, sequenceHash, false);
}

void cEffShaderBase::storeFilterUniform(const cObjSeq& handle, uint32_t uniformHash, const float* words,
                                        uint32_t count) {
    ShaderEffect::storeNodeUniform(handle.mSeq, kRootNode, uniformHash, words, count);
}

void cEffShaderBase::storeFilterUniform(const cObjSeq& handle, uint32_t uniformHash,
                                        std::initializer_list<float> words) {
    storeFilterUniform(handle, uniformHash, words.begin(), uint32_t(words.size()));
}
