#include "game/event/cEventManager.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/event/system/cEventSystemTask.h"

cEventManager::cEventManager() = default;

cEventManager::~cEventManager() = default;

cEvent* cEventManager::startEvent(int32_t index, QorWorkBase* trigger) {
    endAllEvents();
    // The event runs in the event system; a stage entered by a restart or a
    // retry has not booted one.
    if (!cEventSystemTask::getInstance())
        cEventSystemTask::boot({.replace = 0, .player = trigger, .camera = nullptr});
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
    endEventSystem();
    mExitRecord.reset();
}
