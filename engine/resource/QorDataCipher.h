#pragma once
// The engine's stream cipher for stored data. The keystream depends on every
// byte enciphered so far, so a region must be deciphered from its first byte
// with the byte index starting at 0 there.
//
// A key text ends at its first zero byte, as a C string would.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Stored data is read, deciphered and inflated in chunks of this length.
inline constexpr uint32_t kStorageChunkLength = 393216;

void encipherData(std::string_view key, void* bytes, size_t count);
void decipherData(std::string_view key, void* bytes, size_t count);

// Deciphers a buffer in place one chunk at a time, so the decipher step can
// follow the read step chunk by chunk.
struct QorDecipherCursor {
    uint64_t mState = 0;
    uint8_t* mData = nullptr; // next byte to decipher
    uint32_t mIndex = 0;      // bytes deciphered so far
    uint32_t mTotal = 0;
    uint32_t mChunkLength = kStorageChunkLength;

    void init(std::string_view key, void* data, uint32_t total);
    // Deciphers up to one chunk; true once the whole total is done.
    bool step();
};
