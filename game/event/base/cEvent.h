#pragma once
// The base of every stage and boss event: the task that stages one area of a
// mission, from its fade-in through its triggers, demos and fights to its
// clear, continue or retry. It is a plain task; what it shows happens through
// the works, HUD, camera and event-system task it drives.
//
// The event manager makes an area's event through the class's descriptor
// with a delivery info, which the event only links weakly:
//
//   cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(player));
//   cEvent::SPtr event(cEvent0101::sMyDTI.create(info.get()));
//   event->setExitCode(3, true);      // the player died: the stage reads 3
//
// The action stage then calls start (or retry), polls isBusy, endCok,
// isPlDead and the lock bits, and calls startPlDead when the player dies.
//
// Coroutine groups: 512 the script (start, retry, player death, eventMain),
// 528 the cok (cockpit) phase, 1024 the zako rush, 1280 the ambience ducking.
// The event flags are 32 bits; bits 0 to 3 are the lock bits below, set from
// construction until the common start hands over to eventMain.
//
// The common coroutines are what stage and boss events share. start runs
// eventCommonStart: the area fades in with the triggering work's input
// locked and the camera on it, the begin banner opens, then the cockpit
// shows, the input comes back and eventMain takes over the group, the lock
// bits clear. A derived script runs the others as sub-coroutines:
//
//   CO_FUNC(cEvent0101, eventMain) {
//       CO_BEGIN(eventMain);
//       CO_CALL(coCheckEventTrigger, {1200.0f, 64.0f, 0.0f, 32.0f, 128.0f});
//       CO_CALL(eventCommonPlayEvCMD, {&mBossEntry});   // a built command list
//       CO_CALL(waitProcess, {60.0f});
//       CO_CALL(eventCommonClear);                       // on to the result scene
//       CO_END;
//   }

#include "engine/math/Vector.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"
#include "game/debug/cDebugPrint.h"
#include "game/event/base/cEventDTI.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/work/cWorkEvent.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

class cActWork;
class cEventDelivaryInfo;

class cEvent : public QorTask, public QorObjParams, public cDebugPrint {
    EVENT_DECLARE_DTI(cEvent)
    using SPtr = QorTSharedPointer<cEvent>;

    enum : uint32_t {
        kScriptGroup = 512,
        kCokGroup = 528,
        kZakoRushGroup = 1024,
        kAMBDuckingGroup = 1280,
    };
    // Lock bits of the event flags. The action stage reads the first three
    // (with the event-system task's word), the cockpit the fourth.
    enum : uint32_t {
        kLockNoPause = 1u << 0,
        kLockNoSPSkill = 1u << 1,
        kLockNoPlayTimeCount = 1u << 2,
        kLockNoExWeaponChange = 1u << 3,
    };
    static constexpr int32_t kNoCokPhase = -1;
    // The name hash of "work01": the boss the handshake operations talk to.
    static constexpr uint32_t kWork01Id = 0xCE5BA815;
    // The gate's row in the table of bootable work kinds.
    static constexpr uint32_t kGateKindCode = 0x6002D;
    static constexpr int32_t kGateRoot = 2;

    explicit cEvent(cEventDelivaryInfo* info = nullptr);
    ~cEvent() override;

    // The virtual operations, in the order every event class keeps them.
    virtual void start();
    virtual void retry();
    // Nothing here; derived events stop their script.
    virtual void stop();
    CO_ARGS(eventPlDead, );
    virtual bool eventPlDead(QorContext& coContext, Stack& coStack);
    virtual void startPlDead();
    // Nothing here; derived events record their save flags when the stage ends.
    virtual void setClearFlags();
    virtual bool isPlDead() const { return mPlDead != 0; }
    // Forgets tracked coroutines that have ended; true while one still runs.
    virtual bool isBusy();
    // With a cok phase set, cuts its coroutines short (the phase stays).
    virtual bool endCok();
    // An event that answers true hears of the player's special skill.
    virtual bool watchesSPSkill() const { return false; }
    virtual void onSPSkillStart();
    virtual void onSPSkillEnd();
    CO_ARGS(eventMain, );
    // Ends at once; every stage event has its script here.
    virtual bool eventMain(QorContext& coContext, Stack& coStack);
    CO_ARGS(eventZakoRushProcess, );
    virtual bool eventZakoRushProcess(QorContext& coContext, Stack& coStack);

    // The common coroutines. The starts end by handing the script group over
    // to eventMain; the WithRoronavi forms then play the navigator message.
    CO_FUNC_PROTO(eventCommonStart, );
    CO_FUNC_PROTO(eventCommonStartWithRoronavi, const char* navi = nullptr;);
    CO_FUNC_PROTO(eventCommonRetry, );
    CO_FUNC_PROTO(eventCommonRetryWithRoronavi, const char* navi = nullptr;);
    // The end banner and the fade-out, the kudos banked, the result scene.
    CO_FUNC_PROTO(eventCommonClear, );
    // After the player's death: the continue banner; the dead byte rises
    // when it ends or is stopped, and the lock bits stay set.
    CO_FUNC_PROTO(eventCommonContinue, );
    // The banners: open, wait until they have opened, end them; the end and
    // continue banners fade the screen out first when asked.
    CO_FUNC_PROTO(eventCommonCokBegin, );
    CO_FUNC_PROTO(eventCommonCokEnd, bool fadeOut = true;);
    CO_FUNC_PROTO(eventCommonCokContinue, bool fadeOut = false;);
    // Submits the list (the caller keeps it alive) to the event-system task
    // and waits while a list runs; ends at once without a task.
    CO_FUNC_PROTO(eventCommonPlayEvCMD, const std::vector<cEventSystemTask::EvCMD>* commands = nullptr;);
    // The talk of the file, label and number in a talk window on layer 19,
    // until it has ended; the window goes with the coroutine.
    CO_FUNC_PROTO(eventCommonTalk, const char* file = nullptr; const char* label = nullptr;
                  int32_t number = 0;);
    // Frames of the running scene's time.
    CO_FUNC_PROTO(waitProcess, float time = 0.0f;);
    // Until the triggering work's centre is inside the rectangle standing on
    // (x, y) (edges included); z is not read.
    CO_FUNC_PROTO(coCheckEventTrigger, float x = 0.0f; float y = 0.0f; float z = 0.0f; float width = 0.0f;
                  float height = 0.0f;);
    // The ambience's ducking target moves linearly from the level it has to
    // the target over the duration (application frames).
    CO_FUNC_PROTO(eventAMBDucking, float target = 0.0f; float duration = 0.0f;);
    // Replaces a running ducking.
    void startAMBDucking(float target, float duration);

    // Detaches, with their end hooks, the tasks the event made that still live.
    void endSpawnedTasks();

    // The cok coroutine the event waits for, under key 528.
    void trackCokProcess(QorCoArgs* args);
    QorCoArgs::SPtr getCokProcess() const;
    void setCokPhase(int32_t phase) { mCokPhase = phase; }

    // How the area ended, into the delivery info (while it lives). With
    // plDead the player-dead byte is raised first, info or not.
    void setExitCode(uint8_t code, bool plDead);
    // Exit code 0: go on to the area.
    void setAreaNo(uint8_t areaNo);
    void setAreaNo(uint8_t areaNo, bool plDead);
    void setPlDead() { mPlDead = 1; }

    // Bits 0 to 31; any other number is ignored and tests false.
    void setEventFlag(uint32_t bit);
    void resetEventFlag(uint32_t bit);
    bool checkEventFlag(uint32_t bit) const;

    // The triggering work's input lock (its flag bit 2); false without the
    // info or its work.
    bool setWorkFlag2();
    bool resetWorkFlag2();
    // The running scene's camera follows the triggering work; false without
    // a camera, the info or its work.
    bool attachWorkToStage();

    // Boots the gate (kind 0x6002D) with the two creation integers under the
    // id: a new link in the booted works, the work under task root 2 in the
    // spawned tasks. Null when the kind has no row, the id is taken (nothing
    // booted) or no acting work came of it (the link stays).
    cActWork* bootGmkWork12(uint32_t id, const math::Vector3& position, int32_t a, int32_t b);

    // The boss handshake through the link of "work01". A missing link gets an
    // empty entry, and the operation does nothing.
    void requestWork01Appear();
    bool isWork01Appeared();
    void requestWork01Battle();
    bool isWork01State4();
    void requestWork01State5();

    // Lays out the rush's arena from the placement data's named points and
    // runs eventZakoRushProcess in group 1024 (without stopping it first).
    // False, with nothing started, when one of the five required points is
    // missing, the name is missing or has no rush record, or no rush manager
    // can be made (no scene). The name must live while the rush runs.
    bool startZakoRush(const char* name);
    // The rush of the row of the zako-rush stage table; false past the table.
    bool startZakoRushByIndex(uint32_t row);
    bool isZakoRushBattle() const { return mZakoRushPhase >= 4 && mZakoRushPhase <= 7; }

    // The lock bits (event flags 0 to 3), all at once; the starts raise them
    // and clear them when they end.
    void setLockBits();
    void clearLockBits();
    // The end of the starts: input back, cockpit shown, the navigator's
    // message (when named), and eventMain in place of the script group.
    void handOver(const char* navi);

    cEventDelivaryInfo* getDeliveryInfo() const { return mDeliveryInfo.get(); }
    // Through the delivery info; null without one.
    cActWork* getTriggerWork() const;

    QorTWeakPointer<cEventDelivaryInfo> mDeliveryInfo;
    // Links to the works the event booted, by ids of its own choosing.
    std::map<uint32_t, QorTSharedPointer<cWorkEvent>> mBootedWorks;
    // Every task the event made for itself; they go with the event.
    std::list<QorTWeakPointer<QorTask>> mSpawnedTasks;
    // Free for derived events.
    QorTSharedPointer<QorObject> mSpare;
    int32_t mCokPhase = kNoCokPhase;
    // 0 none; 1 to 9 the zako rush's phases (4 to 7 its battle).
    uint8_t mZakoRushPhase = 0;
    // The rush's name, kept while it runs.
    const char* mZakoRushName = nullptr;
    // Argument records of coroutines the event waits for, by group key.
    std::map<int32_t, QorCoArgs::SPtr> mTrackedCoroutines;
    uint8_t mPlDead = 0;
    uint32_t mEventFlags = 0;

private:
    // The opening and hand-over of the starts, with or without the banner.
    CO_FUNC_PROTO(coCommonOpening, bool banner = false; const char* navi = nullptr;);
    // A banner of the type: open, wait until it has opened, the instant
    // fade-out when asked for, end it.
    CO_FUNC_PROTO(coCokBanner, uint8_t type = 0; bool fadeOut = false;);
    cWorkEvent* findWork01Link();
    // The opening of the starts: lock bits, input lock, camera, fade-in.
    void openArea();
};
