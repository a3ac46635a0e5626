#pragma once
// The event of stage 03's first area: its talk played as a list opens it
// (the common start in hard mode); then it waits for the area's goal. The
// area after it is stage 03's second (index 9).

#include "game/event/base/cEvent.h"

class cEvent0301 : public cEvent {
    EVENT_DECLARE_DTI(cEvent0301)

    static constexpr uint8_t kNextArea = 9;

    explicit cEvent0301(cEventDelivaryInfo* info = nullptr);
    ~cEvent0301() override;

    void start() override;
    void retry() override;
    void stop() override;
    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coStart, );
    CO_FUNC_PROTO(coRetry, );
    CO_FUNC_PROTO(coAreaEnd, );
};
