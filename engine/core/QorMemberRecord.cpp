#include "engine/core/QorMemberRecord.h"

#include "engine/core/QorNameHash.h"

QorMemberRecord& QorMemberList::append(QorObjectBase* owner, void* address, uint32_t typeCode, int64_t count,
                                       uint32_t elementTypeCode, int32_t elementCount, const char* name) {
    QorMemberRecord& record = mRecords.emplace_back();
    record.mOwner = owner;
    record.mAddress = address;
    record.mTypeCode = typeCode;
    record.mCount = count;
    record.mElementTypeCode = elementTypeCode;
    record.mElementCount = elementCount;
    record.mNameHash = calcNameHash(name);
    record.mName = name;
    return record;
}
