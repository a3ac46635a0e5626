#include "game/hud/cHudWorkIndicator.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cRenderingInfo.h"

#include <algorithm>

WORK_DEFINE_DTI(cHudWorkIndicator, cHudWork)

namespace {

struct IndicatorNames {
    uint32_t overDriveXIn = calcNameHash("OVERDRIVE_Xイン");
    uint32_t overDriveXLoop = calcNameHash("OVERDRIVE_Xループ");
    uint32_t overDriveBgLoop = calcNameHash("OVERDRIVE_BGループ");
    uint32_t overDriveBg = calcNameHash("OVERDRIVE_BG");
    uint32_t overDriveIn = calcNameHash("OVER DRIVE_イン");
    uint32_t overDriveLayout = calcNameHash("OVER DRIVE_レイアウト");
    uint32_t overDriveOut = calcNameHash("OVER DRIVE_アウト");
    uint32_t levelUpFlashIn = calcNameHash("LEVELUP_フラッシュイン");
    uint32_t levelUpBgLoop = calcNameHash("LEVELUP_BGループ");
    uint32_t levelUpIn = calcNameHash("LEVEL UP_イン");
    uint32_t levelUpLayout = calcNameHash("LEVEL UP_レイアウト");
    uint32_t levelUpOut = calcNameHash("LEVEL UP_アウト");
    uint32_t emptyFlashIn = calcNameHash("EMPTY_フラッシュイン");
    uint32_t emptyFrameLoop = calcNameHash("EMPTY_フレームループ");
    uint32_t emptyLoopMask = calcNameHash("EMPTY_ループマスク");
    uint32_t emptyBg = calcNameHash("EMPTY_BG");
    uint32_t emptyLayout = calcNameHash("EMPTY_レイアウト");
    uint32_t emptyOut = calcNameHash("EMPTY_アウト");
    uint32_t loopMasks[2] = {calcNameHash("ループマスク00"), calcNameHash("ループマスク01")};
    uint32_t loops[2] = {calcNameHash("ループ00"), calcNameHash("ループ01")};
};
const IndicatorNames kIndicatorNames;

constexpr float kOverDriveFadeInFrames = 10.0f;
constexpr float kIndicatorFadeOutFrames = 15.0f;

struct IndicatorFadeInLocal : QorTask::QorCoLocal {
    float timer = kOverDriveFadeInFrames;
};

QorSOSprite* indicatorNodeSprite(QorObjSeq* sequence, uint32_t name) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(name) : nullptr;
    return node ? node->mSprite.get() : nullptr;
}

} // namespace

uint32_t cHudWorkIndicator::labelResourceForLanguage(uint8_t language) {
    switch (language) {
    case 0:
        return 0x5F9E0990u;
    case 2:
        return 0x8412BAA5u;
    case 3:
        return 0x33FCBDBBu;
    case 4:
        return 0xDE28FFAFu;
    case 5:
        return 0x87AB8811u;
    case 6:
        return 0x235A43B2u;
    default:
        return 0x0BE98257u;
    }
}

cHudWorkIndicator::cHudWorkIndicator() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkIndicator::cHudWorkIndicator(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkIndicator::~cHudWorkIndicator() = default;

void cHudWorkIndicator::build() {
    for (QorObjSeq::SPtr& effect : mEffectSeq) {
        effect = createObjSeqUi(kEffectResource, nullptr);
        effect->setDrawPriority(kEffectPriority);
        // What the effects generate stays with the indicator.
        effect->setEmissionSpace(this);
    }
    mLabelSeq = createObjSeqUi(labelResourceForLanguage(getCurrentLanguageIndex()), nullptr);
    mLabelSeq->setDrawPriority(kLabelPriority);
    finishHudConstruction();
}

void cHudWorkIndicator::playAction(int32_t type) {
    if (mShowing == kLevelUp) return;
    switch (type) {
    case kOverDrive:
        HUD_CHANGE_ACTION(coActionOverDrive);
        break;
    case kLevelUp:
        HUD_CHANGE_ACTION(coActionLevelUp);
        break;
    case kEmpty:
        HUD_CHANGE_ACTION(coActionEmpty);
        break;
    default:
        return;
    }
    mShowing = uint8_t(type);
}

void cHudWorkIndicator::resetEffects() {
    for (const QorObjSeq::SPtr& effect : mEffectSeq) {
        effect->mVisible = 0;
        effect->mModColor.a = 1.0f;
    }
    mShowing = kNone;
}

void cHudWorkIndicator::playEffect(uint32_t effect, uint32_t animation) {
    mEffectSeq[effect]->playSequence(animation, mSeqName);
    mEffectSeq[effect]->mVisible = 1;
}

void cHudWorkIndicator::playLabel(uint32_t animation) {
    mLabelSeq->playSequence(animation, mSeqName);
}

void cHudWorkIndicator::setEffectAlpha(uint32_t effect, float alpha) {
    mEffectSeq[effect]->mModColor.a = alpha;
}

CO_FUNC(cHudWorkIndicator, coActionOverDrive) {
    using QorCoLocalImpl = IndicatorFadeInLocal;
    CO_BEGIN(coActionOverDrive);
    mShowing = kOverDrive;
    while (mHold) CO_SLEEP(0);
    mVisible = 1;
    playEffect(3, kIndicatorNames.overDriveXIn);
    CO_CALL(waitProc, {6.0f});
    playEffect(2, kIndicatorNames.overDriveXLoop);
    playLabel(kIndicatorNames.overDriveIn);
    CO_CALL(waitProc, {9.0f});
    playLabel(kIndicatorNames.overDriveLayout);
    CO_CALL(waitProc, {3.0f});
    playEffect(1, kIndicatorNames.overDriveBgLoop);
    playEffect(0, kIndicatorNames.overDriveBg);
    while (coLocal.timer > 0.0f) {
        {
            coLocal.timer -= getTimeScale();
            const float alpha = std::clamp(1.0f - coLocal.timer / kOverDriveFadeInFrames, 0.0f, 1.0f);
            setEffectAlpha(2, alpha);
            setEffectAlpha(0, alpha);
        }
        CO_SLEEP(0);
    }
    setEffectAlpha(2, 1.0f);
    setEffectAlpha(0, 1.0f);
    CO_CALL(waitProc, {60.0f});
    playEffect(1, kIndicatorNames.overDriveXIn);
    mEffectSeq[1]->mVisible = 0;
    playLabel(kIndicatorNames.overDriveOut);
    CO_CALL(coSubFadeOut, {(1u << 2) | (1u << 0)});
    CO_CLEANUP;
    resetEffects();
    CO_END;
}

CO_FUNC(cHudWorkIndicator, coActionLevelUp) {
    CO_BEGIN(coActionLevelUp);
    mShowing = kLevelUp;
    while (mHold) CO_SLEEP(0);
    mVisible = 1;
    {
        PlayerHandle released;
        playSe(released, kLevelUpCue, 0.0f, kGroupAction, true);
    }
    playEffect(1, kIndicatorNames.levelUpFlashIn);
    playLabel(kIndicatorNames.levelUpIn);
    CO_CALL(waitProc, {12.0f});
    playEffect(0, kIndicatorNames.levelUpBgLoop);
    playLabel(kIndicatorNames.levelUpLayout);
    CO_CALL(waitProc, {30.0f});
    playLabel(kIndicatorNames.levelUpOut);
    CO_CALL(coSubFadeOut, {1u << 0});
    CO_CLEANUP;
    resetEffects();
    CO_END;
}

CO_FUNC(cHudWorkIndicator, coActionEmpty) {
    CO_BEGIN(coActionEmpty);
    mShowing = kEmpty;
    while (mHold) CO_SLEEP(0);
    mVisible = 1;
    {
        PlayerHandle released;
        playSe(released, kEmptyCue, 0.0f, kGroupAction, true);
    }
    playEffect(0, kIndicatorNames.emptyBg);
    playEffect(1, kIndicatorNames.emptyLoopMask);
    playEffect(2, kIndicatorNames.emptyFrameLoop);
    playEffect(3, kIndicatorNames.emptyFlashIn);
    // The masks stamp the reference and draw nothing; the frame loops show
    // only inside them.
    for (uint32_t i = 0; i < 2; ++i) {
        setStencilWriteSO(kMaskReference,
                          indicatorNodeSprite(mEffectSeq[1].get(), kIndicatorNames.loopMasks[i]));
        setStencilTestSO(kMaskReference, indicatorNodeSprite(mEffectSeq[2].get(), kIndicatorNames.loops[i]),
                         true);
    }
    playLabel(kIndicatorNames.emptyLayout);
    while (mEmptyWarning && !mHold) CO_SLEEP(0);
    playLabel(kIndicatorNames.emptyOut);
    CO_CALL(coSubFadeOut, {(1u << 0) | (1u << 2) | (1u << 3)});
    CO_CLEANUP;
    resetEffects();
    CO_END;
}

CO_FUNC(cHudWorkIndicator, coSubFadeOut) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = kIndicatorFadeOutFrames;
    };
    CO_BEGIN(coSubFadeOut);
    while (coLocal.timer > 0.0f) {
        {
            coLocal.timer -= getTimeScale();
            const float alpha = std::clamp(coLocal.timer / kIndicatorFadeOutFrames, 0.0f, 1.0f);
            for (uint32_t i = 0; i < kEffectCount; ++i)
                if (coArgs.effects & (1u << i)) setEffectAlpha(i, alpha);
        }
        CO_SLEEP(0);
    }
    mVisible = 0;
    CO_END;
}
