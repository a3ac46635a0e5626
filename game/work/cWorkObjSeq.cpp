#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSceneObjSeq.h"
#include "game/frame/cRenderingInfo.h"
#include "game/work/cTweenedObjSeq.h"

QorObjSeq* cWork::createObjSeq(uint32_t resourceHash, QorObjParams* parent, int32_t view) {
    QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
    setUpSceneObjSeq(*seq, resourceHash, parent ? parent : this, mNodeType, view);
    addChild(seq.get());
    return seq.get();
}

QorObjSeq* cWork::createObjSeqStage(uint32_t resourceHash, QorObjParams* parent) {
    return createObjSeq(resourceHash, parent, 0);
}

QorObjSeq* cWork::createObjSeqUi(uint32_t resourceHash, QorObjParams* parent) {
    QorObjSeq* seq = createObjSeq(resourceHash, parent, 1);
    if (cRenderingInfo* info = getCurrentRenderingInfo()) seq->setDrawList(info->getInterfaceGraph());
    return seq;
}

cWork::cTweenedObjSeq* cWork::createTweenedObjSeq(uint32_t resourceHash, QorObjParams* parent) {
    QorTSharedPointer<cTweenedObjSeq> seq(new cTweenedObjSeq);
    setUpSceneObjSeq(*seq, resourceHash, parent ? parent : this, mNodeType, 0);
    addChild(seq.get());
    return seq.get();
}

void cWork::attachToUiRoot(int32_t rootIndex) {
    cRenderingInfo* info = getCurrentRenderingInfo();
    QorWorkBase::setLayer(this, rootIndex, info ? info->getInterfacePassParams() : nullptr);
}

cWork::cTweenedObjSeq::~cTweenedObjSeq() = default;

void cWork::cTweenedObjSeq::updateTween() {
    mTween.update();
    for (int32_t axis = 0; axis < 3; ++axis)
        mTween.setChannel(QorTween::kPositionX + axis,
                          mTween.getChannel(QorTween::kPositionX + axis) + mTween.getPositionDelta(axis));
    mTween.apply();
}
