#include "engine/core/QorXMLValue.h"

QorXMLValue::~QorXMLValue() = default;

QorXMLValue* QorXMLValue::getNullValue() {
    static QorXMLValue* const null = [] {
        auto* value = new QorXMLValue();
        value->addRef(); // held for the life of the process
        return value;
    }();
    return null;
}

void QorXMLValue::setValue(const QorString& value) {
    getValue().assign(value.getText(), value.getByteLength());
}

void QorXMLValue::setAttribute(const QorString& name, const QorString& value) {
    mAttributes[name.getHash()] = QorAttribute{name, value};
}

QorString& QorXMLValue::getAttribute(const char* name) {
    return mAttributes[calcNameHash(name)].mValue;
}
