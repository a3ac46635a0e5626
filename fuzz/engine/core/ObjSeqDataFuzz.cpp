// Object-sequence data from outside: the check must refuse anything that
// would lead a reader outside the block, and every lookup on data it accepts
// must stay inside. The first byte picks the block kind.

#include "engine/core/QorObjSeqData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void walkSequence(const QorObjSeqData& view, const uint8_t* record) {
    const auto sequence = QorObjSeqData::readSequence(record);
    const uint32_t recordSize = view.getNodeRecordSize(sequence);
    for (uint32_t i = 0; recordSize && i < sequence.nodeCount; ++i) {
        const auto node = QorObjSeqData::readNode(view.getNode(sequence, i), recordSize);
        if (node.emitter != QorObjSeqData::kNoEmitter)
            QorObjSeqData::readEmitter(view.getData() + node.emitter);
        const uint8_t* track = view.getData() + node.firstTrack;
        for (uint32_t t = 0; t < node.trackCount; ++t) {
            const auto header = QorObjSeqData::readTrack(track);
            for (uint32_t k = 0; k < header.keyCount; ++k) {
                const auto key = QorObjSeqData::readKey(track, k);
                uint32_t count = 0;
                if (header.channel == QorObjSeqData::kPatternChannel && k + 1 < header.keyCount) {
                    const uint8_t* rects = view.getPatternRects(key.valueBits, 1, count);
                    if (count) QorObjSeqData::readRect(rects, count - 1);
                }
            }
            track += header.stride();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 0x100000) return 0;
    // An exact-size copy, so reading past the block is caught.
    const std::vector<uint8_t> block(data + 1, data + size);
    const uint32_t length = static_cast<uint32_t>(block.size());
    if (data[0] & 1) {
        if (QorObjSeqData::checkGeometry(block.data(), length)) return 0;
        const uint32_t count = QorObjSeqData::getMeshCount(block.data(), length);
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* record = QorObjSeqData::getMesh(block.data(), length, i);
            const auto mesh = QorObjSeqData::readMesh(record);
            if (mesh.vertexCount)
                loadLEF32(record + mesh.vertexOffset +
                                       (mesh.vertexCount - 1) * mesh.vertexStride());
        }
        return 0;
    }
    const QorObjSeqData view(block.data(), length);
    // Lookups never rely on the check.
    uint32_t count = 0;
    view.hasSequence(0x12345678);
    view.getPatternRects(0, 0, count);
    if (view.check()) return 0;
    // A tree that passed has no cycle, so this walk ends.
    std::vector<int32_t> pending{0};
    while (!pending.empty()) {
        const uint8_t* record = view.getData() + view.getHeaderSize() +
                                uint32_t(pending.back()) * QorObjSeqData::kSequenceRecordSize;
        pending.pop_back();
        const auto sequence = QorObjSeqData::readSequence(record);
        view.findSequence(sequence.id);
        walkSequence(view, record);
        for (int32_t child : {sequence.left, sequence.right})
            if (child != -1) pending.push_back(child);
    }
    return 0;
}
