#pragma once
// The game manager: the state of the game in progress and the controllers
// every stage object consults. It holds almost no logic of its own: the
// resets at the start of a stage, an area, a restart and a retry, and the
// saving of restart points. Per mission:
//
//     startStage(area);              // start point from the map, timer 0
//     saveRestartPoint(3, pos, f);   // a retry marker: progress + placed objects
//     resetStageControls(area);      // a retry: empty live control data, then
//     restoreProgress();             // timer and flags as saved
//
// One object per process, made by the game's boot function.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorSingleton.h"
#include "game/frame/cPlStatusControl.h"
#include "game/frame/cRestartPoint.h"
#include "game/frame/cScoreControl.h"
#include "game/frame/cScrollCellControl.h"
#include "game/frame/cScrollInfo.h"
#include "game/frame/cTimeDelayingCtrl.h"

#include <cstdint>
#include <memory>

class cOZR2GameResManager;

// Collision control; holds no state.
class cCollControl {
public:
    virtual ~cCollControl() = default;
};

// How often the player was defeated in the mission, for the song help.
class cSongOfVAVEInfo {
public:
    static constexpr uint32_t kMaxCount = 3;
    void resetCount() { mCount = 0; }
    uint32_t getCount() const { return mCount; }
    void countUp() { mCount = mCount < kMaxCount ? mCount + 1 : kMaxCount; }
    void setFlag() { mFlag = true; }
    void clearFlag() { mFlag = false; }
    bool getFlag() const { return mFlag; }

    uint32_t mCount = 0;
    bool mFlag = false;
};

// What the base menu's heroine says next.
class cBaseHeroineTextManager {
public:
    virtual ~cBaseHeroineTextManager() = default;
    void reset() { *this = cBaseHeroineTextManager(); }

    int32_t mLastRank = 5; // 5: none
    int32_t mMissCount = 0;
    uint8_t mAllPanelsCollected = 0;
    uint8_t mFirstClearMission1 = 0;
    uint8_t mTalkTopic = 12;
};

class sGameManager : public QorTSingleton<sGameManager> {
public:
    static constexpr uint8_t kRestartPointCount = 8;

    sGameManager();
    ~sGameManager() override;

    // A new, empty live set-layer control; time delaying off; the enemy-wave
    // counter cleared.
    void resetStageControls(uint8_t areaIndex);
    void startStage(uint8_t areaIndex);
    // Numbers 8 and up do nothing.
    void saveRestartPoint(uint8_t number, const math::Vector3& position, bool facing);
    // Back to the mission's start.
    void resetRestartPoint();
    // Timer and flags as the restart point saved them.
    void restoreProgress();
    void captureClearPlayTime();
    // Bit 0 of the current slot's progress flags, the slot marked for writing.
    void markSlotFlag0();

    QorTSharedPointer<cOZR2GameResManager> mResManager;
    cSetLayerControl::SPtr mSetLayerControl;
    cRestartPoint mRestartPoint;
    cRestartPoint mStartPoint;
    // Ticks of 1/120 s.
    uint64_t mMissionTime = 0;
    uint32_t mEventFlags = 0;
    uint32_t mPanelFlags = 0;
    bool mGateCleared = false;
    bool mRestartPointReached[kRestartPointCount] = {};
    cTimeDelayingCtrl mTimeDelayingCtrl;
    uint8_t mAreaIndex = 0;
    cScrollCellControl mScrollCellControl;
    cScrollInfo mScrollInfo;
    cCollControl mCollControl;
    cPlStatusControl mPlStatusControl;
    cSongOfVAVEInfo mSongOfVAVEInfo;
    // The music held in priority slot 2 when the last area ended; -1: none.
    int64_t mAreaEndBGM = -1;
    cScoreControl mScoreControl;
    cBaseHeroineTextManager mHeroineText;
    bool mPhaseWatch = false;
    uint8_t mPhase = 0;
    uint32_t mZakoRushCount = 0;
    uint64_t mClearPlayTime = 0;
    // This frame's stop request (0 to 2; 3 none), which the action stage
    // applies and clears once a frame.
    uint8_t mStopKind = 3;
};
