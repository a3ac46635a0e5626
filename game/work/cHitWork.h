#pragma once
// A work that takes part in hits. It owns the work's hit parameters (attack
// and defence tables, rectangle lists, hit history and the hit state with the
// vital), its hit reaction, hold, lock-on and hit-score parts, the link to the
// enemy vital-gauge HUD, the contact-damage kind and the hit base position.
//
// A class sets its hit up once with a record chosen by its hit kind:
//
//     static const Hit::AttackParams attacks[] = {...};
//     static const Hit::DefenseParams defenses[] = {...};
//     HitInitializeParams params(kHitKindEnemy, attacks, 2, defenses, 1, {120.0f}, nullptr, 0);
//     hitInitialize(params);
//
// The tables stay the caller's (they are pointed at, not copied). A work that
// never calls hitInitialize has no hit parameters: the judge never sees it,
// its flag getters answer 0, its rates 1.0 and its result tests false.
//
// The virtual operations are the hooks of the hit judge (flags, rates,
// rectangles, acceptance), the result handlers, and the effect, blow,
// target, hold and display hooks, in that order.

#include "game/hit/HitParams.h"
#include "game/hit/HitRect.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cAdjWork.h"
#include "game/work/cHitResult.h"
#include "game/work/cWorkHitHold.h"
#include "game/work/cWorkHitReaction.h"

#include <cstdint>
#include <vector>

class cHitParams;
class cHitJudgeBlock;
class cWorkHitLockOn;
class cWorkHitLockOnParams;
class cWorkHitScore;
class cHitStateVital;

class cHitWork : public cAdjWork {
    WORK_DECLARE_DTI(cHitWork)
    WORK_DECLARE_OVK_TYPES(cHitWork)

    // The first byte of a hit initialisation: who the work is.
    enum HitKind : uint8_t {
        kHitKindGeneric = 0,
        kHitKindPlayer = 1,
        kHitKindEnemy = 2,
        kHitKindBoss = 3,
        kHitKindMidBoss = 4,
        kHitKindGimmick = 5,
        kHitKindPlayerShot = 6,
        kHitKindEnemyShot = 7,
        kHitKindItem = 8,
    };

    class HitInitializeParams {
    public:
        // Two slots for one table and its count.
        template <class T> class TableInfo {
        public:
            virtual ~TableInfo() = default;
            const T* getTable(uint32_t index) const { return index <= 1 ? mTables[index] : nullptr; }
            int32_t getCount() const { return mCount; }
            void set(const T* table0, const T* table1, int32_t count) {
                mTables[0] = table0;
                mTables[1] = table1;
                mCount = count;
            }
            void set(const T* table, int32_t count) { set(table, table, count); }

        private:
            const T* mTables[2] = {};
            int32_t mCount = 0;
        };
        using AttackParamsInfo = TableInfo<Hit::AttackParams>;
        using DefenseParamsInfo = TableInfo<Hit::DefenseParams>;

        // The row of the hit kind fills every field the caller does not give.
        HitInitializeParams(uint8_t hitKind, const Hit::AttackParams* attacks, int32_t attackCount,
                            const Hit::DefenseParams* defenses, int32_t defenseCount,
                            const std::vector<float>& vitals,
                            const cWorkHitReaction::ReactionParams* reactions, uint32_t reactionCount);
        // The vitals and the damage-count mode from the work's enemy hit
        // record, found by its parameter name.
        HitInitializeParams(cHitWork* work, uint8_t hitKind, const Hit::AttackParams* attacks,
                            int32_t attackCount, const Hit::DefenseParams* defenses, int32_t defenseCount,
                            const cWorkHitReaction::ReactionParams* reactions, uint32_t reactionCount);
        virtual ~HitInitializeParams() = default;

        AttackParamsInfo mAttacks;
        DefenseParamsInfo mDefenses;
        const cWorkHitReaction::ReactionParams* mReactions = nullptr;
        uint32_t mReactionCount = 0;
        int32_t mTableSelect = 0;
        int32_t mAttackGroup = 0;
        int32_t mDefenseGroup = 0;
        std::vector<float> mVitals;
        // The one gauge when the list is empty and this is above 0.
        float mDefaultVital = 0.0f;
        uint8_t mDamageModeIndex = 0;
        // 0 a work reaction, 1 the player's, others none.
        uint8_t mReactionKind = 0;
        uint8_t mScoreSide = 0;
        uint8_t mScoreKind = 0;
        // 0 the common-enemy gauge, 1 the boss gauge; 255 (also whenever the
        // caller's list is empty) none.
        uint8_t mGaugeKind = 255;
        uint8_t mContactDamageKind = 255;
        uint8_t mDamageCountMode = 0;

    private:
        void applyKindRow(uint8_t hitKind);
    };

    cHitWork() : cHitWork(0, 0, 0, 0) {}
    cHitWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHitWork() override;
    // The adjusting part only: the hit parts stay each work's own.
    cHitWork& operator=(const cHitWork& other);

    void hitInitialize(const HitInitializeParams& params);

    // Hooks of the hit judge.
    virtual void getVitalGaugePos(math::Vector3& out);
    // The code name whose hash finds the work's parameter records.
    virtual const char* getParamName();
    // With hit parameters: the hit state's extra word, also written to out;
    // without: 0, out untouched.
    virtual uint32_t getAttackFlags(uint32_t& out);
    virtual uint32_t getDefenseFlags(uint32_t& out);
    virtual uint32_t getDefenseFlags2(uint32_t& out);
    virtual uint32_t getAttackFlags2(uint32_t& out);
    // 1.0 without hit parameters.
    virtual float getAttackRate(float& out);
    virtual float getDefenseRate(float& out);
    // The damage flash.
    virtual void setDamageColor();
    // The hit system's per-frame step of the work's hit parts.
    virtual void updateHitParts();
    // Hit base position := the work's position.
    virtual void storeHitBasePos();
    // Attack kinds 30 and 31 hit only defences whose flags carry 0x10.
    virtual bool judgeAttack(cHitJudgeBlock& block);
    virtual bool judgeDefense(cHitJudgeBlock& block);
    virtual bool acceptNearestJudgeFirst(cHitJudgeBlock& block);
    virtual bool acceptNearestJudgeSecond(cHitJudgeBlock& block);
    virtual bool acceptDefenseKind6(cHitJudgeBlock& block);
    virtual bool acceptDefenseKind7(cHitJudgeBlock& block);
    virtual bool keepJudgeBlock(cHitJudgeBlock& own, cHitJudgeBlock& other);
    // From the attacker's centre to the defender's; 0 when it cannot be had.
    virtual bool calcHitAngle(cHitJudgeBlock& block, float& angle);
    // The block's attack (first) or defence (second) world rectangle; the
    // Prev forms move it back by how far the work went since its hit base
    // position was stored.
    virtual bool getJudgeRectFirst(cHitJudgeBlock& block, HitBox& out);
    virtual bool getJudgeRectFirstPrev(cHitJudgeBlock& block, HitBox& out);
    virtual bool getJudgeRectSecond(cHitJudgeBlock& block, HitBox& out);
    virtual bool getJudgeRectSecondPrev(cHitJudgeBlock& block, HitBox& out);

    // Result handlers: the reaction and the score see the whole result, then
    // the attack side and the defence side, group by group.
    virtual void onHitResult(cHitResult::Sides& result);
    virtual void onAttackResults(cHitResult::Groups& groups);
    virtual void onAttackResultsDamage(cHitResult::Entries& entries);
    virtual void onAttackResultDamage(cHitResult::Params& entry);
    virtual void onAttackResultsNoDamage(cHitResult::Entries& entries);
    virtual void onAttackResultNoDamage(cHitResult::Params& entry);
    virtual void onAttackResultsGuard(cHitResult::Entries& entries);
    virtual void onAttackResultGuard(cHitResult::Params& entry);
    virtual void onAttackResultsHyperGuard(cHitResult::Entries& entries);
    virtual void onAttackResultHyperGuard(cHitResult::Params& entry);
    virtual void onDefenseResults(cHitResult::Groups& groups);
    virtual void onDefenseResultsDamage(cHitResult::Entries& entries);
    virtual void onDefenseResultDamage(cHitResult::Params& entry);
    virtual void onDefenseResultsNoDamage(cHitResult::Entries& entries);
    virtual void onDefenseResultNoDamage(cHitResult::Params& entry);
    virtual void onDefenseResultsGuard(cHitResult::Entries& entries);
    virtual void onDefenseResultGuard(cHitResult::Params& entry);
    virtual void onDefenseResultsHyperGuard(cHitResult::Entries& entries);
    virtual void onDefenseResultHyperGuard(cHitResult::Params& entry);
    virtual void onMapJudge(cHitJudgeBlock& block);
    virtual void onMapJudgeSecond(cHitJudgeBlock& block);
    virtual void onJudgePass4(cHitJudgeBlock& block);
    virtual void onJudgePass4End(cHitJudgeBlock& block);
    virtual void onJudgePass5(cHitJudgeBlock& block);
    virtual void onJudgePass5End(cHitJudgeBlock& block);
    virtual bool getMapBreakRect(cHitJudgeBlock& block, HitBox& out);

    // Effect, blow, target, hold and display hooks.
    virtual bool getBlowParams(const cHitResult::Params& entry, cWorkHitReaction::BlowParams& out);
    virtual bool getBlowParams2(const cHitResult::Params& entry, cWorkHitReaction::BlowParams& out);
    virtual void playAttackDamageEffect(cHitResult::Params& entry);
    virtual void playAttackGuardEffect(cHitResult::Params& entry);
    virtual void playAttackHyperGuardEffect(cHitResult::Params& entry);
    virtual void createGuardEffect(cHitResult::Params& entry);
    virtual void createSlashEffect(cHitResult::Params& entry);
    virtual void createHyperGuardEffect(cHitResult::Params& entry);
    // Makes the hit effect of the record kind (1 hyper guard, 2 guard, 5
    // slash) at the point on task root 8; installed by the effect works'
    // library. Nothing is shown without it.
    static void (*sCreateHitEffect)(uint8_t kind, uint8_t flipX, const math::Vector3& position,
                                    float rotationZ);
    // -1: no reaction.
    virtual int32_t getDefaultReactionKind();
    virtual bool isHitAlive();
    virtual void getTargetPos(math::Vector3& out);
    virtual bool isOwnedBy(cHitWork* owner);
    virtual bool isTargetable();
    // Hold kinds as bits (1 << kind).
    virtual bool canBeHeld(uint32_t holdKinds);
    virtual cWorkHitHoldParams::SPtr createHoldParams(int32_t holdKind, cHitWork* target);
    virtual bool canHold(int32_t holdKind, cHitWork* target);
    virtual QorTSharedPointer<cSetLayerControlData> createSetLayerControlData();
    virtual void storeSetLayerControlData(cSetLayerControlData& record);
    virtual bool isVitalEmpty();
    virtual bool isDisp();
    virtual void getSparePos(math::Vector3& out);
    virtual bool isDispSpare();
    virtual void getSpareTargetPos(math::Vector3& out);

    void adjCallBackAfterAdjust(AdjCallBackAfterAdjustInfo& info) override;

    // Rectangles and switches of the hit parameters.
    void setAttackRects(const HitRect* rects, uint32_t count);
    void setDefenseRects(const HitRect* rects, uint32_t count);
    void clearAttackRects();
    void clearDefenseRects();
    void setHitEnable(bool on);
    void setAttackEnable(bool on);
    void setDefenseEnable(bool on);
    bool isDefenseEnable() const;
    void setAttackGroup(int32_t group);
    void setDefenseGroup(int32_t group);
    void setExtraDefenseFlags2(uint32_t mask, bool on);
    void setExtraAttackFlags2(uint32_t mask, bool on);
    bool testExtraDefenseFlags2(uint32_t mask) const;
    void setAttackRate(float rate);
    float attackRate() const;
    float defenseRate() const;

    // This frame's results.
    bool testAttackResult(uint32_t bit) const;
    bool hasDamagedDefender() const { return testAttackResult(0x1); }
    bool wasGuarded() const { return testAttackResult(0x2); }
    bool hasMetNoDamage() const { return testAttackResult(0x4); }
    bool hasDamagedAlive() const { return testAttackResult(0x10); }
    bool testDefenseResult(uint32_t bit) const;
    bool wasDamaged() const { return testDefenseResult(0x1); }
    bool hasGuarded() const { return testDefenseResult(0x2); }
    bool wasDamagedByAttackKinds(const Hit::AttackKindFlags& kinds) const;
    bool hasGuardedAttackKinds(const Hit::AttackKindFlags& kinds) const;
    bool wasGuardedByDefenseKinds(uint32_t mask) const;

    // The vital; 0, false or nothing without one.
    float getVitalTotal() const;
    float getVitalMaxTotal() const;
    float getVitalRatio() const;
    float getGaugeRatio(uint32_t index) const;
    bool isLastGaugeEmpty() const;
    bool hasLastGaugeJustEmptied() const;
    void recoverVital(float amount);
    void recoverVitalRatio(float ratio);
    void recoverVitalFull();
    void setVital(float value, float maximum);
    bool hasGaugeChanged() const;
    // 255 with fewer than three gauges.
    uint8_t getCurrentGaugeIndex() const;

    void clearHitHistory();
    void addDirectAttack(int32_t value, cHitWork* target);

    int32_t getReactionKind();
    int8_t getReactionSide() const;
    bool getReactionBlowParams(cWorkHitReaction::BlowParams& out) const;
    void setScoreKind(uint8_t kind);
    void clearScoreKind() { setScoreKind(0); }
    bool hasLockOn() const;
    bool addLockOn(uint32_t kind, cWorkHitLockOnParams* record);
    void clearLockOn();

    // Whether any work holds this one; false without a hold part.
    bool isHeld() const;
    bool hasHolds() const;
    // Whether the target's hold part has a live hold by this work.
    bool isHolding(const cHitWork* target) const;
    bool isHeldBy(const cHitWork* holder) const { return holder && holder->isHolding(this); }
    cWorkHitHoldParams::SPtr getFirstHeldByParams() const;
    void releaseHolds();
    void clearHeldBy();
    bool addHold(int32_t holdKind, cHitWork* target, cWorkHitHoldParams* params);
    // A hold part, the defence enabled and the last gauge not empty.
    bool isHoldable() const;

    // The work's sequences (view 0). With the link and hit parameters, the
    // sequence's patterns give the work its attack and defence rectangles,
    // under the sequence nodes' transforms.
    using cWork::createObjSeq;
    using cWork::createTweenedObjSeq;
    QorObjSeq* createObjSeq(uint32_t resourceHash, bool link, QorObjParams* parent);
    cTweenedObjSeq* createTweenedObjSeq(uint32_t resourceHash, bool link, QorObjParams* parent);
    // With hit parameters: the sequence's patterns give the rectangles.
    void linkHitRects(QorObjSeq* seq);

    uint8_t getContactDamageKind() const { return mContactDamageKind; }
    // The contact record of the first damaging side (+x edge, -x edge, floor,
    // ceiling); 255 for none.
    static uint8_t findDamagingContact(const AdjCallBackAfterAdjustInfo& info);
    void applyCollisionDamage(uint8_t kind, uint8_t contactIndex);
    void applyBlowWallDamage(const Hit::AttackParams& record, uint8_t contactIndex);
    bool isEnteringThroughSide(cHitJudgeBlock& block, uint8_t side, float margin, float depth);
    // The vital-gauge HUD of the gauge kind (0 common enemy, 1 boss) and the
    // coroutine that feeds it after movement and adjustment; nothing when no
    // gauge can be made.
    void startVitalGauge(uint8_t gaugeKind);
    CO_FUNC_PROTO(coVitalGaugeZK, );
    CO_FUNC_PROTO(coVitalGaugeBS, );
    static constexpr uint32_t kOrderVitalGauge = 512;
    // Makes the gauge of the kind for the work on the scene's HUD, or null;
    // installed by the HUD library.
    static cWork* (*sCreateVitalGauge)(cHitWork* owner, uint8_t gaugeKind);

    QorTSharedPointer<cHitParams> mHitParams;
    cWorkHitReaction::SPtr mReaction;
    cWorkHitHold::SPtr mHold;
    QorTSharedPointer<cWorkHitLockOn> mLockOn;
    QorTSharedPointer<cWorkHitScore> mHitScore;
    // Whether the gauge is wanted: cleared and set to close and reopen it.
    uint8_t mVitalGaugeOn = 0;
    // A task of the scene holding a reference to the work; watched only, so
    // the work never reaches a gauge the scene has already dropped.
    QorTWeakPointer<cWork> mVitalGauge;
    uint8_t mContactDamageKind = 255;
    math::Vector3 mHitBasePos;
    // The record the set layer keeps for the placed work; its stored vital
    // survives the work's re-creation.
    QorTWeakPointer<cSetLayerControlData> mSetLayerControlData;

private:
    cHitStateVital* getVital() const;
    // One frame of the gauge's feed: its values, then its opening, closing
    // or hiding; false once the gauge has gone.
    bool feedVitalGauge(bool boss);
};
