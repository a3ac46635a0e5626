#pragma once
// The record through which an area's event reports how the area ended: the
// event manager makes one for each event it starts and holds it; the event
// reaches it only through a weak link. It keeps the work that triggered the
// event (on the action stage the player's) alive as long as it lives.
//
//   area number  85 until the event names the area to go on to
//   exit code    6 (none); 0 goes on to the area number, the others are the
//                action stage's leave codes
//   result code  3; the mission's last event writes what the result scene shows

#include "engine/core/QorObject.h"

#include <cstdint>

class cActWork;

// The spelling is the class's own and stays.
class cEventDelivaryInfo : public QorObject {
public:
    using SPtr = QorTSharedPointer<cEventDelivaryInfo>;

    static constexpr uint8_t kNoAreaNo = 85;
    static constexpr uint8_t kNoExitCode = 6;
    static constexpr uint8_t kNoResultCode = 3;

    explicit cEventDelivaryInfo(cActWork* triggerWork);
    ~cEventDelivaryInfo() override;

    cActWork* getTriggerWork() const { return mTriggerWork.get(); }
    uint8_t getResultCode() const { return mResultCode; }

    QorTSharedPointer<cActWork> mTriggerWork;
    uint8_t mAreaNo = kNoAreaNo;
    uint8_t mExitCode = kNoExitCode;
    uint8_t mResultCode = kNoResultCode;
};
