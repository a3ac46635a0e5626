#include "game/hud/cHudzQCokCtrl.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cSceneActionStageBase.h"

WORK_DEFINE_DTI(cHudzQCokCtrl, cActWork)

cHudzQCokCtrl::cHudzQCokCtrl(int32_t a, int32_t b, int32_t c, int32_t d)
    : cActWork(a, b, c, d), mIndicator(new cHudWorkIndicator), mPanel(new cHudWorkPanel),
      mAcceleration(new cHudWorkAcceleration), mBlitz(new cHudzQCokBlitz), mSkillMenu(new cHudWorkSkillMenu) {
    // In the controller's order of pieces.
    addHudPiece(mAcceleration.get());
    addHudPiece(mBlitz.get());
    addHudPiece(mIndicator.get());
    addChild(mSkillMenu.get());
    addHudPiece(mPanel.get());
}

void cHudzQCokCtrl::addHudPiece(cHudWork* piece) {
    // The piece moves, colours and hides with the controller.
    piece->mNodeType = mNodeType;
    piece->mRootIndex = mRootIndex;
    addChild(piece);
    piece->mParentParams = this;
}

cHudzQCokCtrl::~cHudzQCokCtrl() = default;

void cHudzQCokCtrl::setPanels(bool visible, uint8_t slideKind) {
    for (Panel* panel : {&mMain, &mKudos, &mMissionTime}) {
        panel->visible = visible;
        panel->slideKind = slideKind;
    }
}

void cHudzQCokCtrl::setAccelAngle(float angle) {
    mAcceleration->mLayoutSeq->mLocalMatrix.setRotationZ(angle * mAcceleration->mAngleSign);
}

void cHudzQCokCtrl::resetAccel() {
    for (const QorObjSeq::SPtr& loop : mAcceleration->mLoopSeq) {
        static const uint32_t layout = calcNameHash("加速ループ上下レイアウト");
        loop->playSequence(layout, mAcceleration->mSeqName);
        loop->mParentParams = nullptr;
        loop->mVisible = 0;
    }
}

namespace {

// The stage sits below the HUD: it reaches its cockpit through these.
[[maybe_unused]] const bool kInstalled = [] {
    cSceneActionStageBase::CokCtrlOps& ops = cSceneActionStageBase::sCokCtrlOps;
    ops.playIndicatorAction = [](cHudzQCokCtrl& ctrl, int32_t type) { ctrl.mIndicator->playAction(type); };
    ops.playNavi = [](cHudzQCokCtrl& ctrl, const char* name) { ctrl.playNavi(name); };
    ops.refreshAll = [](cHudzQCokCtrl& ctrl) { ctrl.refreshAll(); };
    ops.setHiddenFlag = [](cHudzQCokCtrl& ctrl, uint8_t flag) { ctrl.mHidden = flag; };
    return true;
}();

} // namespace
