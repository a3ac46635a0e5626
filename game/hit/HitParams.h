#pragma once
// What a hit rectangle does: the attack record an attack rectangle's tag
// picks, the defence record a defence rectangle's tag picks, the power of an
// attack, the sets of attack and defence kinds, and the presets the works
// build their records with.
//
// Judge kinds: -1 takes no part, 0 screen, 1 search, 2 body, 3 barrier. A
// rectangle tagged kScreenTag is a screen rectangle without a record.

#include "game/hit/OzrcFlag.h"

#include <cstdint>

namespace Hit {

constexpr uint32_t kScreenTag = 0xFFFFFFFEu;

struct AttackKind {
    enum eId : int32_t { eDefault = 33, eCount = 34 };
};
struct DefenseKind {
    enum eId : int32_t { eDefault = 10, eCount = 11 };
};

using AttackKindFlags = OzrcFlag<AttackKind::eId, AttackKind::eCount>;
using DefenseKindFlags = OzrcFlag<DefenseKind::eId, DefenseKind::eCount>;

} // namespace Hit

// The largest float below 2^126: the hit system's "no limit".
constexpr float kHitNoLimit = 8.5070587e37f;

class cHitPow {
public:
    // 0 damages, 1 recovers the defender's current gauge, anything else does neither.
    class Use {
    public:
        Use() = default;
        explicit Use(uint8_t value) : mValue(value) {}
        Use(const Use&) = default;
        Use& operator=(const Use&) = default;
        virtual ~Use();

        uint8_t mValue = 0;
    };
    // The formula (0 to 3) and its value: a float for formulas 0 and 1, a
    // 16-bit column index in the low half for formulas 2 and 3.
    class Type {
    public:
        Type() = default;
        explicit Type(uint8_t formula) : mFormula(formula) {}
        explicit Type(uint32_t value) : mValue(value) {}
        Type(uint8_t formula, uint32_t value) : mFormula(formula), mValue(value) {}
        Type(const Type&) = default;
        Type& operator=(const Type&) = default;
        virtual ~Type();

        float getFloat() const;
        uint16_t getIndex() const { return static_cast<uint16_t>(mValue & 0xFFFFu); }

        uint8_t mFormula = 0;
        uint32_t mValue = 0;
    };

    // What a number is computed from: the maximum of the defender's current
    // gauge (0 without a vital), the attack and defence rates, the most the
    // pair may take, and the defender's parameter name.
    struct CalcPowNumParamsBase {
        CalcPowNumParamsBase(float gaugeMax, float rateA, float rateB, float cap, const char* name)
            : mGaugeMax(gaugeMax), mRateA(rateA), mRateB(rateB), mCap(cap), mName(name) {}
        virtual ~CalcPowNumParamsBase() = default;
        float mGaugeMax;
        float mRateA;
        float mRateB;
        float mCap;
        const char* mName;
    };
    struct CalcDamageNumParams : CalcPowNumParamsBase {
        CalcDamageNumParams(float gaugeMax, float rateA, float rateB, float cap, const char* name,
                            uint8_t damageMode)
            : CalcPowNumParamsBase(gaugeMax, rateA, rateB, cap, name), mDamageMode(damageMode) {}
        // 0 by the formulas, 1 one per pair.
        uint8_t mDamageMode;
    };
    struct CalcRecoverNumParams : CalcPowNumParamsBase {
        explicit CalcRecoverNumParams(float gaugeMax)
            : CalcPowNumParamsBase(gaugeMax, 1.0f, 1.0f, kHitNoLimit, "DUMMY") {}
    };

    cHitPow() = default;
    cHitPow(const Use& use, const Type& type) : mUse(use), mType(type) {}
    explicit cHitPow(const Type& type) : mType(type) {}
    // Use 0, formula 0.
    explicit cHitPow(float value);
    cHitPow(const cHitPow&) = default;
    cHitPow& operator=(const cHitPow&) = default;
    virtual ~cHitPow();

    // 0 unless the use is 0. Formulas: 0 the value, 1 a share of the gauge
    // maximum (both times the rates), 2 the special entry (only entry 0: the
    // cap), 3 the defender's table column (times the rates); capped. In damage
    // mode 1 every pair counts one, a table column its value. A formula above
    // 3, a special entry other than 0 or a mode above 1 gives 0.
    float calcDamageNum(const CalcDamageNumParams& params) const;
    // Formulas 0 and 1 as above without rates, 2 the cap, 3 nothing.
    float calcRecoverNum(const CalcRecoverNumParams& params) const;

    Use mUse;
    Type mType;
};

namespace Hit {

struct AttackBaseParams {
    AttackBaseParams() = default;
    AttackBaseParams(uint8_t hitOnce, int32_t attackKind, uint32_t attackFlags, uint32_t attackFlags2,
                     int32_t extraValue)
        : mHitOnce(hitOnce), mAttackKind(attackKind), mAttackFlags(attackFlags), mAttackFlags2(attackFlags2),
          mExtraValue(extraValue) {}
    AttackBaseParams(const AttackBaseParams&) = default;
    AttackBaseParams& operator=(const AttackBaseParams&) = default;
    virtual ~AttackBaseParams();

    // 1: each defender is hit once until the attacker's history is cleared.
    uint8_t mHitOnce = 0;
    int32_t mAttackKind = AttackKind::eDefault;
    uint32_t mAttackFlags = 0;
    // The defence kinds the attack ignores.
    uint32_t mAttackFlags2 = 0;
    // The hold kind; 0 none.
    int32_t mExtraValue = 0;
};

struct AttackParams {
    AttackParams() = default;
    AttackParams(int32_t judgeKind, const AttackBaseParams& base, const cHitPow& pow)
        : mJudgeKind(judgeKind), mBase(base), mPow(pow) {}
    AttackParams(int32_t judgeKind, uint8_t hitOnce, const cHitPow& pow, int32_t attackKind,
                 uint32_t attackFlags, uint32_t attackFlags2, int32_t extraValue)
        : mJudgeKind(judgeKind), mBase(hitOnce, attackKind, attackFlags, attackFlags2, extraValue),
          mPow(pow) {}
    AttackParams(const AttackParams&) = default;
    AttackParams& operator=(const AttackParams&) = default;
    virtual ~AttackParams();

    // The given flag words are ORed into the preset's own.
    static AttackParams initPreset0_22(const cHitPow& pow, uint32_t flags, uint32_t flags2);
    static AttackParams initPreset1_22(const cHitPow& pow, uint32_t flags, uint32_t flags2);
    static AttackParams initPreset0_23(const cHitPow& pow, uint32_t flags, uint32_t flags2);
    static AttackParams initPreset0_24(const cHitPow& pow, uint32_t flags, uint32_t flags2);
    static AttackParams initPreset0_26(const cHitPow& pow, uint32_t flags, uint32_t flags2);
    static AttackParams initPreset0_27(const cHitPow& pow, uint32_t flags, uint32_t flags2);
    static AttackParams initPreset1_27(const cHitPow& pow, uint32_t flags, uint32_t flags2);
    // The items' touch: kind 31 with attribute bits 0x4443, zero power.
    static AttackParams initPreset0_31(uint32_t flags, uint32_t flags2);
    // A search rectangle without power.
    static AttackParams initPreset0_32();

    int32_t mJudgeKind = 2;
    AttackBaseParams mBase;
    cHitPow mPow;
};

struct DefenseBaseParams {
    DefenseBaseParams(int32_t defenseKind, uint32_t defenseFlags, uint32_t defenseFlags2)
        : mDefenseKind(defenseKind), mDefenseFlags(defenseFlags), mDefenseFlags2(defenseFlags2) {}
    DefenseBaseParams(const DefenseBaseParams&) = default;
    DefenseBaseParams& operator=(const DefenseBaseParams&) = default;
    virtual ~DefenseBaseParams();

    int32_t mDefenseKind;
    uint32_t mDefenseFlags;
    // The defence kinds the defence has.
    uint32_t mDefenseFlags2;
};

struct DefenseParams {
    DefenseParams(int32_t judgeKind, int32_t defenseKind, uint32_t flags, uint32_t flags2)
        : mJudgeKind(judgeKind), mBase(defenseKind, flags, flags2) {}
    DefenseParams(int32_t defenseKind, uint32_t flags, uint32_t flags2)
        : DefenseParams(2, defenseKind, flags, flags2) {}

    // The given flag words are ORed into the preset's own.
    static DefenseParams initType3(uint32_t flags, uint32_t flags2);
    static DefenseParams initType5(uint32_t flags, uint32_t flags2);
    static DefenseParams initType7(uint32_t flags, uint32_t flags2);
    static DefenseParams initType10(uint32_t flags, uint32_t flags2);

    int32_t mJudgeKind;
    DefenseBaseParams mBase;
};

} // namespace Hit
