#include "engine/table/QorTableAccessor.h"

using Accessor = QorResTaskScriptScope::QorTableAccessor;

namespace {

bool refuse(const char** reason, const char* why) {
    if (reason) *reason = why;
    return false;
}

} // namespace

bool Accessor::set(std::span<const uint8_t> block, const char** reason) {
    return setChecked(block, true, reason);
}

bool Accessor::setLayout(std::span<const uint8_t> block, const char** reason) {
    return setChecked(block, false, reason);
}

bool Accessor::setChecked(std::span<const uint8_t> block, bool poolMustEnd, const char** reason) {
    clear();
    if (block.size() < kHeaderSize) return refuse(reason, "block shorter than its header");
    const uint8_t* base = block.data();
    const uint64_t size = block.size();
    const uint32_t count = loadLE32(base);
    const uint32_t recordSize = loadLE32(base + 4);
    const uint32_t indexOffset = loadLE32(base + 8);
    const uint32_t recordOffset = loadLE32(base + 12);
    const uint32_t poolOffset = loadLE32(base + 16);

    if (indexOffset < kHeaderSize || recordOffset < indexOffset || poolOffset < recordOffset ||
        poolOffset > size)
        return refuse(reason, "sections out of order or outside the block");
    // The pool may begin inside the last record's tail padding, never before
    // its fields; the records stay inside the block either way.
    const uint64_t recordsEnd = recordOffset + uint64_t(count) * recordSize;
    if (recordsEnd > size || recordsEnd > uint64_t(poolOffset) + kMaxTailPadding)
        return refuse(reason, "records run into the string pool");
    if (poolMustEnd && poolOffset < size && base[size - 1] != 0)
        return refuse(reason, "string pool without its final zero");

    mHeader = base;
    mLabelIndex = base + indexOffset;
    mRecords = base + recordOffset;
    mStringPool = base + poolOffset;
    mCount = count;
    mRecordSize = recordSize;
    mNodeCount = (recordOffset - indexOffset) / kNodeSize;
    mPoolSize = uint32_t(size - poolOffset);
    return true;
}

const char* Accessor::findString(uint64_t offset) const {
    return mStringPool ? textInside(mStringPool, mPoolSize, offset) : nullptr;
}

const uint8_t* Accessor::getByLabelHash(uint32_t hash) const {
    uint32_t node = 0;
    // A tree of n nodes is at most n deep; a longer walk is a cycle.
    for (uint32_t step = 0; step < mNodeCount && node < mNodeCount; ++step) {
        const uint8_t* at = mLabelIndex + uint64_t(node) * kNodeSize;
        const uint32_t label = loadLE32(at);
        if (hash == label) {
            const uint32_t record = loadLE32(at + 12);
            return record < mCount ? get(record) : nullptr;
        }
        node = loadLE32(at + (hash < label ? 4 : 8));
    }
    return nullptr;
}
