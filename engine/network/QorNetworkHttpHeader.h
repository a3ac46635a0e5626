#pragma once
// The editor link's HTTP header record: key and value fields, counted by
// shared pointers.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"

#include <list>

class QorNetworkHttpHeader : public QorTSharedInstance<QorNetworkHttpHeader> {
public:
    using SPtr = QorTSharedPointer<QorNetworkHttpHeader>;

    struct Field {
        QorString mKey;
        QorString mValue;
    };

    QorNetworkHttpHeader() = default;
    ~QorNetworkHttpHeader() override;

    void addField(const char* key, const char* value);
    const std::list<Field>& getFields() const { return mFields; }

private:
    std::list<Field> mFields;
};
