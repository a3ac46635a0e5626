#pragma once
// The three works the tenth demo's character steers directly (they take no
// event requests): the Null that runs in, prays and shines; the full-screen
// black picture on the interface layer that fades away; and the light
// particle that flies in a wave to a point and fades out on its way.
//
//     null->startMoveX(charaX);        // runs at 2 a frame, then waits
//     while (!null->hasArrived()) ...  // the character polls the flags
//     fade->startFade();               // alpha 1 -> 0 over 30 frames

#include "engine/math/Vector.h"
#include "game/hud/cHudWork.h"
#include "game/work/cActWork.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class QorObjSeq;

class cEventCharaDemo10_Null : public cActWork {
    WORK_DECLARE_DTI(cEventCharaDemo10_Null)
    using SPtr = QorTSharedPointer<cEventCharaDemo10_Null>;

    static constexpr uint32_t kResource = 0x3115D569u;
    static constexpr int32_t kDrawPriority = 40;
    static constexpr float kRunSpeed = 2.0f;
    // A footstep when the counter, starting here, passes the period.
    static constexpr float kStepCounterStart = 14.0f;
    static constexpr float kStepPeriod = 28.0f;
    static constexpr uint64_t kFootstepCue = 0x800015257215ull;
    static constexpr uint64_t kRunMusic = 0x80004720E42Cull;

    cEventCharaDemo10_Null() : cEventCharaDemo10_Null(0, 0, 0, 0) {}
    // The picture is made hidden.
    cEventCharaDemo10_Null(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEventCharaDemo10_Null() override;

    void startMoveX(float targetX);
    void startWiteStarage();
    void startShine();

    bool hasArrived() const { return mHasArrived; }
    void endShine() { mIsShineEnd = true; }

    CO_FUNC_PROTO(coMoveX, float targetX = 0.0f;);
    CO_FUNC_PROTO(coWiteStarage, );
    CO_FUNC_PROTO(coShine, );

    cObjSeq mSeq;
    bool mHasArrived = false;
    bool mIsShineEnd = false;
};

class cEventCharaDemo10_Fade : public cHudWork {
    WORK_DECLARE_DTI(cEventCharaDemo10_Fade)
    using SPtr = QorTSharedPointer<cEventCharaDemo10_Fade>;

    static constexpr uint32_t kResource = 0x40C8D10Eu;
    static constexpr int32_t kDrawPriority = 223;
    static constexpr int32_t kLayer = 18;
    static constexpr float kFadeFrames = 30.0f;
    // A picture this transparent is left alone by a fade.
    static constexpr float kClearAlpha = 0.1f;

    // Visible and opaque black, covering the screen.
    cEventCharaDemo10_Fade();
    ~cEventCharaDemo10_Fade() override;

    // On layer 18 of the current scene context, last, under the interface pass.
    static SPtr create();

    void startFade();
    bool isFadeEnd() const { return !mIsFading; }

    CO_FUNC_PROTO(coStartFade, float frames = 0.0f;);

    QorObjSeq* mPicture = nullptr;
    bool mIsFading = false;
};

class cEventCharaDemo10_Particle : public cEffWork {
    WORK_DECLARE_DTI(cEventCharaDemo10_Particle)
    using SPtr = QorTSharedPointer<cEventCharaDemo10_Particle>;

    static constexpr uint32_t kResource = 0x3115D569u;
    static constexpr int32_t kDrawPriority = 168;

    cEventCharaDemo10_Particle() : cEventCharaDemo10_Particle(0, 0, 0, 0) {}
    // Starts coMoveToAce as its action.
    cEventCharaDemo10_Particle(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEventCharaDemo10_Particle() override;

    // At the point on layer 2, flying to the target; mirrored waves the other way.
    static SPtr create(const math::Vector3& point, const math::Vector3& target, bool mirrored);
    void setTarget(const math::Vector3& target, bool mirrored) {
        mTarget = target;
        mIsMirrored = mirrored;
    }

    CO_FUNC_PROTO(coMoveToAce, );
    CO_FUNC_PROTO(coFadeOut, );

    cObjSeq mSeq;
    math::Vector3 mTarget;
    bool mIsMirrored = false;
};
