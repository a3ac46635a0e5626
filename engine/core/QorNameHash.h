#pragma once
// The engine's 32-bit name hash: start 0xCDE723A5; per byte (signed 8-bit)
// h = (h + c) * 141 modulo 2^32. Null text hashes to 0.

#include <cstddef>
#include <cstdint>

uint32_t calcNameHash(const char* text);
uint32_t calcNameHash(const char* text, size_t length);
// Continues a hash over more bytes.
uint32_t calcNameHashAppend(uint32_t hash, const char* text, size_t length);

constexpr uint32_t kNameHashSeed = 0xCDE723A5u;

constexpr uint32_t constNameHash(const char* text) {
    uint32_t h = kNameHashSeed;
    for (; *text; ++text) h = (h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*text)))) * 141u;
    return h;
}
