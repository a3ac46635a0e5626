#pragma once
// The base of every player work. Around the character's actions it runs
// standing coroutines that frame each frame:
//
//   112 coPreProc            per-frame state, moving floors, rumble
//   113 coCommandDashManager double taps of a direction, then coAutoRecover
//   255 coBeforeMove         the position before the move
//   257 coSlip               slippery ground and the slide into the air
//   273 coDamageInvincible   post-damage invincibility, then coFootStepSEPlay
//   512 coPostProc           end of frame
//
// Bosses, enemies and events act on every player at once through the group
// operations (pushAllInArea, storeStatusSnapshot, ...), which walk the
// global player work group.

#include "engine/core/QorSharedPointer.h"
#include "game/player/cPlFallOutRevive.h"
#include "game/work/cActWork.h"

#include <cstdint>

class OzrcTaskVibration;
class QorObjAdjust;
class cPlResetInfo;

class cPlWork : public cActWork {
    WORK_DECLARE_DTI(cPlWork)
    WORK_DECLARE_OVK_TYPES(cPlWork)

    // Slip of the last step: the speed carries on from the frame's own move on
    // slippery ground and keeps the player sliding in the air after it.
    class SlipCtrl {
    public:
        virtual ~SlipCtrl() = default;
        // The displacement in x of this frame; y and z stay 0.
        float step(float dt, float dx, uint8_t mode, bool slippery, float angle);

        uint8_t mMode = 0; // 0 none, 1 ground, 2 air
        float mSpeed = 0.0f;
        bool mActive = false;
    };

    // A launch the catapult gimmick asks for; the catapult action takes it.
    class CatapultInjectionCtrl {
    public:
        virtual ~CatapultInjectionCtrl() = default;
        bool mPending = false;
        float mLaunch[4] = {};
    };

    // The argument of pushAllInArea. A negative width or height leaves that
    // axis unbounded.
    struct PushArea {
        uint32_t mode = 0; // 1 pull towards target x; other: push by vector
        float vector[3] = {};
        float target[3] = {};
        float area[4] = {}; // centre x, centre y, width, height
    };
    static PushArea makePushAreaVector(const float (&vector)[3]);
    static PushArea makePushAreaPull(const float (&limit)[3], const float (&target)[3]);

    // What the retry and the bosses bring the player back to.
    struct ResetPoint {
        QorTSharedPointer<cPlResetInfo> info;
        float pos[3] = {};
        uint8_t flip = 0;
    };

    // Kinds of post-damage invincibility.
    static constexpr int32_t kInvincibleNone = 255;
    // Command-dash direction buttons by direction index; 2 and 3 are horizontal.
    static constexpr int32_t kCmdDashButtons[4] = {26, 27, 25, 24};
    static constexpr int32_t kDashButton = 29;

    cPlWork() : cPlWork(0, 0, 0, 0) {}
    cPlWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t extra = 0);
    ~cPlWork() override;

    // --- introduced virtual operations, in slot order
    virtual uint8_t getSlipMode();
    virtual void applyResetInfo(const ResetPoint& point);
    virtual bool isActionDamage();
    virtual bool isActionHyperGuard();
    virtual bool checkSpare1();
    virtual QorObjSeq* getMotionObjSeq();
    virtual QorObjSeq* getRootObjSeq();
    virtual bool checkSpare2();
    virtual void* getSpare();
    virtual bool isOverDrive();
    virtual bool isStayIdle();
    virtual int32_t getFootStepKind();
    virtual bool checkFootStepFrame(int32_t& lastKey);
    virtual bool requestCatapultInjection(const float (&launch)[4]);
    virtual bool isDelayingTime();
    virtual void cancelDelayingTime();
    virtual bool canRideMovingFloor();
    virtual void addDefenseFlag32();
    virtual bool isOnGround();
    virtual bool isEventWaitDone();
    virtual void startEventRun(float& targetX, int32_t& mode);
    virtual void pauseByEvent(bool& option, bool& visible);
    virtual void resumeByEvent(bool& option);
    virtual void warp(const float (&pos)[3], uint8_t flip);
    virtual void setAwakening(bool& flag);
    virtual void setOverDriveDisable(bool flag);
    virtual void setHoverEnable(bool flag);
    virtual void setDemoZaruMode(int32_t value);
    virtual void clearDemoZaruMode();
    virtual void setDemoZaruExWeapon(int32_t value);
    virtual void clearDemoZaruExWeapon();

    // --- overrides
    void setWorkFlag(uint32_t bit) override;
    void resetWorkFlag(uint32_t bit) override;
    void playSound(PlayerHandle& out, uint64_t cue, float volume, float pitch, float delay, int32_t order,
                   float minVolume, bool attenuate, bool pan, uint8_t kind, bool pitchFollow) override;
    void skipEventAction() override;
    QorTSharedPointer<QorObjAdjust> getObjAdjust() override;
    float getDefenseRate(float& out) override;
    void setDamageColor() override;
    void updateHitParts() override;
    void onHitResult(cHitResult::Sides& result) override;

    // --- group operations over the global player work group
    static bool isAnyDelayingTime();
    static void endAllDelayingTime();
    static void pushAllInArea(const PushArea& record);
    static void addAllDefenseFlag32();
    // A boss keeps the status, kudos and score to turn the fight back to.
    static void storeStatusSnapshot(cPlResetInfo* info);
    static void restoreStatusSnapshot(const ResetPoint& point);

    // The event command PL_PAUSE: a request equal to the current state does nothing.
    void applyEventPause(bool paused, bool option);

    // Post-damage invincibility of a kind 0-4.
    void startDamageInvincible(int32_t& kind);

    // Dash queries over the command dash and the dash button.
    bool isDashHeld();
    bool isDashHeldAnyDir();
    bool isDashPressed();
    bool isDashPressedAnyDir();
    // Options of the blitz dash; both on while input is locked.
    bool isAutoHoverOn() const;
    bool getDashSteerMode() const;
    bool isFallenOut();

    // The running action stage's camera, blink darkening and cockpit
    // acceleration HUD; nothing on other scenes.
    void snapCamera();
    void startScreenDarken();
    void endScreenDarken();
    void resetAccelerationHud();

    OzrcTaskVibration* getVibration() const { return mVibration.get(); }
    // The rumble of the player's pad: {amplitude, 0, duration, 3, motor, 1, 0, -1}.
    void rumble(float amplitude, float duration, int32_t motorParam);

    CO_FUNC_PROTO(coPreProc, );
    CO_FUNC_PROTO(coCommandDashManager, );
    CO_FUNC_PROTO(coAutoRecover, );
    CO_FUNC_PROTO(coBeforeMove, );
    CO_FUNC_PROTO(coSlip, );
    CO_FUNC_PROTO(coPostProc, );
    CO_FUNC_PROTO(coDamageInvincible, );
    CO_FUNC_PROTO(coDamageInvincibleColorEffectNormal, );
    CO_FUNC_PROTO(coDamageInvincibleColorEffectHyperGuard, );
    CO_FUNC_PROTO(coFootStepSEPlay, );
    // Called nested by the special skills: the cut-in of the kind, waited
    // out; the skill-start flash with its sound and two rumbles.
    CO_FUNC_PROTO(coCutIn, int32_t kind = 0;);
    CO_FUNC_PROTO(coSkillStartEffect, );
    // The prompt to mash free, shown while the player is held; started by
    // the damage-hold sub-action in 128.
    CO_FUNC_PROTO(coSubActionDamageHoldLeverGachaDispUI, );

    // The tutorial board of an entry (the gimmicks install it): made, put
    // last on the drawing layer of the current scene context, in display
    // mode 1. Null while no gimmick library is linked.
    static QorTSharedPointer<cWork> (*sCreateTutorialBoard)(int32_t entry, int32_t layer,
                                                            uint8_t displayMode);
    static constexpr int32_t kHoldPromptEntry = 10;

    float mPrevPos[3] = {};
    float mInvincibleTime = 0.0f;
    int32_t mInvincibleKind = kInvincibleNone;
    uint16_t mRootKeyNo = 0;
    QorTWeakPointer<QorObjAdjust> mObjAdjustLink;
    int32_t mEventRunMode = 0;
    int8_t mEventRunFrames = 0;
    bool mWorkFlagSet = false;
    bool mWorkFlagSetPrev = false;
    bool mWorkFlagSetEdge = false;
    bool mOnMovingFloor = false;
    uint8_t mCmdDashDir = 255;
    bool mCmdDashOn = false;
    bool mCmdDashStart = false;
    int8_t mPushFrames = 0;
    cPlFallOutRevive mFallOutRevive;
    bool mWarped = false;
    SlipCtrl mSlipCtrl;
    QorTSharedPointer<OzrcTaskVibration> mVibration;
    CatapultInjectionCtrl mCatapultCtrl;
    struct SkipInfo {
        uint32_t words[4] = {};
        int32_t flag = 1;
    } mSkipInfo;
    int8_t mEventRunKind = -1;
    uint8_t mEventRunPhase = 0;
    float mEventRunTargetX = 0.0f;
    bool mEventPaused = false;
    uint32_t mEventFlags = 0;

private:
    void reportVital();
    // One frame of coPreProc.
    void preProcStep();
    // 0 plain, 1 sand, 2 in water, 3 special step; 255 off the ground.
    uint8_t getFootStepSurface();
    void footStepStep(int32_t& kind, int32_t& lastKey, bool& wasOnGround);
};
