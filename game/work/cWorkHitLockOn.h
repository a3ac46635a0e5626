#pragma once
// Lock-ons. The locking work keeps a record naming its target (and maybe a
// countdown); the target's lock-on part only watches the records aimed at
// it, so it knows it is locked on and can cancel every lock-on at once.

#include "engine/core/QorObject.h"

#include <cstdint>
#include <map>
#include <vector>

class cHitWork;

class cWorkHitLockOnParams : public QorObject {
    QOR_DECLARE_DTI(cWorkHitLockOnParams)

    using SPtr = QorTSharedPointer<cWorkHitLockOnParams>;

    cWorkHitLockOnParams() = default;
    // A duration of 0 or less never runs out.
    cWorkHitLockOnParams(cHitWork* target, float duration);
    ~cWorkHitLockOnParams() override;

    virtual bool isTimed() const { return mLockOnDuration > 0.0f; }
    virtual bool isTargetLost() const { return !mTarget; }

    // Null once the target has gone or is no hit work.
    cHitWork* getTargetWork() const;
    // One frame with the owner's time step. True while a timed lock-on runs;
    // drops the target once it is no longer hit-alive or the time is up.
    bool update(float dt);

    QorTWeakPointer<cHitWork> mTarget;
    float mLockOnDuration = 0.0f;
    float mLockOnRemaining = 0.0f;
};

class cWorkHitLockOn : public QorObject {
    QOR_DECLARE_DTI(cWorkHitLockOn)

    using SPtr = QorTSharedPointer<cWorkHitLockOn>;

    // A watch on one record aimed at the part's work.
    class Params {
    public:
        explicit Params(cWorkHitLockOnParams* record = nullptr) : mRecord(record) {}
        virtual ~Params() { mRecord.reset(); }
        cWorkHitLockOnParams* get() const { return mRecord.get(); }
        // Leaves the record targetless with no time left, then forgets it.
        void cancel();

        QorTWeakPointer<cWorkHitLockOnParams> mRecord;
    };

    cWorkHitLockOn() = default;
    ~cWorkHitLockOn() override;

    // Refused for a kind of 1 or more, a missing record, or a record whose
    // target is no live, hit-alive hit work.
    bool addLockOn(uint32_t kind, cWorkHitLockOnParams* record);
    // Once a hit pass: forgets the records that have died.
    void update();
    void clear();
    bool hasLockOn() const { return !mEntries.empty(); }

    std::map<uint32_t, std::vector<Params>> mEntries;
};
