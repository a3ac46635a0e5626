#pragma once
// The player character. Exactly one action coroutine runs at a time in 128,
// with the sub-action coroutines it starts beside itself; an attack overlay
// runs in 144 and the action's post-move watchers in 384. Every change of
// action goes through changeAction, and the current action is known only by
// the name hash of its coroutine's name:
//
//     PL_CHANGE_ACTION(coActionJump, {.mode = 1});   // fall
//     isAction("coActionJump");
//
// Standing coroutines (coMain's first step): coBitCtrl 113, the effect
// controllers and the partner control 385 and 513, coPostMain 512.

#include "engine/scene/QorObjAdjust.h"
#include "game/player/bit/cPlANexusTgt.h"
#include "game/player/cPlWork.h"
#include "game/work/cObjSeq.h"
#include "game/work/cWorkHitLockOn.h"

#include <cstdint>
#include <memory>

class cPlDelayingTime;
class cPshWorkLockOnMarker;
class cPshWorkBit;
class cPshWorkPl00BWheel;
class cPshWorkZaru;

class cPlWork00 : public cPlWork {
    WORK_DECLARE_DTI(cPlWork00)
    using SPtr = QorTSharedPointer<cPlWork00>;

    // Logical buttons the player reads.
    enum : int32_t {
        kLeft = 24,
        kRight = 25,
        kUp = 26,
        kDown = 27,
        kJump = 28,
        kDash = 29,
        kShoot = 30,
        kExWeapon = 31,
    };
    static constexpr uint32_t kObjSeqResource = 0x2616E4F7u;
    static constexpr int32_t kDrawPriority = 88;

    class BlitzDashState {
    public:
        virtual ~BlitzDashState() = default;
        void reset() {
            dir = 255;
            tilt = 0.0f;
        }
        void start(uint8_t direction, bool isBound) {
            dir = direction;
            bound = isBound;
            frameMark = true;
        }
        void end() { dir = 255; }
        void clearFrameMark() { frameMark = false; }

        uint8_t dir = 255;
        bool bound = false;
        bool frameMark = false;
        float tilt = 0.0f;
        float angle = 0.0f;
    };

    // The trail of smoke puffs (or sand or water splashes) a dash leaves
    // behind: started by a request, stepped once a frame by the post-main.
    class DashSmokeEffectCtrl {
    public:
        virtual ~DashSmokeEffectCtrl() = default;
        void request(cPlWork00& player);
        // The splash wait is shared with the water effects.
        void update(cPlWork00& player, bool dashing, float dt, float& splashWait);
        void reset() { *this = DashSmokeEffectCtrl(); }

        bool started = false;
        uint8_t kind = 255; // 0 ground smoke, 1 sand, 2 sand squeezed, 3 water; 255 idle
        math::Vector3 startPos;
        uint8_t material = 0;
        uint8_t facing = 0;
        float delay = 0.0f;
        float interval = 0.0f;
        int16_t count = 0;
        int16_t total = 0;
    };

    // A lock-on the player's hits make: a weak link to the target, the time
    // it lasts and the time left; created through its descriptor it is empty.
    class LockOnParams : public cWorkHitLockOnParams {
        QOR_DECLARE_DTI(LockOnParams)
        using SPtr = QorTSharedPointer<LockOnParams>;
        LockOnParams() = default;
        LockOnParams(cHitWork* target, float time) : cWorkHitLockOnParams(target, time) {}
        ~LockOnParams() override;
    };

    // The blow an attacker imposes, as the blow actions keep it: the
    // wall-damage record is a shared copy, so it outlives the attacker's table.
    struct BlowRecord {
        BlowRecord() = default;
        explicit BlowRecord(const cWorkHitReaction::BlowParams& params);

        uint8_t kind = 255; // 0 a damaging blow; others a plain throw
        float speedX = 0.0f;
        float speedY = 0.0f;
        float time = 0.0f;
        float floatTime = 0.0f; // frames without gravity
        uint64_t wallSe = 0;
        bool wallShake = false;
        std::shared_ptr<const Hit::AttackParams> wallDamage;
    };

    // The locals of coPostMain, one record for the player's life.
    struct PostMainState {
        QorTSharedPointer<cPshWorkLockOnMarker> lockOnMarker;
        float fireWait = 0.0f;
        float burstWait = 0.0f;
        float blitzHold = 0.0f;
        uint8_t hudState = 0; // 0 idle, 1 active, 2 fading
        uint8_t hudDir = 255;
        uint8_t hudFlip = 0;
        float hudFade = 0.0f;
        float hudTilt = 0.0f;
        bool fireRequest = false;
        bool burst = false;
        bool blitzRelease = false;
    };

    // Lock-ons the player's hits make last this long; twice with ability 7.
    static constexpr float kLockOnFrames = 240.0f;

    cPlWork00() : cPlWork00(0, 0, 0, 0) {}
    cPlWork00(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t ownerId = 0);
    ~cPlWork00() override;

    bool main(QorContext& coContext, Stack& coStack) override;

    // --- overrides
    math::Vector3 getCenterPos() override;
    void setWorkFlag(uint32_t bit) override;
    void resetWorkFlag(uint32_t bit) override;
    void requestEventAction(const EventActionParams& params) override;
    bool isEventActionBusy() override;
    const char* getParamName() override;
    uint8_t getSlipMode() override;
    bool isActionDamage() override;
    bool isActionHyperGuard() override;
    QorObjSeq* getMotionObjSeq() override;
    QorObjSeq* getRootObjSeq() override;
    void* getSpare() override;
    bool isOverDrive() override;
    bool isStayIdle() override;
    int32_t getFootStepKind() override;
    bool requestCatapultInjection(const float (&launch)[4]) override;
    bool isDelayingTime() override;
    void cancelDelayingTime() override;
    bool canRideMovingFloor() override;
    void pauseByEvent(bool& resetAction, bool& display) override;
    void resumeByEvent(bool& resetAction) override;
    void warp(const float (&pos)[3], uint8_t flip) override;
    void setAwakening(bool& flag) override;
    void setOverDriveDisable(bool flag) override;
    void setHoverEnable(bool flag) override;
    void setDemoZaruMode(int32_t value) override;
    void clearDemoZaruMode() override;
    void setDemoZaruExWeapon(int32_t value) override;
    void clearDemoZaruExWeapon() override;

    // --- answers to the hit system
    uint32_t getAttackFlags(uint32_t& out) override;
    uint32_t getDefenseFlags(uint32_t& out) override;
    float getAttackRate(float& out) override;
    bool judgeDefense(cHitJudgeBlock& block) override;
    bool calcHitAngle(cHitJudgeBlock& block, float& angle) override;
    void onHitResult(cHitResult::Sides& result) override;
    void onAttackResultDamage(cHitResult::Params& entry) override;
    void onAttackResultGuard(cHitResult::Params& entry) override;
    void playAttackDamageEffect(cHitResult::Params& entry) override;
    void playAttackGuardEffect(cHitResult::Params& entry) override;
    bool canBeHeld(uint32_t holdKinds) override;
    void adjCallBackAfterAdjust(AdjCallBackAfterAdjustInfo& info) override;

    // --- introduced
    // Running in water: the timer gains 3 a frame and splashes at 20
    // (every 7 frames); out of the run it rests at 0.
    virtual bool checkRunSplashFrame(const float& dt, float& timer);
    // The Nexus flash at the contact of a kind 6 or 7 attack (mode 0 from a
    // damage, 1 from a guard; the flash is the same).
    virtual void playNexusHitEffect(cHitResult::Params& entry, int32_t mode);
    virtual bool isActionDamageOrDie();
    virtual bool isActionDash();
    // Sub-action ended, slip and position tweens cleared, then standing.
    virtual void resetToStay();

    // --- the action switch
    bool isAction(const char* name) const;

    // --- motions by row of the player motion table
    void playMotion(int32_t row, bool force);
    void playMotionKeepFrame(int32_t row, bool force, bool keepFrame);
    bool isMotionDone();
    bool isSubActionMotionDone();

    // --- levers and buttons
    bool isLeverHeld(int32_t button);
    float getLeverX();
    uint8_t getLeverXDir();
    float getLeverY();
    uint8_t getLeverYDir();
    bool isShootOn() { return isButtonOn(kShoot); }
    bool isShootTriggered() { return isButtonTriggered(kShoot); }
    bool isExWeaponOn() { return isButtonOn(kExWeapon); }
    bool isExWeaponTriggered() { return isButtonTriggered(kExWeapon); }

    // --- start tests
    bool checkWallKick(uint8_t& side, math::Vector3& point, QorObjAdjust*& object);
    bool canAirBlitz();
    bool canStartBlitzDash(uint8_t& direction);
    bool canStartExWeapon(int32_t commandKind);
    bool canTurnByLever();

    // --- angles and facing
    static float getBlitzDirAngle(uint8_t direction, bool mirror);
    static float splitDashAngle(float angle, uint8_t facing, uint8_t& outFacing, uint8_t& outDirection);
    static uint8_t getSideDir(uint8_t side, bool a, bool b);
    float getFacingSign();
    void setFacingBySign(float value);
    void clearSlipAndTweens();
    static bool findWaterSurface(const math::Vector3& position, float& outY);

    // --- shared by the ground and air actions
    // A side command dash has just started.
    bool isSideCmdDashStarted() const { return (mCmdDashDir == 2 || mCmdDashDir == 3) && mCmdDashStart; }
    // A side command dash is under way.
    bool isSideCmdDashOn() const { return (mCmdDashDir == 2 || mCmdDashDir == 3) && mCmdDashOn; }
    // Starts the smoke trail a dash leaves behind.
    void requestDashSmoke();
    // A bound or a wall kick out of a blitz dash fills the blitz gauge again.
    void refillBlitzEnergy();

    // --- the B-wheel
    // Which motion set the first throw shows, from the current action.
    uint8_t getBWheelMotionKind();
    // Takes a wheel when none is held.
    void takeBWheel(uint8_t kind, const math::Vector3& offset);
    // The held wheel finishes by itself.
    void letGoBWheel();
    // DOWN without UP on a floor that lets the body drop through.
    bool canDropThrough();
    // A one-frame horizontal move.
    void moveX(float v);
    // 1.0, or 0.5 on a map of variant 1.
    static float getGravityScale();

    // --- the partner and the bit
    // The weapon both show: 7 during the special skill, else the event's or
    // the status's choice (0 when out of range or missing).
    uint8_t getSelectedWeapon();
    // 0 normal, 1 over drive, 2 awakening, 3 over drive with ability 24.
    uint8_t getPartnerMode();
    // One frame of coZaruCtrl and of coBitCtrl.
    void zaruCtrlStep(float& healWait);
    void bitCtrlStep();

    // --- the per-frame control
    // coMain's step of every frame after its first.
    void frameStep();
    // One frame of coPostMain.
    void postMainStep(PostMainState& state);
    void endPostMain(PostMainState& state);

    // --- reactions
    // Sets the blow's motions, sound and motion row.
    void startBlow(const BlowRecord& blow);
    // The blow actions' start: the attack overlay ends, the blow and its two companions start.
    void beginBlowAction(const QorCoArgs& caller, const BlowRecord& blow);
    // The debris and sound of a freeze broken.
    void playFreezeBreakEffect();

    // --- coroutines
    CO_FUNC_PROTO(coMain, );
    // Standing coroutines.
    CO_FUNC_PROTO(coPostMain, );
    CO_FUNC_PROTO(coRecoilDashVernierEffectCtrl, );
    CO_FUNC_PROTO(coFormChangeEffectCtrl, );
    CO_FUNC_PROTO(coFormChangeEffectBlitz, );
    CO_FUNC_PROTO(coOverDriveEffectCtrl, );
    CO_FUNC_PROTO(coPhantomEffectCtrl, );
    CO_FUNC_PROTO(coPhantomEffect, );
    CO_FUNC_PROTO(coWindGroundEffectCtrl, );
    CO_FUNC_PROTO(coWindGroundEffectHoverCtrl, );
    // One smoke or splash the wind blows onto the ground, after the delay.
    CO_FUNC_PROTO(coWindGroundEffectSmoke, float delay = 0.0f; float intensity = 0.0f; math::Vector3 pos;
                  float angle = 0.0f; uint8_t material = 0;);
    CO_FUNC_PROTO(coWindGroundEffectSplash, float delay = 0.0f; math::Vector3 pos; uint8_t kind = 0;
                  bool large = false; float scale = 0.0f;);
    CO_FUNC_PROTO(coBlitzDashLpSeCtrl, );
    CO_FUNC_PROTO(coZaruCtrl, );
    CO_FUNC_PROTO(coBitCtrl, );
    CO_FUNC_PROTO(coWaterEffectCtrl, bool withRipple = false;);

    // Standing and running.
    CO_FUNC_PROTO(coActionStay, int32_t entryKind = 0;);
    CO_FUNC_PROTO(coSubActionStayCheck, );
    CO_FUNC_PROTO(coSubActionStaySeq, int32_t entryKind = 0;);
    CO_FUNC_PROTO(coActionRun, bool playRunIn = true;);
    CO_FUNC_PROTO(coSubActionRun, );

    // Jump and fall.
    CO_FUNC_PROTO(coActionJump, int32_t mode = 0; uint16_t motionOverride = 0xFFFF; bool runJump = false;
                  bool keepBlitzOnWallKick = false;);
    CO_FUNC_PROTO(coSubActionJumpHMove, );
    CO_FUNC_PROTO(coSubActionJumpRise, );
    CO_FUNC_PROTO(coPostActionJumpRiseVMove, );
    CO_FUNC_PROTO(coSubActionJumpFall, uint16_t motionOverride = 0xFFFF; bool sunkAtStart = false;
                  bool keepBlitzOnWallKick = false;);
    CO_FUNC_PROTO(coPostActionJumpFallVMove, );

    // Damage, hold and blow.
    CO_FUNC_PROTO(coActionDamage, int8_t direction = 0;);
    CO_FUNC_PROTO(coSubActionDamage, );
    CO_FUNC_PROTO(coPostActionDamageHMove, );
    CO_FUNC_PROTO(coPostActionDamageRiseVMove, );
    CO_FUNC_PROTO(coPostActionDamageFallVMove, );
    CO_FUNC_PROTO(coActionDamageHold, int8_t direction = 0;);
    CO_FUNC_PROTO(coSubActionDamageHold, int8_t direction = 0;);
    CO_FUNC_PROTO(coDamageHoldQorStartEffect, );
    CO_FUNC_PROTO(coActionDamageBlow, BlowRecord blow;);
    CO_FUNC_PROTO(coActionNoDamageBlow, BlowRecord blow;);
    CO_FUNC_PROTO(coSubActionBlowCommon, BlowRecord blow;);
    CO_FUNC_PROTO(coPostActionBlowCommon, BlowRecord blow;);

    // Death, awakening and hyper guard.
    CO_FUNC_PROTO(coActionDie, int8_t direction = 0; bool fallOut = false;);
    CO_FUNC_PROTO(coDieExplosion, int8_t direction = 0; bool fallOut = false;);
    CO_FUNC_PROTO(coDieAwakening, bool fallOut = false;);
    CO_FUNC_PROTO(coSubActionDieZaruNaviFallOut, );
    CO_FUNC_PROTO(coActionHyperGuard, int8_t direction = 0;);
    CO_FUNC_PROTO(coSubActionHyperGuardCheck, );

    // The B-wheel chain: the first throw overlays any action, the second and
    // third stages own the action and the overlay.
    CO_FUNC_PROTO(coAttackBWheel1st, bool rethrow = false;);
    CO_FUNC_PROTO(coSubAttackBWheel1st, );
    CO_FUNC_PROTO(coActionBWheel2nd, );
    CO_FUNC_PROTO(coAttackBWheel2nd, );
    CO_FUNC_PROTO(coSubAttackBWheel2ndCheck, );
    CO_FUNC_PROTO(coSubActionBWheel2ndCheck, );
    CO_FUNC_PROTO(coActionBWheel3rd, );
    CO_FUNC_PROTO(coAttackBWheel3rd, );
    CO_FUNC_PROTO(coSubAttackBWheel3rdCheck, );
    CO_FUNC_PROTO(coSubActionBWheel3rdCheck, );

    // The blitz dash: a relaunch after a bound off side 0 to 3 plays no
    // voice; 255 is a fresh dash.
    CO_FUNC_PROTO(coActionBlitzDash, uint8_t dir = 0; uint8_t bounceSide = 255; bool playVoice = true;
                  bool playLaunchEffect = true;);
    CO_FUNC_PROTO(coSubActionBlitzDash, uint8_t dir = 0; bool freeDash = false;);

    // Dash, dash wheel and recoil.
    CO_FUNC_PROTO(coActionDash, );
    CO_FUNC_PROTO(coSubActionDash, );
    CO_FUNC_PROTO(coActionDashBWheel, bool firstFrame = false;);
    CO_FUNC_PROTO(coSubActionDashBWheel, bool firstFrame = false;);
    CO_FUNC_PROTO(coAttackDashBWheel, );
    CO_FUNC_PROTO(coActionRecoilDashHit, );
    CO_FUNC_PROTO(coSubActionRecoilDashHit, );
    CO_FUNC_PROTO(coSubActionRecoilDashHitHMove, );

    // The SP skill, and the spin chopper that rises with the Chopper.
    CO_FUNC_PROTO(coActionSPXStrome, );
    CO_FUNC_PROTO(coActionSpinChopper, bool playVoice = true;);
    CO_FUNC_PROTO(coSubActionSpinChopper, );

    // What a blitz dash meets: a bound off side 0 floor, 1 ceiling, 2 or 3 a
    // wall met rising or falling; a live enemy touched in direction dir, then
    // the back flip or the forward roll.
    CO_FUNC_PROTO(coActionBlitzDashBound, uint8_t bounceSide = 255;);
    CO_FUNC_PROTO(coActionBlitzDashAttackHit, uint8_t dir = 0;);
    CO_FUNC_PROTO(coActionBlitzDashAttackHitStepB, );
    CO_FUNC_PROTO(coActionBlitzDashAttackHitStepF, );

    // The wall kick (mode 0 on JUMP from a fall or hover, 1 out of a blitz
    // dash) off the wall on probe side 2 (right) or 3 (left), and the hover.
    CO_FUNC_PROTO(coActionWallKick, uint8_t kickSide = 255; int32_t mode = 0; math::Vector3 wallPoint;
                  QorTWeakPointer<QorObjAdjust> wallObject;);
    CO_FUNC_PROTO(coSubActionWallKickHMove, uint8_t kickSide = 255;);
    CO_FUNC_PROTO(coPostActionWallKickRiseVMove, );
    CO_FUNC_PROTO(coActionHover, );
    CO_FUNC_PROTO(coSubActionHoverHMove, );
    CO_FUNC_PROTO(coPostActionHover, );
    CO_FUNC_PROTO(coHoverVernierEffect, );

    // The catapult's flight: flyDistance at the launch speed and angle
    // (radians, 0 = +x, not mirrored), then a slow-down over brakeDistance
    // (straight up) or a fall.
    CO_FUNC_PROTO(coActionCatapultInjection, float flyDistance = 0.0f; float brakeDistance = 0.0f;
                  float speed = 0.0f; float angle = 0.0f;);
    CO_FUNC_PROTO(coSubActionCatapultInjection, );
    CO_FUNC_PROTO(coPostActionCatapultInjection, uint8_t launchKind = 0;);

    // The vernier's closing sequence, given by its name hash.
    CO_FUNC_PROTO(coDashVernierReturnEffect, uint32_t sequence = 0;);
    // Demo actions: the fall holding a character with its explosion and
    // silhouette, and the B-wheel absorption with its hand-held saw; their
    // companion hands back to play once the event lets go.
    CO_FUNC_PROTO(coActionDemoHoldDevavaAndFall, );
    CO_FUNC_PROTO(coActionDemoBWheelPixInhole, );
    CO_FUNC_PROTO(coSubActionDemoCommon, );
    CO_FUNC_PROTO(coSubActionDemoBWheelPixInholeShel, );
    // No demo, no step asked or done.
    void clearDemoAction();

    // --- fields, in declaration order
    cObjSeq mObjSeq;
    bool mDashJump = false;
    bool mWallKickLock = false;
    bool mLockOnStarted = false;
    bool mHoverEnded = false;
    bool mBlitzDashJumped = false;
    bool mRunLoop = false;
    bool mGroundContact = false;
    bool mGroundContactPrev = false;
    // The one-frame marks of the player's own hits (kinds 1/7 and 0/6).
    bool mHitDamageKind17 = false;
    bool mHitGuardKind17 = false;
    bool mHitAliveKind17 = false;
    bool mHitDamageKind06 = false;
    bool mHitGuardKind06 = false;
    bool mHitAliveKind06 = false;
    // The world stands still (the death, the SP skill).
    bool mWorldStop = false;
    // The bit control used the EX weapon this frame.
    bool mExWeaponUsed = false;
    bool mAwakening = false;
    bool mNexusBoost = false;
    bool mAttackFlag512 = false;
    float mSplashWait = 0.0f;
    QorTSharedPointer<cPshWorkPl00BWheel> mBWheelShot;
    float mBWheelChainWait = 0.0f;
    BlitzDashState mBlitzDashState;
    bool mBlitzAirborne = false;
    int16_t mMotionNo = -1;
    int32_t mMotionForm = 0;
    int32_t mMotionVariant = 0;
    QorTSharedPointer<LockOnParams> mLockOnParams;
    DashSmokeEffectCtrl mDashSmokeCtrl;
    QorTSharedPointer<cPshWorkZaru> mZaru;
    QorTSharedPointer<cPshWorkBit> mBit;
    cPlANexusTgt mNexusTgt;
    uint8_t mSpinChopperPhase = 255;
    uint8_t mSpinChopperSub = 255;
    bool mSpinChopperUsed = false;
    QorTSharedPointer<cPlDelayingTime> mDelayingTime;
    uint8_t mHoldLeverSide = 0;
    uint32_t mDemoActionId = 0;
    uint8_t mDemoStepRequest = 0;
    uint8_t mDemoStepDone = 0;
    bool mDemoZaruMode = false;
    int32_t mDemoZaruModeValue = 0;
    bool mDemoZaruExWeapon = false;
    int32_t mDemoZaruExWeaponValue = 0;
    bool mHoverEnable = false;

private:
    // Cuts the delaying time's link and resets the game's time-delaying control.
    void cutDelayingTime();
    // The demo actions' start: the attack overlay, slip and tweens end and
    // the common companion starts.
    void startDemoCommon(const QorCoArgs& caller);
    // The blitz-dash hit steps: the start of the arc at the horizontal speed
    // along the facing, and one frame of it; false once the arc is over.
    void startBlitzHitStep(float speed, int32_t row);
    bool stepBlitzHitArc(float& timer);
};

// In a member of cPlWork00: switches the action (or the attack overlay) to
// the coroutine of that name with a record built from the remaining arguments.
#define PL_CHANGE_ACTION(name, ...) CHANGE_ACTION(name, __VA_ARGS__)
#define PL_START_SUB_ACTION(name, ...) CHANGE_SUB_ACTION(name, __VA_ARGS__)
// Switches the action from inside one of the player's coroutines: the switch
// has stopped the caller, which must not touch the player any more.
#define PL_SWITCH(name, ...)                                                                                 \
    do {                                                                                                     \
        PL_CHANGE_ACTION(name, __VA_ARGS__);                                                                 \
        CO_RETURN();                                                                                         \
    } while (false)

// The player-kind table: a kind picks the factory. It has one entry (kind 0);
// any other kind raises std::out_of_range "invalid array<T, N> subscript".
cActWork::SPtr createPlayerOfKind(int32_t kind, uint32_t ownerId);
