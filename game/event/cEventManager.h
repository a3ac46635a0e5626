#pragma once
// Owns the stage event: makes the area's event current with a delivery info
// for the triggering work, keeps the exit record the event writes when it
// ends the stage (where to go next), and shuts the event system down with the
// stage.

#include "engine/core/QorObject.h"
#include "game/event/base/cEvent.h"
#include "game/event/base/cEventDelivaryInfo.h"

#include <cstdint>
#include <memory>

class QorWorkBase;

class cEventManager : public QorObject {
public:
    using SPtr = QorTSharedPointer<cEventManager>;

    // Written by the event that ends the stage.
    struct ExitRecord {
        uint8_t nextArea = 0;
        // The stage's exit mode for this ending.
        uint8_t kind = 0;
        // The base menu's ending kind 0-2, or 3 for none.
        uint8_t baseMenuSubMode = 3;
    };

    // Until the table of event classes by area arrives, every area's event is
    // of this class (cEvent; tests put a class of their own here).
    static const cEventDTI* sEventClass;

    cEventManager();
    ~cEventManager() override;

    // Creates the event of the stage event index with a new delivery info for
    // the work that triggered it (an acting work, else none), under task root
    // 1, and makes both current (replacing the old ones); boots the event
    // system when none runs.
    cEvent* startEvent(int32_t index, QorWorkBase* trigger);
    cEvent* getCurrentEvent() const { return mCurrentEvent.get(); }
    cEventDelivaryInfo* getDeliveryInfo() const { return mDeliveryInfo.get(); }
    // The info's result code; 3 without an info.
    uint8_t getResultCode() const;
    // Forgets the current event without ending it.
    void dropCurrentEvent() { mCurrentEvent.reset(); }
    // Ends the current event at its next update and forgets it.
    void endAllEvents();
    // Ends the event-system task, clears its global and drops the exit record
    // and the delivery info.
    void shutdown();

    const ExitRecord* getExitRecord() const { return mExitRecord.get(); }
    void setExitRecord(const ExitRecord& record) { mExitRecord = std::make_unique<ExitRecord>(record); }

private:
    cEvent::SPtr mCurrentEvent;
    cEventDelivaryInfo::SPtr mDeliveryInfo;
    std::unique_ptr<ExitRecord> mExitRecord;
};
