#include "game/hud/cHudzQCokCtrl.h"

#include "game/app/core/cSceneActionStage.h"

namespace {

// The stage sits below the HUD: it reaches its cockpit through these.
[[maybe_unused]] const bool kInstalled = [] {
    cSceneActionStage::CokCtrlOps& ops = cSceneActionStage::sCokCtrlOps;
    ops.playIndicatorAction = [](cHudzQCokCtrl& ctrl, int32_t type) { ctrl.mIndicator.playAction(type); };
    ops.playNavi = [](cHudzQCokCtrl& ctrl, const char* name) { ctrl.playNavi(name); };
    ops.refreshAll = [](cHudzQCokCtrl& ctrl) { ctrl.refreshAll(); };
    ops.setHiddenFlag = [](cHudzQCokCtrl& ctrl, uint8_t flag) { ctrl.mHidden = flag; };
    return true;
}();

} // namespace
