#pragma once
// The game manager: the game-wide controls that outlive the scenes.

#include "engine/runtime/QorSingleton.h"
#include "game/app/core/cPlStatusBase.h"
#include "game/app/core/cScrollCellControl.h"
#include "game/app/core/cScrollInfo.h"
#include "game/app/core/cTimeDelayingCtrl.h"

class sGameManager : public QorTSingleton<sGameManager> {
public:
    cTimeDelayingCtrl mTimeDelayingCtrl;
    cScrollCellControl mScrollCellControl;
    cScrollInfo mScrollInfo;
    cPlStatusControl mPlStatusControl;
    // This frame's stop request (0 to 2; 3 none), which the action stage
    // applies and clears once a frame.
    uint8_t mStopKind = 3;
};
