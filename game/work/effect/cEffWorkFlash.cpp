#include "game/work/effect/cEffWorkFlash.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorWorkBase.h"
#include "game/frame/cRenderingInfo.h"
#include "game/work/cObjSeq.h"

namespace Eff::Flash {

namespace {

const uint32_t kFlashPicture = calcNameHash("BlackBg");

// The level on both alphas of the picture.
void setFlashLevel(QorObjSeq* seq, float level) {
    if (!seq) return;
    seq->mModColor.a = level;
    seq->mAddColor.a = level;
}

} // namespace

cEffWorkFlash::cEffWorkFlash(float fadeInFrames, float fadeOutFrames)
    : mFadeIn(fadeInFrames), mFadeOut(fadeOutFrames) {
    placeAt({0.0f, 0.0f, 0.0f});
}

cEffWorkFlash::~cEffWorkFlash() = default;

float cEffWorkFlash::stepOf(float frames) {
    // A count of 0 would make the step infinite (and NaN levels after it).
    return frames > 0.0f ? 1.0f / frames : 1.0f;
}

CO_FUNC(cEffWorkFlash, main) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seq;
        float level = 0.0f;
        float rise = 0.0f;
        float fall = 0.0f;
    };
    CO_BEGIN(main);
    {
        QorObjSeq* seq = createObjSeq(kResource, this, 0);
        coLocal.seq.mSeq = seq;
        seq->setDrawPriority(kDrawPriority);
        seq->playSequence(kFlashPicture, coLocal.seq.mName, 0, 0.0f);
        mTween.setChannel(QorTween::kScaleX, 240.0f);
        mTween.setChannel(QorTween::kScaleY, 135.0f);
        // The black picture turns white.
        seq->mAddColor.r = seq->mAddColor.g = seq->mAddColor.b = 1.0f;
    }
    coLocal.level = 0.0f;
    coLocal.rise = stepOf(mFadeIn);
    coLocal.fall = stepOf(mFadeOut);
    while (coLocal.level < 1.0f) {
        setFlashLevel(coLocal.seq.mSeq, coLocal.level);
        coLocal.level += coLocal.rise;
        CO_SLEEP(0);
    }
    setFlashLevel(coLocal.seq.mSeq, coLocal.level);
    coLocal.level -= coLocal.fall;
    CO_SLEEP(0);
    while (coLocal.level > 0.0f) {
        setFlashLevel(coLocal.seq.mSeq, coLocal.level);
        coLocal.level -= coLocal.fall;
        CO_SLEEP(0);
    }
    setFlashLevel(coLocal.seq.mSeq, 0.0f);
    end();
    CO_END;
}

QorTSharedPointer<cEffWorkFlash> create(float fadeInFrames, float fadeOutFrames) {
    QorTSharedPointer<cEffWorkFlash> flash(new cEffWorkFlash(fadeInFrames, fadeOutFrames));
    flash->placeAt({0.0f, 0.0f, 0.0f});
    cRenderingInfo* info = getCurrentRenderingInfo();
    QorWorkBase::setLayer(flash.get(), cEffWorkFlash::kLayer,
                          info ? info->getInterfacePassParams() : nullptr);
    return flash;
}

} // namespace Eff::Flash
