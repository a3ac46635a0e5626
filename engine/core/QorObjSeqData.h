#pragma once
// The byte layout of object-sequence data, read in place. The sequence data
// block holds the header, the sequence tree, node tables, key tracks, emitter
// records, the pattern rectangle table and the palette-animation table; the
// geometry block holds the mesh records. All integers are little-endian and
// every offset counts from the block's first byte unless noted.
//
// check() and checkGeometry() walk a whole block once and refuse it when any
// offset or count leaves it, so the players may read a checked block without
// further tests. The lookups below still stay inside the block they are given.

#include "engine/core/QorLittleEndian.h"

#include <bit>
#include <cstdint>
#include <cstring>

class QorSharedBuffer;

static_assert(std::endian::native == std::endian::little, "object-sequence data is read in place");

class QorObjSeqData {
public:
    // Header words the players read.
    static constexpr uint32_t kHeaderRectTable = 40;
    static constexpr uint32_t kHeaderPaletteAnimeCount = 98;
    static constexpr uint32_t kHeaderPaletteAnimeTable = 104;
    // The smallest header that holds the rectangle-table word, and the first
    // that holds the palette fields.
    static constexpr uint32_t kMinHeaderSize = 44;
    static constexpr uint32_t kPaletteHeaderSize = 108;

    static constexpr uint32_t kSequenceRecordSize = 28;
    static constexpr uint32_t kMinNodeRecordSize = 44;
    static constexpr uint32_t kTrackHeaderSize = 20;
    static constexpr uint32_t kKeySize = 20;
    static constexpr uint32_t kEmitterSize = 68;
    static constexpr uint32_t kRectRecordSize = 16;
    static constexpr uint32_t kRectSize = 20;
    static constexpr uint32_t kMeshRecordSize = 24;
    static constexpr uint32_t kNoEmitter = 0xFFFFFFFF;
    // Channel 0 switches patterns; 1 to 25 are value channels.
    static constexpr uint32_t kPatternChannel = 0;
    static constexpr uint32_t kChannelCount = 26;

    struct SequenceRecord {
        uint32_t id = 0;
        float length = 0.0f;
        int32_t left = -1;
        int32_t right = -1;
        uint32_t nodeCount = 0;
        uint32_t nodeTable = 0;
    };

    // A node record with the defaults of the fields its size leaves out.
    struct NodeRecord {
        uint32_t recordSize = 0;
        uint32_t name = 0;
        uint32_t parent = 0;
        uint32_t trackCount = 0;
        uint32_t firstTrack = 0;
        uint32_t emitter = kNoEmitter;
        uint32_t blend = 0;
        uint32_t attachKind = 0;
        uint32_t attachKey = 0;
        uint32_t attachSequence = 0;
        // Size 52 and up.
        bool hasLightFields = false;
        float lightRadius = 0.0f;
        uint32_t flags = 0;
        // Size 60 and up; without them the trail width is 0.
        bool hasTrailFields = false;
        uint32_t trailPoints = 0;
        float trailWidth = 0.0f;
        // Size 72 and up; without them the node inherits its parent's shader
        // set and keeps its sprite's second blend setting.
        bool hasShaderFields = false;
        uint32_t shaderKey = 0;
        uint32_t shaderSet = 0;
        uint32_t blend2 = 0;
    };

    struct TrackHeader {
        uint32_t keyCount = 0;
        uint32_t channel = 0;
        bool loop = false;
        uint32_t loopStart = 0;
        // Bytes from this track's header to the next one's.
        uint32_t stride() const { return kTrackHeaderSize + kKeySize * keyCount; }
    };

    struct Key {
        float time = 0.0f;
        uint32_t interpolation = 0;
        // Float channels read the value as a float, the pattern channel as a word.
        uint32_t valueBits = 0;
        float inSlope = 0.0f;
        float outSlope = 0.0f;
        float value() const { return std::bit_cast<float>(valueBits); }
    };

    struct Emitter {
        uint32_t resourceKey = 0;
        uint32_t sequenceId = 0;
        float rate = 0.0f;
        float fadeIn = 0.0f;
        float hold = 0.0f;
        float fadeOut = 0.0f;
        float spread = 0.0f;
        float box[3] = {};
        float speedMin = 0.0f;
        float speedRange = 0.0f;
        float accel[3] = {};
        uint32_t flags = 0;
    };

    struct Rect {
        int32_t cx = 0;
        int32_t cy = 0;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t tag = 0;
    };

    struct MeshRecord {
        uint32_t kind = 0;
        uint32_t vertexOffset = 0;
        uint32_t indexOffset = 0;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        // Bytes per vertex of the kind; 0 for unknown kinds.
        uint32_t vertexStride() const { return kind == 0 ? 20 : kind == 1 ? 36 : 0; }
    };

    static SequenceRecord readSequence(const uint8_t* record);
    static NodeRecord readNode(const uint8_t* record, uint32_t recordSize);
    static TrackHeader readTrack(const uint8_t* track);
    static Key readKey(const uint8_t* track, uint32_t index);
    static Emitter readEmitter(const uint8_t* record);
    static Rect readRect(const uint8_t* rects, uint32_t index);
    static MeshRecord readMesh(const uint8_t* record);

    QorObjSeqData() = default;
    QorObjSeqData(const uint8_t* data, uint32_t size) : mData(data), mSize(data ? size : 0) {}
    // A view of the buffer's bytes; an empty view for null.
    explicit QorObjSeqData(const QorSharedBuffer* buffer);

    bool isNull() const { return mData == nullptr; }
    const uint8_t* getData() const { return mData; }
    uint32_t getSize() const { return mSize; }

    // Why the block is not well formed, or null when it is.
    const char* check() const;
    // The same for a geometry block: a u32 mesh-record count, the records,
    // their vertices and their u16 indices.
    static const char* checkGeometry(const uint8_t* data, uint32_t size);
    // Mesh-record count of a geometry block; 0 when it is shorter than the count.
    static uint32_t getMeshCount(const uint8_t* data, uint32_t size);
    // Mesh record <index>; null beyond the count or the block.
    static const uint8_t* getMesh(const uint8_t* data, uint32_t size, uint32_t index);

    // 0 for an empty view or one too short for a header.
    uint32_t getHeaderSize() const;
    // The sequence record of the id, found by the tree search from record 0;
    // null when absent.
    const uint8_t* findSequence(uint32_t id) const;
    bool hasSequence(uint32_t id) const { return findSequence(id) != nullptr; }
    // 0 when absent.
    float getSequenceLength(uint32_t id) const;
    // The first (list 0) or second (list 1) rectangle list of the pattern, with
    // its count; null with the count untouched when the pattern's record or the
    // list lies outside the block.
    const uint8_t* getPatternRects(uint32_t pattern, int list, uint32_t& count) const;
    // Palette animations exist when the header holds the palette fields and the
    // count is not 0; the table is the palette-animation player's format.
    uint16_t getPaletteAnimeCount() const;
    const uint8_t* getPaletteAnimeTable() const;

    // The node table's record size (its first word), 0 when the sequence has
    // no nodes or the table lies outside the block.
    uint32_t getNodeRecordSize(const SequenceRecord& sequence) const;
    // Node record <index> of the sequence; null outside the block.
    const uint8_t* getNode(const SequenceRecord& sequence, uint32_t index) const;

private:
    bool contains(uint64_t offset, uint64_t length) const {
        return offset <= mSize && length <= mSize - offset;
    }

    const uint8_t* mData = nullptr;
    uint32_t mSize = 0;
};
