#include "game/app/core/cSceneActionStage.h"

#include "game/app/core/cApplication.h"

#include "game/app/core/cSceneManager.h"

OZ_DEFINE_SCENE_DTI(cSceneActionStage, "cSceneActionStage", &cScene::sMyDTI,
                    new cSceneActionStage(manager ? manager->getApplication() : nullptr, manager, view))

cSceneActionStage::CokCtrlOps cSceneActionStage::sCokCtrlOps;
void (*cSceneActionStage::sRecoverPlVital)() = nullptr;

cSceneActionStage* cSceneActionStage::getCurrent() {
    return QorDTI::castTo<cSceneActionStage>(::getCurrentScene());
}

cHudzQCokCtrl* cSceneActionStage::getCurrentCokCtrl() {
    cSceneActionStage* stage = getCurrent();
    return stage ? stage->mCokCtrl : nullptr;
}

CO_FUNC(cSceneActionStage, coRecoverPlVital) {
    CO_BEGIN(coRecoverPlVital);
    CO_SLEEP(0);
    if (sRecoverPlVital) sRecoverPlVital();
    CO_END;
}
