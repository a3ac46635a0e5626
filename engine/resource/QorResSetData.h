#pragma once
// The placement data of a stage area: named layers of placement records and a
// tree of named points. The bytes stay in a shared buffer; every read checks
// its offset against the buffer's size.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorRes.h"

#include <cstdint>
#include <optional>

class QorResSetData : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSetData>;

    static constexpr uint32_t kLayerCountOffset = 4;
    static constexpr uint32_t kMapNameOffset = 8;
    static constexpr uint32_t kPointTreeOffset = 16;
    static constexpr uint32_t kLayerEntriesOffset = 20;
    static constexpr uint32_t kLayerEntrySize = 24;
    static constexpr uint32_t kPointSize = 24;
    static constexpr uint32_t kNoNode = 0xFFFFFFFF;

    struct QorLayerEntry {
        uint32_t nameHash = 0;
        uint32_t kindCount = 0;
        uint32_t kindOffset = 0;
        uint32_t recordCount = 0;
        uint32_t recordOffset = 0;
    };

    struct QorNamedPoint {
        uint32_t nameHash = 0;
        uint32_t left = kNoNode;
        uint32_t right = kNoNode;
        float x = 0.0f;
        float y = 0.0f;
        // Negative: the point faces the negative way.
        float direction = 0.0f;
    };

    QorResSetData(const char* name, QorSharedBuffer* bytes);
    // Empty until its loader hands over the file.
    explicit QorResSetData(uint32_t key);
    ~QorResSetData() override;

    uint8_t* getData() const { return mBytes ? mBytes->getData() : nullptr; }
    uint32_t getSize() const { return mBytes ? mBytes->getSize() : 0; }
    // Keeps the buffer itself, uncopied, in place of the old one.
    void setData(QorSharedBuffer* bytes);

    // The number of layer entries the header names that lie inside the data.
    uint32_t getLayerCount() const;
    // The entry of the index; nothing beyond getLayerCount.
    std::optional<QorLayerEntry> getLayerEntry(uint32_t index) const;
    // The named point of the name, found through the tree from node 0; nothing
    // when the name is absent or the tree leaves the data. Null is the empty text.
    std::optional<QorNamedPoint> findByName(const char* name) const;

    // The name of the area's scroll map: the zero-terminated text at the offset
    // held in bytes 8 to 11. Null when the offset is 0 or the text leaves the data.
    const char* getMapName() const;

    // True when [offset, offset + size) lies inside the data.
    bool contains(uint64_t offset, uint64_t size) const { return offset + size <= getSize(); }
    // Little-endian reads; the caller checks the range first.
    uint32_t readU32(uint32_t offset) const;
    float readF32(uint32_t offset) const;
    void writeU32(uint32_t offset, uint32_t value);

private:
    QorSharedBuffer::SPtr mBytes;
};
