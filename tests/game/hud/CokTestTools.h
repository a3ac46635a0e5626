#pragma once
// What tests of the cockpit's users read and preset: its three sliding
// panels, and the navigator requests and refreshes that reach it through the
// stage's operations.

#include "game/hud/cHudWorkCokKudos.h"
#include "game/hud/cHudWorkCokMain.h"
#include "game/hud/cHudWorkMissionTime.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/hud/cHudzQCokCtrl.h"

#include <cstdint>
#include <string>
#include <vector>

// Shown flag and slide speed of the main, kudos and timer panels, in turn.
inline std::vector<int32_t> cokPanelPairs(const cHudzQCokCtrl& cockpit) {
    return {cockpit.mMain->mShown,  cockpit.mMain->mSlideSpeed,        cockpit.mKudos->mShown,
            cockpit.mKudos->mSlideSpeed, cockpit.mMissionTime->mShown, cockpit.mMissionTime->mSlideSpeed};
}

// The same pair on all three panels.
inline std::vector<int32_t> cokPanelPairs(int32_t shown, int32_t slideSpeed) {
    return {shown, slideSpeed, shown, slideSpeed, shown, slideSpeed};
}

inline void setCokPanelPairs(cHudzQCokCtrl& cockpit, int32_t shown, int32_t slideSpeed) {
    cockpit.mMain->setShown(shown, slideSpeed);
    cockpit.mKudos->setShown(shown, slideSpeed);
    cockpit.mMissionTime->setShown(shown, slideSpeed);
}

// While it lives, the stage's navigator and refresh operations record their
// calls here instead of reaching the cockpit; the operations come back after.
class CokOpsRecorder {
public:
    CokOpsRecorder() : mSaved(cSceneActionStageBase::sCokCtrlOps) {
        sCurrent = this;
        cSceneActionStageBase::CokCtrlOps& ops = cSceneActionStageBase::sCokCtrlOps;
        ops.playNavi = [](cHudzQCokCtrl&, const char* name) { sCurrent->navi.emplace_back(name ? name : ""); };
        ops.refreshAll = [](cHudzQCokCtrl&) { ++sCurrent->refreshes; };
    }
    ~CokOpsRecorder() {
        cSceneActionStageBase::sCokCtrlOps = mSaved;
        sCurrent = nullptr;
    }
    CokOpsRecorder(const CokOpsRecorder&) = delete;
    CokOpsRecorder& operator=(const CokOpsRecorder&) = delete;

    std::vector<std::string> navi;
    uint32_t refreshes = 0;

private:
    cSceneActionStageBase::CokCtrlOps mSaved;
    static inline CokOpsRecorder* sCurrent = nullptr;
};
