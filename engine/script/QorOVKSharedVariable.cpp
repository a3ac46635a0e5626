#include "engine/script/QorOVKSharedVariable.h"

#include "engine/core/QorOVKTypeInfo.h"

#include <algorithm>
#include <cstring>
#include <new>

QorOVKSharedVariable::QorOVKSharedVariable(const QorOVKVariable& value)
    : QorOVKVariable{value.mTypeInfo, value.mCount, 0, value.mCount ? value.mData : nullptr, 1},
      mBorrowed(1) {}

QorOVKSharedVariable::QorOVKSharedVariable(QorOVKTypeInfo* type, uint32_t count)
    : QorOVKVariable{type, count, 0, nullptr, 1}, mBorrowed(0) {
    if (!type || count == 0) return;
    const size_t bytes = static_cast<size_t>(type->getSize()) * count;
    mData = ::operator new(bytes);
    // Basic types construct nothing; their values start at zero, not at
    // whatever the memory held.
    std::memset(mData, 0, bytes);
    type->constructValues(mData, count);
}

QorOVKSharedVariable::~QorOVKSharedVariable() {
    if (mBorrowed || !mData) return;
    mTypeInfo->destructValues(mData, mCount);
    ::operator delete(mData);
}

void assignElements(QorOVKSharedVariable& variable, const QorOVKVariable& source) {
    const uint32_t count = std::min(variable.mCount, source.mCount);
    for (uint32_t i = 0; i < count; ++i) variable.copyElement(i, i, source);
}

QorOVKSharedVariable::SPtr cloneVariable(const QorOVKVariable& source) {
    QorOVKSharedVariable::SPtr clone(new QorOVKSharedVariable(source.mTypeInfo, source.mCount));
    assignElements(*clone, source);
    return clone;
}

QorOVKSharedVariable::SPtr cloneFirstElement(const QorOVKVariable& source) {
    if (source.mCount == 0) return nullptr;
    QorOVKSharedVariable::SPtr clone(new QorOVKSharedVariable(source.mTypeInfo, 1));
    if (clone->mData && source.mData) source.mTypeInfo->copyValue(clone->mData, source.mData);
    return clone;
}
