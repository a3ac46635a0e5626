#include "game/frame/cSceneActionStageBase.h"

#include "game/frame/cApplication.h"

#include "game/frame/cSceneManager.h"

#include <iterator>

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

void cSceneActionStageBase::setFilterBit(uint32_t bit) {
    if (bit == 0 || bit >= std::size(kFilterOfBit) || hasFilterBit(bit)) return;
    if (cTaskShaderEffect* filters = getShaderEffect()) filters->startFilter(kFilterOfBit[bit], 0.0f);
    mFilterBits |= 1u << bit;
}

void cSceneActionStageBase::clearFilterBit(uint32_t bit) {
    if (bit >= std::size(kFilterOfBit) || !hasFilterBit(bit)) return;
    if (cTaskShaderEffect* filters = getShaderEffect()) filters->stopFilter(kFilterOfBit[bit]);
    mFilterBits &= ~(1u << bit);
}

CO_FUNC(cSceneActionStageBase, coRecoverPlVital) {
    CO_BEGIN(coRecoverPlVital);
    CO_SLEEP(0);
    if (sRecoverPlVital) sRecoverPlVital();
    CO_END;
}
