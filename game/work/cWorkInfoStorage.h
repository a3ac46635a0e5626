#pragma once
// A snapshot of a work's identity and place: its class, node word, creation
// values (the first is not kept), position and last tween displacement.

#include "engine/core/QorListNode.h"
#include "engine/core/QorObject.h"
#include "engine/math/Vector.h"

#include <cstdint>

class cWork;

class cWorkInfoStorage : public QorObject {
    QOR_DECLARE_DTI(cWorkInfoStorage)
    using SPtr = QorTSharedPointer<cWorkInfoStorage>;

    // False, leaving the record as it was, without a work.
    virtual bool store(cWork* work);

    QorListNode mListHook;
    uint64_t mValue = 0;
    const QorDTI* mClass = nullptr;
    uint32_t mNodeType = 0;
    int32_t mCreateArgs[3] = {};
    math::Vector3 mPos;
    math::Vector3 mMove;
};
