#include "engine/script/bindings/QorOVKInstanceArray.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorTaskScript.h"

class QorOVKInstanceArray::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKInstanceArray> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKInstanceArray") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKInstanceArray)

QorOVKInstanceArray::QorOVKInstanceArray() = default;
QorOVKInstanceArray::~QorOVKInstanceArray() = default;
QorOVKInstanceArray::QorOVKInstanceArray(const QorOVKInstanceArray& other) = default;

QorOVKInstanceArray& QorOVKInstanceArray::operator=(const QorOVKInstanceArray& other) {
    if (this == &other) return *this;
    mElements = other.mElements;
    mClassTable = other.mClassTable;
    return *this;
}

QorOVKInstanceArray::Element QorOVKInstanceArray::get(uint32_t index) const {
    return index < mElements.size() ? mElements[index] : Element();
}
