#pragma once
// The event of stage 01's first area. Its start is a playable demo in the
// cok group: the player is walked in by held buttons, left with a tenth of
// its vital and taught the special skill by talks and a tutorial panel that
// answer to the skill actually being used. The pause button skips the demo
// to a fixed place. In hard mode the area starts like any other. The area
// after it is the boss area (index 1).

#include "engine/math/Vector.h"
#include "game/event/base/cEvent.h"

#include <vector>

class cEvent0101 : public cEvent {
    EVENT_DECLARE_DTI(cEvent0101)

    static constexpr uint8_t kNextArea = 1;
    // The event flag raised while the demo runs: the cockpit may then show
    // its low-vital state though the event is busy.
    static constexpr uint32_t kDemoFlag = 4;
    // Special-skill states the stage reports while the demo watches.
    enum : int32_t { kSkillNone = 0, kSkillStarted = 1, kSkillEnded = 2 };

    explicit cEvent0101(cEventDelivaryInfo* info = nullptr);
    ~cEvent0101() override;

    void start() override;
    void retry() override;
    void stop() override;
    // The demo's skip: taken once, only while the demo itself runs.
    bool endCok() override;
    bool watchesSPSkill() const override { return mWatchSPSkill != 0; }
    void onSPSkillStart() override;
    void onSPSkillEnd() override;
    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coStart, );
    CO_FUNC_PROTO(coRetry, );
    CO_FUNC_PROTO(coAreaEnd, );
    CO_FUNC_PROTO(coDemoStart, );
    CO_FUNC_PROTO(coDemoStartSkip, );

    // The demo's walk-in relative to the "Start" point, and the skip's fixed
    // placing of the player and the camera.
    static void makeStartList(std::vector<cEventSystemTask::EvCMD>& list, const math::Vector3& start);
    static void makeSkipList(std::vector<cEventSystemTask::EvCMD>& list);

    uint8_t mWatchSPSkill = 0;
    int32_t mSPSkillState = kSkillNone;
    // Set while the demo shows the cockpit and waits on the skill; the skip
    // then hides the cockpit first.
    uint8_t mTutorialWait = 0;
};
