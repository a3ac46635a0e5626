#pragma once
// Holds (grabs) between hit works. A hold is one shared record made by the
// holder: the holder's hold part keeps it alive under its kind, the held
// work's hold part only watches it, so a record the holder drops leaves an
// empty watch behind until the held side sweeps it.
//
// This is the part of the holds that the hit reactions ask: whether anyone
// holds a work, and whether a given work does.

#include "engine/core/QorObject.h"

#include <cstdint>
#include <map>
#include <vector>

class cHitWork;

class cWorkHitHoldParams : public QorObject {
public:
    using SPtr = QorTSharedPointer<cWorkHitHoldParams>;

    cWorkHitHoldParams(int32_t holdKind, cHitWork* holder, cHitWork* held);
    ~cWorkHitHoldParams() override;

    // Null once the holder has gone.
    cHitWork* getHolderWork() const;

    // 1 or 2 while the hold lasts; 0 for none.
    int32_t mHoldKind;
    int32_t mHoldMode = 0;
    QorTWeakPointer<cHitWork> mHolder;
    QorTWeakPointer<cHitWork> mHeld;
};

class cWorkHitHold : public QorObject {
public:
    using SPtr = QorTSharedPointer<cWorkHitHold>;

    explicit cWorkHitHold(cHitWork* owner);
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
    // Lets go of everything this work holds.
    void releaseHolds() { mHolds.clear(); }
    // Forgets every hold on this work.
    void clearHeldBy() { mHeldBy.clear(); }
    // Once a hit pass: drops the watches whose records have gone.
    void update();

    QorTWeakPointer<cHitWork> mOwner;
    std::map<uint32_t, std::vector<cWorkHitHoldParams::SPtr>> mHolds;
    std::map<uint32_t, std::vector<QorTWeakPointer<cWorkHitHoldParams>>> mHeldBy;
};
