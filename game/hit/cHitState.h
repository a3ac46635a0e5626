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

    // Once a hit pass: applies the current gauge's pending damage and
    // recovery, notes whether it just emptied, and moves to the next gauge
    // when it is used up (damage beyond it is not carried over).
    void update(float timeStep);
    // Pending amounts of the current gauge, capped at the no-limit value: a
    // damage above 0 adds (mode 0) or keeps the larger (mode 1); a recovery
    // adds whatever its sign.
    void addDamage(float amount);
    void addRecover(float amount);
    void requestFullRecover();
    // At once, on the current gauge's energy.
    void addToCurrent(float amount);
    void addRatioToCurrent(float ratio);
    void fillCurrent();
    // The maximum capped at the no-limit value, the value at that maximum.
    void setCurrent(float value, float maximum);

    // The gauge that takes damage now; null without gauges.
    cHitStateVitalSingle* getCurrent();
    int16_t getCurrentIndex() const { return mCurrentGauge; }
    int16_t getGaugeCount() const { return mGaugeCount; }
    // The last update moved to a new gauge.
    bool isGaugeChanged() const { return mPreviousGauge != mCurrentGauge; }
    float getCurrentMax() const;
    // The remaining life: the values from the last gauge down to the current one.
    float getValueTotal() const;
    float getMaxTotal() const;
    float getRatio() const { return calcRatio(); }
    // 0 at or past the count.
    float getGaugeRatio(int32_t index) const;
    // The work is defeated.
    bool isLastGaugeEmpty() const;
    bool isLastGaugeJustEmptied() const;

    std::vector<cHitStateVitalSingle> mGauges;
    int16_t mGaugeCount;
    int16_t mCurrentGauge = 0;
    int16_t mPreviousGauge = 0;

private:
    float calcRatio() const;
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
    // The vital's update when there is one.
    void updateVital(float timeStep);
    // A vital of three or more gauges has phases: 0, 1, 2 by the current
    // gauge; 255 otherwise.
    bool hasPhases() const;
    uint8_t getPhase() const;
    bool isPhaseChanged() const;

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
