#pragma once
// The lock-on records aimed at a hit work: which lock-on numbers hold the
// work as their target. This is the part the hit work asks and steps; the
// timed records themselves come with the lock-on targeting.

#include "engine/core/QorObject.h"

#include <cstdint>
#include <map>

class cHitWork;

class cWorkHitLockOn : public QorObject {
public:
    using SPtr = QorTSharedPointer<cWorkHitLockOn>;

    explicit cWorkHitLockOn(cHitWork* owner);
    ~cWorkHitLockOn() override;

    bool hasLockOn() const { return !mRecords.empty(); }
    // A record under the number; a second one replaces the first. Refused
    // without a record.
    bool addLockOn(uint32_t number, const QorObject::SPtr& params);
    void clear() { mRecords.clear(); }
    // Once a hit pass; the records keep no time yet.
    void update() {}

    QorTWeakPointer<cHitWork> mOwner;
    std::map<uint32_t, QorObject::SPtr> mRecords;
};
