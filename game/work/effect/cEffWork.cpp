#include "game/work/effect/cEffWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorWorkBase.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

namespace {

const uint32_t kRootNode = calcNameHash("Root");

} // namespace

WORK_DEFINE_DTI(cEffWork, cActWork)

WORK_DEFINE_OVK_TYPES(cEffWork, cActWork)

cEffWork::cEffWork(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {
    mNodeType = 0;
}

cEffWork::~cEffWork() = default;

void cEffWork::placeOnLayer(int32_t layer) {
    QorWorkBase::setLayer(this, layer);
}

void cEffWork::placeAt(const math::Vector3& position) {
    mTween.setChannel(QorTween::kPositionX, position.x);
    mTween.setChannel(QorTween::kPositionY, position.y);
    mTween.setChannel(QorTween::kPositionZ, position.z);
    mTween.commitPosition();
}

QorObjSeq* cEffWork::startSequence(cObjSeq& handle, uint32_t resource, int32_t drawPriority,
                                   uint32_t sequenceHash, bool effectShader) {
    releaseSequence(handle);
    QorObjSeq* seq = createObjSeq(resource, this, 0);
    handle.mSeq = seq;
    seq->setDrawPriority(drawPriority);
    seq->playSequence(sequenceHash, handle.mName, 0, 0.0f);
    if (effectShader) setEffectShader(seq);
    return seq;
}

void cEffWork::releaseSequence(cObjSeq& handle) {
    if (!handle.mSeq) return;
    handle.mSeq->mEnded = 1;
    handle.mSeq = nullptr;
}

void cEffWork::setEffectShader(QorObjSeq* seq) {
    if (QorObjSeq::QorNode* root = seq ? seq->findNode(kRootNode) : nullptr)
        root->setShaderSet(kShaderResource, kShaderSet);
}

bool cEffWork::isSequenceEnded(const cObjSeq& handle) {
    const QorObjSeq::QorPlayer* player = handle.mSeq ? handle.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished;
}

bool cEffWork::endWithSequence(cObjSeq& handle) {
    if (!isSequenceEnded(handle)) return false;
    if (handle.mSeq) handle.mSeq->mVisible = 0;
    end();
    return true;
}

void cEffWork::playEffectSe(uint64_t code) {
    PlayerHandle handle;
    playSePos(handle, code, 0.0f, kOrderAction, true);
}
