#pragma once
// The event of stage 00: no area lists it, it is made by its class name.
// It fades the area in and plays the appear and battle handshake with the
// work linked under "work01" (whoever links it), releases the triggering
// work's input and then idles; it has no area end.

#include "game/event/base/cEvent.h"

class cEvent0001 : public cEvent {
    EVENT_DECLARE_DTI(cEvent0001)

    explicit cEvent0001(cEventDelivaryInfo* info = nullptr);
    ~cEvent0001() override;

    void start() override;
    void retry() override;
    void stop() override;
    // Never ends.
    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coStart, );
    // The common start, banner included.
    CO_FUNC_PROTO(coRetry, );
};
