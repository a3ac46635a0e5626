#include "engine/core/QorJSONValue.h"

QorJSONValue::~QorJSONValue() = default;

QorJSONValue* QorJSONValue::getInvalid() {
    static QorJSONValue* const invalid = [] {
        auto* value = new QorJSONValue();
        value->addRef(); // held for the life of the process
        return value;
    }();
    return invalid;
}

QorJSONValue::SPtr QorJSONValue::clone() const {
    const QorString& text = getValue();
    SPtr copy(new QorJSONValue(getName(), QorString(text.getText(), text.getByteLength())));
    for (const SPtr& child : getChildList()) {
        SPtr childCopy = child->clone();
        copy->addChild(childCopy.get());
    }
    return copy;
}
