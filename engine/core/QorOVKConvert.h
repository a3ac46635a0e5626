#pragma once
// Element conversions between the numeric basic types of the reflection, used
// when a stored member's numeric type differs from the declared one. Every
// float-to-integer path is defined for all inputs: out of range and NaN give
// the most negative intermediate, never an undefined cast.

#include <cstdint>
#include <cstring>
#include <type_traits>

// The basic value kinds: the nine numeric ones in conversion-table order, then Bool.
enum class OVKBasicKind : uint8_t {
    UInt8,
    SInt8,
    UInt16,
    SInt16,
    UInt32,
    SInt32,
    UInt64,
    SInt64,
    Float32,
    Bool
};
constexpr int kOVKNumericKindCount = 9;

// Writes one destination element from one source element; nothing else.
using OVKConvertFunc = void (*)(void* dst, const void* src);

// Toward zero; outside [-2^31, 2^31) and NaN give -2^31.
inline int32_t truncateOVKFloatToS32(float v) {
    if (v >= -2147483648.0f && v < 2147483648.0f) return static_cast<int32_t>(v);
    return INT32_MIN;
}

// Toward zero; outside [-2^63, 2^63) and NaN give -2^63.
inline int64_t truncateOVKFloatToS64(float v) {
    if (v >= -9223372036854775808.0f && v < 9223372036854775808.0f) return static_cast<int64_t>(v);
    return INT64_MIN;
}

// Below 2^63 (negatives and NaN included) as the signed 64-bit truncation;
// [2^63, 2^64) exactly; 2^64 and above give 2^63.
inline uint64_t truncateOVKFloatToU64(float v) {
    constexpr float kTwo63 = 9223372036854775808.0f;
    if (!(v >= kTwo63)) return static_cast<uint64_t>(truncateOVKFloatToS64(v));
    const float rest = v - kTwo63;
    if (rest < kTwo63) return static_cast<uint64_t>(static_cast<int64_t>(rest)) + (uint64_t{1} << 63);
    return static_cast<uint64_t>(truncateOVKFloatToS64(rest));
}

// One element of Src converted to Dst (uint8_t ... int64_t, float). Integer to
// integer keeps the low bits or extends by the source's signedness; integer to
// float rounds to nearest; a float goes through a 32-bit truncation, except
// into UInt32 and SInt64 (64-bit) and UInt64 (its own rule).
template <class Dst, class Src> Dst convertOVKNumber(Src s) {
    if constexpr (std::is_same_v<Src, float> && !std::is_same_v<Dst, float>) {
        if constexpr (std::is_same_v<Dst, uint64_t>)
            return truncateOVKFloatToU64(s);
        else if constexpr (std::is_same_v<Dst, int64_t> || std::is_same_v<Dst, uint32_t>)
            return static_cast<Dst>(truncateOVKFloatToS64(s));
        else
            return static_cast<Dst>(truncateOVKFloatToS32(s));
    } else {
        return static_cast<Dst>(s);
    }
}

template <class Dst, class Src> void convertOVKValue(void* dst, const void* src) {
    if constexpr (std::is_same_v<Dst, Src>) {
        std::memcpy(dst, src, sizeof(Dst)); // bit for bit, NaN payloads included
    } else {
        Src s;
        std::memcpy(&s, src, sizeof s);
        const Dst d = convertOVKNumber<Dst, Src>(s);
        std::memcpy(dst, &d, sizeof d);
    }
}

// The routine for (destination, source) by table index (the OVKBasicKind
// order); an index outside the nine numeric kinds, Bool included, answers as UInt8.
OVKConvertFunc getOVKConvertFunc(int dstIndex, int srcIndex);
inline OVKConvertFunc getOVKConvertFunc(OVKBasicKind dst, OVKBasicKind src) {
    return getOVKConvertFunc(static_cast<int>(dst), static_cast<int>(src));
}
