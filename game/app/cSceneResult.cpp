#include "game/app/cSceneResult.h"

#include "engine/resource/QorResContainer.h"
#include "game/app/core/cApplication.h"
#include "game/app/core/cSceneManager.h"
#include "game/app/core/cSceneParams.h"
#include "game/app/core/sGameManager.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"

OZ_DEFINE_SCENE_DTI(cSceneResult, "cSceneResult", &cScene::sMyDTI, new cSceneResult(manager, view, params))

cSceneResult::cSceneResult(cSceneManager* manager, QorWndView* view,
                           const std::shared_ptr<cSceneParams>& params)
    : cScene(manager ? manager->getApplication() : nullptr, manager, view) {
    const cSceneResultParams record = cSceneResultParams::from(params.get());
    mDebugTop = record.mDebugTop;
    mStage = record.mStage;
    mSubMode = record.mSubMode;
    calcResult();
}

cSceneResult::~cSceneResult() {
    mPopupQueue.clear();
    QorSharedInstanceLock lock;
    mResContainer.reset();
}

void cSceneResult::calcResult() {
    const bool hard = Save::cManager::isHardSlot();
    const MissionRankDB::RankCriteria criteria = MissionRankDB::getRankCriteria(mStage, hard);
    sGameManager* game = sGameManager::getInstance();
    const uint32_t base = game ? uint32_t(game->mScoreControl.score) : 0;
    const uint64_t time = game ? game->mMissionTime : 0;
    const bool kudosVoid = game && game->mScoreControl.kudosCtrl.kudosVoid != 0;
    mResult = calcMissionResult(base, time, criteria, kudosVoid);
    if (game) game->mHeroineText.mLastRank = mResult.rank;
}

void cSceneResult::bookClear() {
    Save::cManager* save = Save::cManager::getInstance();
    sGameManager* game = sGameManager::getInstance();
    if (mDebugTop || !save || !game) return;
    MissionClearBooking booking;
    booking.slot = save->getCurrentGameData();
    booking.hard = save->getCurrentSlot() >= 10;
    bookFirstClearRewards(booking, mStage, mSubMode, game->mHeroineText);
    bookUnlocks(booking, mStage);
    updateRecords(booking, mStage, mResult);
    bookEcReward(booking, mResult.rank);
    mFirstClear = booking.firstClear;
    mPopupQueue.assign(booking.popups.begin(), booking.popups.end());
    if (booking.changed) save->markCurrentSlotDirty();
}

CO_FUNC(cSceneResult, sceneMain) {
    CO_BEGIN(sceneMain);
    startPlayTime();
    while (QorSFileEng::getInstance() && QorSFileEng::getInstance()->isLoading()) CO_SLEEP(0);
    {
        // The result card's own resources join it with the card.
        const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
        const cOZR2Suffix* suffix = application ? application->getSuffix() : nullptr;
        const int8_t language = suffix ? suffix->getLanguage() : 0;
        QorTSharedPointer<QorSFileEng::QorResContainer> container(new QorSFileEng::QorResContainer);
        container->addKey(language == 0 ? 0x061BC508u : language == 10 ? 0xCEEAB49Cu : 0xD252A2A7u);
        QorSharedInstanceLock lock;
        mResContainer = container;
    }
    while (QorSFileEng::getInstance() && QorSFileEng::getInstance()->isLoading()) CO_SLEEP(0);
    if (QorSFileEng* files = QorSFileEng::getInstance()) {
        files->queueContainer(mResContainer.get());
        files->loadQueued(true);
    }
    while (QorSFileEng::getInstance() && QorSFileEng::getInstance()->isLoading()) CO_SLEEP(0);
    bookClear();
    CO_CALL(coStart);
    for (mNextPopup = mPopupQueue.begin(); mNextPopup != mPopupQueue.end(); ++mNextPopup) {
        CO_CALL(waitProc, {30.0f});
        {
            SoundHandle handle;
            playSe(handle, kPopupSound);
        }
    }
    CO_CALL(coEnd);
    if (mSceneManager) {
        if (mDebugTop)
            mSceneManager->changeScene("cSceneDebugTop", nullptr);
        else
            mSceneManager->popScene();
    }
    CO_END;
}

CO_FUNC(cSceneResult, coStart) {
    CO_BEGIN(coStart);
    if (mSceneManager) mSceneManager->startFadeIn(30.0f);
    while (mSceneManager && mSceneManager->isFading()) CO_SLEEP(0);
    playBGMDirect(kResultMusic, 0.0f, 0.0f);
    CO_END;
}

CO_FUNC(cSceneResult, coEnd) {
    CO_BEGIN(coEnd);
    fadeOutBGM(30.0f);
    if (mSceneManager) mSceneManager->startFadeOut(30.0f);
    while (mSceneManager && mSceneManager->isFading()) CO_SLEEP(0);
    CO_END;
}
