#include "game/work/effect/cEffWorkOneshot.h"

#include "engine/objseq/QorObjSeq.h"

namespace Eff::OneShot {

cEffWorkOneshot::cEffWorkOneshot(const CreateParams& params) : mParams(params) {
    placeOnLayer(int32_t(params.layer));
    placeAt(params.position);
    mTween.setChannel(QorTween::kScaleX, params.scale.x);
    mTween.setChannel(QorTween::kScaleY, params.scale.y);
    mTween.setChannel(QorTween::kScaleZ, params.scale.z);
    mTween.setChannel(QorTween::kRotationZ, params.rotationZ);
    // No effect shader: the sequence keeps its resource's own.
    mSeq.mSeq = createObjSeq(params.resource, this, 0);
    mSeq.mSeq->setDrawPriority(params.drawPriority);
    if (params.endMode == 0 || params.endMode == 1)
        CHANGE_ACTION(co_playEnd);
    else
        end();
}

cEffWorkOneshot::~cEffWorkOneshot() = default;

CO_FUNC(cEffWorkOneshot, co_playEnd) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_playEnd);
    if (mSeq.mSeq) mSeq.mSeq->playSequence(mParams.sequence, mSeq.mName, 0, 0.0f);
    while (!isSequenceEnded(mSeq)) CO_SLEEP(0);
    end();
    CO_END;
}

} // namespace Eff::OneShot

namespace Eff {

QorTSharedPointer<OneShot::cEffWorkOneshot>
createOneshot(const OneShot::cEffWorkOneshot::CreateParams& params) {
    return QorTSharedPointer<OneShot::cEffWorkOneshot>(new OneShot::cEffWorkOneshot(params));
}

} // namespace Eff
