#pragma once
// Little-endian fields of stored data, read at any address (no alignment),
// and the bounds checks that come before reading them.

#include <bit>
#include <cstdint>
#include <cstring>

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

// A value of a trivially copyable type at any address, in the host's order
// (little-endian on every target the engine builds for): values in memory
// that may sit unaligned, such as literals inside compiled script code.
template <class T> T loadUnaligned(const void* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}
template <class T> void storeUnaligned(void* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

// Whether `length` bytes from `offset` lie inside `size` bytes. Stored offsets
// and lengths are taken in 64 bits, so their sum cannot wrap.
inline bool isInside(uint64_t offset, uint64_t length, uint64_t size) {
    return offset <= size && length <= size - offset;
}
// The zero-terminated text at `offset` of the `size` bytes, or null when it
// starts or runs past them.
inline const char* textInside(const uint8_t* data, uint64_t size, uint64_t offset) {
    if (offset >= size || !std::memchr(data + offset, 0, size - offset)) return nullptr;
    return reinterpret_cast<const char*>(data + offset);
}
