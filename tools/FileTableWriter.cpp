#include "tools/FileTableWriter.h"

#include <algorithm>
#include <map>

namespace {

constexpr uint32_t kNoNode = 0xFFFFFFFFu;
constexpr uint32_t kHeaderSize = 32; // five words, padded so the sections stay aligned
constexpr uint32_t kNodeSize = 16;
constexpr uint32_t kRecordSize = 32;

struct IndexNode {
    uint32_t key, left, right, record;
};

void putWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

// Nodes in pre-order of a balanced tree over keys[lo, hi); returns the subtree's root.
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

} // namespace

bool FileTableWriter::write(std::vector<uint8_t>& image, std::string* error) const {
    std::vector<std::pair<uint32_t, uint32_t>> sorted; // key, record number
    for (uint32_t i = 0; i < mNodes.size(); ++i) sorted.emplace_back(mNodes[i].key, i);
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].first == sorted[i - 1].first) {
            if (error) *error = "two nodes share the key " + std::to_string(sorted[i].first);
            return false;
        }
    }
    std::vector<IndexNode> index;
    buildIndex(sorted, 0, sorted.size(), index);

    std::string pool;
    std::map<std::string, uint32_t> pooled;
    std::vector<uint32_t> pathOffsets;
    for (const FileTableNode& node : mNodes) {
        auto [at, added] = pooled.try_emplace(node.path, uint32_t(pool.size()));
        if (added) pool.append(node.path).push_back('\0');
        pathOffsets.push_back(at->second);
    }

    const uint32_t count = uint32_t(mNodes.size());
    const uint32_t indexOffset = kHeaderSize;
    const uint32_t recordOffset = indexOffset + count * kNodeSize;
    const uint32_t stringOffset = recordOffset + count * kRecordSize;
    image.assign(stringOffset + pool.size(), 0);
    putWord(image, 0, count);
    putWord(image, 4, kRecordSize);
    putWord(image, 8, indexOffset);
    putWord(image, 12, recordOffset);
    putWord(image, 16, stringOffset);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = indexOffset + size_t(i) * kNodeSize;
        putWord(image, at, index[i].key);
        putWord(image, at + 4, index[i].left);
        putWord(image, at + 8, index[i].right);
        putWord(image, at + 12, index[i].record);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const FileTableNode& node = mNodes[i];
        const size_t at = recordOffset + size_t(i) * kRecordSize;
        putWord(image, at, node.key);
        putWord(image, at + 4, node.linkKey);
        putWord(image, at + 8, pathOffsets[i]);
        putWord(image, at + 12, node.kind);
        putWord(image, at + 16, node.offset);
        putWord(image, at + 20, node.size);
        putWord(image, at + 24, node.flags);
        image[at + 28] = node.depth;
        image[at + 29] = node.isFile ? 1 : 0;
        image[at + 30] = uint8_t(node.addon);
        image[at + 31] = uint8_t(node.addon >> 8);
    }
    std::copy(pool.begin(), pool.end(), image.begin() + stringOffset);
    return true;
}
