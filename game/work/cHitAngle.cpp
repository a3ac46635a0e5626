#include "game/work/cHitAngle.h"

#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitWork.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;

constexpr int32_t kChannelX = 0;
constexpr int32_t kChannelY = 1;
constexpr int32_t kChannelRotationZ = 8;

struct Point {
    float x;
    float y;
};

cHitWork* attacker(const cHitJudgeBlock& block) {
    return getOwnerHitWork(block.getAttack());
}

cHitWork* defender(const cHitJudgeBlock& block) {
    return getOwnerHitWork(block.getDefense());
}

bool mirrored(const cHitWork& work) {
    return work.mFlips[0] != 0;
}

Point position(cHitWork& work) {
    return {work.getTween().getChannel(kChannelX), work.getTween().getChannel(kChannelY)};
}

Point center(cHitWork& work) {
    const math::Vector3 c = work.getCenterPos();
    return {c.x, c.y};
}

Point boxCenter(const HitBox& box) {
    return {box.centerX, box.centerY};
}

bool towards(const Point& from, const Point& to, float& angle) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dx == 0.0f && dy == 0.0f) {
        angle = 0.0f;
        return false;
    }
    angle = std::atan2(dy, dx);
    return true;
}

bool byRotation(const cHitJudgeBlock& block, float offset, float& angle) {
    cHitWork* work = attacker(block);
    if (!work) return false;
    float value = work->getTween().getChannel(kChannelRotationZ) + offset;
    if (mirrored(*work)) value += kPi;
    angle = value;
    return true;
}

using Calculator = bool (*)(const cHitJudgeBlock&, float&);

constexpr Calculator kCalculators[] = {
    calcBlowAngleByFacing,     calcBlowAngleAgainstFacing,  calcBlowAngleByRotation,
    calcBlowAngleByRotation90, calcBlowAngleByRotation180,  calcBlowAngleByRotation270,
    calcBlowAngleByMotion,     calcBlowAngleByPosToCenter,  calcBlowAngleByPosToRect,
    calcBlowAngleByPosition,   calcBlowAngleByCenterToRect, calcBlowAngleByRectToCenter,
    calcBlowAngleByRectToRect};
constexpr uint32_t kCalculatorCount = sizeof(kCalculators) / sizeof(kCalculators[0]);

} // namespace

bool calcBlowAngleByFacing(const cHitJudgeBlock& block, float& angle) {
    cHitWork* work = attacker(block);
    if (!work) return false;
    angle = mirrored(*work) ? kPi : 0.0f;
    return true;
}

bool calcBlowAngleAgainstFacing(const cHitJudgeBlock& block, float& angle) {
    cHitWork* work = attacker(block);
    if (!work) return false;
    angle = mirrored(*work) ? 0.0f : kPi;
    return true;
}

bool calcBlowAngleByRotation(const cHitJudgeBlock& block, float& angle) {
    return byRotation(block, 0.0f, angle);
}

bool calcBlowAngleByRotation90(const cHitJudgeBlock& block, float& angle) {
    return byRotation(block, kHalfPi, angle);
}

bool calcBlowAngleByRotation180(const cHitJudgeBlock& block, float& angle) {
    return byRotation(block, kPi, angle);
}

bool calcBlowAngleByRotation270(const cHitJudgeBlock& block, float& angle) {
    return byRotation(block, kThreeHalfPi, angle);
}

bool calcBlowAngleByMotion(const cHitJudgeBlock& block, float& angle) {
    cHitWork* work = attacker(block);
    if (!work) return false;
    return towards({0.0f, 0.0f}, {work->getTweenValue(kChannelX), work->getTweenValue(kChannelY)}, angle);
}

bool calcBlowAngleByPosToCenter(const cHitJudgeBlock& block, float& angle) {
    cHitWork* from = attacker(block);
    cHitWork* to = defender(block);
    if (!from || !to) return false;
    return towards(position(*from), center(*to), angle);
}

bool calcBlowAngleByPosToRect(const cHitJudgeBlock& block, float& angle) {
    cHitWork* from = attacker(block);
    if (!from) return false;
    return towards(position(*from), boxCenter(block.getDefenseRect()), angle);
}

bool calcBlowAngleByPosition(const cHitJudgeBlock& block, float& angle) {
    cHitWork* from = attacker(block);
    cHitWork* to = defender(block);
    if (!from || !to) return false;
    return towards(center(*from), center(*to), angle);
}

bool calcBlowAngleByCenterToRect(const cHitJudgeBlock& block, float& angle) {
    cHitWork* from = attacker(block);
    if (!from) return false;
    return towards(center(*from), boxCenter(block.getDefenseRect()), angle);
}

bool calcBlowAngleByRectToCenter(const cHitJudgeBlock& block, float& angle) {
    cHitWork* to = defender(block);
    if (!to) return false;
    return towards(boxCenter(block.getAttackRect()), center(*to), angle);
}

bool calcBlowAngleByRectToRect(const cHitJudgeBlock& block, float& angle) {
    return towards(boxCenter(block.getAttackRect()), boxCenter(block.getDefenseRect()), angle);
}

float calcBlowAngle(uint32_t kind, const cHitJudgeBlock& block, float defaultAngle) {
    if (kind >= kCalculatorCount) return 0.0f;
    float angle = 0.0f;
    return kCalculators[kind](block, angle) ? angle : defaultAngle;
}

bool calcBlowAngleOrZero(uint32_t kind, const cHitJudgeBlock& block, float& angle) {
    if (kind >= kCalculatorCount) {
        angle = 0.0f;
        return true;
    }
    return kCalculators[kind](block, angle);
}
