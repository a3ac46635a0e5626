#pragma once
// The two tasks that bracket a scene's works in each frame: the pre-update
// task, first under task root 0, empties the hit lists the works fill; the
// post-update task, first under task root 31, runs the scene's postUpdate
// after the works of roots 0 to 30.

#include "engine/runtime/QorTask.h"
#include "game/debug/cDebugPrint.h"

class cScene;

class cScenePreUpdate : public QorTask {
public:
    explicit cScenePreUpdate(cScene* scene) : mScene(scene) {}
    bool main(QorContext& coContext, Stack& coStack) override;

    // Not owned: the scene outlives its roots.
    cScene* mScene;
};

class cScenePostUpdate : public QorTask, public cDebugPrint {
public:
    explicit cScenePostUpdate(cScene* scene) : cDebugPrint(scene), mScene(scene) {}
    bool main(QorContext& coContext, Stack& coStack) override;

    cScene* mScene;
};
