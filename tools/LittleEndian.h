#pragma once
// Little-endian words for the data writers.

#include <cstdint>
#include <string>

namespace tools {

inline void appendU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

} // namespace tools
