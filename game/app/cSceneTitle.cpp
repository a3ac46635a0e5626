#include "game/app/cSceneTitle.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/resource/QorResContainer.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/frame/sGameManager.h"
#include "game/data/FileLoading.h"
#include "game/data/SaveManager.h"

namespace {

// A bit of a little-endian 32-bit word.
void setWordBit(uint8_t* word, int bit) {
    word[bit / 8] = uint8_t(word[bit / 8] | (1u << (bit % 8)));
}

constexpr uint64_t kTitleMusic = 0x80003596A002ull;
constexpr uint32_t kHardModeOpen = 1u << 0;
constexpr uint32_t kHardModeAnnounced = 1u << 1;

} // namespace

OZ_DEFINE_SCENE_DTI(cSceneTitle, "cSceneTitle", &cScene::sMyDTI, new cSceneTitle(manager, view, params))

const std::array<uint32_t, 8> cSceneTitle::kResources = {
    0xBC765A74u, 0x9ADEF038u, 0x4671201Cu, 0x453A62A0u, 0x40C8D10Eu, 0xECDA4D86u, 0xDDCF0E6Eu, 0xE61D9E50u,
};
const std::array<uint32_t, 3> cSceneTitle::kLogoResources = {0x061BC508u, 0xD252A2A7u, 0xCEEAB49Cu};

const cHudWorkPopup::CreateInfo& cSceneTitle::getAnnouncement() {
    static const cHudWorkPopup::CreateInfo info = [] {
        cHudWorkPopup::CreateInfo made("Title", "AddaHardMode", "System", "SelectOK", "", "", 0);
        made.mType = 1;
        made.mOption = 0;
        return made;
    }();
    return info;
}

cSceneTitle::cSceneTitle(cSceneManager* manager, QorWndView* view,
                         const std::shared_ptr<cSceneParams>& params)
    : cScene(manager ? manager->getApplication() : nullptr, manager, view),
      mDebugTop(cSceneTitleParams::from(params.get()).mDebugTop) {}

cSceneTitle::~cSceneTitle() {
    mTitleHud.reset();
    mFileSelect.reset();
    mPauseMenuCtrl.reset();
    QorSharedInstanceLock lock;
    mResContainer.reset();
    mLogoContainer.reset();
}

void cSceneTitle::buildScreen() {
    mTitleHud = new cHudWorkTitle;
    mTitleHud->attachToUiRoot(18);
    mFileSelect = new cHudWorkFileSelect;
    mFileSelect->attachToRoot(18, 18, getInterfacePassParams());
    mPauseMenuCtrl = cHudWorkPauseMenuCtrl::create(2);
    mPauseMenuCtrl->mSkip = 1;
    mPauseMenuCtrl->mOpen = 0;
    if (mSceneManager) mSceneManager->startFadeIn(14.0f);
    playBGMDirect(kTitleMusic, 0.0f, 0.0f);
}

void cSceneTitle::applyNormalGameChoice() {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save) return;
    uint8_t& last = save->getSystemData()[Save::kLastNormalSlotOffset];
    if (last != mSlot) {
        last = uint8_t(mSlot);
        save->markSystemDirty();
    }
    save->setCurrentSlot(uint32_t(mSlot));
}

void cSceneTitle::applyHardGameChoice(bool newGameOption) {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save) return;
    uint8_t& last = save->getSystemData()[Save::kLastHardSlotOffset];
    if (last != mSlot) {
        last = uint8_t(mSlot);
        save->markSystemDirty();
    }
    save->setCurrentSlot(uint32_t(mSlot) + 10);
    uint8_t* record = save->getCurrentGameData();
    if ((record[3364] & 1) != 0 || !newGameOption) return;
    record[3340] = 200;
    setWordBit(record + 3344, 3);
    setWordBit(record + 5404, 20);
    setWordBit(record + 5408, 20);
}

CO_FUNC(cSceneTitle, sceneMain) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t chosen = 0;
        uint8_t newGameOption = 0;
    };
    CO_BEGIN(sceneMain);
    if (sGameManager* game = sGameManager::getInstance()) game->mHeroineText.reset();
    CO_CALL(coLoadSaveData);
    CO_SLEEP(0);
    CO_CALL(coLoadRes);
    CO_CALL(coLoadResLogo);
    CO_CALL(coAnnounce);
    CO_SLEEP(0);
    buildScreen();
    coLocal.chosen = 0;
    for (;;) {
        CO_CALL(coPressAnyButton);
        mTitleHud->startActionOpen();
        while (isHudBusy()) CO_SLEEP(0);
        CO_SLEEP(0);
        for (;;) {
            CO_CALL(coSelect);
            CO_SLEEP(0);
            if (mMenuChoice == cHudWorkTitle::kOptions) {
                mTitleHud->startActionClose(false);
                while (isHudBusy()) CO_SLEEP(0);
                CO_CALL(coOptions);
                mTitleHud->startActionOpen(cHudWorkTitle::kOptions);
                while (isHudBusy()) CO_SLEEP(0);
                CO_SLEEP(0);
            } else if (mMenuChoice == cHudWorkTitle::kNormalGame || mMenuChoice == cHudWorkTitle::kHardGame) {
                mTitleHud->startActionClose(false);
                while (isHudBusy()) CO_SLEEP(0);
                CO_CALL(coFileSelect,
                        {&coLocal.chosen, uint8_t(mMenuChoice == cHudWorkTitle::kHardGame ? 1 : 0),
                         &coLocal.newGameOption});
                if (coLocal.chosen) {
                    if (mMenuChoice == cHudWorkTitle::kHardGame)
                        applyHardGameChoice(coLocal.newGameOption != 0);
                    else
                        applyNormalGameChoice();
                    break;
                }
                mTitleHud->startActionOpen(uint8_t(mMenuChoice));
                while (isHudBusy()) CO_SLEEP(0);
                CO_SLEEP(0);
            } else if (mMenuChoice == cHudWorkTitle::kLanguage) {
                CO_CALL(coLanguage);
                CO_SLEEP(0);
            } else if (mMenuChoice == cHudWorkTitle::kQuit) {
                CO_CALL(coQuit, {&coLocal.chosen});
                if (coLocal.chosen) {
                    // The normal close: saves finish, threads are joined.
                    if (QorSFrameWindow* frame = QorSFrameWindow::getInstance()) frame->destroyWindow();
                    CO_RETURN();
                }
                CO_SLEEP(0);
            } else {
                coLocal.chosen = 0;
                break;
            }
        }
        if (coLocal.chosen) break;
        mTitleHud->startActionClose(true);
        while (isHudBusy()) CO_SLEEP(0);
    }
    if (mSceneManager) mSceneManager->startFadeOut(30.0f);
    fadeOutBGM(60.0f);
    CO_CALL(waitProc, {60.0f});
    if (mSceneManager) {
        if (mDebugTop == 0) {
            auto menu = std::make_shared<cSceneBaseMenuParams>(3);
            menu->mDebugTop = 0;
            mSceneManager->changeScene("cSceneBaseMenu", menu);
        } else {
            mSceneManager->changeScene("cSceneDebugTop", nullptr);
        }
    }
    CO_END;
}

CO_FUNC(cSceneTitle, coLoadRes) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coLoadRes);
    mResContainer = new QorSFileEng::QorResContainer;
    for (const uint32_t id : kResources) mResContainer->addKey(id);
    while (isFileEngineLoading()) CO_SLEEP(0);
    queueAndLoad(mResContainer.get());
    while (isFileEngineLoading()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneTitle, coLoadResLogo) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coLoadResLogo);
    mLogoContainer = new QorSFileEng::QorResContainer;
    for (const uint32_t id : kLogoResources) mLogoContainer->addKey(id);
    queueAndLoad(mLogoContainer.get());
    while (isFileEngineLoading()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneTitle, coAnnounce) {
    struct QorCoLocalImpl : QorCoLocal {
        bool announce = false;
        cHudWorkPopup::SPtr popup;
    };
    CO_BEGIN(coAnnounce);
    if (Save::cManager* save = Save::cManager::getInstance()) {
        uint8_t* flags = save->getSystemData() + Save::kSystemFlagsOffset;
        const uint32_t word = loadLE32(flags);
        if ((word & kHardModeOpen) && !(word & kHardModeAnnounced)) {
            // Marked before it shows: it is never shown twice.
            setWordBit(flags, 1);
            save->markSystemDirty();
            coLocal.announce = true;
        }
    }
    if (!coLocal.announce) CO_RETURN();
    if (mSceneManager) mSceneManager->startFadeIn(0.0f);
    coLocal.popup = cHudWorkPopup::create(getAnnouncement());
    coLocal.popup->startAction();
    while (coLocal.popup->isBusy()) CO_SLEEP(0);
    coLocal.popup->end();
    coLocal.popup.reset();
    if (mSceneManager) mSceneManager->startFadeOut(0.0f);
    CO_END;
}

CO_FUNC(cSceneTitle, coPressAnyButton) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coPressAnyButton);
    mTitleHud->startActionPressAny();
    while (isHudBusy()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneTitle, coSelect) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coSelect);
    mTitleHud->startActionSelect();
    while (isHudBusy()) CO_SLEEP(0);
    mMenuChoice = mTitleHud->getSelectedId();
    CO_END;
}
