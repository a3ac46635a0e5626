#include "engine/resource/QorResSetData.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"

#include <cstring>

QorResSetData::QorResSetData(const char* name, QorSharedBuffer* bytes) : QorRes(name), mBytes(bytes) {}

QorResSetData::QorResSetData(uint32_t key) : QorRes(key) {}

QorResSetData::~QorResSetData() = default;

void QorResSetData::setData(QorSharedBuffer* bytes) {
    QorSharedInstanceLock lock;
    mBytes = bytes;
}

uint32_t QorResSetData::readU32(uint32_t offset) const {
    uint32_t value;
    std::memcpy(&value, getData() + offset, sizeof value);
    return value;
}

float QorResSetData::readF32(uint32_t offset) const {
    float value;
    std::memcpy(&value, getData() + offset, sizeof value);
    return value;
}

void QorResSetData::writeU32(uint32_t offset, uint32_t value) {
    std::memcpy(getData() + offset, &value, sizeof value);
}

uint32_t QorResSetData::getLayerCount() const {
    if (!contains(kLayerEntriesOffset, 0)) return 0;
    const uint32_t count = readU32(kLayerCountOffset);
    const uint32_t fitting = (getSize() - kLayerEntriesOffset) / kLayerEntrySize;
    return count < fitting ? count : fitting;
}

std::optional<QorResSetData::QorLayerEntry> QorResSetData::getLayerEntry(uint32_t index) const {
    if (index >= getLayerCount()) return std::nullopt;
    const uint32_t at = kLayerEntriesOffset + index * kLayerEntrySize;
    QorLayerEntry entry;
    entry.nameHash = readU32(at + 4);
    entry.kindCount = readU32(at + 8);
    entry.kindOffset = readU32(at + 12);
    entry.recordCount = readU32(at + 16);
    entry.recordOffset = readU32(at + 20);
    return entry;
}

std::optional<QorResSetData::QorNamedPoint> QorResSetData::findByName(const char* name) const {
    if (!contains(kPointTreeOffset, 4)) return std::nullopt;
    const uint32_t hash = calcNameHash(name ? name : "");
    const uint64_t tree = readU32(kPointTreeOffset);
    // A sound tree is never deeper than its node count; a cyclic one stops there.
    const uint64_t nodeCount = tree < getSize() ? (getSize() - tree) / kPointSize : 0;
    uint64_t index = 0;
    for (uint64_t steps = 0; steps < nodeCount && index != kNoNode; ++steps) {
        const uint64_t at = tree + index * kPointSize;
        if (!contains(at, kPointSize)) return std::nullopt;
        QorNamedPoint node;
        node.nameHash = readU32(uint32_t(at));
        node.left = readU32(uint32_t(at + 4));
        node.right = readU32(uint32_t(at + 8));
        node.x = readF32(uint32_t(at + 12));
        node.y = readF32(uint32_t(at + 16));
        node.direction = readF32(uint32_t(at + 20));
        if (node.nameHash == hash) return node;
        index = hash < node.nameHash ? node.left : node.right;
    }
    return std::nullopt;
}

const char* QorResSetData::getMapName() const {
    if (!contains(kMapNameOffset, 4)) return nullptr;
    const uint32_t offset = readU32(kMapNameOffset);
    if (offset == 0 || offset >= getSize()) return nullptr;
    const char* text = reinterpret_cast<const char*>(getData()) + offset;
    // The text must end inside the data.
    return std::memchr(text, 0, getSize() - offset) ? text : nullptr;
}
