#pragma once
// The base of the cut-scene characters. An event boots one by kind code
// (BOOT_WORK), sends it named requests (ACTION_WORK) and waits until its
// status reads "wait" again (WAIT_WORK_STATUS). A request either acts at once
// ("warp", "強制削除") or becomes a command in a one-slot mailbox; coMain
// (group 64, before the action in 128) hands the waiting command to
// execCommand once a frame, which usually switches the action:
//
//     ACTION_WORK "move" -90  ->  mailbox: cCommand_Move(-90)
//     next update: coMain -> execCommand -> coActionMove (status 2 "move")
//     30 frames later at x - 90 (and after the stop motion) -> coActionWait (status 0 "wait")
//
// The last request of a frame wins: a newer one releases the waiting command
// unexecuted. A derived class tests its own request names and command kinds
// first and hands everything else to the base, and picks its motions through
// getActionMotion from status, phase and previous status.

#include "engine/core/QorObject.h"
#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class cEventCharaBase : public cGmkWork {
    GMK_DECLARE_DTI(cEventCharaBase)

    // A command waiting in a character's mailbox. Kinds 0 (Move) and 1 (End)
    // are the base's; kinds from 2 are numbered per character class.
    class cCommand_Base : public QorObject {
        QOR_DECLARE_DTI(cCommand_Base)
        using SPtr = QorTSharedPointer<cCommand_Base>;
        explicit cCommand_Base(int32_t kind = -1) : mCommandKind(kind) {}
        ~cCommand_Base() override;

        int32_t mCommandKind;
    };

    // Group of coMain: before the action, so a command taken this frame acts this frame.
    static constexpr uint32_t kOrderCharaMain = 64;
    enum : int32_t { kCommandMove = 0, kCommandEnd = 1 };
    enum : int32_t { kStatusWait = 0, kStatusMove = 2 };
    enum : int32_t { kPhaseIdle = 0, kPhaseRunning = 1, kPhaseStopping = 2 };
    // Walking speed in units per frame at time step 1.
    static constexpr float kWalkSpeed = 3.0f;

    // (loop end, loop start, step frame A, step frame B) of the footsteps.
    struct StepFrames {
        float loopEnd = 0.0f;
        float loopStart = 0.0f;
        float stepA = 0.0f;
        float stepB = 0.0f;
    };

    // Inert: no coroutines of its own, outside the gimmick group.
    cEventCharaBase() = default;
    // Joins the gimmick group, faces left when b is not 0, starts coMain and
    // the idle action.
    cEventCharaBase(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cEventCharaBase() override;

    void requestEventAction(const EventActionParams& params) override;
    void skipEventAction() override;
    uint32_t getEventStatus() override;
    // Always false: events wait for the status "wait" instead.
    bool isEventActionBusy() override;

    virtual void initEventChara();
    virtual void createModel();
    virtual bool hasStepSound();
    virtual void playStepSound();
    virtual StepFrames getStepFrames();
    // Name hash of the motion for the current status and phase; 0 for none.
    virtual uint32_t getActionMotion();
    // False when the waiting command was taken; true when there was none or
    // it was dropped (the mailbox is then empty).
    virtual bool execCommand();
    CO_ARGS(coActionWait, );
    // Virtual: every switch to idle starts the class's own.
    virtual bool coActionWait(QorTask::QorContext& coContext, QorTask::Stack& coStack);

    CO_FUNC_PROTO(coMain, );
    // The command is a cCommand_Move.
    CO_FUNC_PROTO(coActionMove, cCommand_Base::SPtr command;);

    // The same as the requests "move" and "end".
    void postMove(float distance);
    void postEnd();
    // Into the mailbox; the command waiting there is released unexecuted.
    void postCommand(cCommand_Base* command);

    // The action switch to idle.
    void changeToWait();
    // Position and origin position at once.
    void setPlacement(const math::Vector3& position);
    // The motion on the model; nothing for 0 or without a model.
    void playMotion(uint32_t motion);
    // True without a model or player, or once the motion has finished.
    bool isMotionOver() const;

    // Keeps the old status as the previous one.
    void setStatus(int32_t status) {
        mPrevStatus = mStatus;
        mStatus = status;
    }
    int32_t getStatus() const { return mStatus; }
    int32_t getPrevStatus() const { return mPrevStatus; }
    void setPhase(int32_t phase) { mPhase = phase; }
    int32_t getPhase() const { return mPhase; }
    const cCommand_Base::SPtr& getPendingCommand() const { return mCommand; }
    bool isEndRequested() const { return mEndRequested; }

    cCommand_Base::SPtr mCommand;
    cObjSeq mModel;
    int32_t mStatus = kStatusWait;
    int32_t mPrevStatus = kStatusWait;
    int32_t mPhase = kPhaseIdle;
    bool mEndRequested = false;

private:
    // One frame of a walk; false once the distance is covered.
    bool stepWalk(float& travelled, float& stepCounter, float distance, float direction);
};
