#include "engine/resource/QorDataCipher.h"

#include "engine/resource/QorCipherConstants.h"

#include <algorithm>

namespace {

// Key bytes are added as signed values, so bytes of 0x80 and above subtract.
uint64_t keySchedule(std::string_view key) {
    uint64_t state = kCipherSeed;
    for (char c : key) {
        if (c == 0) break;
        state = (state + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(c)))) *
                kCipherMultiplier;
    }
    return state;
}

inline uint8_t keystreamByte(uint64_t state, size_t index) {
    return static_cast<uint8_t>(state >> (index % 32));
}

// Both directions feed the enciphered byte back into the state, which is what
// makes them inverse under one key.
inline uint64_t advance(uint64_t state, uint8_t enciphered) {
    return (state + enciphered) * kCipherMultiplier;
}

uint64_t decipherRun(uint64_t state, uint8_t* bytes, size_t count, size_t firstIndex) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t in = bytes[i];
        bytes[i] = in ^ keystreamByte(state, firstIndex + i);
        state = advance(state, in);
    }
    return state;
}

} // namespace

void encipherData(std::string_view key, void* bytes, size_t count) {
    auto* p = static_cast<uint8_t*>(bytes);
    uint64_t state = keySchedule(key);
    for (size_t i = 0; i < count; ++i) {
        p[i] ^= keystreamByte(state, i);
        state = advance(state, p[i]);
    }
}

void decipherData(std::string_view key, void* bytes, size_t count) {
    decipherRun(keySchedule(key), static_cast<uint8_t*>(bytes), count, 0);
}

void QorDecipherCursor::init(std::string_view key, void* data, uint32_t total) {
    mState = keySchedule(key);
    mData = static_cast<uint8_t*>(data);
    mIndex = 0;
    mTotal = total;
    mChunkLength = kStorageChunkLength;
}

bool QorDecipherCursor::step() {
    uint32_t n = std::min(mChunkLength, mTotal - mIndex);
    mState = decipherRun(mState, mData, n, mIndex);
    mData += n;
    mIndex += n;
    return mIndex >= mTotal;
}
