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

uint64_t decipherSerial(uint64_t state, uint8_t* bytes, size_t count, size_t firstIndex) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t in = bytes[i];
        bytes[i] = in ^ keystreamByte(state, firstIndex + i);
        state = advance(state, in);
    }
    return state;
}

uint64_t power(uint64_t base, uint64_t exponent) {
    uint64_t result = 1;
    for (; exponent; exponent >>= 1, base *= base)
        if (exponent & 1) result *= base;
    return result;
}

constexpr uint32_t kKeystreamPeriod = 32;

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
    auto* p = static_cast<uint8_t*>(bytes);
    uint64_t state = keySchedule(key);
    // The plan counts in 32 bits: larger ranges go a slice at a time.
    constexpr size_t kSlice = size_t(1) << 30;
    for (size_t done = 0; done < count; done += kSlice) {
        QorDecipherPlan plan;
        plan.init(state, p + done, static_cast<uint32_t>(std::min(kSlice, count - done)), done);
        state = plan.run();
    }
}

void QorDecipherPlan::init(uint64_t state, uint8_t* bytes, uint32_t count, uint64_t firstIndex, int blocks) {
    // Lanes start where the keystream shift is 0; the bytes before go one by one.
    const uint32_t lead =
        std::min<uint32_t>(count, (kKeystreamPeriod - firstIndex % kKeystreamPeriod) % kKeystreamPeriod);
    mStart = decipherSerial(state, bytes, lead, firstIndex);
    mBytes = bytes + lead;
    mCount = count - lead;
    mFirstIndex = firstIndex + lead;
    mBlocks = std::clamp(blocks, 1, kMaxBlocks);
    mLaneLength = mCount / (mBlocks * kLanes * kKeystreamPeriod) * kKeystreamPeriod;
    // Too short for lanes: one block deciphers it serially.
    if (mLaneLength == 0) mBlocks = 1;
}

void QorDecipherPlan::sum(int block) {
    if (mLaneLength == 0) return;
    // Locals, not members: the compiler keeps them in registers.
    const size_t length = mLaneLength;
    const uint8_t* bytes = mBytes + size_t(block) * kLanes * length;
    uint64_t sums[kLanes] = {};
    for (size_t t = 0; t < length; ++t) {
#pragma GCC unroll 8
        for (int l = 0; l < kLanes; ++l) sums[l] = advance(sums[l], bytes[size_t(l) * length + t]);
    }
    std::copy(sums, sums + kLanes, mSums + block * kLanes);
}

void QorDecipherPlan::join() {
    if (mLaneLength == 0) return;
    const uint64_t jump = power(kCipherMultiplier, mLaneLength);
    const int lanes = mBlocks * kLanes;
    mStates[0] = mStart;
    for (int l = 0; l < lanes; ++l) mStates[l + 1] = mStates[l] * jump + mSums[l];
}

uint64_t QorDecipherPlan::decipher(int block) {
    if (mLaneLength == 0) return decipherSerial(mStart, mBytes, mCount, mFirstIndex);
    // Locals, not members: stores through the byte pointer may alias members,
    // which would have to be read again after every byte.
    const size_t length = mLaneLength;
    uint8_t* bytes = mBytes + size_t(block) * kLanes * length;
    uint64_t states[kLanes];
    std::copy(mStates + block * kLanes, mStates + (block + 1) * kLanes, states);
    for (size_t base = 0; base < length; base += kKeystreamPeriod) {
#pragma GCC unroll 32
        for (uint32_t t = 0; t < kKeystreamPeriod; ++t) {
#pragma GCC unroll 8
            for (int l = 0; l < kLanes; ++l) {
                uint8_t* byte = bytes + size_t(l) * length + base + t;
                const uint8_t in = *byte;
                *byte = in ^ static_cast<uint8_t>(states[l] >> t);
                states[l] = advance(states[l], in);
            }
        }
    }
    if (block + 1 < mBlocks) return states[kLanes - 1];
    // The bytes after the last lane.
    const uint32_t done = uint32_t(mBlocks) * kLanes * mLaneLength;
    return decipherSerial(states[kLanes - 1], mBytes + done, mCount - done, mFirstIndex + done);
}

uint64_t QorDecipherPlan::run() {
    for (int b = 0; b < mBlocks; ++b) sum(b);
    join();
    uint64_t end = 0;
    for (int b = 0; b < mBlocks; ++b) end = decipher(b);
    return end;
}

void QorDecipherCursor::init(std::string_view key, void* data, uint32_t total) {
    mState = keySchedule(key);
    mData = static_cast<uint8_t*>(data);
    mIndex = 0;
    mTotal = total;
    mChunkLength = kStorageChunkLength;
}

uint32_t QorDecipherCursor::nextLength() const {
    return std::min(mChunkLength, mTotal - mIndex);
}

bool QorDecipherCursor::advance(uint64_t state) {
    const uint32_t n = nextLength();
    mState = state;
    mData += n;
    mIndex += n;
    return mIndex >= mTotal;
}

bool QorDecipherCursor::step() {
    QorDecipherPlan plan;
    plan.init(mState, mData, nextLength(), mIndex);
    return advance(plan.run());
}
