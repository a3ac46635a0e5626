#include "game/event/cEventManager.h"

#include "engine/runtime/scene/QorSSceneContext.h"
#include "game/event/cEventSystemTask.h"

cEventManager::cEventManager() = default;

cEventManager::~cEventManager() = default;

cEvent* cEventManager::startEvent(int32_t index, QorWorkBase* trigger) {
    endAllEvents();
    mCurrentEvent = new cEvent(index, trigger);
    if (QorSSceneContext* scene = QorSSceneContext::getInstance())
        scene->addTask(mCurrentEvent.get(), cEventSystemTask::kTaskRoot, true);
    return mCurrentEvent.get();
}

void cEventManager::endAllEvents() {
    if (mCurrentEvent) mCurrentEvent->end();
    mCurrentEvent.reset();
}

void cEventManager::shutdown() {
    cEventSystemTask::shutdown();
    mExitRecord.reset();
}
