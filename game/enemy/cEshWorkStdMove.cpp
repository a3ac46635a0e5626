// How a data-driven shot flies: straight, accelerating, falling or homing,
// one coroutine per kind, kept apart from the shot's set-up and lifetime.
// They only set the velocities and motions of the x and y channels; coMove
// applies them under the shot's maximum speed.

#include "engine/math/QorCurve.h"
#include "engine/runtime/QorSApplication.h"
#include "game/enemy/cEshWorkStd.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// Target mode 2 looks at the target again after this many frames.
constexpr int32_t kTargetModeLatched = 2;
constexpr float kLatchFrames = 10.0f;

math::Vector3 unit(const float (&direction)[3]) {
    return math::normalize(math::Vector3{direction[0], direction[1], direction[2]});
}

// Limits that cross keep the lower one, as data may give them so.
float clampSpeed(float value, float low, float high) {
    return std::min(std::max(value, low), std::max(low, high));
}

bool isZero(const float (&direction)[3]) {
    return direction[0] == 0.0f && direction[1] == 0.0f && direction[2] == 0.0f;
}

} // namespace

CO_FUNC(cEshWorkStd, co_moveUpdateLinear) {
    CO_BEGIN(co_moveUpdateLinear);
    {
        const MoveLinear law = mParams.move.get<MoveLinear>();
        if (!isZero(law.direction)) {
            const math::Vector3 u = unit(law.direction);
            setVelocity(QorTween::kPositionX, u.x * law.speed);
            setVelocity(QorTween::kPositionY, u.y * law.speed);
        }
    }
    CO_END;
}

CO_FUNC(cEshWorkStd, co_moveUpdateAccelerator) {
    struct QorCoLocalImpl : QorCoLocal {
        MoveAccelerator law{};
        math::Vector3 u;
    };
    CO_BEGIN(co_moveUpdateAccelerator);
    coLocal.law = mParams.move.get<MoveAccelerator>();
    if (isZero(coLocal.law.direction)) CO_RETURN();
    coLocal.u = unit(coLocal.law.direction);
    if (coLocal.law.speed0 > 0.0f) {
        setVelocity(QorTween::kPositionX, coLocal.u.x * coLocal.law.speed0);
        setVelocity(QorTween::kPositionY, coLocal.u.y * coLocal.law.speed0);
    }
    if (coLocal.law.wait0 > 0.0f) CO_CALL(waitProc, {coLocal.law.wait0});
    if (coLocal.law.ramp1 > 0.0f) {
        for (int32_t axis = 0; axis < 2; ++axis) {
            const float step = (coLocal.law.speed1 - coLocal.law.speed0) / coLocal.law.ramp1;
            setMotion(axis, getTweenValue(axis), (&coLocal.u.x)[axis] * step, coLocal.law.ramp1);
        }
        CO_CALL(waitProc, {coLocal.law.ramp1});
    }
    if (coLocal.law.speed1 == 0.0f) {
        stopTween(QorTween::kPositionX);
        stopTween(QorTween::kPositionY);
    } else {
        setVelocity(QorTween::kPositionX, coLocal.u.x * coLocal.law.speed1);
        setVelocity(QorTween::kPositionY, coLocal.u.y * coLocal.law.speed1);
    }
    if (coLocal.law.wait2 > 0.0f) CO_CALL(waitProc, {coLocal.law.wait2});
    if (coLocal.law.ramp3 > 0.0f) {
        for (int32_t axis = 0; axis < 2; ++axis) {
            const float step = (coLocal.law.speed2 - coLocal.law.speed1) / coLocal.law.ramp3;
            setMotion(axis, getTweenValue(axis), (&coLocal.u.x)[axis] * step, coLocal.law.ramp3);
        }
        CO_CALL(waitProc, {coLocal.law.ramp3});
    }
    if (coLocal.law.speed2 == 0.0f) {
        stopTween(QorTween::kPositionX);
        stopTween(QorTween::kPositionY);
    } else {
        setVelocity(QorTween::kPositionX, coLocal.u.x * coLocal.law.speed2);
        setVelocity(QorTween::kPositionY, coLocal.u.y * coLocal.law.speed2);
    }
    CO_END;
}

CO_FUNC(cEshWorkStd, co_moveUpdateGravity) {
    CO_BEGIN(co_moveUpdateGravity);
    {
        MoveGravity law = mParams.move.get<MoveGravity>();
        const float g = std::fabs(getGravity());
        // Without gravity a duration cannot be had from the height: no arc.
        if (law.duration <= 0.0f && g > 0.0f) {
            law.duration = std::sqrt(std::fabs(law.height) / g);
            mParams.move.set(law);
        }
        if (law.duration > 0.0f) {
            const float height = law.height == 0.0f ? 0.5f * g * law.duration * law.duration : law.height;
            mTween.moveTo(QorTween::kPositionX, law.distance, law.duration, 4, false);
            mPendingVelocities[QorTween::kPositionX] = kNoVelocity;
            mTween.moveTo(QorTween::kPositionY, height, law.duration, 7, false);
            mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
        }
    }
    CO_END;
}

CO_FUNC(cEshWorkStd, co_moveUpdateHoming) {
    struct QorCoLocalImpl : QorCoLocal {
        MoveHoming law{};
        uint8_t firstFrame = 1;
        uint8_t homing = 0;
        uint8_t accelerating = 1;
        float activeLeft = 0.0f;
        float cooldownLeft = 0.0f;
        float currentSpeed = 0.0f;
        float appliedSpeed = 0.0f;
        math::Vector3 d;
        math::Vector3 latched;
        float latchTimer = 0.0f;
    };
    CO_BEGIN(co_moveUpdateHoming);
    {
        MoveHoming law = mParams.move.get<MoveHoming>();
        mHomingTarget = law.target;
        law.target = nullptr;
        if (law.count == 0) law.count = 1;
        mParams.move.set(law);
        coLocal.law = law;
        coLocal.currentSpeed = coLocal.appliedSpeed = law.speed;
        if (!isZero(law.direction)) {
            coLocal.d = unit(law.direction);
            setVelocity(QorTween::kPositionX, coLocal.d.x * law.speed);
            setVelocity(QorTween::kPositionY, coLocal.d.y * law.speed);
        }
    }
    if (coLocal.law.wait > 0.0f) CO_CALL(waitProc, {coLocal.law.wait});
    for (;;) {
        {
            cWork* target = mHomingTarget.get();
            // The shot flies on with its last velocity.
            if (!target) break;
            MoveHoming& law = coLocal.law;
            const QorSApplication* app = QorSApplication::getInstance();
            const float t = getWorldTimeScale() * (app ? app->getFrameStep() : 1.0f);
            coLocal.cooldownLeft = std::max(coLocal.cooldownLeft - t, 0.0f);

            math::Vector3 p;
            if (auto* hitTarget = dynamic_cast<cHitWork*>(target))
                hitTarget->getTargetPos(p);
            else
                p = target->getCenterPos();
            coLocal.latchTimer = std::max(coLocal.latchTimer - t, 0.0f);
            if (law.targetMode == kTargetModeLatched) {
                if (coLocal.firstFrame || coLocal.latchTimer == 0.0f) {
                    coLocal.latched = p;
                    coLocal.latchTimer = kLatchFrames;
                }
                p = coLocal.latched;
            }
            const math::Vector3 centre = getCenterPos();
            const math::Vector3 toTarget{p.x - centre.x, p.y - centre.y, p.z - centre.z};
            const math::Vector3 n = math::normalize(toTarget);
            const float dist = math::length(toTarget);

            bool homing = false;
            if (coLocal.cooldownLeft <= 0.0f && law.count != 0) {
                if (law.keepActive && coLocal.activeLeft > 0.0f)
                    homing = true;
                else
                    homing =
                        dist > law.minDistance && !(law.startDistance > 0.0f && dist >= law.startDistance);
                if (coLocal.activeLeft > 0.0f) {
                    coLocal.activeLeft = std::max(coLocal.activeLeft - t, 0.0f);
                    if (coLocal.activeLeft == 0.0f) homing = false;
                }
            }

            if (homing) {
                math::Vector3 v{getTweenValue(QorTween::kPositionX), getTweenValue(QorTween::kPositionY),
                                0.0f};
                v = (v.x == 0.0f && v.y == 0.0f) ? math::Vector3{0.0f, 1.0f, 0.0f} : math::normalize(v);
                float turn = law.turnRate;
                if (law.speedControl) {
                    const float span = law.maxSpeed - law.minSpeed;
                    // Equal limits leave no span to place the speed in.
                    const float r = span != 0.0f
                                        ? std::clamp((coLocal.currentSpeed - law.minSpeed) / span, 0.0f, 1.0f)
                                        : 0.0f;
                    turn = (1.0f - r) * law.turnAtMinSpeed + r * law.turnAtMaxSpeed;
                }
                coLocal.d = rotateDirTowards(QorVector3(v), QorVector3(n), turn * t);
            }

            if (!coLocal.homing && homing) coLocal.activeLeft = std::max(law.activeTime, 0.0f);
            if (coLocal.homing && !homing) {
                coLocal.cooldownLeft = std::max(coLocal.cooldownLeft, law.cooldown);
                if (law.count > 0) --law.count;
            }
            coLocal.homing = homing;

            if (law.speedControl) {
                const bool wasAccelerating = coLocal.accelerating != 0;
                if (homing) {
                    const float cross = coLocal.d.x * n.y - coLocal.d.y * n.x;
                    const float dot = coLocal.d.x * n.x + coLocal.d.y * n.y;
                    coLocal.accelerating =
                        std::fabs(std::atan2(cross, dot) * kRadiansToDegrees) <= law.accelAngle;
                }
                const float span = law.maxSpeed - law.minSpeed;
                const float a = coLocal.accelerating ? span / std::max(law.accelFrames, 1.0f)
                                                     : -span / std::max(law.decelFrames, 1.0f);
                if (wasAccelerating && !coLocal.accelerating)
                    coLocal.cooldownLeft = std::max(coLocal.cooldownLeft, law.switchCooldown);
                coLocal.appliedSpeed =
                    clampSpeed(coLocal.currentSpeed * t + 0.5f * a * t * t, law.minSpeed, law.maxSpeed);
                coLocal.currentSpeed = clampSpeed(coLocal.currentSpeed + a * t, law.minSpeed, law.maxSpeed);
            }
            setVelocity(QorTween::kPositionX, coLocal.d.x * coLocal.appliedSpeed);
            setVelocity(QorTween::kPositionY, coLocal.d.y * coLocal.appliedSpeed);
            coLocal.firstFrame = 0;
            // The record keeps the count left.
            mParams.move.set(law);
        }
        CO_SLEEP(0);
    }
    CO_END;
}
