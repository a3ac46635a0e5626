#pragma once
// The player's link to a slow motion of the whole scene: the Frizer's screen
// work starts it with itself as the target, and the game manager's
// time-delaying control slows task roots 6, 9, 2 and 7 to a quarter for 360
// frames. The link ends when the control's hold has run out, when the
// target dies (at once, while the control's period runs on) or on cancel:
//
//     delaying.start(screenWork);   // linked, 360 frames at 0.25
//     delaying.update(step);        // each player frame
//     delaying.isActive();          // the target is still linked and alive

#include "engine/core/QorObject.h"
#include "engine/core/QorSharedPointer.h"

class cPlDelayingTime : public QorTSharedInstance<cPlDelayingTime> {
public:
    using SPtr = QorTSharedPointer<cPlDelayingTime>;

    static constexpr float kFrames = 360.0f;
    static constexpr float kRate = 0.25f;

    cPlDelayingTime() = default;
    ~cPlDelayingTime() override;

    // Always true; without a target nothing changes.
    bool start(QorObject* target);
    // The player's world time scale as the step.
    void update(float step);
    // Idle, and the control back to normal speed (even when already idle).
    void cancel();
    bool isActive() const { return !mTarget.isNull(); }
    QorObject::SPtr getTarget() const { return mTarget.lock(); }

    QorTWeakPointer<QorObject> mTarget;
    float mRemaining = 0.0f;
};
