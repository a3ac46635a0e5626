#pragma once
// How the action stage owns its area's event. startEvent makes the event of
// an area number from the table of event classes with a new delivery info for
// the triggering work, puts it under task root 1 and makes sure an
// event-system task runs; the stage then starts it (callEvent 0 or 1), asks
// it the narrow questions below while the area runs, and reads how the area
// ended from the info when it is over:
//
//   manager->startEvent(areaNo, player);
//   manager->callEvent(cEventManager::kCallStart);
//   ...
//   manager->stopEvent();                        // the area's play has ended
//   next = manager->getAreaNo();                 // 85 without an info
//   manager->terminate();                        // the event system goes
//
// The stage events live above this library, so the table names their
// classes and the descriptors are found by name when an area starts; an area
// whose class is not linked (or is a spare "cEvent" entry) gets a plain
// cEvent, whose script ends at once.

#include "engine/core/QorObject.h"
#include "game/event/base/cEvent.h"
#include "game/event/base/cEventDelivaryInfo.h"

#include <cstdint>

class cActWork;

class cEventManager : public QorObject {
    QOR_DECLARE_DTI(cEventManager)
    using SPtr = QorTSharedPointer<cEventManager>;

    static constexpr uint8_t kAreaCount = 84;
    // The class names of the areas' events, by area number.
    static const char* const kEventClassNames[kAreaCount];
    // callEvent's requests.
    enum : uint8_t { kCallStart = 0, kCallRetry = 1, kCallPlDead = 2, kCallSetClearFlags = 3 };

    // Tests: when set, every area makes an event of this class.
    static const cEventDTI* sEventClassOverride;
    // The descriptor an area's event is made with: its class's when linked,
    // else cEvent's (also for a number past the table).
    static const cEventDTI& findEventClass(uint8_t areaNo);

    cEventManager();
    ~cEventManager() override;

    // Makes the area's event with a new info for the work (may be null) and
    // makes both current; the previous event is neither stopped nor detached.
    // Boots an event-system task for the work (no event camera) when none runs.
    void startEvent(uint8_t areaNo, cActWork* work);
    cEvent* getEvent() const { return mEvent.get(); }
    cEventDelivaryInfo* getDeliveryInfo() const { return mDeliveryInfo.get(); }

    // start, retry, startPlDead or setClearFlags of the current event (which
    // must exist); another kind does nothing.
    void callEvent(uint8_t kind);
    // Stops the current event, detaches it with its end hook and forgets it.
    void stopEvent();
    // Ends the event-system task and drops the info; the event stays.
    void terminate();

    // The current event's answers: isPlDead needs one; the others answer
    // false, 0 or nothing without one.
    bool isPlDead() const;
    bool isBusy();
    bool endCok();
    bool watchesSPSkill() const;
    void onSPSkillStart();
    void onSPSkillEnd();
    bool checkEventFlag(uint32_t bit) const;
    uint8_t getZakoRushPhase() const;
    bool isZakoRushBattle() const;
    uint32_t getZakoRushRemaining() const;

    // The info's bytes: 85, 6 and 3 without an info.
    uint8_t getAreaNo() const;
    uint8_t getExitCode() const;
    uint8_t getResultCode() const;

private:
    cEvent::SPtr mEvent;
    cEventDelivaryInfo::SPtr mDeliveryInfo;
};
