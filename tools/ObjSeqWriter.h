#pragma once
// Writes object-sequence data: the sequence data block (header, sequence tree,
// node tables, key tracks, emitter records, pattern rectangle table and
// palette-animation table) and the geometry block of mesh records. file()
// joins them as the loader finds them: the block first, the geometry after it.

#include "engine/core/QorObjSeqData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ObjSeqKey {
    float time = 0.0f;
    // 0 step, 1 linear, 2 cubic Hermite.
    uint32_t interpolation = 1;
    // A float's bits on value channels; the pattern index on channel 0.
    uint32_t valueBits = 0;
    float inSlope = 0.0f;
    float outSlope = 0.0f;

    static ObjSeqKey value(float time, float value, uint32_t interpolation = 1, float inSlope = 0.0f,
                           float outSlope = 0.0f);
    static ObjSeqKey pattern(float time, uint32_t pattern);
};

struct ObjSeqTrack {
    // 0 pattern, 1 to 25 value channels.
    uint32_t channel = 0;
    bool loop = false;
    uint32_t loopStart = 0;
    // The last key is the terminator, beyond the track's end.
    std::vector<ObjSeqKey> keys;
};

// The writer fills the reader's own emitter and rectangle records.
using ObjSeqEmitter = QorObjSeqData::Emitter;

struct ObjSeqNode {
    uint32_t name = 0;
    uint32_t parent = 0;
    uint32_t blend = 0;
    uint32_t attachKind = 0;
    uint32_t attachKey = 0;
    uint32_t attachSequence = 0;
    // Written only when the table's record size holds them (52, 60, 72).
    float lightRadius = 0.0f;
    uint32_t flags = 0;
    uint32_t trailPoints = 0;
    float trailWidth = 0.0f;
    uint32_t shaderKey = 0;
    uint32_t shaderSet = 0;
    uint32_t blend2 = 0;
    std::vector<ObjSeqTrack> tracks;
    bool hasEmitter = false;
    ObjSeqEmitter emitter;
};

struct ObjSeqSequence {
    uint32_t id = 0;
    float length = 0.0f;
    // 48, 52, 56, 60 or 72 (at least 44).
    uint32_t recordSize = 72;
    std::vector<ObjSeqNode> nodes;
};

using ObjSeqRect = QorObjSeqData::Rect;

struct ObjSeqPattern {
    std::vector<ObjSeqRect> list1;
    std::vector<ObjSeqRect> list2;
};

struct ObjSeqMesh {
    // 0: x y z u v; 1: x y z u v r g b a.
    uint32_t kind = 0;
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
};

class ObjSeqWriter {
public:
    // 44 to 56 gives the single-texture header, above 56 the table header,
    // 108 and more the palette fields.
    uint32_t headerSize = 108;
    // Placed in a search tree by id; give each id once.
    std::vector<ObjSeqSequence> sequences;
    // Indexed by pattern index; every pattern a pattern track shows needs one.
    std::vector<ObjSeqPattern> patterns;
    std::vector<ObjSeqMesh> meshes;
    uint16_t paletteRows = 0;
    uint16_t paletteAnimeCount = 0;
    // The palette-animation player's own table, copied as given.
    std::string paletteAnimeTable;

    std::string sequenceData() const;
    std::string geometryData() const;
    std::string file() const;
};

// A textured quad as one kind-0 mesh: corners (-w/2, -h/2) to (w/2, h/2).
ObjSeqMesh makeQuadMesh(float width, float height);

} // namespace tools
