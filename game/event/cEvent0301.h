#pragma once
// The event of stage 03's first area: its talk played as a list opens it
// (the common start in hard mode); then it waits for the area's goal. The
// area after it is stage 03's second (index 9).

#include "game/event/cEventContinueArea.h"

class cEvent0301 : public cEventContinueArea {
    EVENT_DECLARE_DTI(cEvent0301)

    static constexpr uint8_t kNextArea = 9;

    explicit cEvent0301(cEventDelivaryInfo* info = nullptr);
    ~cEvent0301() override;

    bool eventMain(QorContext& coContext, Stack& coStack) override;
};
