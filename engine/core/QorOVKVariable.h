#pragma once
// Value references of the reflection, and the operand stack of the script
// virtual machine, whose entries they are. A reference names `count` values of
// one type at `data` and the element meant; its reference flag says whether
// the values belong to someone else. An owned entry (flag clear) has its
// values destructed in place when it leaves the stack; the memory is always
// its provider's.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <vector>

class QorOVKTypeInfo;
class QorString;

// The reflection core's cast (QorOVKTypeInfo::castTo), reachable without its header.
void* castOVKValue(const QorOVKTypeInfo* type, void* object, const QorOVKTypeInfo* target);

struct QorOVKVariable {
    QorOVKTypeInfo* mTypeInfo = nullptr;
    uint32_t mCount = 0;
    uint32_t mIndex = 0;
    void* mData = nullptr;
    uint8_t mReference = 0;

    // The element meant: null without data or when the index is not below the count.
    void* getAddress() const { return getElementAddress(mIndex); }
    template <class T> T* getAddress() const { return static_cast<T*>(getAddress()); }
    void* getElementAddress(uint32_t index) const;

    // The block's first element as a T when the referenced type is T or derives
    // from it, else null. The index is not applied.
    template <class T> T* castTo() const {
        return castTo<T>(mTypeInfo, mData && mCount != 0 ? mData : nullptr);
    }
    template <class T> static T* castTo(const QorOVKTypeInfo* type, void* object) {
        if (!type || !object) return nullptr;
        return static_cast<T*>(castOVKValue(type, object, &T::getOVKStaticTypeInfo()));
    }

    // Stores a counted pointer into the element meant (the new object is
    // referenced before the old one is released). Returns the element's
    // address, null (nothing stored) when there is no element.
    template <class T> QorTSharedPointer<T>* store(T* object) const {
        auto* element = getAddress<QorTSharedPointer<T>>();
        if (element) element->assign(object);
        return element;
    }
    template <class T> QorTSharedPointer<T>* store(const QorTSharedPointer<T>& pointer) const {
        return store(pointer.get());
    }
    // Construct or destruct all `count` values in place (nothing without data).
    void constructValues() const;
    void destructValues() const;
    // Copies one element with this type's copyValue; false (nothing copied)
    // unless both elements exist.
    bool copyElement(uint32_t destinationIndex, uint32_t sourceIndex, const QorOVKVariable& source) const;
    bool copyFrom(const QorOVKVariable& source) const { return copyElement(mIndex, source.mIndex, source); }
    // Same type and equal first values: through the type's equality operator
    // when it has one, else byte for byte.
    bool equals(const QorOVKVariable& other) const;
    // The value's text form; a quoted text comes back unquoted. Empty for a
    // type without a text form.
    void toText(QorString& out) const;
    // Reads the value through the type's JSON reader from a bare value text.
    void fromText(const QorString& text) const;
};

class QorOVKVariableStack {
public:
    QorOVKVariableStack() = default;
    ~QorOVKVariableStack() { clear(); }
    QorOVKVariableStack(const QorOVKVariableStack&) = delete;
    QorOVKVariableStack& operator=(const QorOVKVariableStack&) = delete;

    void push(const QorOVKVariable& entry) { mEntries.push_back(entry); }
    // The owned entry an operator leaves: one value of `type` in `result`.
    void pushResult(QorOVKTypeInfo* type, void* result) { push(QorOVKVariable{type, 1, 0, result, 0}); }
    // Removes the top entry, destructing its values when it owns them.
    void pop();
    // Removes the top entry and leaves its values alone (they pass elsewhere).
    void popKeep() { mEntries.pop_back(); }
    // Pops every entry.
    void clear();

    // The element address of operand n (0 is the top); the operator's arity
    // guarantees that the operand exists.
    void* getArg(uint32_t n) const { return at(n).getAddress(); }
    template <class T> T* getArg(uint32_t n) const { return static_cast<T*>(getArg(n)); }
    template <class T = void> T* top() const { return getArg<T>(0); }

    // Depth 0 is the top.
    QorOVKVariable& at(uint32_t depth) { return mEntries[mEntries.size() - 1 - depth]; }
    const QorOVKVariable& at(uint32_t depth) const { return mEntries[mEntries.size() - 1 - depth]; }
    uint32_t getDepth() const { return static_cast<uint32_t>(mEntries.size()); }
    bool isEmpty() const { return mEntries.empty(); }

private:
    std::vector<QorOVKVariable> mEntries;
};
