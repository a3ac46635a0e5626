#include "engine/core/QorObjSeqData.h"

#include "engine/core/QorSharedBuffer.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// Walks the data once; remembers the node tables and track runs it has
// passed, so sequences sharing them cost nothing more.
class Checker {
public:
    explicit Checker(const QorObjSeqData& data) : mData(data), mSize(data.getSize()) {}

    const char* run() {
        if (mData.isNull()) return "no sequence data";
        if (mSize < QorObjSeqData::kMinHeaderSize) return "sequence data shorter than its header";
        const uint32_t headerSize = mData.getHeaderSize();
        if (headerSize < QorObjSeqData::kMinHeaderSize || headerSize > mSize) return "bad header size";
        if (mData.getPaletteAnimeCount() != 0 &&
            loadLE32(mData.getData() + QorObjSeqData::kHeaderPaletteAnimeTable) >= mSize)
            return "palette-animation table outside the data";
        return checkTree(headerSize);
    }

private:
    const char* checkTree(uint32_t headerSize) {
        const uint32_t capacity = (mSize - headerSize) / QorObjSeqData::kSequenceRecordSize;
        if (capacity == 0) return "no sequence record";
        std::vector<uint8_t> seen(capacity, 0);
        std::vector<uint32_t> pending{0};
        while (!pending.empty()) {
            const uint32_t index = pending.back();
            pending.pop_back();
            if (index >= capacity) return "sequence index outside the data";
            // A second visit means a cycle or a shared branch; a cycle would
            // keep a search from ending.
            if (seen[index]) return "sequence table is not a tree";
            seen[index] = 1;
            const auto record = QorObjSeqData::readSequence(mData.getData() + headerSize +
                                                            index * QorObjSeqData::kSequenceRecordSize);
            for (int32_t child : {record.left, record.right}) {
                if (child == -1) continue;
                if (child < 0) return "sequence index outside the data";
                pending.push_back(static_cast<uint32_t>(child));
            }
            if (const char* error = checkNodeTable(record)) return error;
        }
        return nullptr;
    }

    const char* checkNodeTable(const QorObjSeqData::SequenceRecord& sequence) {
        if (sequence.nodeCount == 0) return nullptr;
        if (!mNodeTables.insert({sequence.nodeTable, sequence.nodeCount}).second) return nullptr;
        if (!isInside(sequence.nodeTable, 4, mSize)) return "node table outside the data";
        const uint32_t recordSize = loadLE32(mData.getData() + sequence.nodeTable);
        if (recordSize < QorObjSeqData::kMinNodeRecordSize) return "node record too small";
        if (!isInside(sequence.nodeTable, uint64_t(recordSize) * sequence.nodeCount, mSize))
            return "node table outside the data";
        for (uint32_t i = 0; i < sequence.nodeCount; ++i) {
            const auto node =
                QorObjSeqData::readNode(mData.getData() + sequence.nodeTable + i * recordSize, recordSize);
            if (node.emitter != QorObjSeqData::kNoEmitter &&
                !isInside(node.emitter, QorObjSeqData::kEmitterSize, mSize))
                return "emitter record outside the data";
            if (const char* error = checkTracks(node.firstTrack, node.trackCount)) return error;
        }
        return nullptr;
    }

    const char* checkTracks(uint32_t first, uint32_t count) {
        if (count == 0 || !mTrackRuns.insert({first, count}).second) return nullptr;
        uint64_t offset = first;
        // Each track takes at least 60 bytes, so a huge count ends at the
        // data's end.
        for (uint32_t t = 0; t < count; ++t) {
            if (!isInside(offset, QorObjSeqData::kTrackHeaderSize, mSize))
                return "key track outside the data";
            const uint8_t* track = mData.getData() + offset;
            const auto header = QorObjSeqData::readTrack(track);
            if (header.keyCount < 2) return "key track with fewer than two keys";
            if (header.channel >= QorObjSeqData::kChannelCount) return "key track on an unknown channel";
            if (header.loop && header.loopStart > header.keyCount - 2)
                return "loop start beyond the track's end";
            const uint64_t length =
                QorObjSeqData::kTrackHeaderSize + uint64_t(QorObjSeqData::kKeySize) * header.keyCount;
            if (!isInside(offset, length, mSize)) return "keys outside the data";
            for (uint32_t k = 0; k < header.keyCount; ++k) {
                const auto key = QorObjSeqData::readKey(track, k);
                if (!std::isfinite(key.time)) return "key time is not finite";
                // The terminator key is never shown, so only the others need rectangles.
                if (header.channel == QorObjSeqData::kPatternChannel && k + 1 < header.keyCount) {
                    uint32_t rectCount = 0;
                    if (!mData.getPatternRects(key.valueBits, 0, rectCount) ||
                        !mData.getPatternRects(key.valueBits, 1, rectCount))
                        return "pattern rectangles outside the data";
                }
            }
            offset += length;
        }
        return nullptr;
    }

    const QorObjSeqData& mData;
    const uint32_t mSize;
    std::set<std::pair<uint32_t, uint32_t>> mNodeTables;
    std::set<std::pair<uint32_t, uint32_t>> mTrackRuns;
};

} // namespace

QorObjSeqData::QorObjSeqData(const QorSharedBuffer* buffer) {
    if (!buffer || !buffer->getData()) return;
    mData = buffer->getData();
    mSize = buffer->getSize();
}

QorObjSeqData::SequenceRecord QorObjSeqData::readSequence(const uint8_t* record) {
    SequenceRecord r;
    r.id = loadLE32(record + 4);
    r.length = loadLEF32(record + 8);
    r.left = loadLEI32(record + 12);
    r.right = loadLEI32(record + 16);
    r.nodeCount = loadLE32(record + 20);
    r.nodeTable = loadLE32(record + 24);
    return r;
}

QorObjSeqData::NodeRecord QorObjSeqData::readNode(const uint8_t* record, uint32_t recordSize) {
    NodeRecord r;
    r.recordSize = recordSize;
    r.name = loadLE32(record + 4);
    r.parent = loadLE32(record + 8);
    r.trackCount = loadLE32(record + 12);
    r.firstTrack = loadLE32(record + 16);
    r.emitter = loadLE32(record + 24);
    r.blend = loadLE32(record + 28);
    r.attachKind = loadLE32(record + 32);
    r.attachKey = loadLE32(record + 36);
    r.attachSequence = loadLE32(record + 40);
    if (recordSize >= 52) {
        r.hasLightFields = true;
        r.lightRadius = loadLEF32(record + 44);
        r.flags = loadLE32(record + 48);
    }
    if (recordSize >= 60) {
        r.hasTrailFields = true;
        r.trailPoints = loadLE32(record + 52);
        r.trailWidth = loadLEF32(record + 56);
    }
    if (recordSize >= 72) {
        r.hasShaderFields = true;
        r.shaderKey = loadLE32(record + 60);
        r.shaderSet = loadLE32(record + 64);
        r.blend2 = loadLE32(record + 68);
    }
    return r;
}

QorObjSeqData::TrackHeader QorObjSeqData::readTrack(const uint8_t* track) {
    TrackHeader h;
    h.keyCount = loadLE32(track + 4);
    h.channel = loadLE32(track + 8);
    h.loop = loadLE32(track + 12) == 1;
    h.loopStart = loadLE32(track + 16);
    return h;
}

QorObjSeqData::Key QorObjSeqData::readKey(const uint8_t* track, uint32_t index) {
    const uint8_t* p = track + kTrackHeaderSize + size_t(index) * kKeySize;
    Key k;
    k.time = loadLEF32(p);
    k.interpolation = loadLE32(p + 4);
    k.valueBits = loadLE32(p + 8);
    k.inSlope = loadLEF32(p + 12);
    k.outSlope = loadLEF32(p + 16);
    return k;
}

QorObjSeqData::Emitter QorObjSeqData::readEmitter(const uint8_t* record) {
    Emitter e;
    e.resourceKey = loadLE32(record + 4);
    e.sequenceId = loadLE32(record + 8);
    e.rate = loadLEF32(record + 12);
    e.fadeIn = loadLEF32(record + 16);
    e.hold = loadLEF32(record + 20);
    e.fadeOut = loadLEF32(record + 24);
    e.spread = loadLEF32(record + 28);
    for (int i = 0; i < 3; ++i) e.box[i] = loadLEF32(record + 32 + 4 * i);
    e.speedMin = loadLEF32(record + 44);
    e.speedRange = loadLEF32(record + 48);
    for (int i = 0; i < 3; ++i) e.accel[i] = loadLEF32(record + 52 + 4 * i);
    e.flags = loadLE32(record + 64);
    return e;
}

QorObjSeqData::Rect QorObjSeqData::readRect(const uint8_t* rects, uint32_t index) {
    const uint8_t* p = rects + size_t(index) * kRectSize;
    Rect r;
    r.cx = loadLEI32(p);
    r.cy = loadLEI32(p + 4);
    r.width = loadLEI32(p + 8);
    r.height = loadLEI32(p + 12);
    r.tag = loadLE32(p + 16);
    return r;
}

QorObjSeqData::MeshRecord QorObjSeqData::readMesh(const uint8_t* record) {
    MeshRecord m;
    m.kind = loadLE32(record + 4);
    m.vertexOffset = loadLE32(record + 8);
    m.indexOffset = loadLE32(record + 12);
    m.vertexCount = loadLE32(record + 16);
    m.indexCount = loadLE32(record + 20);
    return m;
}

const char* QorObjSeqData::check() const {
    return Checker(*this).run();
}

const char* QorObjSeqData::checkGeometry(const uint8_t* data, uint32_t size) {
    // No bytes at all is a resource without meshes.
    if (size == 0) return nullptr;
    if (!data || size < 4) return "geometry data shorter than its count";
    const uint32_t count = loadLE32(data);
    if (!isInside(4, uint64_t(count) * kMeshRecordSize, size)) return "mesh records outside the data";
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = 4 + uint64_t(i) * kMeshRecordSize;
        const MeshRecord mesh = readMesh(data + at);
        const uint32_t stride = mesh.vertexStride();
        if (stride == 0) return "unknown mesh kind";
        if (!isInside(at + mesh.vertexOffset, uint64_t(mesh.vertexCount) * stride, size))
            return "vertices outside the data";
        const uint64_t indexAt = at + mesh.indexOffset;
        if (!isInside(indexAt, uint64_t(mesh.indexCount) * 2, size)) return "indices outside the data";
        for (uint32_t k = 0; k < mesh.indexCount; ++k)
            if (loadLE16(data + indexAt + 2 * uint64_t(k)) >= mesh.vertexCount)
                return "index beyond the vertices";
    }
    return nullptr;
}

uint32_t QorObjSeqData::getMeshCount(const uint8_t* data, uint32_t size) {
    return data && size >= 4 ? loadLE32(data) : 0;
}

const uint8_t* QorObjSeqData::getMesh(const uint8_t* data, uint32_t size, uint32_t index) {
    if (index >= getMeshCount(data, size)) return nullptr;
    const uint64_t at = 4 + uint64_t(index) * kMeshRecordSize;
    return isInside(at, kMeshRecordSize, size) ? data + at : nullptr;
}

uint32_t QorObjSeqData::getHeaderSize() const {
    return mSize >= 4 ? loadLE32(mData) : 0;
}

const uint8_t* QorObjSeqData::findSequence(uint32_t id) const {
    const uint32_t headerSize = getHeaderSize();
    if (headerSize == 0) return nullptr;
    // A checked tree visits each record at most once; the bound keeps an
    // unchecked block from looping.
    const uint64_t limit = mSize / kSequenceRecordSize + 1;
    int64_t index = 0;
    for (uint64_t steps = 0; index >= 0 && steps < limit; ++steps) {
        const uint64_t at = headerSize + uint64_t(index) * kSequenceRecordSize;
        if (!contains(at, kSequenceRecordSize)) return nullptr;
        const uint8_t* record = mData + at;
        const uint32_t recordId = loadLE32(record + 4);
        if (id == recordId) return record;
        index = loadLEI32(record + (id < recordId ? 12 : 16));
    }
    return nullptr;
}

float QorObjSeqData::getSequenceLength(uint32_t id) const {
    const uint8_t* record = findSequence(id);
    return record ? loadLEF32(record + 8) : 0.0f;
}

const uint8_t* QorObjSeqData::getPatternRects(uint32_t pattern, int list, uint32_t& count) const {
    if (mSize < kMinHeaderSize) return nullptr;
    const uint64_t at = uint64_t(loadLE32(mData + kHeaderRectTable)) + uint64_t(pattern) * kRectRecordSize;
    if (!contains(at, kRectRecordSize)) return nullptr;
    const uint8_t* record = mData + at + (list == 0 ? 0 : 8);
    const uint32_t rectCount = loadLE32(record);
    const uint32_t rects = loadLE32(record + 4);
    if (!contains(rects, uint64_t(rectCount) * kRectSize)) return nullptr;
    count = rectCount;
    return mData + rects;
}

uint16_t QorObjSeqData::getPaletteAnimeCount() const {
    if (mSize < kPaletteHeaderSize || getHeaderSize() < kPaletteHeaderSize) return 0;
    return loadLE16(mData + kHeaderPaletteAnimeCount);
}

const uint8_t* QorObjSeqData::getPaletteAnimeTable() const {
    if (getPaletteAnimeCount() == 0) return nullptr;
    const uint32_t at = loadLE32(mData + kHeaderPaletteAnimeTable);
    return at < mSize ? mData + at : nullptr;
}

uint32_t QorObjSeqData::getNodeRecordSize(const SequenceRecord& sequence) const {
    if (sequence.nodeCount == 0 || !contains(sequence.nodeTable, 4)) return 0;
    const uint32_t size = loadLE32(mData + sequence.nodeTable);
    return size >= kMinNodeRecordSize ? size : 0;
}

const uint8_t* QorObjSeqData::getNode(const SequenceRecord& sequence, uint32_t index) const {
    const uint32_t recordSize = getNodeRecordSize(sequence);
    if (recordSize == 0 || index >= sequence.nodeCount) return nullptr;
    const uint64_t at = sequence.nodeTable + uint64_t(index) * recordSize;
    return contains(at, recordSize) ? mData + at : nullptr;
}
