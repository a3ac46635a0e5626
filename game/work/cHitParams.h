#pragma once
// A work's hit parameters: the engine record of the work, the tables of
// attack and defence records its rectangle tags index, its current attack
// and defence rectangles with their debug sprite, and its hit state.
//
// The tables point into the arrays of the work's hit initialisation; the
// record does not own them. A tag's index is its code field of the current
// hit description: the first field for attacks, the second for defences.

#include "engine/core/QorObjSeqHitRect.h"
#include "engine/runtime/QorSingleton.h"
#include "game/hit/HitParams.h"
#include "game/hit/HitRectSet.h"
#include "game/hit/OzrcHitParams.h"
#include "game/hit/cHitState.h"
#include "game/work/cHitResult.h"

#include <cstdint>
#include <vector>

class cHitWork;

class cHitParamsBase : public OzrcHitParams {
public:
    explicit cHitParamsBase(QorObject* owner) : OzrcHitParams(owner) {}
    ~cHitParamsBase() override;

    const Hit::AttackParams* mAttackTables[2] = {};
    int32_t mAttackCount = 0;
    const Hit::DefenseParams* mDefenseTables[2] = {};
    int32_t mDefenseCount = 0;
    // 0 or 1: which table a defender of this party is judged with.
    int32_t mTableSelect = 0;
};

class cHitParams : public cHitParamsBase {
public:
    using SPtr = QorTSharedPointer<cHitParams>;

    // The vital list, how its gauges accumulate damage (an index of the hit
    // initialisation) and the damage-count mode make the hit state. The
    // record joins the hit control's list.
    cHitParams(cHitWork* owner, const float* vitals, uint32_t vitalCount, uint8_t damageModeIndex,
               uint8_t damageCountMode);
    ~cHitParams() override;

    // Null without a live owner or when it is no hit work.
    cHitWork* getOwnerWork() const;

    void setAttackTables(const Hit::AttackParams* table0, const Hit::AttackParams* table1, int32_t count);
    void setDefenseTables(const Hit::DefenseParams* table0, const Hit::DefenseParams* table1, int32_t count);
    // Null for a table index other than 0 and 1, a table never set, or a
    // record index at or past the count.
    const Hit::AttackParams* findAttackParams(uint32_t table, uint32_t index) const;
    const Hit::DefenseParams* findDefenseParams(uint32_t table, uint32_t index) const;
    // Null also for a null rectangle and without a hit description.
    const Hit::AttackParams* findAttackParamsForRect(uint32_t table, const HitRect* rect) const;
    const Hit::DefenseParams* findDefenseParamsForRect(uint32_t table, const HitRect* rect) const;

    void setAttackRects(const HitRect* rects, uint32_t count) { mRectSet.mAttack.assign(rects, count); }
    void setDefenseRects(const HitRect* rects, uint32_t count) { mRectSet.mDefense.assign(rects, count); }
    void clearAttackRects() { mRectSet.mAttack.clear(); }
    void clearDefenseRects() { mRectSet.mDefense.clear(); }

    // Where the object sequences linked to this record put the rectangles of
    // the patterns they show.
    QorObjSeqHitRectSink* getSeqRectSink() { return &mSeqRectSink; }

    // Each frame: registers the record with the hit engine; with a live
    // owner hands the rectangles over under the owner's transform, and those
    // of the linked sequences under their nodes' transforms, shows the own
    // ones in the hit display and steps the owner's hit parts; then clears
    // the frame's results. The sequences' rectangles are taken once.
    void prepareFrame();
    // After the frame's judge: the vital takes the frame's pending damage
    // and recovery, and the rectangles handed over are dropped.
    void postFrame(float timeStep);
    void storeOwnerBasePos();
    // Queues a direct attack of the attacker on this record.
    void addDirectAttack(QorSHitEng::QorHitParams* attacker, int32_t value);
    // "DUMMY" without an owner.
    const char* getOwnerParamName() const;

    HitRectSet mRectSet;
    cHitState mHitState;

private:
    void handOverSeqRects();

    QorObjSeqHitRectSink mSeqRectSink;
    // The sequences' rectangles of the frame's bodies, read out of the
    // sequence data; each list keeps its place until the bodies go.
    std::vector<std::vector<HitRect>> mSeqRects;
};

// The game's frame driver of the hit system. Every party's hit parameters
// join its list when made (in registration order; a link empties when its
// record goes). Once a frame, while the stage runs, update prepares every
// record, has the hit system judge them, applies the vitals, derives the
// defeat bits and the holds, tells each work its results once, and stores
// the works' hit base positions; reset starts the hit system afresh.
class cHitControl : public QorTSingleton<cHitControl> {
public:
    using RecordList = std::vector<QorTWeakPointer<cHitParams>>;

    void add(cHitParams* record) { mRecords.emplace_back(record); }
    const RecordList& getRecords() const { return mRecords; }

    // Nothing without a current hit description.
    void reset();
    void update(float timeScale);

private:
    // Live records in order; empty links are dropped on the way.
    template <class Visit> void forEachRecord(Visit&& visit);
    void markDefeatsAndHolds(cHitResult& result);

    RecordList mRecords;
};
