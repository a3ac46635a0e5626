// The base menu's screens: building them, the short coroutines that run one
// screen each, the talk, the saving display and the music channels.
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "game/app/cSceneBaseMenu.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWorkBaseMenu.h"
#include "game/hud/cHudWorkPauseMenu.h"
#include "game/hud/cHudWorkRanking.h"
#include "game/hud/cHudWorkSaveLoad.h"
#include "game/hud/cHudWorkVoravWarm.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/text/cHudWorkTalk.h"

namespace {

// Clears the notice and marks the slot, when it was set.
void clearNotice(uint32_t notice) {
    uint8_t* slot = getCurrentSlotData();
    if (!slot) return;
    const uint32_t notices = loadLE32(slot + Save::kNoticesOffset);
    if (!(notices & notice)) return;
    storeUnaligned<uint32_t>(slot + Save::kNoticesOffset, notices & ~notice);
    Save::cManager::getInstance()->markCurrentSlotDirty();
}

bool isSaving() {
    const Save::cManager* save = Save::cManager::getInstance();
    return save && save->getState() == Save::cManager::kStateSaving;
}

} // namespace

uint64_t cSceneBaseMenu::getProgressMusic(int32_t level) {
    switch (level) {
    case 1:
    case 4:
        return kBaseMusic;
    case 2:
        return 0x8000417B3E70ull;
    default:
        return 0x8000265FAFABull;
    }
}

const char* cSceneBaseMenu::getWallpaperName(bool hardGame, uint32_t storyFlags) {
    if (hardGame || (storyFlags & 1u << 1)) return "ベースBG1";
    if (storyFlags & 1u << 9) return "ベースBG3";
    if (storyFlags & 1u << 5) return "ベースBG2";
    return "ベースBG1";
}

bool cSceneBaseMenu::hasTalkMusic(const uint8_t* slot) {
    if (!slot) return false;
    const uint32_t story = loadLE32(slot + Save::kGameFlagsOffset);
    const bool mission9 = loadLE32(slot + Save::kClearedMissionsOffset) >> 9 & 1;
    return (story & 1u << 1) || (!mission9 && !(story & 1u << 8));
}

void cSceneBaseMenu::attachHud(cHudActionWork* work, int32_t taskList) {
    work->attachToRoot(taskList, taskList, getInterfacePassParams());
}

void cSceneBaseMenu::createScreens() {
    const uint8_t* slot = getCurrentSlotData();
    mWallpaper = new cHudWorkBaseWallpaper;
    mWallpaper->setOverlaysVisible(false);
    attachHud(mWallpaper.get(), kHudTaskList);
    mWallpaper->playBackground(
        calcNameHash(getWallpaperName(isHardGame(), slot ? loadLE32(slot + Save::kGameFlagsOffset) : 0)));

    mBaseMenu = new cHudWorkBaseMenu;
    mBaseMenu->mWallpaper = mWallpaper.get();
    attachHud(mBaseMenu.get(), kHudTaskList);

    mMissionSelect = new cHudWorkMissionSelect(isHardGame() ? 1 : 0);
    mMissionSelect->mWallpaper = mWallpaper.get();
    mMissionSelect->mDisplay = 0;
    attachHud(mMissionSelect.get(), kHudTaskList);

    mRanking = new cHudWorkRanking;
    QorWorkBase::setLayer(mRanking.get(), kHudTaskList, getInterfacePassParams());
    mJukebox = new cHudWorkJukebox;
    mJukebox->mDisplay = 0;
    attachHud(mJukebox.get(), kHudTaskList);

    mPauseMenuCtrl = cHudWorkPauseMenuCtrl::create(1);
}

void cSceneBaseMenu::setMenuShown(bool first, bool second, bool third) {
    cHudWorkBaseMenu::setPartsVisible(mBaseMenu.get(), first, second, third);
}

void cSceneBaseMenu::setOverlaysShown(bool shown) {
    if (mWallpaper) mWallpaper->setOverlaysVisible(shown);
}

void cSceneBaseMenu::startMenuMusic() {
    if (const std::shared_ptr<cApplication> application = mContext.mApplication.lock())
        if (cOZR2SoundBGMController* bgm = application->getBGMController()) bgm->setMode(2);
    Save::cManager* save = Save::cManager::getInstance();
    playBGMChannel(0, getProgressMusic(save ? save->getProgressLevel() : 0), 0.0f);
    playBGMChannel(2, kTalkMusic, 0.0f);
    playBGMContainer(2, 0.0f, 0.0f, 0.0f);
}

CO_FUNC(cSceneBaseMenu, coTopMenu) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coTopMenu);
    mBaseMenu->startSelect();
    while (mBaseMenu->isBusy()) CO_SLEEP(0);
    mTopMenuResult = mBaseMenu->mChosen;
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coMissionSelect) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coMissionSelect);
    clearNotice(1u << Save::kNewMissionsNoticeBit);
    mMissionSelect->startSelect();
    while (mMissionSelect->isBusy()) CO_SLEEP(0);
    mMissionSelectResult = mMissionSelect->mChosenAction;
    {
        const auto& pages = mMissionSelect->mPages;
        const size_t page = size_t(mMissionSelect->mPageIndex);
        const size_t entry = size_t(mMissionSelect->mEntryIndex);
        // A cursor off the pages keeps the mission it had.
        if (page < pages.size() && entry < pages[page].size()) mMissionNo = pages[page][entry];
    }
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coWallpaperIn) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coWallpaperIn);
    cHudWorkBaseWallpaper::startFadeIn(mWallpaper.get(), coArgs.flag);
    while (mWallpaper->isBusy()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coWallpaperOut) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coWallpaperOut);
    cHudWorkBaseWallpaper::startFadeOut(mWallpaper.get());
    while (mWallpaper->isBusy()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coSongScreen) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coSongScreen);
    setOverlaysShown(false);
    mJukebox->mDisplay = 1;
    mJukebox->open();
    CO_CALL(coWallpaperIn, {0});
    CO_CALL(coSong);
    CO_SLEEP(0);
    CO_CALL(coWallpaperOut);
    mJukebox->mDisplay = 0;
    setOverlaysShown(true);
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coRanking) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coRanking);
    mRanking->startActionMove();
    while (mRanking->isActionBusy()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coSong) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coSong);
    clearNotice(1u << Save::kNewSongsNoticeBit);
    mJukebox->start();
    while (mJukebox->isBusy()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coPauseMenu) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coPauseMenu);
    {
        SoundHandle handle;
        playSe(handle, kSystemMenuSound);
    }
    mPauseMenuCtrl->mPauseMenu->open(coArgs.showMoney);
    while (mPauseMenuCtrl->mPauseMenu->isBusy()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coSaving) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<cHudWorkSaveLoad> display;
    };
    CO_BEGIN(coSaving);
    coLocal.display = new cHudWorkSaveLoad;
    coLocal.display->startSave();
    QorWorkBase::setLayer(coLocal.display.get(), kPopupTaskList, getInterfacePassParams());
    while (isSaving()) CO_SLEEP(0);
    coLocal.display->end();
    coLocal.display.reset();
    CO_END;
}

CO_FUNC(cSceneBaseMenu, coTalk) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<cHudWorkTalk> talk;
        cHudWorkVoravWarm::SPtr warm;
        QorTSharedPointer<cHudWorkTalk::QorCoArgscoActionDemo> action;
        int32_t number = 0;
        bool skipped = false;
    };
    CO_BEGIN(coTalk);
    if (isHardGame() || !getCurrentSlotData()) CO_RETURN();
    clearNotice(1u << Save::kNewTalkNoticeBit);
    coLocal.talk = new cHudWorkTalk;
    coLocal.talk->attachToUiRoot(kHudTaskList);
    coLocal.warm = new cHudWorkVoravWarm;
    coLocal.warm->attachToUiRoot(kHudTaskList);
    {
        const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
        coLocal.number = chooseTalkNumber(
            getCurrentSlotData(), [&application] { return application ? application->randInt() : 0u; });
    }
    coLocal.action = coLocal.talk->startActionDemo("Talk", "Talk_", coLocal.number);
    coLocal.skipped = false;
    while (!coLocal.action->isEnd()) {
        if (isKeyTrigger(kSkipButton)) {
            coLocal.skipped = true;
            break;
        }
        CO_SLEEP(0);
    }
    if (coLocal.skipped) {
        if (mSceneManager) mSceneManager->startFadeOut(0);
        CO_SLEEP(0);
        coLocal.talk->end();
        coLocal.talk.reset();
    }
    if (coArgs.skipped) *coArgs.skipped = coLocal.skipped;
    if (!coLocal.skipped) {
        if (sGameManager* game = sGameManager::getInstance()) game->mSongOfVAVEInfo.setFlag();
        // Talks 36 and 37 close the story's two fixed conversations.
        coLocal.warm->startActionMove(coLocal.number == 36 || coLocal.number == 37 ? 1 : 0);
        while (coLocal.warm->mActionArgs && !coLocal.warm->mActionArgs->isEnd()) CO_SLEEP(0);
    }
    if (coLocal.talk) coLocal.talk->end();
    coLocal.talk.reset();
    coLocal.warm->end();
    coLocal.warm.reset();
    CO_END;
}

void createBaseMenuPlayerStatus() {
    const uint8_t* slot = getCurrentSlotData();
    const uint32_t level = slot ? getBaseMenuPlayerLevel(slot) : 1;
    const float vital = LvDB::getVitality(level);
    sGameManager* game = sGameManager::getInstance();
    if (!game) return;
    game->mPlStatusControl.createStatus(0, vital, vital);
    game->mPlStatusControl.setViewDetached(0);
}
