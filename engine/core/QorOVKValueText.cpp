#include "engine/core/QorOVKValueText.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorString.h"

#include <cstring>

namespace {

int64_t widenedInteger(OVKBasicKind kind, const void* value) {
    switch (kind) {
    case OVKBasicKind::UInt8:
    case OVKBasicKind::Bool:
        return loadUnaligned<uint8_t>(value);
    case OVKBasicKind::SInt8:
        return loadUnaligned<int8_t>(value);
    case OVKBasicKind::UInt16:
        return loadUnaligned<uint16_t>(value);
    case OVKBasicKind::SInt16:
        return loadUnaligned<int16_t>(value);
    case OVKBasicKind::UInt32:
        return loadUnaligned<uint32_t>(value);
    case OVKBasicKind::SInt32:
        return loadUnaligned<int32_t>(value);
    case OVKBasicKind::UInt64:
    case OVKBasicKind::SInt64:
    case OVKBasicKind::Float32:
        break;
    }
    return loadUnaligned<int64_t>(value);
}

} // namespace

void appendOVKValueText(QorString& out, OVKBasicKind kind, const void* value) {
    if (kind == OVKBasicKind::Float32) {
        QorString number(loadUnaligned<float>(value));
        number.setDecimals(4);
        out += number;
    } else {
        out += QorString(widenedInteger(kind, value));
    }
}

void storeOVKValueInteger(OVKBasicKind kind, void* value, int64_t integer) {
    switch (kind) {
    case OVKBasicKind::Bool:
        return storeUnaligned<uint8_t>(value, integer != 0 ? 1 : 0);
    case OVKBasicKind::UInt8:
    case OVKBasicKind::SInt8:
        return storeUnaligned(value, static_cast<uint8_t>(integer));
    case OVKBasicKind::UInt16:
    case OVKBasicKind::SInt16:
        return storeUnaligned(value, static_cast<uint16_t>(integer));
    case OVKBasicKind::UInt32:
    case OVKBasicKind::SInt32:
        return storeUnaligned(value, static_cast<uint32_t>(integer));
    case OVKBasicKind::UInt64:
    case OVKBasicKind::SInt64:
        return storeUnaligned(value, integer);
    case OVKBasicKind::Float32:
        return storeUnaligned(value, static_cast<float>(integer));
    }
}

void readOVKValueText(OVKBasicKind kind, void* value, const QorString& scalar) {
    if (kind == OVKBasicKind::Float32)
        storeUnaligned(value, scalar.getFloat());
    else
        storeOVKValueInteger(kind, value, scalar.getInt());
}
