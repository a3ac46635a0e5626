#include "game/app/cSceneUserCheck.h"

#include "engine/resource/QorResContainer.h"
#include "game/frame/cSceneManager.h"

OZ_DEFINE_SCENE_DTI(cSceneUserCheck, "cSceneUserCheck", &cScene::sMyDTI,
                    new cSceneUserCheck(manager, view, extra))

cSceneUserCheck::cSceneUserCheck(cSceneManager* manager, QorWndView* view, void* params)
    : cScene(manager ? manager->getApplication() : nullptr, manager, view), mParams(params) {}

cSceneUserCheck::~cSceneUserCheck() {
    mWork.reset();
    QorSharedInstanceLock lock;
    mResContainer.reset();
}

CO_FUNC(cSceneUserCheck, sceneMain) {
    CO_BEGIN(sceneMain);
    if (mSceneManager) mSceneManager->popScene();
    CO_END;
}
