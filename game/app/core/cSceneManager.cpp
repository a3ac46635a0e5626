#include "game/app/core/cSceneManager.h"

#include "engine/core/QorDTI.h"
#include "game/app/core/cScene.h"

cSceneManager::cSceneManager(cApplication* application, QorWnd* view, QorObjParams* viewParams)
    : mApplication(application), mView(view), mViewParams(viewParams) {}

cSceneManager::~cSceneManager() = default;

bool cSceneManager::pushScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params,
                              bool endCurrent) {
    if (!sceneClass) return false;
    QorObjectBase* object = sceneClass->create();
    cScene* scene = dynamic_cast<cScene*>(object);
    if (!scene) {
        delete object;
        return false;
    }
    if (!mEntries.empty()) {
        if (cScene* below = mEntries.back().mScene.get()) {
            if (endCurrent)
                below->end();
            else
                below->mSkip = 1;
        }
    }
    scene->mSceneManager = this;
    mEntries.push_back({sceneClass, std::move(params), QorTWeakPointer<cScene>(scene)});
    addChild(scene);
    return true;
}
