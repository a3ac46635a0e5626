#include "engine/core/QorOVKVariable.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorString.h"

#include <cstring>

void* castOVKValue(const QorOVKTypeInfo* type, void* object, const QorOVKTypeInfo* target) {
    return type->castTo(object, target);
}

void* QorOVKVariable::getElementAddress(uint32_t index) const {
    if (!mData || index >= mCount) return nullptr;
    if (index == 0) return mData;
    return static_cast<uint8_t*>(mData) + static_cast<size_t>(index) * mTypeInfo->getSize();
}

void QorOVKVariable::constructValues() const {
    if (mData && mTypeInfo) mTypeInfo->constructValues(mData, mCount);
}

void QorOVKVariable::destructValues() const {
    if (mData && mTypeInfo) mTypeInfo->destructValues(mData, mCount);
}

bool QorOVKVariable::copyElement(uint32_t destinationIndex, uint32_t sourceIndex,
                                 const QorOVKVariable& source) const {
    void* destination = getElementAddress(destinationIndex);
    const void* from = source.getElementAddress(sourceIndex);
    if (!destination || !from) return false;
    mTypeInfo->copyValue(destination, from);
    return true;
}

bool QorOVKVariable::equals(const QorOVKVariable& other) const {
    if (mCount == 0 || other.mCount == 0 || !mTypeInfo || !other.mTypeInfo) return false;
    if (mTypeInfo->getNameHash() != other.mTypeInfo->getNameHash()) return false;
    if (!mData || !other.mData) return false;
    const QorOVKOperatorEntry* equal = mTypeInfo->findOperator(OVKOpEqual, mTypeInfo->getNameHash());
    if (equal && equal->mCallback) {
        QorOVKVariableStack stack;
        stack.push(QorOVKVariable{mTypeInfo, 1, 0, mData, 1});
        stack.push(QorOVKVariable{mTypeInfo, 1, 0, other.mData, 1});
        uint8_t cell = 0;
        equal->mCallback(stack, &cell);
        stack.clear();
        return cell != 0;
    }
    return std::memcmp(mData, other.mData, mTypeInfo->getSize()) == 0;
}

void QorOVKVariable::toText(QorString& out) const {
    out = "";
    // Without a value there is nothing to write (a handler is never given null).
    if (!mTypeInfo || !mTypeInfo->mToTextFn || mCount == 0 || !mData) return;
    QorString text;
    mTypeInfo->mToTextFn(mData, text, QorString());
    const uint32_t length = text.getByteLength();
    if (length == 0) return;
    const char* bytes = text.getText();
    if (bytes[0] == '"')
        out.assign(bytes + 1, length >= 2 ? length - 2 : 0);
    else
        out = text;
}

void QorOVKVariable::fromText(const QorString& text) const {
    if (!mTypeInfo || !mTypeInfo->mReadJSONFn || mCount == 0 || !mData) return;
    QorJSONValue::SPtr json(new QorJSONValue(QorString(), text));
    mTypeInfo->mReadJSONFn(mData, *json);
}

void QorOVKVariableStack::pop() {
    if (mEntries.empty()) return;
    const QorOVKVariable& top = mEntries.back();
    if (!top.mReference) top.destructValues();
    mEntries.pop_back();
}

void QorOVKVariableStack::clear() {
    while (!mEntries.empty()) pop();
}
