#pragma once
// Holds (grabs) between hit works. A hold is one shared record made by the
// holder: the holder's hold part keeps it alive under its kind, the held
// work's hold part only watches it, so a record the holder drops leaves an
// empty watch behind until the held side sweeps it.

#include "engine/core/QorObject.h"

#include <cstdint>
#include <map>
#include <vector>

class cHitWork;

class cWorkHitHoldParams : public QorObject {
    QOR_DECLARE_DTI(cWorkHitHoldParams)

    using SPtr = QorTSharedPointer<cWorkHitHoldParams>;
    // Escape counts of this value never run out.
    static constexpr int32_t kNoEscape = 2147483647;

    cWorkHitHoldParams() = default;
    cWorkHitHoldParams(int32_t holdKind, int32_t holdMode, cHitWork* holder, cHitWork* held);
    ~cWorkHitHoldParams() override;

    // Final: kind 0 and no links. (Not `release`: that name drops a
    // reference of the shared instance.)
    virtual void letGo();
    virtual int32_t getEscapeRemaining() const { return kNoEscape; }
    virtual int32_t getEscapeTotal() const { return kNoEscape; }
    virtual int32_t getEscapeInputCount() const { return 0; }
    virtual int32_t getHoldMotion() const { return 0; }
    virtual int32_t getHeldFacingRule() const { return 0; }
    // One frame of the hold itself; true ends it.
    virtual bool update() { return false; }

    // Null once the work has gone or is no hit work.
    cHitWork* getHolderWork() const;
    cHitWork* getHeldWork() const;
    bool isReleased() const { return !mHeld; }
    // The hold part's step for this record alone.
    void updateHold();

    // 1 or 2 while the hold lasts; 0 for none.
    int32_t mHoldKind = 0;
    // 1: the held work falls while held.
    int32_t mHoldMode = 0;
    QorTWeakPointer<cHitWork> mHolder;
    QorTWeakPointer<cHitWork> mHeld;
};

// The enemies' hold: what the held player shows, how it turns, and how many
// button presses break it.
class cEmHitHoldParamsCommon : public cWorkHitHoldParams {
    QOR_DECLARE_DTI(cEmHitHoldParamsCommon)

    cEmHitHoldParamsCommon() = default;
    cEmHitHoldParamsCommon(int32_t holdKind, int32_t holdMode, cHitWork* holder, cHitWork* held,
                           int32_t holdMotion, int32_t facingRule, int32_t escapeCount);
    cEmHitHoldParamsCommon(int32_t holdKind, int32_t holdMode, cHitWork* holder, cHitWork* held,
                           int32_t facingRule, int32_t escapeCount);

    int32_t getEscapeRemaining() const override { return mEscapeRemaining; }
    int32_t getEscapeTotal() const override { return mEscapeTotal; }
    int32_t getEscapeInputCount() const override { return mEscapeInputCount; }
    int32_t getHoldMotion() const override { return mHoldMotion; }
    int32_t getHeldFacingRule() const override { return mHeldFacingRule; }
    // Counts this frame's escape presses; true once they reach the remainder.
    bool update() override;

    // Escape buttons (24 to 31) the held work pressed this frame.
    int32_t countEscapeInputs() const;

    int32_t mHoldMotion = 0;
    int32_t mHeldFacingRule = 2;
    int32_t mEscapeRemaining = kNoEscape;
    int32_t mEscapeTotal = kNoEscape;
    int32_t mEscapeInputCount = 0;
};

class cWorkHitHold : public QorObject {
    QOR_DECLARE_DTI(cWorkHitHold)

    using SPtr = QorTSharedPointer<cWorkHitHold>;

    explicit cWorkHitHold(cHitWork* owner = nullptr);
    ~cWorkHitHold() override;

    // Files the record under its kind with both sides; refused for a kind of
    // 3 or more and for a missing argument.
    static bool addHold(int32_t holdKind, cWorkHitHold* holder, cWorkHitHold* held,
                        cWorkHitHoldParams* record);

    bool isHolding() const { return !mHolds.empty(); }
    bool isHeld() const { return !mHeldBy.empty(); }
    // Some live record on this work, of any kind, names the work as its holder.
    bool isHeldBy(const cHitWork* holder) const;
    // The first live record on this work, by kind; null when none.
    cWorkHitHoldParams* getFirstHeldByParams() const;
    // Drops this work's references; the records are not told.
    void releaseHolds() { mHolds.clear(); }
    // Forgets every hold on this work.
    void clearHeldBy() { mHeldBy.clear(); }
    // Once a hit pass, before the judge: steps the holds this work makes,
    // dropping the ended ones, then sweeps the watches whose records died.
    void update();

    QorTWeakPointer<cHitWork> mOwner;
    std::map<uint32_t, std::vector<cWorkHitHoldParams::SPtr>> mHolds;
    std::map<uint32_t, std::vector<QorTWeakPointer<cWorkHitHoldParams>>> mHeldBy;
};
