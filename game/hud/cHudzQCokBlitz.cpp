#include "game/hud/cHudzQCokBlitz.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cRenderingInfo.h"

#include <algorithm>

WORK_DEFINE_DTI(cHudzQCokBlitz, cHudWork)

namespace {

struct BlitzNames {
    uint32_t root = calcNameHash("Root");
    uint32_t animations[cHudzQCokBlitz::kSeqCount] = {
        calcNameHash("ゲージ_マスク"),  calcNameHash("ベース"),     calcNameHash("ゲージ"),
        calcNameHash("ゲージ_MAX回復"), calcNameHash("無限ゲージ"), calcNameHash("ゲージ切り替え")};
};
const BlitzNames kBlitzNames;

QorSOSprite* blitzRootSprite(QorObjSeq* sequence) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(kBlitzNames.root) : nullptr;
    return node ? node->mSprite.get() : nullptr;
}

// Shown where the reference is greater than the stored value; the stencil stays.
void blitzReadStencil(QorSOSprite* sprite) {
    if (!sprite) return;
    constexpr int32_t kCompareGreater = 3, kOpKeep = 0;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = kCompareGreater;
    sprite->mStencilRef = cHudzQCokBlitz::kStencilReference;
    sprite->mStencilMask = 0xFF;
    sprite->mStencilFailOp = sprite->mStencilDepthFailOp = sprite->mStencilPassOp = kOpKeep;
}

} // namespace

cHudzQCokBlitz::cHudzQCokBlitz() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudzQCokBlitz::cHudzQCokBlitz(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudzQCokBlitz::~cHudzQCokBlitz() = default;

void cHudzQCokBlitz::build() {
    mLayout.mParentParams = this;
    for (uint32_t i = 0; i < kSeqCount; ++i)
        mSequences[i] = createHudLayout(kLayoutResource, &mLayout, kHudLayoutPriority,
                                        kBlitzNames.animations[i], mPlayerName);
    setStencilWriteSO(uint8_t(kStencilReference), blitzRootSprite(mSequences[kSeqMask].get()));
    blitzReadStencil(blitzRootSprite(mSequences[kSeqGauge].get()));
    for (const uint32_t i : {kSeqMax, kSeqInfinite, kSeqSwitch}) mSequences[i]->mVisible = 0;
    // The gauge starts full.
    setMax(255.0f);
    mValue = std::min(mMaxValue, 255.0f);
    placeMask();
    finishHudConstruction();
}

void cHudzQCokBlitz::placeMask() {
    // With no maximum there is nothing to show of the gauge: it stands empty.
    const float x = mMaxValue > 0.0f ? mValue / mMaxValue * kGaugeLength : 0.0f;
    mSequences[kSeqMask]->mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
}

void cHudzQCokBlitz::slideLayout(float dy) {
    mLayout.mLocalMatrix.translate(0.0f, dy, 0.0f);
}

QorObjSeq::QorPlayer* cHudzQCokBlitz::playOn(uint32_t sequence, uint32_t animation) {
    QorObjSeq* seq = mSequences[sequence].get();
    QorObjSeq::QorPlayer* player = seq->playSequence(animation, mPlayerName, 0, 0.0f);
    hudNodeInterfaceShader(seq, kBlitzNames.root);
    return player;
}

void cHudzQCokBlitz::setValue(float v, bool immediate) {
    if (!immediate) {
        if (mOpened) {
            // Beside the running action, not in its place.
            if (v != mValue && v >= mMaxValue)
                startCoroutine(&cHudzQCokBlitz::coAnimMax, new QorCoArgscoAnimMax(), kGroupAction);
        } else {
            HUD_CHANGE_ACTION(coActionOpen);
        }
    }
    mValue = v < 0.0f ? 0.0f : std::min(v, mMaxValue);
    placeMask();
}

void cHudzQCokBlitz::setMax(float max) {
    if (max == mMaxValue) return;
    mMaxValue = max;
    setValue(mValue, true);
}

void cHudzQCokBlitz::setMode(bool infinite) {
    if (infinite && !mOpened) HUD_CHANGE_ACTION(coActionOpen);
    if (uint8_t(infinite) == mInfinite) return;
    mInfinite = infinite;
    mSequences[kSeqBase]->mVisible = !infinite;
    mSequences[kSeqGauge]->mVisible = !infinite;
    mSequences[kSeqInfinite]->mVisible = infinite;
    mSequences[kSeqSwitch]->mVisible = 1;
    playOn(kSeqSwitch, kBlitzNames.animations[kSeqSwitch]);
}

void cHudzQCokBlitz::close(bool withMax) {
    HUD_CHANGE_ACTION(coActionClose, {uint8_t(withMax)});
}

namespace {

struct BlitzFadeLocal : QorTask::QorCoLocal {
    float timer = cHudzQCokBlitz::kFadeFrames;
};

} // namespace

CO_FUNC(cHudzQCokBlitz, coActionOpen) {
    using QorCoLocalImpl = BlitzFadeLocal;
    CO_BEGIN(coActionOpen);
    mOpened = 1;
    mLayout.mLocalMatrix.setTranslation(0.0f, -kFadeFrames * kSlideStep, 0.0f);
    mLayout.mModColor.a = 0.0f;
    while (coLocal.timer > 0.0f) {
        {
            const float dt = getTimeScale();
            coLocal.timer -= dt;
            mLayout.mModColor.a = 1.0f - std::clamp(coLocal.timer / kFadeFrames, 0.0f, 1.0f);
            slideLayout(kSlideStep * dt);
        }
        CO_SLEEP(0);
    }
    mLayout.mLocalMatrix.setIdentity();
    mLayout.mModColor.a = 1.0f;
    CO_END;
}

CO_FUNC(cHudzQCokBlitz, coActionClose) {
    using QorCoLocalImpl = BlitzFadeLocal;
    CO_BEGIN(coActionClose);
    if (coArgs.withMax) {
        mValue = mMaxValue;
        mSequences[kSeqMask]->mLocalMatrix.setTranslation(kGaugeLength, 0.0f, 0.0f);
        CO_CALL(coAnimMax);
    }
    while (coLocal.timer > 0.0f) {
        {
            const float dt = getTimeScale();
            coLocal.timer -= dt;
            mLayout.mModColor.a = std::clamp(coLocal.timer / kFadeFrames, 0.0f, 1.0f);
            slideLayout(-kSlideStep * dt);
        }
        CO_SLEEP(0);
    }
    mValue = mMaxValue;
    mOpened = 0;
    CO_END;
}

CO_FUNC(cHudzQCokBlitz, coAnimMax) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr player;
    };
    CO_BEGIN(coAnimMax);
    mSequences[kSeqMax]->mVisible = 1;
    coLocal.player = playOn(kSeqMax, kBlitzNames.animations[kSeqMax]);
    while (coLocal.player && !coLocal.player->mFinished) CO_SLEEP(0);
    mSequences[kSeqMax]->mVisible = 0;
    CO_END;
}
