#include "game/frame/sGameManager.h"

#include "engine/core/QorLittleEndian.h"
#include "game/data/SaveManager.h"
#include "game/data/cGameResourceManager.h"

namespace {

// The progress-flag word of a game slot's record.
constexpr size_t kSlotProgressFlags = 0x88;

} // namespace

sGameManager::sGameManager() : mResManager(new cOZR2GameResManager), mSetLayerControl(new cSetLayerControl) {}

sGameManager::~sGameManager() = default;

void sGameManager::resetStageControls(uint8_t areaIndex) {
    mGateCleared = false;
    mSetLayerControl = new cSetLayerControl;
    mAreaIndex = areaIndex;
    mTimeDelayingCtrl.reset();
    mPhaseWatch = false;
    mPhase = 0;
    mZakoRushCount = 0;
}

void sGameManager::startStage(uint8_t areaIndex) {
    resetStageControls(areaIndex);
    mSongOfVAVEInfo.resetCount();
    mStartPoint.initForMap(areaIndex);
    mRestartPoint.copyFrom(mStartPoint, &mSetLayerControl->mControlData);
    mMissionTime = 0;
    mEventFlags = 0;
    mPanelFlags = 0;
    mHeroineText.reset();
    mAreaEndBGM = -1;
    std::fill(std::begin(mRestartPointReached), std::end(mRestartPointReached), false);
}

void sGameManager::saveRestartPoint(uint8_t number, const math::Vector3& position, bool facing) {
    if (number >= kRestartPointCount) return;
    cRestartPoint saved;
    saved.mAreaIndex = mAreaIndex;
    saved.mPosition = position;
    saved.mFacing = facing;
    saved.mScore = int32_t(mScoreControl.score);
    saved.mMissionTime = mMissionTime;
    saved.mEventFlags = mEventFlags;
    saved.mPanelFlags = mPanelFlags;
    saved.mNumber = number;
    mRestartPointReached[number] = true;
    mRestartPoint.copyFrom(saved, &mSetLayerControl->mControlData);
}

void sGameManager::resetRestartPoint() {
    mRestartPoint.copyFrom(mStartPoint, &mStartPoint.mControlData);
    mMissionTime = 0;
    mEventFlags = 0;
    mPanelFlags = 0;
}

void sGameManager::restoreProgress() {
    mMissionTime = mRestartPoint.mMissionTime;
    mEventFlags = mRestartPoint.mEventFlags;
    mPanelFlags = mRestartPoint.mPanelFlags;
}

void sGameManager::captureClearPlayTime() {
    if (Save::cManager* save = Save::cManager::getInstance())
        mClearPlayTime = save->getPlayTime(save->getCurrentSlot());
}

void sGameManager::markSlotFlag0() {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save) return;
    uint8_t* flags = save->getCurrentGameData() + kSlotProgressFlags;
    storeUnaligned(flags, loadLE32(flags) | 1u);
    save->markCurrentSlotDirty();
}
