#include "game/app/cSceneResult.h"

#include "engine/resource/QorResContainer.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/frame/sGameManager.h"
#include "game/data/FileLoading.h"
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
    {
        QorSharedInstanceLock lock;
        mStageNameResContainer.reset();
    }
    mPopupQueue.clear();
    mPopup.reset();
    mCard.reset();
    QorSharedInstanceLock lock;
    mResContainer.reset();
}

void cSceneResult::showPopup(const ResultPopupEntry& entry) {
    cHudWorkPopup::CreateInfo info(entry.table.c_str(), entry.key.c_str(), "System", "SelectOK", "", "", 0);
    info.mType = 1;
    info.mOption = 0;
    info.mOpenSe = kOkSound;
    mPopup = cHudWorkPopup::create(info);
    mPopup->startAction();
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

namespace {

QorTSharedPointer<QorSFileEng::QorResContainer> makeContainer(const std::vector<uint32_t>& ids) {
    QorTSharedPointer<QorSFileEng::QorResContainer> container(new QorSFileEng::QorResContainer);
    for (uint32_t id : ids) container->addKey(id);
    return container;
}

} // namespace

CO_FUNC(cSceneResult, sceneMain) {
    CO_BEGIN(sceneMain);
    startPlayTime();
    while (isFileEngineLoading()) CO_SLEEP(0);
    {
        const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
        const cOZR2Suffix* suffix = application ? application->getSuffix() : nullptr;
        const int8_t language = suffix ? suffix->getLanguage() : 0;
        std::vector<uint32_t> ids;
        cHudWorkResult::appendCommonResIds(ids);
        cHudWorkResult::appendResIds(ids, mStage, mResult.rank);
        ids.push_back(getLanguageLogoResId(language));
        QorTSharedPointer<QorSFileEng::QorResContainer> container = makeContainer(ids);
        QorSharedInstanceLock lock;
        mResContainer = container;
    }
    while (isFileEngineLoading()) CO_SLEEP(0);
    queueAndLoad(mResContainer.get());
    while (isFileEngineLoading()) CO_SLEEP(0);
    if (mStage >= 24) {
        {
            std::vector<uint32_t> ids;
            cHudWorkResult::appendDlcStageNameResId(ids, mStage);
            QorTSharedPointer<QorSFileEng::QorResContainer> container = makeContainer(ids);
            QorSharedInstanceLock lock;
            mStageNameResContainer = container;
        }
        while (isFileEngineLoading()) CO_SLEEP(0);
        queueAndLoad(mStageNameResContainer.get());
        while (isFileEngineLoading()) CO_SLEEP(0);
    }
    bookClear();
    mCard = new cHudWorkResult;
    mCard->attachToUiRoot(18);
    mCard->setup({.kind = mStage,
                  .score = int32_t(mResult.score),
                  .bonus = int32_t(mResult.finalScore - mResult.score),
                  .rank = mResult.rank,
                  .newBestScore = mResult.newBestScore,
                  .playTime = mResult.missionTime,
                  .bonusGrade = mResult.timeGrade,
                  .newBestTime = mResult.newBestTime});
    CO_CALL(coStart);
    mCard->startActionMain();
    while (mCard->isActionBusy()) CO_SLEEP(0);
    for (mNextPopup = mPopupQueue.begin(); mNextPopup != mPopupQueue.end(); ++mNextPopup) {
        CO_CALL(waitProc, {30.0f});
        {
            SoundHandle handle;
            playSe(handle, kPopupSound);
        }
        showPopup(*mNextPopup);
        while (mPopup->isBusy()) CO_SLEEP(0);
        mPopup->end();
        mPopup.reset();
    }
    mCard->stopJingle();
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
