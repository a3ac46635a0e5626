#include "game/hud/cHudWorkSkillMenu.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cScene.h"
#include "game/hud/HudInput.h"
#include "game/hud/cHudWorkSkillMenuIcon.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>

// Both factories build the menu from nothing.
WORK_DEFINE_DTI_EX(cHudWorkSkillMenu, "cHudWorkSkillMenu", &cHudWork::sMyDTI, new cHudWorkSkillMenu(),
                   ((void)a, (void)b, (void)c, new cHudWorkSkillMenu()))

namespace {

struct SkillMenuNames {
    uint32_t frameIn = calcNameHash("スキル選択枠_イン");
    uint32_t frameLoop = calcNameHash("スキル選択枠_ループ");
    uint32_t frameOut = calcNameHash("スキル選択枠_アウト");
    uint32_t upperIn = calcNameHash("スキル名上_イン");
    uint32_t upperOut = calcNameHash("スキル名上_アウト");
    uint32_t upperNode = calcNameHash("スキル名上");
    uint32_t lowerIn = calcNameHash("スキル名下_イン");
    uint32_t lowerOut = calcNameHash("スキル名下_アウト");
    uint32_t lowerNode = calcNameHash("スキル名下");
    uint32_t hardIn = calcNameHash("スキル名ハード_イン");
    uint32_t hardOut = calcNameHash("スキル名ハード_アウト");
    uint32_t hardNode = calcNameHash("スキル名ハード");
    uint32_t bg0In = calcNameHash("スキルメニューBG00_イン");
    uint32_t bg0Loop = calcNameHash("スキルメニューBG00_ループ");
    uint32_t bg0Out = calcNameHash("スキルメニューBG00_アウト");
    uint32_t bg1In = calcNameHash("スキルメニューBG01_イン");
    uint32_t bg1Layout = calcNameHash("スキルメニューBG01_レイアウト");
    uint32_t bg1Out = calcNameHash("スキルメニューBG01_アウト");
    uint32_t bgHardIn = calcNameHash("スキルメニューBG_ハード_イン");
    uint32_t bgHardLoop = calcNameHash("スキルメニューBG_ハード_ループ");
    uint32_t bgHardOut = calcNameHash("スキルメニューBG_ハード_アウト");
};
const SkillMenuNames kSkillMenuNames;

// Where the pieces sit in the menu's block, by layout.
constexpr float kSkillMenuFrameY = 150.0f, kSkillMenuHardY = 104.0f;
constexpr float kSkillMenuSPIconX = -154.0f, kSkillMenuSPIconY = 227.0f;
constexpr float kSkillMenuHealingX = 154.0f, kSkillMenuHealingY = 72.0f;
// The frame slides to the chosen icon in this many frames.
constexpr float kSkillMenuSlideFrames = 3.0f;
constexpr int32_t kSkillMenuBGPriority = 20;
constexpr float kSkillMenuBGScale = 0.25f;

struct SkillMenuPlayerLocal : QorTask::QorCoLocal {
    QorObjSeq::QorPlayer::SPtr player;
};

bool skillMenuPlayerRuns(const QorObjSeq::QorPlayer::SPtr& player) {
    return player && player->mTime < player->mLength;
}

// The node's block, or none: a text without its node hangs at the root.
QorObjParams* skillMenuNodeBlock(QorObjSeq* sequence, uint32_t node) {
    return sequence ? sequence->findNode(node) : nullptr;
}

} // namespace

cHudWorkSkillMenuBG::cHudWorkSkillMenuBG() : cHudWork(0, 0, 0, 0) {
    for (QorObjSeq::SPtr& background : mBackground) {
        background = createObjSeq(cHudWorkSkillMenu::kLayoutResource, nullptr, 0);
        background->setDrawPriority(kSkillMenuBGPriority);
        background->mLocalMatrix.setScaling(kSkillMenuBGScale, kSkillMenuBGScale, 1.0f);
    }
    finishHudConstruction(true);
}

cHudWorkSkillMenuBG::~cHudWorkSkillMenuBG() = default;

void cHudWorkSkillMenuBG::startActionOpen() {
    HUD_CHANGE_ACTION(coActionOpen);
}

void cHudWorkSkillMenuBG::startActionClose() {
    HUD_CHANGE_ACTION(coActionClose);
}

CO_FUNC(cHudWorkSkillMenuBG, coActionOpen) {
    using QorCoLocalImpl = SkillMenuPlayerLocal;
    CO_BEGIN(coActionOpen);
    if (isHardSkillMenuLayout()) {
        coLocal.player = mBackground[0]->playSequence(kSkillMenuNames.bgHardIn, mPlayerName, 0, 0.0f);
    } else {
        coLocal.player = mBackground[0]->playSequence(kSkillMenuNames.bg0In, mPlayerName, 0, 0.0f);
        mBackground[1]->playSequence(kSkillMenuNames.bg1In, mPlayerName, 0, 0.0f);
    }
    while (skillMenuPlayerRuns(coLocal.player)) CO_SLEEP(0);
    if (isHardSkillMenuLayout()) {
        mBackground[0]->playSequence(kSkillMenuNames.bgHardLoop, mPlayerName, 0, 0.0f);
    } else {
        mBackground[0]->playSequence(kSkillMenuNames.bg0Loop, mPlayerName, 0, 0.0f);
        mBackground[1]->playSequence(kSkillMenuNames.bg1Layout, mPlayerName, 0, 0.0f);
    }
    CO_END;
}

CO_FUNC(cHudWorkSkillMenuBG, coActionClose) {
    CO_BEGIN(coActionClose);
    if (isHardSkillMenuLayout()) {
        mBackground[0]->playSequence(kSkillMenuNames.bgHardOut, mPlayerName, 0, 0.0f);
    } else {
        mBackground[0]->playSequence(kSkillMenuNames.bg0Out, mPlayerName, 0, 0.0f);
        mBackground[1]->playSequence(kSkillMenuNames.bg1Out, mPlayerName, 0, 0.0f);
    }
    CO_END;
}

cHudWorkSkillMenu::cHudWorkSkillMenu() : cHudWork(0, 0, 0, 0, 0) {
    const float k = getCurrentLanguageIndex() == cTaskTextSprite::kTraditionalChinese ? 4.0f : 0.0f;
    const bool hard = isHardSkillMenuLayout();

    mSPIcon = new cHudWorkSPSkillMenuIcon(this);
    mSPIcon->mLocalMatrix.setTranslation(hard ? 0.0f : kSkillMenuSPIconX, hard ? kSkillMenuHardY : kSkillMenuSPIconY,
                                         0.0f);
    addHudChild(mSPIcon.get());
    mHealingIcon = new cHudWorkHealingSkillMenuIcon;
    mHealingIcon->mLocalMatrix.setTranslation(kSkillMenuHealingX, kSkillMenuHealingY, 0.0f);
    addHudChild(mHealingIcon.get());

    mBG = new cHudWorkSkillMenuBG;
    mBG->mNodeType = mNodeType;
    mBG->mRootIndex = mRootIndex;
    addChild(mBG.get());
    // Under the scene, so that the background stays behind when the menu moves.
    cScene* scene = getCurrentScene();
    mBG->mParentParams = scene ? static_cast<QorObjParams*>(scene) : this;

    for (QorObjSeq::SPtr* sequence : {&mFrameSeq, &mUpperNameSeq, &mLowerNameSeq}) {
        *sequence = createObjSeqUi(kLayoutResource, nullptr);
        (*sequence)->setDrawPriority(kHudLayoutPriority);
    }

    for (QorTSharedPointer<cTaskTextSprite>* text : {&mSkillText, &mHealingText}) {
        *text = new cTaskTextSprite(getTextStylePreset(kTextStyle), kHudLayoutPriority, "SkillName", true);
        (*text)->mParentParams = this;
        addChild(text->get());
    }
    static const char* const kSkillLabel = "VIrIRIVIVA";
    if (hard) {
        mSkillText->setLabel(kSkillLabel, 1, 0);
        mSkillText->mLocalMatrix.setTranslation(0.0f, 251.0f + k, 0.0f);
    } else {
        mSkillText->setLabel(kSkillLabel, 0, 0);
        mSkillText->mLocalMatrix.setTranslation(-315.0f, 326.0f + k, 0.0f);
        mHealingText->setLabel("Healing", 2, 0);
        mHealingText->mLocalMatrix.setTranslation(318.0f, k - 10.0f, 0.0f);
    }

    finishHudConstruction();
    mVisible = 0;
}

cHudWorkSkillMenu::~cHudWorkSkillMenu() {
    mHeldArgs.reset();
}

void cHudWorkSkillMenu::open() {
    HUD_CHANGE_ACTION(coActionOpen);
    // In the action's group, so that the next switch ends it too.
    auto* args = new QorCoArgscoSubActionSelect();
    mHeldArgs = QorTSharedPointer<QorCoArgs>(args);
    startCoroutine(&cHudWorkSkillMenu::coSubActionSelect, args, kGroupAction);
}

void cHudWorkSkillMenu::close() {
    mHeldArgs = HUD_CHANGE_ACTION(coActionClose);
}

bool cHudWorkSkillMenu::isBusy() const {
    return mHeldArgs && !mHeldArgs->isEnd();
}

void cHudWorkSkillMenu::setSPGauge(float value) {
    mSPGauge = std::clamp(value, 0.0f, 1.0f);
}

void cHudWorkSkillMenu::setBGPos(const math::Vector3& position) {
    mBG->mLocalMatrix.setTranslation(position.x, position.y, position.z);
}

cHudWorkSkillMenuIcon* cHudWorkSkillMenu::getIcon(int32_t index) const {
    if (index == kSelectSPSkill) return mSPIcon.get();
    if (index == kSelectHealing) return mHealingIcon.get();
    return nullptr;
}

void cHudWorkSkillMenu::playMenuSe(uint64_t cue) {
    PlayerHandle handle;
    playSe(handle, cue, 0.0f, kGroupAction, true);
}

void cHudWorkSkillMenu::playNames(bool in) {
    const SkillMenuNames& n = kSkillMenuNames;
    if (isHardSkillMenuLayout()) {
        mUpperNameSeq->playSequence(in ? n.hardIn : n.hardOut, mPlayerName, 0, 0.0f);
        mSkillText->mParentParams = skillMenuNodeBlock(mUpperNameSeq.get(), n.hardNode);
    } else {
        mUpperNameSeq->playSequence(in ? n.upperIn : n.upperOut, mPlayerName, 0, 0.0f);
        mLowerNameSeq->playSequence(in ? n.lowerIn : n.lowerOut, mPlayerName, 0, 0.0f);
        mSkillText->mParentParams = skillMenuNodeBlock(mUpperNameSeq.get(), n.upperNode);
        mHealingText->mParentParams = skillMenuNodeBlock(mLowerNameSeq.get(), n.lowerNode);
    }
}

void cHudWorkSkillMenu::startAttackSelectSkill(cHudWorkSkillMenuIcon* icon) {
    if (isHardSkillMenuLayout()) return;
    icon->playSelectOn();
    stopCoroutines(kGroupSubAction);
    static const char* const kName = "coAttackSelectSkill";
    mSubActionHash = calcNameHash(kName);
    onChangeSubAction(mSubActionHash, kName);
    startCoroutine(&cHudWorkSkillMenu::coAttackSelectSkill, new QorCoArgscoAttackSelectSkill({icon}),
                   kGroupSubAction);
}

void cHudWorkSkillMenu::unselectIcon(cHudWorkSkillMenuIcon* icon) {
    if (!isHardSkillMenuLayout()) icon->playSelectOff();
}

CO_FUNC(cHudWorkSkillMenu, coActionOpen) {
    using QorCoLocalImpl = SkillMenuPlayerLocal;
    CO_BEGIN(coActionOpen);
    {
        mVisible = 1;
        mSPIcon->startActionOpen();
        mHealingIcon->startActionOpen();
        mBG->startActionOpen();
        playMenuSe(kSeOpen);
        playNames(true);
        const bool hard = isHardSkillMenuLayout();
        if (hard) mSPIcon->playSelectOn();
        mFrameSeq->mLocalMatrix.setTranslation(0.0f, hard ? kSkillMenuHardY : kSkillMenuFrameY, 0.0f);
        coLocal.player = mFrameSeq->playSequence(kSkillMenuNames.frameIn, mPlayerName, 0, 0.0f);
    }
    while (skillMenuPlayerRuns(coLocal.player)) CO_SLEEP(0);
    mFrameSeq->playSequence(kSkillMenuNames.frameLoop, mPlayerName, 0, 0.0f);
    CO_END;
}

CO_FUNC(cHudWorkSkillMenu, coSubActionSelect) {
    CO_BEGIN(coSubActionSelect);
    mSelection = isHardSkillMenuLayout() ? kSelectSPSkill : kSelectNone;
    for (;;) {
        {
            if (!isHardSkillMenuLayout()) {
                const int32_t d = getMenuKeyDirection(kMenuAxisVertical) + getMenuKeyDirection(kMenuAxisHorizontal);
                const int32_t chosen = d <= -1 ? kSelectSPSkill : d >= 1 ? kSelectHealing : kSelectNone;
                if (chosen != kSelectNone && chosen != mSelection) {
                    if (mSelection != kSelectNone) unselectIcon(getIcon(mSelection));
                    mSelection = chosen;
                    startAttackSelectSkill(getIcon(chosen));
                    playMenuSe(kSeCursor);
                }
            }
            if (isButtonTriggered(kButtonConfirm)) {
                // Only a full gauge allows the special skill.
                const bool allowed = (mSelection == kSelectSPSkill && mSPSkillEnabled && mSPGauge == 1.0f) ||
                                     (mSelection == kSelectHealing && mHealingEnabled);
                if (allowed) {
                    mResult = mSelection == kSelectSPSkill ? kResultSPSkill : kResultHealing;
                    playMenuSe(kSeConfirm);
                    break;
                }
                playMenuSe(kSeRefuse);
            } else if (isButtonTriggered(kButtonCancel) || isButtonTriggered(kButtonCancel2)) {
                mResult = kResultCancel;
                playMenuSe(kSeCancel);
                break;
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkSkillMenu, coAttackSelectSkill) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 target;
        float timer = 0.0f;
    };
    // Every slide starts from the frame's opening place.
    static constexpr math::Vector3 kStart{0.0f, kSkillMenuFrameY, 0.0f};
    CO_BEGIN(coAttackSelectSkill);
    coLocal.target = coArgs.icon->mLocalMatrix.getPosition();
    mFrameSeq->mLocalMatrix.setTranslation(kStart.x, kStart.y, kStart.z);
    coLocal.timer = kSkillMenuSlideFrames;
    while (coLocal.timer > 0.0f) {
        {
            coLocal.timer -= getTimeScale();
            const float c = std::clamp(coLocal.timer / kSkillMenuSlideFrames, 0.0f, 1.0f);
            const float w = c * c;
            const math::Vector3& t = coLocal.target;
            mFrameSeq->mLocalMatrix.setTranslation(kStart.x * w + t.x * (1.0f - w), kStart.y * w + t.y * (1.0f - w),
                                                   kStart.z * w + t.z * (1.0f - w));
        }
        CO_SLEEP(0);
    }
    mFrameSeq->mLocalMatrix.setTranslation(coLocal.target.x, coLocal.target.y, coLocal.target.z);
    CO_END;
}

CO_FUNC(cHudWorkSkillMenu, coActionClose) {
    using QorCoLocalImpl = SkillMenuPlayerLocal;
    CO_BEGIN(coActionClose);
    mSPIcon->startActionClose();
    mHealingIcon->startActionClose();
    mBG->startActionClose();
    playMenuSe(kSeClose);
    playNames(false);
    coLocal.player = mFrameSeq->playSequence(kSkillMenuNames.frameOut, mPlayerName, 0, 0.0f);
    while (skillMenuPlayerRuns(coLocal.player)) CO_SLEEP(0);
    mVisible = 0;
    CO_END;
}
