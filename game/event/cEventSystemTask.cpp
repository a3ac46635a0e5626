#include "game/event/cEventSystemTask.h"

#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorWorkBase.h"
#include "game/frame/cTaskCamera.h"

cEventSystemTask* cEventSystemTask::sInstance = nullptr;

cEventSystemTask::cEventSystemTask() = default;

cEventSystemTask::~cEventSystemTask() {
    if (sInstance == this) sInstance = nullptr;
}

cEventSystemTask* cEventSystemTask::boot(const BootParams& params) {
    if (sInstance && !params.replace) return sInstance;
    shutdown();
    const QorSSceneContext* scene = QorSSceneContext::getInstance();
    if (!scene) return nullptr;
    SPtr task(new cEventSystemTask);
    task->mTrigger = params.trigger;
    task->mCamera = params.camera;
    if (!scene->addTask(task.get(), kTaskRoot, true)) return nullptr;
    sInstance = task.get();
    return task.get();
}

cEventSystemTask* cEventSystemTask::getInstance() {
    return sInstance;
}

void cEventSystemTask::shutdown() {
    if (!sInstance) return;
    sInstance->end();
    sInstance = nullptr;
}

bool cEventSystemTask::main(QorContext&, Stack&) {
    mReady = 1;
    return false;
}
