#include "engine/network/QorNetworkHttpHeader.h"

QorNetworkHttpHeader::~QorNetworkHttpHeader() {
    mFields.clear();
}

void QorNetworkHttpHeader::addField(const char* key, const char* value) {
    mFields.push_back({QorString(key), QorString(value)});
}
