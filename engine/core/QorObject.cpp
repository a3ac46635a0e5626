#include "engine/core/QorObject.h"

#include "engine/core/QorMemberRecord.h"

#include <vector>

QorObjectBase::MyDTI::MyDTI() : QorDTI("QorObjectBase", nullptr, sizeof(QorObjectBase), 1) {}
QorObjectBase::MyDTI QorObjectBase::sMyDTI;

const QorDTI* QorObjectBase::getDTI() const {
    return &sMyDTI;
}
QorObjectBase::~QorObjectBase() = default;
void QorObjectBase::listMembers(QorMemberList&) {}

QOR_DEFINE_DTI(QorObject, QorObjectBase)
QorObject::~QorObject() = default;

QOR_DEFINE_DTI(QorObjectAtomic, QorObjectBase)
QorObjectAtomic::~QorObjectAtomic() = default;

namespace {

struct ObjectIdPool {
    std::vector<int32_t> freeIds;
    // One record per issued id; its size is the count of ids ever issued.
    std::vector<bool> inUse;
};

ObjectIdPool& getObjectIdPool() {
    static ObjectIdPool pool;
    return pool;
}

} // namespace

int32_t QorObject::allocObjectId() {
    ObjectIdPool& pool = getObjectIdPool();
    int32_t id;
    if (!pool.freeIds.empty()) {
        id = pool.freeIds.back();
        pool.freeIds.pop_back();
    } else {
        id = static_cast<int32_t>(pool.inUse.size());
        pool.inUse.push_back(false);
    }
    pool.inUse[static_cast<size_t>(id)] = true;
    return id;
}

void QorObject::freeObjectId(int32_t id) {
    ObjectIdPool& pool = getObjectIdPool();
    if (id < 0 || static_cast<size_t>(id) >= pool.inUse.size() || !pool.inUse[static_cast<size_t>(id)])
        return;
    pool.inUse[static_cast<size_t>(id)] = false;
    pool.freeIds.push_back(id);
}
