#include "engine/script/bindings/QorOVKInstanceMap.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorTaskScript.h"

class QorOVKInstanceMap::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorOVKInstanceMap> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorOVKInstanceMap") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorOVKInstanceMap)

QorOVKInstanceMap::QorOVKInstanceMap() = default;
QorOVKInstanceMap::~QorOVKInstanceMap() = default;
QorOVKInstanceMap::QorOVKInstanceMap(const QorOVKInstanceMap& other) = default;

QorOVKInstanceMap& QorOVKInstanceMap::operator=(const QorOVKInstanceMap& other) {
    if (this == &other) return *this;
    mElements = other.mElements;
    mClassTable = other.mClassTable;
    return *this;
}

QorOVKInstanceMap::Value QorOVKInstanceMap::find(const QorString& key) const {
    const uint32_t hash = key.getHash();
    for (const Element& element : mElements)
        if (element.mKeyHash == hash) return element.mValue;
    return Value();
}
