#include "game/sound/cSoundControllerBase.h"

#include "engine/runtime/QorTaskNode.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cSoundManager.h"

QOR_DEFINE_DTI_EX(cSoundControllerBase, "cSoundControllerBase", &QorTaskNode::sMyDTI, 0,
                  new cSoundControllerBase())

cSoundControllerBase::cSoundControllerBase() = default;
cSoundControllerBase::~cSoundControllerBase() = default;

void cSoundControllerBase::setManager(cSoundManager* manager) {
    mManager = manager;
}

cApplication* cSoundControllerBase::getApplication() const {
    return mManager ? mManager->getApplication() : nullptr;
}

float cSoundControllerBase::getFrameStep() {
    const QorSSoundEng* sound = QorSSoundEng::getInstance();
    return sound ? sound->getFrameStep() : 1.0f;
}

CO_FUNC(cSoundControllerBase, coInit) {
    CO_BEGIN(coInit);
    CO_END;
}

CO_FUNC(cSoundControllerBase, coMain) {
    CO_BEGIN(coMain);
    CO_END;
}

CO_FUNC(cSoundControllerBase, main) {
    CO_BEGIN(main);
    CO_CALL(coInit);
    CO_CALL(coMain);
    CO_END;
}
