#pragma once
// Little-endian words for the data writers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tools {

inline void appendU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

// Writes at the offset, growing the bytes with zeros to cover the word.
inline void putU32(std::string& out, size_t at, uint32_t value) {
    if (out.size() < at + 4) out.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
}
inline void putU16(std::string& out, size_t at, uint16_t value) {
    if (out.size() < at + 2) out.resize(at + 2, '\0');
    out[at] = static_cast<char>(value);
    out[at + 1] = static_cast<char>(value >> 8);
}
inline void putF32(std::string& out, size_t at, float value) {
    putU32(out, at, std::bit_cast<uint32_t>(value));
}
inline void appendU16(std::string& out, uint16_t value) {
    putU16(out, out.size(), value);
}

} // namespace tools
