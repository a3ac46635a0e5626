#include "engine/script/QorOVKValueText.h"

#include <cmath>

void appendOVKIntegerText(std::string& out, int64_t value) {
    // Through the unsigned magnitude, so the most negative value has one too.
    uint64_t magnitude = static_cast<uint64_t>(value);
    if (value < 0) {
        out += '-';
        magnitude = 0 - magnitude;
    }
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) out += digits[--count];
}

void appendOVKFloatText(std::string& out, float value, int decimals) {
    if (value < 0.0f) out += '-';
    const float magnitude = std::fabs(value);
    if (!(magnitude < 2147483648.0f)) {
        out += "2147483647.";
        out.append(static_cast<size_t>(decimals > 0 ? decimals : 0), '0');
        return;
    }
    const auto whole = static_cast<int32_t>(magnitude);
    appendOVKIntegerText(out, whole);
    out += '.';
    float fraction = magnitude - static_cast<float>(whole);
    for (int i = 0; i < decimals; ++i) {
        fraction *= 10.0f;
        const auto digit = static_cast<int>(fraction); // fraction < 1 before the step, so 0..9
        fraction -= static_cast<float>(digit);
        out += static_cast<char>('0' + digit);
    }
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int64_t parseOVKInteger(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            value = value * 10 + static_cast<uint64_t>(c - '0');
        } else if (c == '.') {
            for (++i; i < text.size(); ++i)
                if (!isDigit(text[i])) return 0;
            break;
        } else {
            return 0;
        }
    }
    return static_cast<int64_t>(negative ? 0 - value : value);
}

float parseOVKFloat(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    float sum = 0.0f;
    for (; i < text.size() && isDigit(text[i]); ++i) sum = sum * 10.0f + static_cast<float>(text[i] - '0');
    if (i < text.size()) {
        if (text[i] != '.') return 0.0f;
        float place = 0.1f;
        for (++i; i < text.size(); ++i) {
            if (!isDigit(text[i])) return 0.0f;
            sum += static_cast<float>(text[i] - '0') * place;
            place /= 10.0f;
        }
    }
    return negative ? -sum : sum;
}

namespace {

template <class T> T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T> void store(void* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

} // namespace

void appendOVKValueText(std::string& out, OVKBasicKind kind, const void* value) {
    switch (kind) {
    case OVKBasicKind::UInt8:
    case OVKBasicKind::Bool:
        return appendOVKIntegerText(out, load<uint8_t>(value));
    case OVKBasicKind::SInt8:
        return appendOVKIntegerText(out, load<int8_t>(value));
    case OVKBasicKind::UInt16:
        return appendOVKIntegerText(out, load<uint16_t>(value));
    case OVKBasicKind::SInt16:
        return appendOVKIntegerText(out, load<int16_t>(value));
    case OVKBasicKind::UInt32:
        return appendOVKIntegerText(out, load<uint32_t>(value));
    case OVKBasicKind::SInt32:
        return appendOVKIntegerText(out, load<int32_t>(value));
    case OVKBasicKind::UInt64:
    case OVKBasicKind::SInt64:
        return appendOVKIntegerText(out, load<int64_t>(value));
    case OVKBasicKind::Float32:
        return appendOVKFloatText(out, load<float>(value), 4);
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

void readOVKValueText(OVKBasicKind kind, void* value, std::string_view text) {
    if (kind == OVKBasicKind::Float32)
        store(value, parseOVKFloat(text));
    else
        storeOVKValueInteger(kind, value, parseOVKInteger(text));
}
