#include "engine/runtime/QorSApplication.h"
#include "game/work/cActWork.h"
#include "game/work/cHitParams.h"

namespace {

// Set by the hit system for a frame in which the work took or guarded an
// attack that asks for a hit stop.
constexpr uint32_t kHitStopResult = 0x8;
constexpr float kHitStopFrames = 5.0f;

} // namespace

void cActWork::startHitStop() {
    startCoroutine(&cActWork::coHitStop, new QorCoArgscoHitStop(), kOrderHitStop);
}

CO_FUNC(cActWork, coHitStop) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
        bool defeated = false;
    };
    CO_BEGIN(coHitStop);
    for (;;) {
        if (isVitalEmpty()) {
            coLocal.defeated = true;
            CO_RETURN();
        }
        if (mHitParams && (mHitParams->mHitState.mDefenseResult.mCommon.mFlags & kHitStopResult)) {
            mSpeed = 0.0f;
            coLocal.remaining = kHitStopFrames;
            // A hit during the stop is not looked at: it never lengthens it.
            for (;;) {
                coLocal.remaining -= QorSApplication::currentSpeed();
                if (coLocal.remaining < 0.0f || isVitalEmpty()) break;
                CO_SLEEP(0);
            }
            mSpeed = 1.0f;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    // Stopped from outside, possibly in the middle of a stop.
    if (!coLocal.defeated) mSpeed = 1.0f;
    CO_END;
}
