#pragma once
// Little-endian fields of stored data, read at any address (no alignment).

#include <bit>
#include <cstdint>

inline uint16_t loadLE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t loadLE32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline int32_t loadLEI32(const uint8_t* p) {
    return static_cast<int32_t>(loadLE32(p));
}
inline uint64_t loadLE64(const uint8_t* p) {
    return uint64_t{loadLE32(p)} | uint64_t{loadLE32(p + 4)} << 32;
}
inline float loadLEF32(const uint8_t* p) {
    return std::bit_cast<float>(loadLE32(p));
}
