#pragma once
// An ordered list of HTTP fields: request header fields, received header
// fields or form fields. Names may repeat; lookups find the first match.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"

#include <cstdint>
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

    void addField(const QorString& key, const QorString& value);
    void addField(const char* key, const char* value) { addField(QorString(key), QorString(value)); }
    // The value of the first field whose name matches ignoring ASCII case; empty when none does.
    QorString getField(const char* key) const;
    // name=value pairs joined by '&', nothing escaped: the peers read them raw.
    QorString toQueryString() const;

    const std::list<Field>& getFields() const { return mFields; }
    uint64_t getCount() const { return mFields.size(); }

private:
    std::list<Field> mFields;
};
