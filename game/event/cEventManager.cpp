#include "game/event/cEventManager.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/work/cActWork.h"

const cEventDTI* cEventManager::sEventClass = &cEvent::sMyDTI;

cEventManager::cEventManager() = default;

cEventManager::~cEventManager() = default;

cEvent* cEventManager::startEvent(int32_t, QorWorkBase* trigger) {
    endAllEvents();
    // The event runs in the event system; a stage entered by a restart or a
    // retry has not booted one.
    if (!cEventSystemTask::getInstance())
        cEventSystemTask::boot({.replace = 0, .player = trigger, .camera = nullptr});
    mDeliveryInfo = new cEventDelivaryInfo(dynamic_cast<cActWork*>(trigger));
    mCurrentEvent = sEventClass->create(mDeliveryInfo.get());
    if (QorSSceneContext* scene = QorSSceneContext::getInstance())
        scene->addTask(mCurrentEvent.get(), cEventSystemTask::kTaskRoot, true);
    return mCurrentEvent.get();
}

uint8_t cEventManager::getResultCode() const {
    return mDeliveryInfo ? mDeliveryInfo->getResultCode() : cEventDelivaryInfo::kNoResultCode;
}

void cEventManager::endAllEvents() {
    if (mCurrentEvent) mCurrentEvent->end();
    mCurrentEvent.reset();
}

void cEventManager::shutdown() {
    endEventSystem();
    mExitRecord.reset();
    mDeliveryInfo.reset();
}
