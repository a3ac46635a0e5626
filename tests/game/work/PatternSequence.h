#pragma once
// An object-sequence resource whose one node shows hit rectangles: pattern 0
// (an attack and a defence rectangle) on frames 0 to 3, then pattern 1 (two
// attack rectangles, no defence), while the node moves right by 10 a frame.

#include "engine/objseq/QorResObjSeq.h"
#include "tools/ObjSeqWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace pattern_sequence {

constexpr uint32_t kRes = 0x5200;
constexpr uint32_t kSeq = 0x33;
constexpr uint32_t kNode = 1;

inline tools::ObjSeqWriter writer() {
    using tools::ObjSeqKey;
    tools::ObjSeqWriter w;
    w.meshes = {tools::makeQuadMesh(4, 4), tools::makeQuadMesh(8, 8)};
    w.patterns = {{{{0, 0, 10, 10, 0}}, {{1, 2, 3, 4, 0}}}, {{{5, 6, 20, 20, 0}, {7, 8, 2, 2, 1}}, {}}};
    tools::ObjSeqNode node;
    node.name = kNode;
    node.tracks = {
        {0, false, 0, {ObjSeqKey::pattern(0, 0), ObjSeqKey::pattern(4, 1), ObjSeqKey::pattern(20, 1)}},
        {7, false, 0, {ObjSeqKey::value(0, 0), ObjSeqKey::value(20, 200), ObjSeqKey::value(21, 200)}}};
    w.sequences = {{kSeq, 20, 72, {node}}};
    return w;
}

// The resource, in the resource pool the caller made.
inline QorResObjSeq::SPtr load() {
    const tools::ObjSeqWriter w = writer();
    QorResObjSeq::SPtr res(new QorResObjSeq(kRes));
    const std::string data = w.sequenceData();
    const std::string geometry = w.geometryData();
    EXPECT_EQ(res->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
              nullptr);
    EXPECT_EQ(res->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()), uint32_t(geometry.size())),
              nullptr);
    return res;
}

} // namespace pattern_sequence
