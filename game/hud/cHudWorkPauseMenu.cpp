#include "game/hud/cHudWorkPauseMenu.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/hud/HudInput.h"
#include "game/hud/cHudText.h"
#include "game/hud/cHudWorkButtonIcon.h"
#include "game/hud/cHudWorkMissionTime.h"
#include "game/hud/cHudWorkMoneyText.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>
#include <cstdio>

WORK_DEFINE_DTI(cHudWorkPauseMenu, cHudWork)

namespace {

struct PauseMenuNames {
    uint32_t normalLayout = calcNameHash("レイアウト_通常");
    uint32_t hardLayout = calcNameHash("レイアウト_ハード");
    uint32_t tab = calcNameHash("タブ選択");
    uint32_t header = calcNameHash("テキスト_ヘッダー");
    uint32_t moneyLabel = calcNameHash("所持金");
    uint32_t moneyText = calcNameHash("テキスト（右揃え）_所持金");
    uint32_t timeLabel = calcNameHash("ミッションタイム");
    uint32_t timeText = calcNameHash("テキスト（右揃え）_ミッションタイム");
    uint32_t lives = calcNameHash("ハードモード_残機");
    uint32_t livesText = calcNameHash("テキスト（右揃え）_残機");
    uint32_t shoulders[2] = {calcNameHash("ボタンアイコン_L_タブベース"),
                             calcNameHash("ボタンアイコン_R_タブベース")};
    uint32_t tabBase = calcNameHash("タブベース");
    uint32_t plainLine = calcNameHash("下地_ライン2");
    uint32_t blackBg = calcNameHash("BlackBg");
};
const PauseMenuNames kPauseMenuNames;

// The left and right shoulder buttons' icons.
constexpr int32_t kPauseShoulderIcons[2] = {8, 9};

QorObjSeq* pauseMenuSubSequence(QorObjSeq* sequence, uint32_t node) {
    QorObjSeq::QorNode* found = sequence ? sequence->findNode(node) : nullptr;
    return found ? found->mSubSequence.get() : nullptr;
}

struct PauseMenuMoveLocal : QorTask::QorCoLocal {
    int32_t direction = 0;
    int32_t tab = 0;
};

struct PauseMenuFadeLocal : QorTask::QorCoLocal {
    float countdown = 0.0f;
};

} // namespace

cHudWorkPauseMenu::cHudWorkPauseMenu(int32_t mode, int32_t b, int32_t c, int32_t d)
    : cHudWork(mode, b, c, d) {
    build();
}

cHudWorkPauseMenu::~cHudWorkPauseMenu() = default;

QorObjParams* cHudWorkPauseMenu::findLayoutNode(uint32_t name) const {
    return mLayout ? mLayout->findNode(name) : nullptr;
}

void cHudWorkPauseMenu::addAtNode(cHudWork* piece, uint32_t node) {
    addHudChild(piece);
    if (QorObjParams* parent = findLayoutNode(node)) piece->mParentParams = parent;
}

void cHudWorkPauseMenu::build() {
    const int32_t mode = mCreateArg0;
    const bool hard = Save::cManager::isHardSlot();
    mSeqBlock.mParentParams = this;

    mBackground = createObjSeqUi(kBackgroundResource, &mSeqBlock);
    mBackground->setDrawPriority(kLayoutPriority);
    mBackground->playSequence(kPauseMenuNames.blackBg, mSeqName, 0, 0.0f);
    mBackground->mLocalMatrix.setScaling(kBackgroundScale[0], kBackgroundScale[1], 1.0f);
    mBackground->mModColor.a = 0.0f;
    applyObjInterfaceShader(mBackground);

    mLayout = createObjSeqUi(kLayoutResource, &mSeqBlock);
    mLayout->setDrawPriority(kLayoutPriority);
    mLayout->mModColor.a = 0.0f;
    mLayout->playSequence(mode != 2 && hard ? kPauseMenuNames.hardLayout : kPauseMenuNames.normalLayout,
                          mSeqName, 0, 0.0f);
    mTabHighlight = pauseMenuSubSequence(mLayout, kPauseMenuNames.tab);

    mHeader = new cHudText(0, 0, 0, 0);
    addHudChild(mHeader.get());
    mHeader->addText(0, getTextStylePreset(kHeaderStyle), kLayoutPriority, "PauseMenu");
    if (QorObjParams* node = findLayoutNode(kPauseMenuNames.header)) mHeader->setTextParent(0, node);
    mHeader->setTextParam({0.0f, 0.0f, 0.0f, 1.0f});

    if (mode == 0 || mode == 1) {
        mMoney = new cHudWorkMoneyText;
        mMoney->raisePriority();
        addAtNode(mMoney.get(), kPauseMenuNames.moneyText);
        if (mode == 0) {
            mMissionTime = new cHudWorkMissionTime(1, 0, 0, 0);
            addAtNode(mMissionTime.get(), kPauseMenuNames.timeText);
        }
        if (hard) {
            if (QorObjSeq* lives = pauseMenuSubSequence(mLayout, kPauseMenuNames.lives))
                lives->setDrawPriority(kLivesPriority);
            QorTSharedPointer<cTaskTextSprite> text(new cTaskTextSprite(kLivesStyle, kLivesPriority));
            QorObjParams* node = findLayoutNode(kPauseMenuNames.livesText);
            text->mParentParams = node ? node : this;
            addChild(text.get());
            mLivesText = text.get();
        }
        if (mode == 0 && !hard) {
            mPanel = new cHudWorkPanel(1, 0, 0, 0);
            addHudChild(mPanel.get());
        }
        for (int i = 0; i < 2; ++i) {
            mShoulderIcons[i] = new cHudWorkButtonIcon(0, 0, 0, 0);
            cHudWorkButtonIcon* icon = mShoulderIcons[i].get();
            icon->mAlign[0] = icon->mAlign[1] = 1;
            icon->applyAlign();
            addAtNode(icon, kPauseMenuNames.shoulders[i]);
            icon->setIcon(kPauseShoulderIcons[i]);
        }
    }
    if (mode == 1 || mode == 2) {
        for (const uint32_t name : {kPauseMenuNames.timeLabel, kPauseMenuNames.moneyLabel})
            if (QorObjParams* node = findLayoutNode(name)) node->mVisible = 0;
        if (mMoney) mMoney->mVisible = 0;
    }
    if (mode == 2) {
        if (QorObjSeq* tabBase = pauseMenuSubSequence(mLayout, kPauseMenuNames.tabBase))
            tabBase->playSequence(kPauseMenuNames.plainLine, mSeqName, 0, 0.0f);
        if (mTabHighlight) mTabHighlight->mVisible = 0;
    }
    if (hard) {
        if (QorObjParams* node = findLayoutNode(kPauseMenuNames.moneyLabel)) node->mVisible = 0;
        if (mMoney) mMoney->mVisible = 0;
    }
    finishHudConstruction();
}

void cHudWorkPauseMenu::open(bool showMoney) {
    if (Save::cManager::isHardSlot()) showMoney = false;
    if (QorObjParams* node = findLayoutNode(kPauseMenuNames.moneyLabel)) node->mVisible = showMoney ? 1 : 0;
    if (mMoney) mMoney->mVisible = showMoney ? 1 : 0;
    mButtonLocks |= kLockedButtons;
    mAction = HUD_CHANGE_ACTION(coActionMove);
    startCoroutine(&cHudWorkPauseMenu::coCheckKeyLock, new QorCoArgscoCheckKeyLock(), kGroupAction);
}

void cHudWorkPauseMenu::setHeaderLabel(const char* label) {
    mHeader->setTextLabel(0, label, 0);
}

bool cHudWorkPauseMenu::isButtonTriggered(int32_t button) {
    if (button >= 0 && button < 64 && (mButtonLocks >> button & 1)) return false;
    return isHudButtonTriggered(button, 1);
}

bool cHudWorkPauseMenu::isButtonRepeated(int32_t button) {
    if (button >= 0 && button < 64 && (mButtonLocks >> button & 1)) return false;
    return isHudButtonRepeated(button);
}

bool cHudWorkPauseMenu::isNormalStagePause() const {
    return mCreateArg0 == 0 && !Save::cManager::isHardSlot();
}

void cHudWorkPauseMenu::setItem(uint32_t slot, iItemHandle* handle) {
    iItemHandle::SPtr held(handle);
    if (slot < kTabCount) mItems[slot] = held;
}

void cHudWorkPauseMenu::appendResIds(std::vector<uint32_t>& ids) {
    ids.push_back(kLayoutResource);
    ids.push_back(kBackgroundResource);
}

void cHudWorkPauseMenu::startFade(QorObjParams* block, float from, float to) {
    startCoroutine(&cHudWorkPauseMenu::coFadeObjSeq,
                   new QorCoArgscoFadeObjSeq({block, kFadeFrames, from, to}), kGroupSubAction);
}

void cHudWorkPauseMenu::showTab(int32_t tab) {
    if (!mTabHighlight) return;
    mTabHighlight->mLocalMatrix.setTranslation(kTabStep * float(tab), 0.0f, 0.0f);
    mTabHighlight->playSequence(kPauseMenuNames.tab, mSeqName, 0, 0.0f);
}

CO_FUNC(cHudWorkPauseMenu, coActionMove) {
    using QorCoLocalImpl = PauseMenuMoveLocal;
    CO_BEGIN(coActionMove);
    coLocal.tab = 0;
    if (mTabHighlight) mTabHighlight->mLocalMatrix.setTranslation(0.0f, 0.0f, 0.0f);
    if (!mItems[0]) CO_RETURN();
    if (mLivesText) {
        Save::cManager* save = Save::cManager::getInstance();
        const unsigned lives = save ? save->getCurrentGameData()[Save::kLivesOffset] : 0;
        char text[16];
        std::snprintf(text, sizeof text, "×%u", lives);
        mLivesText->setText(text, 2, 1);
    }
    startFade(mBackground, 0.0f, kBackgroundAlpha);
    startFade(mLayout, 0.0f, 1.0f);
    if (isNormalStagePause() && mPanel) {
        mPanel->refreshPanels();
        startFade(&mPanel->mLayout, 0.0f, 1.0f);
    }
    mItems[0]->open();
    for (;;) {
        {
            iItemHandle* item = mItems[coLocal.tab].get();
            if (!item || !item->isInputCaptured()) {
                if (isButtonTriggered(Menu)) {
                    playMenuCue(kCloseCue);
                    break;
                }
                if (!item || !item->isRunning()) break;
                coLocal.direction = 0;
                if (mCreateArg0 != 2) {
                    if (isButtonRepeated(TabPrev) || isButtonRepeated(PagePrev)) coLocal.direction -= 1;
                    if (isButtonRepeated(TabNext) || isButtonRepeated(PageNext)) coLocal.direction += 1;
                }
                if (coLocal.direction != 0) {
                    item->close();
                    coLocal.tab = (coLocal.tab + coLocal.direction + int32_t(kTabCount)) % int32_t(kTabCount);
                    // No ability tab in a hard game: one more step the same way.
                    if (Save::cManager::isHardSlot() && coLocal.tab == 1)
                        coLocal.tab = (coLocal.direction + 5) % int32_t(kTabCount);
                    if (iItemHandle* next = mItems[coLocal.tab].get()) next->open();
                    showTab(coLocal.tab);
                    playMenuCue(kTabCue);
                }
            }
        }
        CO_SLEEP(0);
    }
    mCloseTab = uint8_t(coLocal.tab);
    {
        iItemHandle* item = mItems[coLocal.tab].get();
        if (item && item->isExitRequested()) CO_RETURN();
        if (item) item->close();
    }
    startFade(mBackground, kBackgroundAlpha, 0.0f);
    startFade(mLayout, 1.0f, 0.0f);
    if (isNormalStagePause() && mPanel) startFade(&mPanel->mLayout, 1.0f, 0.0f);
    CO_CALL(waitProc, {kCloseWait});
    CO_END;
}

CO_FUNC(cHudWorkPauseMenu, coCheckKeyLock) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coCheckKeyLock);
    for (;;) {
        for (int32_t button = 0; button < 64; ++button)
            if ((mButtonLocks >> button & 1) && !cWork::isButtonOn(button)) mButtonLocks &= ~(1ull << button);
        if (mButtonLocks == 0) break;
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkPauseMenu, coFadeObjSeq) {
    using QorCoLocalImpl = PauseMenuFadeLocal;
    CO_BEGIN(coFadeObjSeq);
    coLocal.countdown = coArgs.duration;
    while (coLocal.countdown > 0.0f) {
        coLocal.countdown -= getTimeScale();
        {
            const float t = std::clamp(coLocal.countdown / coArgs.duration, 0.0f, 1.0f);
            if (coArgs.block) coArgs.block->mModColor.a = (1.0f - t) * coArgs.to + t * coArgs.from;
        }
        CO_SLEEP(0);
    }
    if (coArgs.block) coArgs.block->mModColor.a = coArgs.to;
    CO_END;
}
