#pragma once
// One node of an XML tree: a name, a value text, attributes keyed by the name
// hash of their names, and child elements.

#include "engine/core/QorTNamedNode.h"
#include "engine/core/QorVariant.h"

#include <cstdint>
#include <map>

class QorXMLValue : public QorTNamedNode<QorXMLValue>, public QorVariant {
public:
    using SPtr = QorTSharedPointer<QorXMLValue>;

    struct QorAttribute {
        QorString mName;
        QorString mValue;
    };
    using AttributeMap = std::map<uint32_t, QorAttribute>;

    QorXMLValue() = default;
    QorXMLValue(const QorString& name, const QorString& value) : QorTNamedNode(name), QorVariant(value) {}
    ~QorXMLValue() override;

    // The process-wide empty node that lookups of a missing name return; never
    // freed. It must not be changed.
    static QorXMLValue* getNullValue();
    static QorXMLValue* getInvalid() { return getNullValue(); }

    // Takes over the text; only its text form stays valid.
    void setValue(const QorString& value);

    // Replaces any attribute stored under the same name hash.
    void setAttribute(const QorString& name, const QorString& value);
    // The value of the attribute; a missing one is added empty first.
    QorString& getAttribute(const char* name);
    const AttributeMap& getAttributes() const { return mAttributes; }

private:
    AttributeMap mAttributes;
};
