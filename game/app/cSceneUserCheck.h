#pragma once
// The user-check scene. It checks nothing: created over another scene, it
// returns at once to the scene beneath it (built again with its record when
// it ended with the push). Registered so that it can be made by name.

#include "engine/resource/QorSFileEng.h"
#include "game/frame/cScene.h"

class cSceneUserCheck : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneUserCheck)

public:
    cSceneUserCheck(cSceneManager* manager, QorWndView* view, void* params);
    ~cSceneUserCheck() override;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;

    void* mParams = nullptr;
    QorTSharedPointer<QorSFileEng::QorResContainer> mResContainer;
    QorTSharedPointer<QorTask> mWork;
};
