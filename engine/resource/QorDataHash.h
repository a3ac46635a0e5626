#pragma once
// The engine's 64-bit fingerprint of loaded bytes: start 0xCDE723A51AB6FC87;
// per byte (signed 8-bit) h = (h + c) * 141 modulo 2^64.

#include <cstddef>
#include <cstdint>

inline constexpr uint64_t kDataHashSeed = 0xCDE723A51AB6FC87ull;

uint64_t calcDataHash64(const void* bytes, size_t count);
