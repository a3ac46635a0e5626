#pragma once
// The reference-counted engine objects: QorObject for one thread, QorObjectAtomic
// for objects shared with worker threads. QorObject also keeps the process-wide
// pool of small object ids.

#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorObject : public QorObjectBase, public QorTSharedInstance<QorObject> {
    QOR_DECLARE_DTI(QorObject)
    using SPtr = QorTSharedPointer<QorObject>;

    QorObject() = default;
    ~QorObject() override;

    // The most recently freed id, else the next new one (the first is 0). Main
    // thread only.
    static int32_t allocObjectId();
    // Ids that are not in use (never issued, or already freed) are ignored, so
    // an id is never handed to two owners.
    static void freeObjectId(int32_t id);
};

class QorObjectAtomic : public QorObjectBase, public QorTSharedInstanceAtomic<QorObjectAtomic> {
    QOR_DECLARE_DTI(QorObjectAtomic)
    using SPtr = QorTSharedPointer<QorObjectAtomic>;

    QorObjectAtomic() = default;
    ~QorObjectAtomic() override;
};
