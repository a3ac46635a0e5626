#pragma once
// The compiled table format, shared by script tables and the tables compiled
// into the game (the file engine's, the data tables). One block of
// little-endian uint32 words: record count, record size, offsets of the label
// index, the record area and the string pool (from the block start). The label
// index is a binary search tree of 16-byte nodes {label hash, left, right,
// record number} rooted at node 0; a link of all bits set ends a branch.
//
// The block is checked once when it is set; afterwards `get` and `getString`
// trust their callers to stay inside it, while the label lookup stays bounded
// whatever the index holds. Words are read bytewise: blocks need no alignment.

#include "engine/core/QorLittleEndian.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <span>

class QorResTaskScriptScope::QorTableAccessor {
public:
    static constexpr uint32_t kHeaderSize = 20;
    static constexpr uint32_t kNodeSize = 16;
    static constexpr uint32_t kNoNode = 0xFFFFFFFFu;
    // Records are padded to 4 bytes; the pool may start in the last one's padding.
    static constexpr uint32_t kMaxTailPadding = 3;

    // Points the accessor at the block after checking that the header fits,
    // that the sections come in order (header, label index, records, string
    // pool) inside the block, that the records end inside the block and before
    // the pool (or in the last record's tail padding), and that a pool that is
    // not empty ends with a zero byte, so every string starting inside it ends
    // inside it. A refused block leaves the accessor empty and the reason in
    // `reason`.
    bool set(std::span<const uint8_t> block, const char** reason = nullptr);
    // As set, but the pool may end without a zero: for readers that check
    // every string they hand out.
    bool setLayout(std::span<const uint8_t> block, const char** reason = nullptr);
    void clear() { *this = QorTableAccessor(); }

    bool isSet() const { return mHeader != nullptr; }
    uint32_t size() const { return mCount; }
    uint32_t getRecordSize() const { return mRecordSize; }
    // The nodes the index has room for before the records start.
    uint32_t getNodeCount() const { return mNodeCount; }
    uint32_t getStringPoolSize() const { return mPoolSize; }

    // The index must be below size().
    const uint8_t* get(uint32_t index) const { return mRecords + uint64_t(index) * mRecordSize; }
    // The record labelled with the hash, or null; also null when the walk
    // leaves the index, names a missing record or runs longer than the index
    // has nodes (a cyclic index).
    const uint8_t* getByLabelHash(uint32_t hash) const;
    // The offset must lie inside the pool.
    const char* getString(uint32_t offset) const {
        return reinterpret_cast<const char*>(mStringPool) + offset;
    }
    // The zero-terminated text at the offset, or null when it leaves the pool.
    const char* findString(uint64_t offset) const;

    const uint8_t* mHeader = nullptr;
    const uint8_t* mLabelIndex = nullptr;
    const uint8_t* mRecords = nullptr;
    const uint8_t* mStringPool = nullptr;

private:
    bool setChecked(std::span<const uint8_t> block, bool poolMustEnd, const char** reason);

    uint32_t mCount = 0;
    uint32_t mRecordSize = 0;
    uint32_t mNodeCount = 0;
    uint32_t mPoolSize = 0;
};
