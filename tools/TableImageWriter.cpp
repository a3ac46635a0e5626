#include "tools/TableImageWriter.h"

#include "engine/core/QorNameHash.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

constexpr uint32_t kNoNode = 0xFFFFFFFFu;
constexpr uint32_t kNodeSize = 16;

struct IndexNode {
    uint32_t label, left, right, record;
};

void putWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

// Nodes in pre-order of a balanced tree over sorted[lo, hi); returns the subtree's root.
uint32_t buildIndex(const std::vector<std::pair<uint32_t, uint32_t>>& sorted, size_t lo, size_t hi,
                    std::vector<IndexNode>& index) {
    if (lo >= hi) return kNoNode;
    const size_t mid = lo + (hi - lo) / 2;
    const uint32_t self = uint32_t(index.size());
    index.push_back({sorted[mid].first, kNoNode, kNoNode, sorted[mid].second});
    const uint32_t left = buildIndex(sorted, lo, mid, index);
    const uint32_t right = buildIndex(sorted, mid + 1, hi, index);
    index[self].left = left;
    index[self].right = right;
    return self;
}

// The sorted (label hash, record number) pairs and their tree; false on a repeated hash.
bool buildTree(const std::vector<std::optional<uint32_t>>& labels, std::vector<IndexNode>& index,
               std::string* error) {
    std::vector<std::pair<uint32_t, uint32_t>> sorted;
    for (uint32_t i = 0; i < labels.size(); ++i)
        if (labels[i]) sorted.emplace_back(*labels[i], i);
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].first == sorted[i - 1].first) {
            if (error) *error = "two records share the label hash " + std::to_string(sorted[i].first);
            return false;
        }
    }
    index.clear();
    buildIndex(sorted, 0, sorted.size(), index);
    return true;
}

// The header words (count, record size, index, records and pool offsets) and the index nodes.
void putSections(std::vector<uint8_t>& block, const std::array<uint32_t, 5>& header,
                 const std::vector<IndexNode>& index) {
    for (size_t i = 0; i < header.size(); ++i) putWord(block, 4 * i, header[i]);
    for (size_t i = 0; i < index.size(); ++i) {
        const size_t at = header[2] + i * kNodeSize;
        putWord(block, at, index[i].label);
        putWord(block, at + 4, index[i].left);
        putWord(block, at + 8, index[i].right);
        putWord(block, at + 12, index[i].record);
    }
}

} // namespace

TableImageWriter TableImageWriter::forDataTable(uint32_t fieldBytes) {
    TableImageWriter writer((fieldBytes + 3) / 4 * 4);
    writer.mDataTable = true;
    writer.mFieldBytes = fieldBytes;
    return writer;
}

uint32_t TableImageWriter::addRecord(std::optional<uint32_t> labelHash) {
    mRecords.emplace_back(mRecordSize, 0);
    mLabels.push_back(labelHash);
    mStringFields.emplace_back();
    return uint32_t(mRecords.size() - 1);
}

uint32_t TableImageWriter::addRecord(const char* label) {
    return addRecord(calcNameHash(label));
}

void TableImageWriter::putBytes(uint32_t record, uint32_t offset, const void* bytes, uint32_t count) {
    std::vector<uint8_t>& target = mRecords.at(record);
    if (uint64_t(offset) + count > target.size()) throw std::out_of_range("field outside the record");
    std::memcpy(target.data() + offset, bytes, count);
}

void TableImageWriter::putU32(uint32_t record, uint32_t offset, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    putBytes(record, offset, bytes, 4);
}

void TableImageWriter::putF32(uint32_t record, uint32_t offset, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putU32(record, offset, bits);
}

void TableImageWriter::putString(uint32_t record, uint32_t offset, const std::string& text) {
    if (!mDataTable) return putU32(record, offset, addString(text));
    putU32(record, offset, 0); // checks the field's place
    mStringFields[record][offset] = text;
}

uint32_t TableImageWriter::addString(const std::string& text) {
    auto [at, added] = mPooled.try_emplace(text, uint32_t(mPool.size()));
    if (added) mPool.append(text).push_back('\0');
    return at->second;
}

bool TableImageWriter::write(std::vector<uint8_t>& block, std::string* error) const {
    if (mDataTable) return writeData(block, error);
    std::vector<IndexNode> index;
    if (!buildTree(mLabels, index, error)) return false;

    const auto count = uint32_t(mRecords.size());
    const uint32_t indexOffset = kHeaderSize;
    const uint32_t recordOffset = indexOffset + uint32_t(index.size()) * kNodeSize;
    const uint32_t poolOffset = recordOffset + count * mRecordSize;
    block.assign(poolOffset + mPool.size(), 0);
    putSections(block, {count, mRecordSize, indexOffset, recordOffset, poolOffset}, index);
    for (uint32_t i = 0; i < count; ++i)
        std::copy(mRecords[i].begin(), mRecords[i].end(),
                  block.begin() + recordOffset + size_t(i) * mRecordSize);
    std::copy(mPool.begin(), mPool.end(), block.begin() + poolOffset);
    return true;
}

bool TableImageWriter::writeData(std::vector<uint8_t>& block, std::string* error) const {
    const auto count = uint32_t(mRecords.size());
    if (count == 0) {
        if (error) *error = "a data table needs at least one record";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (!mLabels[i]) {
            if (error) *error = "record " + std::to_string(i) + " has no label";
            return false;
        }
    }
    std::vector<IndexNode> index;
    if (!buildTree(mLabels, index, error)) return false;

    // Pooled record by record, field by field.
    std::string pool;
    std::map<std::string, uint32_t> pooled;
    std::vector<std::vector<uint8_t>> records = mRecords;
    for (uint32_t i = 0; i < count; ++i) {
        for (const auto& [offset, text] : mStringFields[i]) {
            auto [at, added] = pooled.try_emplace(text, uint32_t(pool.size()));
            if (added) pool.append(text).push_back('\0');
            putWord(records[i], offset, at->second);
        }
    }

    const uint32_t indexOffset = kDataHeaderSize;
    const uint32_t recordOffset = indexOffset + count * kNodeSize;
    const uint32_t poolOffset = recordOffset + (count - 1) * mRecordSize + mFieldBytes;
    const size_t end = poolOffset + pool.size();
    block.assign((end + kDataAlignment - 1) / kDataAlignment * kDataAlignment, 0);
    putSections(block, {count, mRecordSize, indexOffset, recordOffset, poolOffset}, index);
    // Only the field bytes: the last record's padding holds the first strings.
    for (uint32_t i = 0; i < count; ++i)
        std::copy_n(records[i].begin(), mFieldBytes, block.begin() + recordOffset + size_t(i) * mRecordSize);
    std::copy(pool.begin(), pool.end(), block.begin() + poolOffset);
    return true;
}

std::vector<uint8_t> TableImageWriter::write() const {
    std::vector<uint8_t> block;
    std::string error;
    if (!write(block, &error)) throw std::invalid_argument(error);
    return block;
}
