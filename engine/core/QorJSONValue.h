#pragma once
// One node of a JSON tree. Objects and arrays are nodes with children (array
// elements are named by their index); strings, numbers and literals are value
// texts, read through the value's integer and float views.

#include "engine/core/QorTNamedNode.h"
#include "engine/core/QorVariant.h"

class QorJSONValue : public QorTNamedNode<QorJSONValue>, public QorVariant {
public:
    using SPtr = QorTSharedPointer<QorJSONValue>;

    QorJSONValue() = default;
    QorJSONValue(const QorString& name, const QorString& value) : QorTNamedNode(name), QorVariant(value) {}
    ~QorJSONValue() override;

    // The process-wide node with empty name and value that lookups of a
    // missing name return; never freed. It must not be changed.
    static QorJSONValue* getInvalid();

    // Deep copy of the subtree (names and value texts); the copy has no parent.
    SPtr clone() const;
};
