#include "game/work/effect/cEffWorkScreen.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "engine/scene/QorWorkBase.h"
#include "game/frame/cRenderingInfo.h"
#include "game/work/cObjSeq.h"

WORK_DEFINE_DTI_EX(cEffWorkScreen, "cEffWorkScreen", &cEffWork::sMyDTI, new cEffWorkScreen(),
                   new cEffWorkScreen(a, b, c, d))

cEffWorkScreen::cEffWorkScreen(int32_t a, int32_t b, int32_t c, int32_t d) : cEffWork(a, b, c, d) {
    placeAt({0.0f, 0.0f, 0.0f});
    // coStay becomes the action without announcing it (no onChangeAction).
    stopCoroutines(kOrderAction);
    stopCoroutines(kOrderActionCompanion);
    mActionHash = calcNameHash("coStay");
    startCoroutine(&cEffWorkScreen::coStay, new QorCoArgscoStay, kOrderAction);
}

cEffWorkScreen::~cEffWorkScreen() = default;

QorTSharedPointer<cEffWorkScreen> cEffWorkScreen::create(const QorColor& color, float duration) {
    QorTSharedPointer<cEffWorkScreen> panel(new cEffWorkScreen(0, 0, 0, 0));
    cRenderingInfo* info = getCurrentRenderingInfo();
    QorWorkBase::setLayer(panel.get(), kLayer, info ? info->getInterfacePassParams() : nullptr);
    panel->mColor = color;
    panel->mDuration = duration;
    return panel;
}

CO_FUNC(cEffWorkScreen, coStay) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq holder;
    };
    CO_BEGIN(coStay);
    {
        QorObjSeq* seq = createObjSeq(kResource, this, 1);
        coLocal.holder.mSeq = seq;
        if (cRenderingInfo* info = getCurrentRenderingInfo()) seq->setDrawList(info->getInterfaceGraph());
        seq->setDrawPriority(kDrawPriority);
        seq->playSequence(calcNameHash("BlackBgUi"), coLocal.holder.mName, 0);
    }
    // The picture follows the work's scale and additive colour through its block.
    mTween.setChannel(QorTween::kScaleX, 240.0f);
    mTween.setChannel(QorTween::kScaleY, 135.0f);
    mTween.setChannel(QorTween::kAddColorR, mColor.r);
    mTween.setChannel(QorTween::kAddColorG, mColor.g);
    mTween.setChannel(QorTween::kAddColorB, mColor.b);
    mTween.setChannel(QorTween::kAddColorA, mColor.a);
    CO_CALL(waitProc, {mDuration});
    end();
    CO_END;
}
