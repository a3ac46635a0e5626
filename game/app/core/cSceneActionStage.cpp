#include "game/app/core/cSceneActionStage.h"

#include "game/app/core/cApplication.h"

QOR_DEFINE_DTI(cSceneActionStage, QorTask)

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
