#include "game/event/cEventManager.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/event/base/EventUtility.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/work/cActWork.h"

QOR_DEFINE_DTI(cEventManager, QorObject)

// Groups 13 to 22 have one event each, followed by two spare areas.
const char* const cEventManager::kEventClassNames[kAreaCount] = {
    "cEvent0101", "cEvent0102", "cEvent0103", "cEvent0104",               // 0-3
    "cEvent0201", "cEvent0202", "cEvent0203", "cEvent0204",               // 4-7
    "cEvent0301", "cEvent0302", "cEvent0303",                             // 8-10
    "cEvent0401", "cEvent0402", "cEvent",                                 // 11-13
    "cEvent0501", "cEvent0502", "cEvent0503",                             // 14-16
    "cEvent0601", "cEvent0602", "cEvent0603",                             // 17-19
    "cEvent0701", "cEvent0702", "cEvent0703",                             // 20-22
    "cEvent0801", "cEvent0802", "cEvent0803",                             // 23-25
    "cEvent0901", "cEvent0902", "cEvent",                                 // 26-28
    "cEvent1001", "cEvent",     "cEvent",                                 // 29-31
    "cEvent1101", "cEvent1102", "cEvent",                                 // 32-34
    "cEvent1201", "cEvent1202", "cEvent",                                 // 35-37
    "cEvent1301", "cEvent",     "cEvent",                                 // 38-40
    "cEvent1401", "cEvent",     "cEvent",                                 // 41-43
    "cEvent1501", "cEvent",     "cEvent",                                 // 44-46
    "cEvent1601", "cEvent",     "cEvent",                                 // 47-49
    "cEvent1701", "cEvent",     "cEvent",                                 // 50-52
    "cEvent1801", "cEvent",     "cEvent",                                 // 53-55
    "cEvent1901", "cEvent",     "cEvent",                                 // 56-58
    "cEvent2001", "cEvent",     "cEvent",                                 // 59-61
    "cEvent2101", "cEvent",     "cEvent",                                 // 62-64
    "cEvent2201", "cEvent",     "cEvent",                                 // 65-67
    "cEvent2301", "cEvent2302", "cEvent2303",                             // 68-70
    "cEvent2401", "cEvent2501", "cEvent2601", "cEvent2701", "cEvent2801", // 71-75
    "cEvent",     "cEvent",     "cEvent",     "cEvent",                   // 76-79
    "cEvent",     "cEvent",     "cEvent",     "cEvent",                   // 80-83
};

const cEventDTI* cEventManager::sEventClassOverride = nullptr;

const cEventDTI& cEventManager::findEventClass(uint8_t areaNo) {
    if (sEventClassOverride) return *sEventClassOverride;
    if (areaNo >= kAreaCount) return cEvent::sMyDTI;
    const auto* found = dynamic_cast<const cEventDTI*>(QorDTI::findByName(kEventClassNames[areaNo]));
    return found ? *found : cEvent::sMyDTI;
}

cEventManager::cEventManager() = default;

cEventManager::~cEventManager() {
    // The info goes first: the event only links it weakly.
    mDeliveryInfo.reset();
    mEvent.reset();
}

void cEventManager::startEvent(uint8_t areaNo, cActWork* work) {
    const cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(work));
    // Held before the old one is let go; the old event runs on by itself.
    const cEvent::SPtr event(findEventClass(areaNo).create(info.get()));
    mEvent = event;
    if (QorSSceneContext* scene = QorSSceneContext::getInstance())
        scene->addTask(event.get(), cEventSystemTask::kTaskRoot, true);
    mDeliveryInfo = info;
    cEventSystemTask::boot({.replace = 0, .player = work, .camera = nullptr});
}

void cEventManager::callEvent(uint8_t kind) {
    switch (kind) {
    case kCallStart:
        mEvent->start();
        break;
    case kCallRetry:
        mEvent->retry();
        break;
    case kCallPlDead:
        mEvent->startPlDead();
        break;
    case kCallSetClearFlags:
        mEvent->setClearFlags();
        break;
    default:
        break;
    }
}

void cEventManager::stopEvent() {
    if (!mEvent) return;
    mEvent->stop();
    mEvent->detach(true);
    mEvent.reset();
}

void cEventManager::terminate() {
    endEventSystem();
    mDeliveryInfo.reset();
}

bool cEventManager::isPlDead() const {
    return mEvent->isPlDead();
}

bool cEventManager::isBusy() {
    return mEvent && mEvent->isBusy();
}

bool cEventManager::endCok() {
    return mEvent && mEvent->endCok();
}

bool cEventManager::watchesSPSkill() const {
    return mEvent && mEvent->watchesSPSkill();
}

void cEventManager::onSPSkillStart() {
    if (mEvent) mEvent->onSPSkillStart();
}

void cEventManager::onSPSkillEnd() {
    if (mEvent) mEvent->onSPSkillEnd();
}

bool cEventManager::checkEventFlag(uint32_t bit) const {
    return mEvent && mEvent->checkEventFlag(bit);
}

uint8_t cEventManager::getZakoRushPhase() const {
    return mEvent ? mEvent->mZakoRushPhase : 0;
}

bool cEventManager::isZakoRushBattle() const {
    return mEvent && mEvent->isZakoRushBattle();
}

uint32_t cEventManager::getZakoRushRemaining() const {
    return mEvent ? ::getZakoRushRemaining() : 0;
}

uint8_t cEventManager::getAreaNo() const {
    return mDeliveryInfo ? mDeliveryInfo->mAreaNo : cEventDelivaryInfo::kNoAreaNo;
}

uint8_t cEventManager::getExitCode() const {
    return mDeliveryInfo ? mDeliveryInfo->mExitCode : cEventDelivaryInfo::kNoExitCode;
}

uint8_t cEventManager::getResultCode() const {
    return mDeliveryInfo ? mDeliveryInfo->getResultCode() : cEventDelivaryInfo::kNoResultCode;
}

namespace {

// The cockpit sits below the events: it reads the current event and the
// event system through these.
[[maybe_unused]] const bool kCokEventOpsInstalled = [] {
    cHudzQCokCtrl::EventOps& ops = cHudzQCokCtrl::sEventOps;
    ops.hasEvent = [](cEventManager& manager) { return manager.getEvent() != nullptr; };
    ops.isBusy = [](cEventManager& manager) { return manager.isBusy(); };
    ops.checkFlag = [](cEventManager& manager, uint32_t bit) { return manager.checkEventFlag(bit); };
    ops.isScriptRunning = [] {
        const cEventSystemTask* system = cEventSystemTask::getInstance();
        return system && !(system->stateFlags & cEventSystemTask::kIdle);
    };
    return true;
}();

} // namespace
