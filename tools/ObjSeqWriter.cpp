#include "tools/ObjSeqWriter.h"

#include "tools/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace tools {

namespace {

void appendF32(std::string& out, float value) {
    putF32(out, out.size(), value);
}

uint32_t at32(const std::string& out) {
    return static_cast<uint32_t>(out.size());
}

constexpr uint32_t kSequenceRecordSize = 28;
constexpr uint32_t kNoEmitter = 0xFFFFFFFF;

void writeTrack(std::string& out, const ObjSeqTrack& track) {
    appendU32(out, 0);
    appendU32(out, static_cast<uint32_t>(track.keys.size()));
    appendU32(out, track.channel);
    appendU32(out, track.loop ? 1 : 0);
    appendU32(out, track.loopStart);
    for (const ObjSeqKey& key : track.keys) {
        appendF32(out, key.time);
        appendU32(out, key.interpolation);
        appendU32(out, key.valueBits);
        appendF32(out, key.inSlope);
        appendF32(out, key.outSlope);
    }
}

void writeEmitter(std::string& out, const ObjSeqEmitter& e) {
    appendU32(out, 0);
    appendU32(out, e.resourceKey);
    appendU32(out, e.sequenceId);
    for (float f : {e.rate, e.fadeIn, e.hold, e.fadeOut, e.spread, e.box[0], e.box[1], e.box[2], e.speedMin,
                    e.speedRange, e.accel[0], e.accel[1], e.accel[2]})
        appendF32(out, f);
    appendU32(out, e.flags);
}

// The node table, then every node's tracks and emitter after it.
void writeNodeTable(std::string& out, const ObjSeqSequence& sequence) {
    const uint32_t r = sequence.recordSize;
    const size_t table = out.size();
    out.resize(table + size_t(r) * sequence.nodes.size(), '\0');
    for (size_t i = 0; i < sequence.nodes.size(); ++i) {
        const ObjSeqNode& node = sequence.nodes[i];
        const size_t rec = table + i * r;
        const uint32_t firstTrack = at32(out);
        for (const ObjSeqTrack& track : node.tracks) writeTrack(out, track);
        uint32_t emitter = kNoEmitter;
        if (node.hasEmitter) {
            emitter = at32(out);
            writeEmitter(out, node.emitter);
        }
        putU32(out, rec, r);
        putU32(out, rec + 4, node.name);
        putU32(out, rec + 8, node.parent);
        putU32(out, rec + 12, static_cast<uint32_t>(node.tracks.size()));
        putU32(out, rec + 16, node.tracks.empty() ? 0 : firstTrack);
        putU32(out, rec + 24, emitter);
        putU32(out, rec + 28, node.blend);
        putU32(out, rec + 32, node.attachKind);
        putU32(out, rec + 36, node.attachKey);
        putU32(out, rec + 40, node.attachSequence);
        if (r >= 52) {
            putF32(out, rec + 44, node.lightRadius);
            putU32(out, rec + 48, node.flags);
        }
        if (r >= 60) {
            putU32(out, rec + 52, node.trailPoints);
            putF32(out, rec + 56, node.trailWidth);
        }
        if (r >= 72) {
            putU32(out, rec + 60, node.shaderKey);
            putU32(out, rec + 64, node.shaderSet);
            putU32(out, rec + 68, node.blend2);
        }
    }
}

} // namespace

ObjSeqKey ObjSeqKey::value(float time, float value, uint32_t interpolation, float inSlope, float outSlope) {
    return {time, interpolation, std::bit_cast<uint32_t>(value), inSlope, outSlope};
}

ObjSeqKey ObjSeqKey::pattern(float time, uint32_t pattern) {
    return {time, 0, pattern, 0.0f, 0.0f};
}

std::string ObjSeqWriter::sequenceData() const {
    std::string out(headerSize, '\0');
    putU32(out, 0, headerSize);

    // Sequence tree: sorted by id, each subtree's middle as its root, root
    // first, so record 0 is the root.
    std::vector<const ObjSeqSequence*> sorted;
    for (const ObjSeqSequence& s : sequences) sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->id < b->id; });
    std::vector<const ObjSeqSequence*> order;
    std::vector<std::pair<int32_t, int32_t>> children;
    std::function<int32_t(size_t, size_t)> place = [&](size_t begin, size_t end) -> int32_t {
        if (begin >= end) return -1;
        const size_t middle = begin + (end - begin) / 2;
        const int32_t index = static_cast<int32_t>(order.size());
        order.push_back(sorted[middle]);
        children.emplace_back(-1, -1);
        const int32_t left = place(begin, middle);
        const int32_t right = place(middle + 1, end);
        children[index] = {left, right};
        return index;
    };
    place(0, sorted.size());

    const size_t table = out.size();
    out.resize(table + kSequenceRecordSize * order.size(), '\0');
    for (size_t i = 0; i < order.size(); ++i) {
        const ObjSeqSequence& s = *order[i];
        const size_t rec = table + i * kSequenceRecordSize;
        const uint32_t nodeTable = at32(out);
        writeNodeTable(out, s);
        putU32(out, rec + 4, s.id);
        putF32(out, rec + 8, s.length);
        putU32(out, rec + 12, static_cast<uint32_t>(children[i].first));
        putU32(out, rec + 16, static_cast<uint32_t>(children[i].second));
        putU32(out, rec + 20, static_cast<uint32_t>(s.nodes.size()));
        putU32(out, rec + 24, s.nodes.empty() ? 0 : nodeTable);
    }

    // Pattern rectangle table: the records, then each record's lists.
    const size_t rects = out.size();
    putU32(out, 40, at32(out));
    out.resize(rects + 16 * patterns.size(), '\0');
    for (size_t p = 0; p < patterns.size(); ++p) {
        const std::vector<ObjSeqRect>* lists[2] = {&patterns[p].list1, &patterns[p].list2};
        for (int l = 0; l < 2; ++l) {
            putU32(out, rects + 16 * p + 8 * l, static_cast<uint32_t>(lists[l]->size()));
            putU32(out, rects + 16 * p + 8 * l + 4, at32(out));
            for (const ObjSeqRect& r : *lists[l]) {
                appendU32(out, static_cast<uint32_t>(r.cx));
                appendU32(out, static_cast<uint32_t>(r.cy));
                appendU32(out, static_cast<uint32_t>(r.width));
                appendU32(out, static_cast<uint32_t>(r.height));
                appendU32(out, r.tag);
            }
        }
    }

    if (headerSize >= 108) {
        putU16(out, 96, paletteRows);
        putU16(out, 98, paletteAnimeCount);
        putU32(out, 104, at32(out));
        out += paletteAnimeTable;
    }

    // The block's size: the single-texture layout keeps it in word 20, the
    // table layout in word 76.
    putU32(out, headerSize > 56 ? 76 : 20, at32(out));
    return out;
}

std::string ObjSeqWriter::geometryData() const {
    std::string out;
    appendU32(out, static_cast<uint32_t>(meshes.size()));
    const size_t records = out.size();
    out.resize(records + 24 * meshes.size(), '\0');
    for (size_t i = 0; i < meshes.size(); ++i) {
        const ObjSeqMesh& mesh = meshes[i];
        const size_t rec = records + 24 * i;
        const uint32_t floatsPerVertex = mesh.kind == 1 ? 9 : 5;
        putU32(out, rec, 24);
        putU32(out, rec + 4, mesh.kind);
        putU32(out, rec + 8, static_cast<uint32_t>(out.size() - rec));
        for (float f : mesh.vertices) appendF32(out, f);
        putU32(out, rec + 12, static_cast<uint32_t>(out.size() - rec));
        for (uint16_t index : mesh.indices) putU16(out, out.size(), index);
        // Keep the next record's vertices on a 4-byte boundary.
        out.resize((out.size() + 3) & ~size_t(3), '\0');
        putU32(out, rec + 16, static_cast<uint32_t>(mesh.vertices.size() / floatsPerVertex));
        putU32(out, rec + 20, static_cast<uint32_t>(mesh.indices.size()));
    }
    return out;
}

std::string ObjSeqWriter::file() const {
    std::string out = sequenceData();
    const std::string geometry = geometryData();
    putU32(out, 24, static_cast<uint32_t>(geometry.size()));
    putU32(out, 28, at32(out));
    std::string bytes = out + geometry;
    if (headerSize >= 108 && paletteRows != 0) {
        // Palette pixels (256 texels a row, 4 bytes a texel) follow the geometry.
        putU32(bytes, 100, at32(bytes));
        bytes.resize(bytes.size() + size_t(256) * 4 * paletteRows, '\0');
    }
    return bytes;
}

ObjSeqMesh makeQuadMesh(float width, float height) {
    const float x = width / 2, y = height / 2;
    ObjSeqMesh mesh;
    mesh.kind = 0;
    mesh.vertices = {-x, -y, 0, 0, 1, x, -y, 0, 1, 1, x, y, 0, 1, 0, -x, y, 0, 0, 0};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

} // namespace tools
