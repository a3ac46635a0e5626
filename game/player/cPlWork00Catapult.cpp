// The flight a catapult launches: a straight shot at the launch speed and
// angle for M frames, then a slow-down over L frames (straight up, with a
// sideways drift) or a fall that keeps the horizontal speed while the lever
// holds the flight direction; walls, ceilings and floors end it.

#include "game/player/cPlWork00.h"

#include "engine/runtime/QorTween.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kCatapultEpsilon = 0.001f;
constexpr float kCatapultDrift = 3.0f;
constexpr float kCatapultFallAcceleration = -0.3125f;
constexpr float kCatapultFallSpeed = -7.1875f;
constexpr float kCatapultEndless = std::numeric_limits<float>::max();
constexpr int32_t kCatapultRiseRow = 8;
constexpr int32_t kCatapultFallStartRow = 9;
constexpr int32_t kCatapultFallRow = 10;

// Frames to cover the distance at the speed; a count that is not finite
// (a launch of bad data) counts 0 so the flight always ends.
float catapultFrames(float distance, float speed) {
    if (!(speed > 0.0f)) return 0.0f;
    const float frames = std::ceil(distance / speed);
    return std::isfinite(frames) ? frames : 0.0f;
}

float catapultVelocity(const cPlWork00& player, int32_t channel) {
    return player.hasTween(channel) ? player.getTweenValue(channel) : 0.0f;
}

} // namespace

CO_FUNC(cPlWork00, coActionCatapultInjection) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t launchKind = 0; // 0 no horizontal speed, 1 horizontal only, 2 both
        float brakeFrames = 0.0f;
        float flightTimer = 0.0f;
        bool flying = true;
        bool brakeXPending = true;
    };
    CO_BEGIN(coActionCatapultInjection);
    {
        stopCoroutines(kOrderSubAction);
        mSubActionHash = 0;
        mDashJump = false;
        clearSlipAndTweens();

        coLocal.flying = coLocal.brakeXPending = true;
        const float vx = coArgs.speed * std::cos(coArgs.angle);
        const float vy = coArgs.speed * std::sin(coArgs.angle);
        if (std::fabs(vx) > kCatapultEpsilon)
            setTweenMotion(QorTween::kPositionX, vx, 0.0f, kCatapultEndless);
        if (std::fabs(vy) > kCatapultEpsilon)
            setTweenMotion(QorTween::kPositionY, vy, 0.0f, kCatapultEndless);
        if (!(std::fabs(catapultVelocity(*this, QorTween::kPositionX)) > kCatapultEpsilon))
            coLocal.launchKind = 0;
        else if (!(std::fabs(catapultVelocity(*this, QorTween::kPositionY)) > kCatapultEpsilon))
            coLocal.launchKind = 1;
        else
            coLocal.launchKind = 2;

        CO_CALL_ASYNC(coSubActionCatapultInjection, kOrderAction);
        CO_CALL_ASYNC(coPostActionCatapultInjection, kOrderActionCompanion, {coLocal.launchKind});

        coLocal.brakeFrames = catapultFrames(2.0f * coArgs.brakeDistance, coArgs.speed);
        coLocal.flightTimer = catapultFrames(coArgs.flyDistance, coArgs.speed);
        if (mSubActionHash == 0)
            playMotion(catapultVelocity(*this, QorTween::kPositionY) > 0.0f ? kCatapultRiseRow
                                                                            : kCatapultFallRow,
                       true);
    }

    // Straight flight: only the blitz dash leaves it.
    while (coLocal.flightTimer > 0.0f) {
        {
            uint8_t direction = 255;
            if (canStartBlitzDash(direction)) PL_SWITCH(coActionBlitzDash, {direction, 255, true, true});
            coLocal.flightTimer -= getTimeScale();
        }
        CO_SLEEP(0);
    }

    if (coLocal.launchKind != 0) {
        const float g = getGravityScale();
        const float v = catapultVelocity(*this, QorTween::kPositionY);
        const float terminal = kCatapultFallSpeed * g;
        if (v > terminal)
            startTween(QorTween::kPositionY, v, kCatapultFallAcceleration * g, terminal);
        else
            setTweenMotion(QorTween::kPositionY, terminal, 0.0f, kCatapultEndless);
    } else if (coLocal.brakeFrames > 0.0f) {
        const float v = catapultVelocity(*this, QorTween::kPositionY);
        if (v != 0.0f) setTweenMotion(QorTween::kPositionY, v, -v / coLocal.brakeFrames, coLocal.brakeFrames);
    } else {
        coLocal.flying = false;
    }

    // Free flight.
    for (;;) {
        {
            if (!coLocal.flying) break;
            if (isButtonTriggered(kJump)) PL_SWITCH(coActionHover, );
            uint8_t direction = 255;
            if (canStartBlitzDash(direction)) PL_SWITCH(coActionBlitzDash, {direction, 255, true, true});
            if (mSubActionHash == 0 && isButtonOn(kShoot)) PL_START_SUB_ACTION(coAttackBWheel1st, {false});
            const float lever = getLeverX();
            if (coLocal.launchKind == 0) {
                if (!hasTween(QorTween::kPositionY)) break;
                if (lever != 0.0f) setTweenMotion(QorTween::kPositionX, kCatapultDrift * lever, 0.0f, 1.0f);
            } else if (coLocal.brakeXPending) {
                const float h = catapultVelocity(*this, QorTween::kPositionX);
                if (!(h * lever > 0.0f)) {
                    if (coLocal.brakeFrames <= 0.0f) break;
                    if (h != 0.0f)
                        setTweenMotion(QorTween::kPositionX, h, -h / coLocal.brakeFrames,
                                       coLocal.brakeFrames);
                    coLocal.brakeXPending = false;
                }
            } else if (!hasTween(QorTween::kPositionX)) {
                break;
            }
            if (!(catapultVelocity(*this, QorTween::kPositionY) > 0.0f) && mSubActionHash == 0 &&
                mMotionNo != kCatapultFallRow) {
                if (mMotionNo != kCatapultFallStartRow)
                    playMotion(kCatapultFallStartRow, true);
                else if (isMotionDone())
                    playMotion(kCatapultFallRow, true);
            }
        }
        CO_SLEEP(0);
    }

    // Landing decision.
    if (isTouching()) PL_SWITCH(coActionStay, {1});
    PL_SWITCH(coActionJump, {.mode = 3, .motionOverride = 0xFFFF});
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionCatapultInjection) {
    CO_BEGIN(coSubActionCatapultInjection);
    for (;;) {
        {
            const float lever = getLeverX();
            if (lever != 0.0f && canTurnByLever()) setFacingBySign(lever);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionCatapultInjection) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t wallDir = 255; // 2 moving right, 3 moving left
    };
    CO_BEGIN(coPostActionCatapultInjection);
    {
        const float v = catapultVelocity(*this, QorTween::kPositionX);
        if (coArgs.launchKind != 0 && v != 0.0f) coLocal.wallDir = v > 0.0f ? 2 : 3;
    }
    for (;;) {
        {
            bool wallHit = false;
            if (coLocal.wallDir != 255 && getAdjuster() && isTouchingSide(coLocal.wallDir)) {
                stopTween(QorTween::kPositionX);
                wallHit = true;
            }
            const float v = catapultVelocity(*this, QorTween::kPositionY);
            if (v > 0.0f && isTouchingCeiling()) {
                stopTween(QorTween::kPositionY);
                PL_SWITCH(coActionJump, {.mode = 1, .motionOverride = 0xFFFF});
            }
            if (v < 0.0f && isTouching()) {
                stopPosTween();
                PL_SWITCH(coActionStay, {1});
            }
            if (wallHit) PL_SWITCH(coActionJump, {.mode = 1, .motionOverride = 0xFFFF});
        }
        CO_SLEEP(0);
    }
    CO_END;
}
