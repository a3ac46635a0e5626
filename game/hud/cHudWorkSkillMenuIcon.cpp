#include "game/hud/cHudWorkSkillMenuIcon.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "game/data/SaveManager.h"
#include "game/frame/cRenderingInfo.h"
#include "game/hud/cHudWorkSkillMenu.h"

#include <algorithm>

bool isAssistMode() {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save) return false;
    constexpr uint32_t kAssistBit = 3;
    return (loadLE32(save->getCurrentGameData() + Save::kSlotSwitchOffset) >> kAssistBit & 1) != 0;
}

bool isHardSkillMenuLayout() {
    const Save::cManager* save = Save::cManager::getInstance();
    return save && save->getCurrentSlot() >= 10 && !isAssistMode();
}

namespace {

struct SkillIconNames {
    uint32_t root = calcNameHash("Root");
    uint32_t innerGlow = calcNameHash("内側光彩");
    uint32_t maxOn = calcNameHash("必殺技_ゲージMAX_オン");
    uint32_t maxOff = calcNameHash("必殺技_ゲージMAX_オフ");
    uint32_t healingOn = calcNameHash("ヒーリング_オン");
    uint32_t healingOff = calcNameHash("ヒーリング_オフ");
    uint32_t spAnimations[cHudWorkSPSkillMenuIcon::kSeqCount] = {maxOff,
                                                                 calcNameHash("必殺技_BG"),
                                                                 calcNameHash("必殺技_ゲージマスク"),
                                                                 calcNameHash("必殺技_ゲージ"),
                                                                 calcNameHash("必殺技_アイコン_オン"),
                                                                 calcNameHash("必殺技_アイコン_オフ"),
                                                                 calcNameHash("必殺技_枠内側光彩"),
                                                                 calcNameHash("必殺技_ゲージ_シャドウ"),
                                                                 calcNameHash("必殺技_枠")};
};
const SkillIconNames kSkillIconNames;

// Stencil compares and operations of the renderer.
constexpr int32_t kSkillIconNever = 0, kSkillIconGreater = 3, kSkillIconEqual = 5;
constexpr int32_t kSkillIconKeep = 0, kSkillIconReplace = 2;

void skillIconStencil(QorObjSeq* sequence, uint32_t nodeName, int32_t compare, int32_t failOp) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(nodeName) : nullptr;
    QorSOSprite* sprite = node ? node->mSprite.get() : nullptr;
    if (!sprite) return;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = compare;
    sprite->mStencilRef = cHudWorkSPSkillMenuIcon::kStencilReference;
    sprite->mStencilMask = 0xFF;
    sprite->mStencilFailOp = failOp;
    sprite->mStencilDepthFailOp = kSkillIconKeep;
    sprite->mStencilPassOp = kSkillIconKeep;
}

// The opens wait before they show the icon; the slides travel 30 units.
constexpr float kSkillIconOpenWait = 12.0f, kSkillIconOpenHardWait = 10.0f;
constexpr float kSkillIconOpenFrames = 6.0f, kSkillIconOpenHardFrames = 4.0f, kSkillIconCloseFrames = 8.0f;
constexpr float kSkillIconSlide = 30.0f;

struct SkillIconTimerLocal : QorTask::QorCoLocal {
    float timer = 0.0f;
};

// Counts the timer down by one step and gives the remaining fraction.
float skillIconCountDown(float& timer, float dt, float duration) {
    timer -= dt;
    return std::clamp(timer / duration, 0.0f, 1.0f);
}

// The closes keep full opacity for their first half.
float skillIconCloseAlpha(float c) {
    return std::min(2.0f * c, 1.0f);
}

void skillIconShown(QorObjParams& layout) {
    layout.mLocalMatrix.setIdentity();
    layout.mModColor.a = 1.0f;
}

} // namespace

cHudWorkSkillMenuIcon::cHudWorkSkillMenuIcon() : cHudWork() {
    // Unlike other pieces it keeps its inheritance: the menu's block sets it.
    finishHudConstruction(true);
}

cHudWorkSkillMenuIcon::~cHudWorkSkillMenuIcon() = default;

CO_FUNC(cHudWorkSkillMenuIcon, main) {
    CO_BEGIN(main);
    for (;;) CO_SLEEP(0);
    CO_END;
}

QorObjSeq* cHudWorkSkillMenuIcon::createIconLayout(QorObjParams* layout, uint32_t animation,
                                                   const QorString& playerName) {
    QorObjSeq* seq = createObjSeqUi(kLayoutResource, layout);
    seq->setDrawPriority(kHudLayoutPriority);
    seq->playSequence(animation, playerName, 0, 0.0f);
    return seq;
}

// Each animation ends in the step whose decrement runs the timer out.

CO_FUNC(cHudWorkSkillMenuIcon, coSlideOpen) {
    using QorCoLocalImpl = SkillIconTimerLocal;
    CO_BEGIN(coSlideOpen);
    CO_CALL(waitProc, {kSkillIconOpenWait});
    coArgs.layout->mVisible = 1;
    coLocal.timer = kSkillIconOpenFrames;
    for (;;) {
        {
            const float c = skillIconCountDown(coLocal.timer, getTimeScale(), kSkillIconOpenFrames);
            coArgs.layout->mModColor.a = 1.0f - c;
            coArgs.layout->mLocalMatrix.setTranslation(coArgs.side * kSkillIconSlide * c, 0.0f, 0.0f);
            if (coLocal.timer <= 0.0f) break;
        }
        CO_SLEEP(0);
    }
    skillIconShown(*coArgs.layout);
    CO_END;
}

CO_FUNC(cHudWorkSkillMenuIcon, coSlideClose) {
    using QorCoLocalImpl = SkillIconTimerLocal;
    CO_BEGIN(coSlideClose);
    coLocal.timer = kSkillIconCloseFrames;
    for (;;) {
        {
            const float c = skillIconCountDown(coLocal.timer, getTimeScale(), kSkillIconCloseFrames);
            coArgs.layout->mModColor.a = skillIconCloseAlpha(c);
            coArgs.layout->mLocalMatrix.setTranslation(coArgs.side * kSkillIconSlide * (1.0f - c), 0.0f,
                                                       0.0f);
            if (coLocal.timer <= 0.0f) break;
        }
        CO_SLEEP(0);
    }
    // Ends out on its side: the last step's translation and alpha.
    coArgs.layout->mLocalMatrix.setTranslation(coArgs.side * kSkillIconSlide, 0.0f, 0.0f);
    coArgs.layout->mModColor.a = 0.0f;
    CO_END;
}

cHudWorkSPSkillMenuIcon::cHudWorkSPSkillMenuIcon(cHudWorkSkillMenu* menu) : mMenu(menu) {
    mLayout.mParentParams = this;
    mLayout.mVisible = 0;
    for (uint32_t i = 0; i < kSeqCount; ++i) {
        mSequences[i] = createIconLayout(&mLayout, kSkillIconNames.spAnimations[i], mPlayerName);
        mSequences[i]->mVisible = 0;
    }
    const uint32_t root = kSkillIconNames.root;
    skillIconStencil(mSequences[kSeqMask].get(), root, kSkillIconNever, kSkillIconReplace);
    skillIconStencil(mSequences[kSeqGauge].get(), root, kSkillIconEqual, kSkillIconKeep);
    skillIconStencil(mSequences[kSeqInnerGlow].get(), kSkillIconNames.innerGlow, kSkillIconEqual,
                     kSkillIconKeep);
    skillIconStencil(mSequences[kSeqShadow].get(), root, kSkillIconGreater, kSkillIconKeep);
    skillIconStencil(mSequences[kSeqIconOff].get(), root, kSkillIconGreater, kSkillIconKeep);
}

cHudWorkSPSkillMenuIcon::~cHudWorkSPSkillMenuIcon() = default;

CO_FUNC(cHudWorkSPSkillMenuIcon, main) {
    CO_BEGIN(main);
    for (;;) {
        {
            const float g = mMenu ? mMenu->getSPGauge() : 0.0f;
            if (g == 1.0f) {
                // The mask stays where the last frame below full left it.
                if (mDisplayState != kShowMax) {
                    mDisplayState = kShowMax;
                    showMaxLayer(true);
                }
            } else {
                if (mDisplayState != kShowGauge) {
                    mDisplayState = kShowGauge;
                    showMaxLayer(false);
                }
                mSequences[kSeqMask]->mLocalMatrix.setTranslation(0.0f, (g - 1.0f) * kGaugeTravel, 0.0f);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void cHudWorkSPSkillMenuIcon::showMaxLayer(bool max) {
    mSequences[kSeqMax]->mVisible = max;
    for (uint32_t i = kSeqBack; i < kSeqCount; ++i) mSequences[i]->mVisible = !max;
}

void cHudWorkSPSkillMenuIcon::startActionOpen() {
    if (isHardSkillMenuLayout())
        HUD_CHANGE_ACTION(coActionOpenHard);
    else
        HUD_CHANGE_ACTION(coActionOpen);
}

void cHudWorkSPSkillMenuIcon::startActionClose() {
    if (isHardSkillMenuLayout())
        HUD_CHANGE_ACTION(coActionCloseHard);
    else
        HUD_CHANGE_ACTION(coActionClose);
}

void cHudWorkSPSkillMenuIcon::playSelectOn() {
    mSequences[kSeqMax]->playSequence(kSkillIconNames.maxOn, mPlayerName, 0, 0.0f);
}

void cHudWorkSPSkillMenuIcon::playSelectOff() {
    mSequences[kSeqMax]->playSequence(kSkillIconNames.maxOff, mPlayerName, 0, 0.0f);
}

CO_FUNC(cHudWorkSPSkillMenuIcon, coActionOpen) {
    CO_BEGIN(coActionOpen);
    CO_CALL(coSlideOpen, {&mLayout, 1.0f});
    CO_END;
}

CO_FUNC(cHudWorkSPSkillMenuIcon, coActionOpenHard) {
    using QorCoLocalImpl = SkillIconTimerLocal;
    CO_BEGIN(coActionOpenHard);
    CO_CALL(waitProc, {kSkillIconOpenHardWait});
    mLayout.mVisible = 1;
    coLocal.timer = kSkillIconOpenHardFrames;
    for (;;) {
        {
            const float s =
                1.0f - skillIconCountDown(coLocal.timer, getTimeScale(), kSkillIconOpenHardFrames);
            mLayout.mModColor.a = s;
            mLayout.mLocalMatrix.setScaling(s, s, 1.0f);
            if (coLocal.timer <= 0.0f) break;
        }
        CO_SLEEP(0);
    }
    skillIconShown(mLayout);
    CO_END;
}

CO_FUNC(cHudWorkSPSkillMenuIcon, coActionClose) {
    CO_BEGIN(coActionClose);
    CO_CALL(coSlideClose, {&mLayout, 1.0f});
    mSequences[kSeqMax]->playSequence(kSkillIconNames.maxOff, mPlayerName, 0, 0.0f);
    mLayout.mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkSPSkillMenuIcon, coActionCloseHard) {
    using QorCoLocalImpl = SkillIconTimerLocal;
    CO_BEGIN(coActionCloseHard);
    coLocal.timer = kSkillIconCloseFrames;
    for (;;) {
        {
            const float c = skillIconCountDown(coLocal.timer, getTimeScale(), kSkillIconCloseFrames);
            mLayout.mModColor.a = skillIconCloseAlpha(c);
            mLayout.mLocalMatrix.setScaling(c, c, 1.0f);
            if (coLocal.timer <= 0.0f) break;
        }
        CO_SLEEP(0);
    }
    mLayout.mVisible = 0;
    mLayout.mLocalMatrix.setScaling(0.0f, 0.0f, 1.0f);
    mLayout.mModColor.a = 0.0f;
    CO_END;
}

cHudWorkHealingSkillMenuIcon::cHudWorkHealingSkillMenuIcon() {
    mLayout.mParentParams = this;
    mLayout.mVisible = 0;
    // Its own flag stays set: the hidden layout block hides it.
    mSequence = createIconLayout(&mLayout, kSkillIconNames.healingOff, mPlayerName);
}

cHudWorkHealingSkillMenuIcon::~cHudWorkHealingSkillMenuIcon() = default;

void cHudWorkHealingSkillMenuIcon::startActionOpen() {
    if (!isHardSkillMenuLayout()) HUD_CHANGE_ACTION(coActionOpen);
}

void cHudWorkHealingSkillMenuIcon::startActionClose() {
    if (!isHardSkillMenuLayout()) HUD_CHANGE_ACTION(coActionClose);
}

void cHudWorkHealingSkillMenuIcon::playSelectOn() {
    mSequence->playSequence(kSkillIconNames.healingOn, mPlayerName, 0, 0.0f);
}

void cHudWorkHealingSkillMenuIcon::playSelectOff() {
    mSequence->playSequence(kSkillIconNames.healingOff, mPlayerName, 0, 0.0f);
}

CO_FUNC(cHudWorkHealingSkillMenuIcon, coActionOpen) {
    CO_BEGIN(coActionOpen);
    CO_CALL(coSlideOpen, {&mLayout, -1.0f});
    CO_END;
}

CO_FUNC(cHudWorkHealingSkillMenuIcon, coActionClose) {
    CO_BEGIN(coActionClose);
    CO_CALL(coSlideClose, {&mLayout, -1.0f});
    mSequence->playSequence(kSkillIconNames.healingOff, mPlayerName, 0, 0.0f);
    mLayout.mVisible = 0;
    CO_END;
}
