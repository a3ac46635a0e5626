#pragma once
// What QorObjectBase::listMembers reports of one member. The codes belong to the
// consumer of member lists; overrides fill them exactly as their classes define.

#include <cstddef>
#include <cstdint>
#include <vector>

class QorObjectBase;

struct QorMemberRecord {
    QorObjectBase* mOwner = nullptr;
    void* mAddress = nullptr; // inside the owner
    uintptr_t mReserved0 = 0;
    uintptr_t mReserved1 = 0; // the only one overrides set (to 0)
    uintptr_t mReserved2 = 0;
    uint32_t mTypeCode = 0;
    int64_t mCount = 0;
    uint32_t mElementTypeCode = 0;
    int32_t mElementCount = 0;
    uint32_t mNameHash = 0; // calcNameHash of mName
    const char* mName = nullptr;
};

class QorMemberList {
public:
    // Appends a record with the name hash of `name` (static text).
    QorMemberRecord& append(QorObjectBase* owner, void* address, uint32_t typeCode, int64_t count,
                            uint32_t elementTypeCode, int32_t elementCount, const char* name);

    const std::vector<QorMemberRecord>& getRecords() const { return mRecords; }
    size_t size() const { return mRecords.size(); }
    const QorMemberRecord& operator[](size_t index) const { return mRecords[index]; }

private:
    std::vector<QorMemberRecord> mRecords;
};
