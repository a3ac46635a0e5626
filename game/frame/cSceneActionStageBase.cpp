#include "game/frame/cSceneActionStageBase.h"

#include "game/frame/cApplication.h"

#include "game/frame/cSceneManager.h"

OZ_DEFINE_SCENE_DTI(cSceneActionStageBase, "cSceneActionStageBase", &cScene::sMyDTI,
                    new cSceneActionStageBase(manager ? manager->getApplication() : nullptr, manager, view))

cSceneActionStageBase::CokCtrlOps cSceneActionStageBase::sCokCtrlOps;
void (*cSceneActionStageBase::sRecoverPlVital)() = nullptr;

cSceneActionStageBase* cSceneActionStageBase::getCurrent() {
    return QorDTI::castTo<cSceneActionStageBase>(::getCurrentScene());
}

cHudzQCokCtrl* cSceneActionStageBase::getCurrentCokCtrl() {
    cSceneActionStageBase* stage = getCurrent();
    return stage ? stage->mCokCtrl : nullptr;
}

CO_FUNC(cSceneActionStageBase, coRecoverPlVital) {
    CO_BEGIN(coRecoverPlVital);
    CO_SLEEP(0);
    if (sRecoverPlVital) sRecoverPlVital();
    CO_END;
}
