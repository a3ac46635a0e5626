#include "game/event/cEventSystemTask.h"

#include "engine/runtime/scene/QorSSceneContext.h"
#include "engine/runtime/scene/QorWorkBase.h"
#include "game/app/core/cTaskCamera.h"

cEventSystemTask::SPtr cEventSystemTask::sInstance;

cEventSystemTask::cEventSystemTask() = default;

cEventSystemTask::~cEventSystemTask() = default;

cEventSystemTask* cEventSystemTask::boot(const BootParams& params) {
    if (sInstance && !params.replace) return sInstance.get();
    shutdown();
    SPtr task(new cEventSystemTask);
    task->mTrigger = params.trigger;
    task->mCamera = params.camera;
    if (QorSSceneContext* scene = QorSSceneContext::getInstance())
        scene->addTask(task.get(), kTaskRoot, true);
    sInstance = task;
    return task.get();
}

cEventSystemTask* cEventSystemTask::getInstance() {
    return sInstance.get();
}

void cEventSystemTask::shutdown() {
    if (!sInstance) return;
    sInstance->end();
    sInstance.reset();
}

bool cEventSystemTask::main(QorContext&, Stack&) {
    mReady = 1;
    return false;
}
