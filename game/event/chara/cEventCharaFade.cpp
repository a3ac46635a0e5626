#include "game/event/chara/cEventCharaFade.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/work/cWorkGroup.h"

#include <cfloat>

namespace {

constexpr uint32_t kFadeQuadResource = constNameHash("CgAssets_UI_common_black_black_osb");
constexpr uint32_t kFadeQuadSequence = constNameHash("BlackBg");

} // namespace

// Both factories make the default companion; the creation values are unread.
WORK_DEFINE_DTI_EX(cEventCharaFade, "cEventCharaFade", &cGmkWork::sMyDTI, new cEventCharaFade(),
                   ((void)a, (void)b, (void)c, new cEventCharaFade()))

cEventCharaFade::cEventCharaFade() : cGmkWork(0, 0, 0, 0, 0) {
    mTween.setChannel(QorTween::kScaleX, kScaleX);
    mTween.setChannel(QorTween::kScaleY, kScaleY);
    if (QorObjSeq* old = model()) old->mEnded = 1;
    mModel.mSeq = createObjSeq(kFadeQuadResource, nullptr, 0);
    mModel.mSeq->setDrawPriority(kDrawPriority);
    mModel.mSeq->playSequence(kFadeQuadSequence, mModel.mName);
    mModel.mSeq->mModColor = {0.0f, 0.0f, 0.0f, 0.0f};
}

cEventCharaFade::~cEventCharaFade() {
    if (QorObjSeq* seq = model()) seq->mModColor = {0.0f, 0.0f, 0.0f, 0.0f};
    mModel.mSeq = nullptr;
    mOwner.reset();
    mPlayer.reset();
}

QorObjSeq* cEventCharaFade::model() const {
    if (!mModel.mSeq) return nullptr;
    for (const auto& child : getChildList())
        if (child.get() == mModel.mSeq) return mModel.mSeq;
    return nullptr;
}

void cEventCharaFade::setAlpha(float alpha) {
    if (QorObjSeq* seq = model()) seq->mModColor.a = alpha;
}

cEventCharaFade::SPtr cEventCharaFade::createForOwner(cWork* owner) {
    SPtr fade(new cEventCharaFade());
    fade->setOwner(owner);
    QorWorkBase::setLayer(fade.get(), kLayer);
    return fade;
}

void cEventCharaFade::startFadeOut(float time) {
    CHANGE_ACTION(coActionFadeOut, {time});
}

void cEventCharaFade::startFadeIn(float time) {
    CHANGE_ACTION(coActionFadeIn, {time});
}

CO_FUNC(cEventCharaFade, main) {
    CO_BEGIN(main);
    mPlayer = getPlWorkGroup().findNearestActWork(getPos(), FLT_MAX);
    for (;;) {
        if (mEndRequested) {
            end();
            CO_RETURN();
        }
        if (cWork* owner = mOwner.get(); owner && mPlayer.get()) {
            const math::Vector3 a = owner->getPos();
            const math::Vector3 b = mPlayer.get()->getPos();
            mTween.setChannel(QorTween::kPositionX, (a.x + b.x) * 0.5f);
            mTween.setChannel(QorTween::kPositionY, (a.y + b.y) * 0.5f);
            mTween.setChannel(QorTween::kPositionZ, (a.z + b.z) * 0.5f);
            mTween.commitPosition();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

// The last step before the end is not clamped, so the alpha of that frame
// may pass the end value a little; the end writes it exactly.
CO_FUNC(cEventCharaFade, coActionFadeOut) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
        float value = 0.0f;
        float rate = 0.0f;
    };
    CO_BEGIN(coActionFadeOut);
    coLocal.rate = coArgs.time > 0.0f ? kDarkAlpha / coArgs.time : kDarkAlpha;
    while (coArgs.time > coLocal.elapsed) {
        {
            const float step = getTimeScale();
            coLocal.value = coLocal.value < kDarkAlpha ? coLocal.value + step * coLocal.rate : kDarkAlpha;
            setAlpha(coLocal.value);
            coLocal.elapsed += step;
        }
        CO_SLEEP(0);
    }
    setAlpha(kDarkAlpha);
    CO_END;
}

CO_FUNC(cEventCharaFade, coActionFadeIn) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
        float value = kDarkAlpha;
        float rate = 0.0f;
    };
    CO_BEGIN(coActionFadeIn);
    coLocal.rate = coArgs.time > 0.0f ? kDarkAlpha / coArgs.time : 0.0f;
    while (coArgs.time > coLocal.elapsed) {
        {
            const float step = getTimeScale();
            coLocal.value = coLocal.value > 0.0f ? coLocal.value - step * coLocal.rate : 0.0f;
            setAlpha(coLocal.value);
            coLocal.elapsed += step;
        }
        CO_SLEEP(0);
    }
    setAlpha(0.0f);
    CO_END;
}
