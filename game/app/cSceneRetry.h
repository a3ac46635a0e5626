#pragma once
// Stands between two action stages: lets the old stage go, waits a frame and
// starts a fresh stage with the area, player kind and start kind it was given.

#include "game/frame/cScene.h"
#include "game/frame/cSceneParams.h"

#include <memory>

class cSceneRetry : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneRetry)

public:
    // Without a stage record the next stage gets one of zeros.
    cSceneRetry(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params);
    ~cSceneRetry() override;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;

    std::shared_ptr<cSceneActionStageParams> mStageParams;
};
