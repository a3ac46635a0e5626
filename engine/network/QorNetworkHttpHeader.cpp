#include "engine/network/QorNetworkHttpHeader.h"

#include <strings.h>

QorNetworkHttpHeader::~QorNetworkHttpHeader() {
    mFields.clear();
}

void QorNetworkHttpHeader::addField(const QorString& key, const QorString& value) {
    mFields.push_back({key, value});
}

QorString QorNetworkHttpHeader::getField(const char* key) const {
    for (const Field& field : mFields) {
        if (strcasecmp(field.mKey.getText(), key) == 0) return field.mValue;
    }
    return QorString();
}

QorString QorNetworkHttpHeader::toQueryString() const {
    QorString query;
    bool first = true;
    for (const Field& field : mFields) {
        if (!first) query += "&";
        first = false;
        query = query + field.mKey + QorString("=") + field.mValue;
    }
    return query;
}
