#pragma once
// The last class of the work chain and the base of everything that moves and
// acts. Every frame a task runs its coroutine groups in ascending order of
// their keys, and every work shares one table of keys (kOrder...): first the
// current action (128) and sub-action (144), then the movement (256), the
// terrain adjustment (272), post-processing (512), shake (544), hit stop
// (576), sequence notifications (592) and sound (768).
//
// A work switches its action by the coroutine's name:
//
//     CHANGE_ACTION(coActionAttack, {.count = 3});
//
// ends the running action (128) with its companions (384), announces the
// new action's name hash through onChangeAction and starts the coroutine in
// 128. A body that switches ends itself: code after the switch never runs on
// a later frame.
//
// coMove advances the tween block each frame and commits the position,
// clamping each axis's displacement to its maximum speed times the frame's
// time factor (0 or less: no limit).

#include "game/work/cHitWork.h"
#include "game/work/cWorkEvent.h"
#include "game/work/cWorkSeqNotification.h"

#include <vector>

namespace CutIn {
class cPlayer;
}

class cActWork : public cHitWork {
    WORK_DECLARE_DTI(cActWork)
    WORK_DECLARE_OVK_TYPES(cActWork)

    enum : uint32_t {
        kOrderMain = 0,
        kOrderPreAdjust = 64,
        kOrderPreWalk = 126,
        kOrderAction = 128,
        kOrderSubAction = 144,
        kOrderMove = 256,
        kOrderAdjust = 272,
        kOrderPostWalk = 274,
        kOrderActionCompanion = 384,
        kOrderPostProc = 512,
        kOrderShake = 544,
        kOrderHitStop = 576,
        kOrderSeqNotification = 592,
        kOrderSound = 768,
    };

    // Limited to 32 units a frame on x and y.
    cActWork();
    // No speed limit.
    cActWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cActWork() override;
    cActWork(const cActWork&) = delete;
    // As cWork's: only for works outside a tree. Shares the event link and
    // the notifications.
    cActWork& operator=(const cActWork& other);

    CO_ARGS(coMove, );
    virtual bool coMove(QorTask::QorContext& coContext, QorTask::Stack& coStack);
    // Publishes the local matrix with the translation in scene space at four
    // times the resolution: (4x, 4y, z).
    CO_ARGS(coHighResolutionPosMove, QorMatrix* output = nullptr;);
    virtual bool coHighResolutionPosMove(QorTask::QorContext& coContext, QorTask::Stack& coStack);
    // Downward acceleration of falls, per frame squared.
    virtual float getGravity();
    // Nothing without a current scene.
    virtual void startSeqNotification();
    virtual void stopSeqNotification();
    CO_FUNC_PROTO(coSeqNotification, );

    void setMaxSpeed(float x, float y, float z);

    // A single camera shake around the work (direction index 0 to 2, anchor
    // mode as ShakeParams').
    void shakeCamera(float power, int32_t directionIndex, int32_t anchorMode, const float (&area)[4]);

    // The EXP and the items of the work's enemy hit record, dropped at the
    // position; nothing without a record.
    void giveDefeatReward(const math::Vector3& position);
    // Freezes the work (own time scale 0) for five frames at application
    // speed 1 after a hit that damaged it or that it guarded with weight
    // (defence result 0x8); a hit during a stop does not lengthen it. Ends
    // for good once the vital is empty. Does not end an earlier one.
    virtual void startHitStop();
    CO_FUNC_PROTO(coHitStop, );
    // The shared part of a held action, called as a sub-coroutine: stops the
    // position motion, lets the work fall when the hold asks for it, and
    // returns once no work holds this one.
    CO_FUNC_PROTO(coHoldCommon, float gravity = 0.375f; float maxFallSpeed = 8.0f;);
    // Falls while off the ground, stops on landing; ends with the action.
    CO_FUNC_PROTO(coSubActionHoldCommonMoveFall, float gravity = 0.375f; float maxFallSpeed = 8.0f;);

    // The action-switch protocol on order 128 (with 384) or 144 alone.
    void changeAction(const char* name, CoFunc coroutine, QorCoArgs* args);
    void changeSubAction(const char* name, CoFunc coroutine, QorCoArgs* args);
    template <class T>
    void changeAction(const char* name, bool (T::*coroutine)(QorContext&, Stack&), QorCoArgs* args) {
        changeAction(name, toCoFunc(coroutine), args);
    }
    template <class T>
    void changeSubAction(const char* name, bool (T::*coroutine)(QorContext&, Stack&), QorCoArgs* args) {
        changeSubAction(name, toCoFunc(coroutine), args);
    }

    // Listens to the sequences (null entries skipped); the former
    // notifications and their handlers go.
    void setSeqNotification(std::vector<QorObjSeq*> sequences);
    // False, keeping nothing, for a sequence the work does not listen to or a
    // key its notification already has.
    bool addSeqNotificationHandler(QorObjSeq* seq, const cWorkSeqNotification::Key& key,
                                   cWorkSeqNotification::Handler handler);

    // Ends any time delaying and starts the special-skill cut-in of the kind
    // with this work's node word; its handle, or null when none was made.
    QorTSharedPointer<CutIn::cPlayer> startCutInSpSkill(int32_t kind);
    // Makes the cut-in (kind, node word) and hands back its handle; the HUD
    // installs it at start-up.
    static QorTSharedPointer<CutIn::cPlayer> (*sCreateCutInSpSkill)(int32_t kind, uint32_t nodeWord);

    // Axis 0 horizontal, 1 vertical (others are ignored); state 1 mirrors:
    // the axis's scale keeps its size and takes the sign.
    void setFlip(uint8_t axis, uint8_t state);
    // The position in the coordinates of the scene context's root block.
    math::Vector3 getWorldPos();
    // The set layer's record of the placed work, or null.
    cSetLayerControlData* getLayerControlData();

    // Per frame at time factor 1; 0 or less: no limit.
    float mMaxSpeed[3] = {};
    QorTWeakPointer<cWorkEvent> mEventLink;
    std::vector<cWorkSeqNotification::SPtr> mSeqNotifications;

private:
    // One frame of coMove.
    void stepMove();
    void publishHighResolutionPos(QorMatrix* output);
};

// In a member of a work class: switches the action to the class's coroutine
// of that name with a record built from the remaining arguments.
#define CHANGE_ACTION(name, ...)                                                                             \
    changeAction(#name, &std::remove_pointer_t<decltype(this)>::name, new QorCoArgs##name(__VA_ARGS__))
#define CHANGE_SUB_ACTION(name, ...)                                                                         \
    changeSubAction(#name, &std::remove_pointer_t<decltype(this)>::name, new QorCoArgs##name(__VA_ARGS__))
