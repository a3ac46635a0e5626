#include "game/hit/HitParams.h"

#include <bit>
#include <initializer_list>

namespace {

Hit::AttackKindFlags kinds(std::initializer_list<int32_t> list) {
    Hit::AttackKindFlags flags;
    for (int32_t k : list) flags.set(static_cast<Hit::AttackKind::eId>(k));
    return flags;
}

Hit::AttackKindFlags kindRange(int32_t first, int32_t last) {
    Hit::AttackKindFlags flags;
    for (int32_t k = first; k <= last; ++k) flags.set(static_cast<Hit::AttackKind::eId>(k));
    return flags;
}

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

Hit::AttackKindFlags getAttackKindFlags_0_6() {
    return kinds({0, 6});
}
Hit::AttackKindFlags getAttackKindFlags_1_7() {
    return kinds({1, 7});
}
Hit::AttackKindFlags getAttackKindFlags_2_3_4() {
    return kindRange(2, 4);
}
Hit::AttackKindFlags getAttackKindFlags_6_7() {
    static const Hit::AttackKindFlags flags = kinds({6, 7});
    return flags;
}
Hit::AttackKindFlags getAttackKindFlags_8_9() {
    return kinds({8, 9});
}
Hit::AttackKindFlags getAttackKindFlags_10_11_12_13() {
    return kindRange(10, 13);
}
Hit::AttackKindFlags getAttackKindFlags_10_to_14() {
    return kindRange(10, 14);
}
Hit::AttackKindFlags getAttackKindFlags_15_16() {
    return kinds({15, 16});
}
Hit::AttackKindFlags getAttackKindFlags_6_to_19() {
    Hit::AttackKindFlags flags = getAttackKindFlags_6_7();
    flags |= getAttackKindFlags_8_9();
    flags |= getAttackKindFlags_10_to_14();
    flags |= getAttackKindFlags_15_16();
    flags |= kinds({17, 18, 19});
    return flags;
}
Hit::AttackKindFlags getAttackKindFlags_0_to_21() {
    Hit::AttackKindFlags flags = getAttackKindFlags_0_6();
    flags |= getAttackKindFlags_1_7();
    flags |= getAttackKindFlags_2_3_4();
    flags |= kinds({5});
    flags |= getAttackKindFlags_6_to_19();
    flags |= kinds({20, 21});
    return flags;
}
