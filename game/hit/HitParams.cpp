#include "game/hit/HitParams.h"

#include "game/data/cEMHitParamDB.h"

#include <algorithm>

#include <bit>

namespace {

Hit::AttackParams attackPreset(uint8_t hitOnce, int32_t kind, const cHitPow& pow, uint32_t flags,
                               uint32_t flags2) {
    return Hit::AttackParams(2, hitOnce, pow, kind, flags, flags2, 0);
}

// Attacks that ignore the defence kinds 2, 3 and 4.
constexpr uint32_t kIgnoreKinds2To4 = 0x1C;
// Attacks that pass barriers whichever way they choose.
constexpr uint32_t kPassBarriers = 0x3;
// Defences that attacks of judge kind 0 may judge.
constexpr uint32_t kJudgedByScreen = 0x2000;

} // namespace

cHitPow::Use::~Use() = default;
cHitPow::Type::~Type() = default;

float cHitPow::Type::getFloat() const {
    return std::bit_cast<float>(mValue);
}

cHitPow::cHitPow(float value) : mType(std::bit_cast<uint32_t>(value)) {}

cHitPow::~cHitPow() = default;

namespace {

float capped(float cap, float value) {
    return cap < value ? cap : value;
}

// The special table has its one entry, 0: the cap.
float special(uint16_t index, float cap) {
    return index == 0 ? capped(cap, kHitNoLimit) : 0.0f;
}

} // namespace

float cHitPow::calcDamageNum(const CalcDamageNumParams& p) const {
    if (mUse.mValue != 0) return 0.0f;
    const uint16_t index = mType.getIndex();
    if (p.mDamageMode == 1) {
        if (mType.mFormula <= 2) return 1.0f;
        if (mType.mFormula == 3) return capped(p.mCap, cEMHitParamDB::getDamageValue(index, p.mName));
        return 0.0f;
    }
    if (p.mDamageMode != 0) return 0.0f;
    switch (mType.mFormula) {
    case 0:
        return capped(p.mCap, mType.getFloat() * p.mRateA * p.mRateB);
    case 1:
        return capped(p.mCap, mType.getFloat() * p.mGaugeMax * p.mRateA * p.mRateB);
    case 2:
        return special(index, p.mCap);
    case 3:
        return capped(p.mCap, cEMHitParamDB::getDamageValue(index, p.mName) * p.mRateA * p.mRateB);
    default:
        return 0.0f;
    }
}

float cHitPow::calcRecoverNum(const CalcRecoverNumParams& p) const {
    switch (mType.mFormula) {
    case 0:
        return capped(p.mCap, mType.getFloat());
    case 1:
        return capped(p.mCap, mType.getFloat() * p.mGaugeMax);
    case 2:
        return special(mType.getIndex(), p.mCap);
    default:
        return 0.0f;
    }
}

namespace Hit {

AttackBaseParams::~AttackBaseParams() = default;
AttackParams::~AttackParams() = default;
DefenseBaseParams::~DefenseBaseParams() = default;

AttackParams AttackParams::initPreset0_22(const cHitPow& pow, uint32_t flags, uint32_t flags2) {
    return attackPreset(0, 22, pow, flags, flags2);
}
AttackParams AttackParams::initPreset1_22(const cHitPow& pow, uint32_t flags, uint32_t flags2) {
    return attackPreset(1, 22, pow, flags, flags2);
}
AttackParams AttackParams::initPreset0_23(const cHitPow& pow, uint32_t flags, uint32_t flags2) {
    return attackPreset(0, 23, pow, flags | kPassBarriers, flags2 | kIgnoreKinds2To4);
}
AttackParams AttackParams::initPreset0_24(const cHitPow& pow, uint32_t flags, uint32_t flags2) {
    return attackPreset(0, 24, pow, flags, flags2);
}
AttackParams AttackParams::initPreset0_26(const cHitPow& pow, uint32_t flags, uint32_t flags2) {
    return attackPreset(0, 26, pow, flags, flags2 | kIgnoreKinds2To4);
}
AttackParams AttackParams::initPreset0_27(const cHitPow& pow, uint32_t flags, uint32_t flags2) {
    return attackPreset(0, 27, pow, flags, flags2 | kIgnoreKinds2To4);
}
AttackParams AttackParams::initPreset1_27(const cHitPow& pow, uint32_t flags, uint32_t flags2) {
    return attackPreset(1, 27, pow, flags, flags2 | kIgnoreKinds2To4);
}
AttackParams AttackParams::initPreset0_31(uint32_t flags, uint32_t flags2) {
    return attackPreset(0, 31, cHitPow(), flags | 0x4443, flags2);
}
AttackParams AttackParams::initPreset0_32() {
    return AttackParams(1, 0, cHitPow(), 32, 0, 0, 0);
}

DefenseParams DefenseParams::initType3(uint32_t flags, uint32_t flags2) {
    return DefenseParams(2, 3, flags | kJudgedByScreen, flags2);
}
DefenseParams DefenseParams::initType5(uint32_t flags, uint32_t flags2) {
    return DefenseParams(2, 5, flags | kJudgedByScreen, flags2);
}
DefenseParams DefenseParams::initType7(uint32_t flags, uint32_t flags2) {
    return DefenseParams(2, 7, flags | kJudgedByScreen, flags2);
}
DefenseParams DefenseParams::initType10(uint32_t flags, uint32_t flags2) {
    return DefenseParams(3, 10, flags, flags2);
}

} // namespace Hit
