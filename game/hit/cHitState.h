#pragma once
// A party's hit state: what its attacks did this frame and what was done to
// it, its vital as a stack of gauges, and the extras the judge folds into its
// attacks and defences (flag words, rates, the damage-count mode).
//
// The vital's gauges are spent in order: the current gauge takes the damage,
// gauges before it are empty; the remaining life is the current gauge and
// those after it.

#include "engine/core/QorSharedPointer.h"
#include "game/hit/HitParams.h"
#include "game/hit/OzrcEnergyBase.h"

#include <cstdint>
#include <vector>

// The largest float below 2^126: the hit system's "no limit".
constexpr float kHitNoLimit = 8.5070587e37f;

// One gauge of a vital, with the damage and recovery recorded this frame.
class OzrcHitStateVital : public QorTSharedInstance<OzrcHitStateVital> {
public:
    // How a frame's damage accumulates: every hit adds, or the largest hit stays.
    enum : int32_t { kDamageAdd = 0, kDamageLargest = 1 };

    OzrcHitStateVital(float value, float maximum, int32_t damageMode);
    OzrcHitStateVital(const OzrcHitStateVital&) = default;
    OzrcHitStateVital& operator=(const OzrcHitStateVital&) = default;
    ~OzrcHitStateVital() override;

    // Back to 0: the applied and pending amounts and the three request flags.
    void clearFrame();

    OzrcEnergyBase<float> mEnergy;
    int32_t mDamageMode;
    float mDamageApplied = 0.0f;
    float mPendingDamage = 0.0f;
    uint8_t mKillPending = 0;
    float mRecoveryApplied = 0.0f;
    float mPendingRecovery = 0.0f;
    uint8_t mRecoverFull = 0;
    uint8_t mJustEmptied = 0;
};

class cHitStateVitalSingle : public OzrcHitStateVital {
public:
    using OzrcHitStateVital::OzrcHitStateVital;
};

class cHitStateVital : public QorTSharedInstance<cHitStateVital> {
public:
    using SPtr = QorTSharedPointer<cHitStateVital>;

    // One full gauge per value (each capped at the no-limit value).
    cHitStateVital(const float* values, uint32_t count, int32_t damageMode);
    ~cHitStateVital() override;

    // The gauge that takes damage now; null without gauges.
    cHitStateVitalSingle* getCurrent();
    // The remaining life: the values from the last gauge down to the current one.
    float getValueTotal() const;
    // Every gauge's maximum, from the last gauge down to the first.
    float getMaximumTotal() const;

    std::vector<cHitStateVitalSingle> mGauges;
    int16_t mGaugeCount;
    int16_t mCurrentGauge = 0;
    int16_t mPreviousGauge = 0;
};

// The remaining fraction of the vital: the ratios of the gauges from the
// current one to the last, summed and divided by the gauge count; 0 without
// a vital, without gauges or past the last gauge.
float calcEnergyRatio(const cHitStateVital* vital);

class cHitState {
public:
    class AttackResult {
    public:
        // What the party's attacks did this frame.
        struct Common {
            static constexpr uint32_t kDamaged = 0x1;
            static constexpr uint32_t kGuarded = 0x2;
            static constexpr uint32_t kNoDamage = 0x4;
            static constexpr uint32_t kDefeated = 0x8;
            static constexpr uint32_t kDamagedAlive = 0x10;
            uint32_t mFlags = 0;
        };
        // The defence kinds the party damaged (0) and that guarded against it (1).
        struct DefenseKind {
            enum eId : uint32_t { eDamaged = 0, eGuarded = 1 };
            OzrcFlagTbl<eId, 2, Hit::DefenseKindFlags> mTable;
        };

        AttackResult() = default;
        AttackResult(const AttackResult&) = default;
        AttackResult& operator=(const AttackResult&) = default;
        virtual ~AttackResult();
        void clear();

        Common mCommon;
        DefenseKind mDefenseKinds;
    };

    class DefenseResult {
    public:
        // What was done to the party this frame.
        struct Common {
            static constexpr uint32_t kDamaged = 0x1;
            static constexpr uint32_t kGuarded = 0x2;
            static constexpr uint32_t kNoDamage = 0x4;
            static constexpr uint32_t kHeld = 0x40;
            uint32_t mFlags = 0;
        };
        // The attack kinds that damaged the party (0) and that it guarded (1).
        struct AttackKind {
            enum eId : uint32_t { eDamaged = 0, eGuarded = 1 };
            OzrcFlagTbl<eId, 2, Hit::AttackKindFlags> mTable;
        };

        DefenseResult() = default;
        DefenseResult(const DefenseResult&) = default;
        DefenseResult& operator=(const DefenseResult&) = default;
        virtual ~DefenseResult();
        void clear();

        Common mCommon;
        AttackKind mAttackKinds;
    };

    // A vital is made when the list holds a value; the damage-mode index
    // picks how its gauges accumulate a frame's damage.
    cHitState(const float* vitals, uint32_t count, uint8_t damageModeIndex, uint8_t damageCountMode);

    void clearResults();

    AttackResult mAttackResult;
    DefenseResult mDefenseResult;
    cHitStateVital::SPtr mVital;
    uint32_t mExtraAttackFlags = 0;
    uint32_t mExtraDefenseFlags = 0;
    uint32_t mExtraDefenseFlags2 = 0;
    uint32_t mExtraAttackFlags2 = 0;
    float mAttackRate = 1.0f;
    float mDefenseRate = 1.0f;
    // 0: damage by the power formulas; 1: every hit counts one.
    uint8_t mDamageCountMode;
};
