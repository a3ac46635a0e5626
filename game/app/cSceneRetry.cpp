#include "game/app/cSceneRetry.h"

#include "game/frame/cSceneManager.h"

OZ_DEFINE_SCENE_DTI(cSceneRetry, "cSceneRetry", &cScene::sMyDTI, new cSceneRetry(manager, view, params))

cSceneRetry::cSceneRetry(cSceneManager* manager, QorWndView* view,
                         const std::shared_ptr<cSceneParams>& params)
    : cScene(manager ? manager->getApplication() : nullptr, manager, view),
      mStageParams(std::make_shared<cSceneActionStageParams>()) {
    if (const auto* given = dynamic_cast<const cSceneActionStageParams*>(params.get())) {
        // Areas are numbered in a byte.
        mStageParams->mAreaIndex = given->getArea();
        mStageParams->mPlayerKind = given->mPlayerKind;
        mStageParams->mStartKind = given->mStartKind;
    }
}

cSceneRetry::~cSceneRetry() = default;

CO_FUNC(cSceneRetry, sceneMain) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(sceneMain);
    CO_SLEEP(1);
    if (mSceneManager) mSceneManager->changeScene("cSceneActionStage", mStageParams);
    CO_END;
}
