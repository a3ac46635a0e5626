#pragma once
// A JSON document: the root value of the parsed text.

#include "engine/core/QorJSONValue.h"
#include "engine/resource/QorRes.h"

class QorResJSON : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResJSON>;
    using QorRes::QorRes;
    ~QorResJSON() override;

    // Null when the file could not be read or parsed.
    QorJSONValue* getValue() const { return mValue.get(); }
    void setValue(QorJSONValue* value) { mValue = value; }

private:
    QorJSONValue::SPtr mValue;
};
