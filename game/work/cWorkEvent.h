#pragma once
// The link between an event and a work it booted: a phase both sides raise
// and test. The event writes the odd phases (1 appear, 3 transform, 5 battle),
// the work the even ones (2 appeared, 4 transformed, 6 dying, 7 death
// transformation, 8 dead or exited). Phases only grow, so a work that has
// passed a step never sees an older request again. The event's map holds the
// link; the work holds it weakly.

#include "engine/core/QorObject.h"

#include <cstdint>

class cWorkEvent : public QorObject {
public:
    using SPtr = QorTSharedPointer<cWorkEvent>;

    // The phase becomes the value unless it is already higher.
    void raiseTo(uint8_t value) {
        if (value >= mPhase) mPhase = value;
    }
    // Only from 0 (or 1).
    void requestAppear() {
        if (mPhase <= 1) mPhase = 1;
    }
    void setPhase2() { raiseTo(2); }
    void setPhase3() { raiseTo(3); }
    void setPhase4() { raiseTo(4); }
    void setPhase5() { raiseTo(5); }
    void setPhase6() { raiseTo(6); }
    void setPhase7() { raiseTo(7); }
    void setPhase8() { raiseTo(8); }
    bool isPhase1() const { return mPhase == 1; }
    bool isPhase2() const { return mPhase == 2; }
    bool isPhase3() const { return mPhase == 3; }
    bool isPhase4() const { return mPhase == 4; }
    bool isPhase5() const { return mPhase == 5; }
    bool isPhase6() const { return mPhase == 6; }

    uint8_t mPhase = 0;
};
