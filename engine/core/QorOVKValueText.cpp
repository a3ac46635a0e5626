#include "engine/script/QorOVKValueText.h"

#include "engine/core/QorString.h"

#include <cstring>

namespace {

template <class T> T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T> void store(void* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

int64_t widenedInteger(OVKBasicKind kind, const void* value) {
    switch (kind) {
    case OVKBasicKind::UInt8:
    case OVKBasicKind::Bool:
        return load<uint8_t>(value);
    case OVKBasicKind::SInt8:
        return load<int8_t>(value);
    case OVKBasicKind::UInt16:
        return load<uint16_t>(value);
    case OVKBasicKind::SInt16:
        return load<int16_t>(value);
    case OVKBasicKind::UInt32:
        return load<uint32_t>(value);
    case OVKBasicKind::SInt32:
        return load<int32_t>(value);
    case OVKBasicKind::UInt64:
    case OVKBasicKind::SInt64:
    case OVKBasicKind::Float32:
        break;
    }
    return load<int64_t>(value);
}

} // namespace

void appendOVKValueText(QorString& out, OVKBasicKind kind, const void* value) {
    if (kind == OVKBasicKind::Float32) {
        QorString number(load<float>(value));
        number.setDecimals(4);
        out += number;
    } else {
        out += QorString(widenedInteger(kind, value));
    }
}

void storeOVKValueInteger(OVKBasicKind kind, void* value, int64_t integer) {
    switch (kind) {
    case OVKBasicKind::Bool:
        return store<uint8_t>(value, integer != 0 ? 1 : 0);
    case OVKBasicKind::UInt8:
    case OVKBasicKind::SInt8:
        return store(value, static_cast<uint8_t>(integer));
    case OVKBasicKind::UInt16:
    case OVKBasicKind::SInt16:
        return store(value, static_cast<uint16_t>(integer));
    case OVKBasicKind::UInt32:
    case OVKBasicKind::SInt32:
        return store(value, static_cast<uint32_t>(integer));
    case OVKBasicKind::UInt64:
    case OVKBasicKind::SInt64:
        return store(value, integer);
    case OVKBasicKind::Float32:
        return store(value, static_cast<float>(integer));
    }
}

void readOVKValueText(OVKBasicKind kind, void* value, const QorString& scalar) {
    if (kind == OVKBasicKind::Float32)
        store(value, scalar.getFloat());
    else
        storeOVKValueInteger(kind, value, scalar.getInt());
}
