#pragma once
// The boss arenas of stages 01 to 03. Each stage's event waits at the
// arena's entrance, then plays one command list: preparation, the boss's
// boot (and stage 01's demo character), the approach, the entry production
// (talks in normal mode only), the battle start, the fight up to the boss's
// death and the ending; then the common clear closes the stage, and stage 01
// plays its post-fight demo. The event never reads the boss: it drives it
// through the work-event commands under "bsWork".
//
// The three classes share every coroutine through cEventBossArea, which has
// no descriptor, data or virtual operation of its own: each class is a
// cEvent by its descriptor and finds its row of the stage table by it.

#include "engine/math/Vector.h"
#include "game/event/base/cEvent.h"

#include <cstdint>
#include <vector>

class cEventDelivaryInfo;

// What the three arenas differ in.
struct BossAreaStage {
    const char* className;
    int32_t bossNumber; // boot kind (2, n)
    uint32_t normalValues[4];
    uint32_t hardValues[4];
    float boxWidth, boxHeight; // the entrance box, standing on "BsBeginPos"
    math::Vector3 cameraSpeed;
    float pauseNormal, pauseHard; // after the camera has arrived
    const char* talkFile;
    const char* talkLabel;
    int32_t entryTalk;
    int32_t secondEntryTalk; // stage 01's, after the entrance
    int32_t deathTalk;
    bool demoChara;
    bool pauseAfterEntrance; // 10 frames after the entrance in normal mode
    bool waitLanding;
    bool deathMusic; // music 31 on slot 4 after the death transformation
    bool postFight;
};

enum : uint8_t { kBossArea0102, kBossArea0203, kBossArea0303, kBossAreaCount };
extern const BossAreaStage kBossAreaStages[kBossAreaCount];

// The named map points of an arena as eventMain reads them.
struct BossAreaPoints {
    math::Vector3 entrance, boss, camera;
    math::Vector3 playerStop() const { return {camera.x - 112.0f, camera.y, camera.z}; }
    math::Vector3 demoChara() const { return {camera.x, boss.y, 0.0f}; }
};
BossAreaPoints findBossAreaPoints();

// The arena's whole list for the mode, blocks A to G.
std::vector<cEventSystemTask::EvCMD> buildBossAreaList(const BossAreaStage& stage, bool hard,
                                                       const BossAreaPoints& points);
// The player's death during the fight (normal mode): pause and death talk.
std::vector<cEventSystemTask::EvCMD> buildBossAreaDeathList(const BossAreaStage& stage);
// Stage 01 after the clear: P is beside the boss's point.
std::vector<cEventSystemTask::EvCMD> buildPostFightList(const math::Vector3& p, const math::Vector3& boss);
// The first player-group hit work within (960, 540) of P gets its current
// gauge refilled and the status its vital total; the cockpit is refreshed
// whatever was found.
void refillPlayerForPostFight(const math::Vector3& p);

class cEventBossArea : public cEvent {
public:
    explicit cEventBossArea(cEventDelivaryInfo* info);
    ~cEventBossArea() override;

    void start() override;
    void retry() override;
    void stop() override;
    // The death talk when the fight is on (normal mode), then the continue.
    bool eventPlDead(QorContext& coContext, Stack& coStack) override;
    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coStart, );
    CO_FUNC_PROTO(coRetry, );
    CO_FUNC_PROTO(coAreaEnd, );
    // Stage 01's post-fight demo, the tail of its coAreaEnd.
    CO_FUNC_PROTO(coPostFight, );

    // The row of the event's class; stage 01's for a class not in the table.
    const BossAreaStage& getStage() const;
};

class cEvent0102 : public cEventBossArea {
    EVENT_DECLARE_DTI(cEvent0102)
    explicit cEvent0102(cEventDelivaryInfo* info = nullptr);
    ~cEvent0102() override;
};

class cEvent0203 : public cEventBossArea {
    EVENT_DECLARE_DTI(cEvent0203)
    explicit cEvent0203(cEventDelivaryInfo* info = nullptr);
    ~cEvent0203() override;
};

class cEvent0303 : public cEventBossArea {
    EVENT_DECLARE_DTI(cEvent0303)
    explicit cEvent0303(cEventDelivaryInfo* info = nullptr);
    ~cEvent0303() override;
};
