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

// Deciphering a range in two passes whose pieces may run on different
// threads. Each byte's keystream waits on the state after every earlier byte,
// one multiplication each; but the state after bytes c[0..n) is
// state * m^n + sum of c[i] * m^(n - i) (m the multiplier), a sum that needs no
// earlier state. So the range is cut into lanes: sum() adds up each lane of a
// block from a zero state, join() turns the sums into every lane's starting
// state, and decipher() deciphers a block's lanes side by side, their
// multiplications overlapping. Every block's sum comes before join, and join
// before any block's decipher; within a pass the blocks are independent.
class QorDecipherPlan {
public:
    static constexpr int kMaxBlocks = 8;

    // Deciphers the bytes before the first lane at once. `firstIndex` is the
    // range's byte index in the stream.
    void init(uint64_t state, uint8_t* bytes, uint32_t count, uint64_t firstIndex, int blocks = 1);
    int blockCount() const { return mBlocks; }
    void sum(int block);
    void join();
    // The state after the block; after the last block, the state after the range.
    uint64_t decipher(int block);
    // The passes one after another on this thread; the state after the range.
    uint64_t run();

private:
    static constexpr int kLanes = 5;

    uint8_t* mBytes = nullptr;
    uint32_t mCount = 0;
    uint64_t mFirstIndex = 0;
    uint64_t mStart = 0;
    int mBlocks = 1;
    uint32_t mLaneLength = 0;
    uint64_t mSums[kMaxBlocks * kLanes] = {};
    uint64_t mStates[kMaxBlocks * kLanes + 1] = {};
};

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
    // The length of the next chunk, for a caller that deciphers it itself
    // (from mState over mData, the chunk's first index being mIndex) and
    // then moves on with the state after it; true once the whole total is done.
    uint32_t nextLength() const;
    bool advance(uint64_t state);
};
