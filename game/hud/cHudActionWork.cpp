#include "game/hud/cHudActionWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/hud/cHudWorkEXWeapon.h"
#include "game/hud/cHudWorkPauseMenu.h"

void cHudActionWork::startAction(const char* name, bool waitsForDecide) {
    stopCoroutines(128);
    stopCoroutines(384);
    mActionName = calcNameHash(name);
    auto* args = new QorCoArgscoAction({.waitsForDecide = uint8_t(waitsForDecide ? 1 : 0)});
    mAction = args;
    startCoroutine(&cHudActionWork::coAction, args, 128);
}

void cHudActionWork::finishAction() {
    stopCoroutines(128);
    if (mAction) mAction->mIsEnd = 1;
}

bool cHudActionWork::attachToRoot(int32_t root, int32_t workType, QorObjParams* parent) {
    QorTask* target = QorSSceneContext::getCurrentTaskRoot(root);
    if (!target) return false;
    mWorkType = workType;
    mParentParams = parent;
    target->addChild(this);
    return true;
}

CO_FUNC(cHudActionWork, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    while (!mEndFlag) CO_SLEEP(0);
    mEnd = 1;
    CO_END;
}

CO_FUNC(cHudActionWork, coAction) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coAction);
    CO_SLEEP(0);
    while (coArgs.waitsForDecide) {
        if (const std::shared_ptr<cApplication> application = getCurrentApplication())
            if (application->isButtonTriggered(Decide)) break;
        CO_SLEEP(0);
    }
    CO_END;
}

void cHudWorkFileSelect::open(uint8_t mode) {
    mMode = mode;
    mCancelled = 0;
    mOption = 0;
    mSlot = 0;
    if (Save::cManager* save = Save::cManager::getInstance())
        mSlot = save->getSystemData()[mode ? Save::kLastHardSlotOffset : Save::kLastNormalSlotOffset];
    startAction("coActionMove");
}

cHudWorkPauseMenuCtrl::SPtr cHudWorkPauseMenuCtrl::create(int32_t value) {
    SPtr ctrl(new cHudWorkPauseMenuCtrl);
    ctrl->mCreateValue = value;
    cRenderingInfo* info = getCurrentRenderingInfo();
    ctrl->attachToRoot(19, 19, info ? info->getInterfacePassParams() : nullptr);
    ctrl->mPauseMenu = new cHudWorkPauseMenu(value, 0, 0, 0);
    ctrl->addChild(ctrl->mPauseMenu.get());
    ctrl->mPauseMenu->mParentParams = ctrl.get();
    if (value == 0 || value == 1) {
        ctrl->mExWeaponPage = new cHudWorkEXWeapon(value == 0 ? 1 : 0, 0, 0, 0);
        ctrl->addChild(ctrl->mExWeaponPage.get());
        ctrl->mExWeaponPage->mParentParams = ctrl.get();
        ctrl->mExWeaponPage->setOwner(ctrl->mPauseMenu.get());
        ctrl->mPauseMenu->setEXWeaponItem(ctrl->mExWeaponPage.get());
    }
    // The menu keeps its colours and speed while the scene below is frozen.
    ctrl->mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor | kInheritSpeed));
    return ctrl;
}

cHudWorkPauseMenuCtrl::~cHudWorkPauseMenuCtrl() = default;

int32_t cHudWorkPauseMenuCtrl::getResult(const cHudWorkPauseMenuCtrl* ctrl) {
    return ctrl ? ctrl->mResult : 4;
}
