#pragma once
// A reference-counted block of elements of one reflected type: the member
// variables of a script instance, call arguments, static variables and the
// inspector's snapshots. A borrowed variable points at someone else's data;
// an owned one allocated and constructed its elements and destroys them.

#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorOVKSharedVariable : public QorTSharedInstance<QorOVKSharedVariable>, public QorOVKVariable {
public:
    using SPtr = QorTSharedPointer<QorOVKSharedVariable>;

    // Borrowed: the value's type, count and data (null for no elements), index 0.
    explicit QorOVKSharedVariable(const QorOVKVariable& value);
    // Owned: `count` default-constructed elements, basic values zero (no data for 0).
    QorOVKSharedVariable(QorOVKTypeInfo* type, uint32_t count);
    ~QorOVKSharedVariable() override;
    QorOVKSharedVariable(const QorOVKSharedVariable&) = delete;
    QorOVKSharedVariable& operator=(const QorOVKSharedVariable&) = delete;

    bool isBorrowed() const { return mBorrowed != 0; }

private:
    uint8_t mBorrowed;
};

// The value part, or null for null.
inline QorOVKVariable* getVariable(QorOVKSharedVariable* variable) {
    return variable;
}
// Copies elements 0 to n-1, n being the smaller count.
void assignElements(QorOVKSharedVariable& variable, const QorOVKVariable& source);
// A new owned variable with a copy of every element.
QorOVKSharedVariable::SPtr cloneVariable(const QorOVKVariable& source);
// A new owned one-element variable holding a copy of the element at the data
// address (whatever the index says); null for a source without elements.
QorOVKSharedVariable::SPtr cloneFirstElement(const QorOVKVariable& source);
