#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/resource/QorSResPool.h"
#include "tools/ObjSeqWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using tools::ObjSeqKey;
using tools::ObjSeqNode;
using tools::ObjSeqSequence;
using tools::ObjSeqTrack;
using tools::ObjSeqWriter;

const uint8_t* bytesOf(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}
uint32_t sizeOf(const std::string& s) {
    return static_cast<uint32_t>(s.size());
}
QorObjSeqData viewOf(const std::string& s) {
    return QorObjSeqData(bytesOf(s), sizeOf(s));
}

uint32_t readU32(const std::string& s, size_t at) {
    return loadLE32(bytesOf(s) + at);
}
void writeU32(std::string& s, size_t at, uint32_t v) {
    std::memcpy(s.data() + at, &v, 4);
}

ObjSeqTrack valueTrack(uint32_t channel, float from, float to) {
    return {
        channel, false, 0, {ObjSeqKey::value(0, from), ObjSeqKey::value(30, to), ObjSeqKey::value(31, to)}};
}

ObjSeqNode nodeWithEverything(uint32_t name, uint32_t parent) {
    ObjSeqNode node;
    node.name = name;
    node.parent = parent;
    node.blend = 0x11;
    node.attachKind = 1;
    node.attachKey = 0x1234;
    node.attachSequence = 0;
    node.lightRadius = 32.0f;
    node.flags = 1;
    node.trailPoints = 8;
    node.trailWidth = 4.0f;
    node.shaderKey = 0x42;
    node.shaderSet = 0x43;
    node.blend2 = 0x22;
    node.tracks = {
        {0, true, 1, {ObjSeqKey::pattern(0, 0), ObjSeqKey::pattern(10, 1), ObjSeqKey::pattern(20, 0)}},
        valueTrack(7, 0.0f, 100.0f),
    };
    node.hasEmitter = true;
    node.emitter.resourceKey = 0x77;
    node.emitter.sequenceId = 0x78;
    node.emitter.rate = 6.0f;
    node.emitter.box[2] = 3.0f;
    node.emitter.accel[1] = -0.5f;
    node.emitter.flags = 2;
    return node;
}

// Three sequences, one per record size family, two patterns and two meshes.
ObjSeqWriter sampleWriter() {
    ObjSeqWriter w;
    ObjSeqSequence a{100, 60.0f, 72, {nodeWithEverything(1, 0), nodeWithEverything(2, 1)}};
    ObjSeqSequence b{50, 30.0f, 48, {nodeWithEverything(1, 0)}};
    ObjSeqSequence c{200, 90.0f, 56, {nodeWithEverything(3, 0)}};
    w.sequences = {a, b, c};
    w.patterns = {{{{1, 2, 3, 4, 5}}, {}}, {{}, {{-6, -7, 8, 9, 10}, {0, 0, 2, 2, 0}}}};
    w.meshes = {tools::makeQuadMesh(16, 8), tools::makeQuadMesh(4, 4)};
    return w;
}

TEST(QorObjSeqData, WrittenDataReadsBackInPlace) {
    const std::string data = sampleWriter().sequenceData();
    const QorObjSeqData view = viewOf(data);
    ASSERT_EQ(view.check(), nullptr);
    EXPECT_EQ(view.getHeaderSize(), 108u);

    for (uint32_t id : {50u, 100u, 200u}) EXPECT_TRUE(view.hasSequence(id)) << id;
    for (uint32_t id : {0u, 49u, 51u, 150u, 0xFFFFFFFFu}) EXPECT_FALSE(view.hasSequence(id)) << id;
    EXPECT_EQ(view.getSequenceLength(200), 90.0f);
    EXPECT_EQ(view.getSequenceLength(7), 0.0f);

    const auto seq = QorObjSeqData::readSequence(view.findSequence(100));
    ASSERT_EQ(seq.nodeCount, 2u);
    EXPECT_EQ(view.getNodeRecordSize(seq), 72u);
    EXPECT_EQ(view.getNode(seq, 2), nullptr);
    const auto node = QorObjSeqData::readNode(view.getNode(seq, 1), 72);
    EXPECT_EQ(node.name, 2u);
    EXPECT_EQ(node.parent, 1u);
    EXPECT_EQ(node.blend2, 0x22u);

    // Tracks follow one another: header plus keys.
    const uint8_t* track = bytesOf(data) + node.firstTrack;
    const auto pattern = QorObjSeqData::readTrack(track);
    EXPECT_EQ(pattern.channel, 0u);
    EXPECT_TRUE(pattern.loop);
    EXPECT_EQ(pattern.loopStart, 1u);
    EXPECT_EQ(QorObjSeqData::readKey(track, 1).valueBits, 1u);
    const uint8_t* second = track + pattern.stride();
    EXPECT_EQ(QorObjSeqData::readTrack(second).channel, 7u);
    EXPECT_EQ(QorObjSeqData::readKey(second, 1).value(), 100.0f);
    EXPECT_EQ(QorObjSeqData::readKey(second, 1).time, 30.0f);

    const auto emitter = QorObjSeqData::readEmitter(bytesOf(data) + node.emitter);
    EXPECT_EQ(emitter.sequenceId, 0x78u);
    EXPECT_EQ(emitter.rate, 6.0f);
    EXPECT_EQ(emitter.box[2], 3.0f);
    EXPECT_EQ(emitter.accel[1], -0.5f);
    EXPECT_EQ(emitter.flags, 2u);

    uint32_t count = 99;
    const uint8_t* rects = view.getPatternRects(1, 1, count);
    ASSERT_NE(rects, nullptr);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(QorObjSeqData::readRect(rects, 0).cx, -6);
    EXPECT_EQ(QorObjSeqData::readRect(rects, 0).tag, 10u);
    EXPECT_NE(view.getPatternRects(0, 0, count), nullptr);
    EXPECT_EQ(count, 1u);
}

TEST(QorObjSeqData, NodeRecordSizeDecidesWhichFieldsExist) {
    struct Case {
        uint32_t size;
        bool light, trail, shader;
    };
    for (const Case& c :
         {Case{48, false, false, false}, Case{52, true, false, false}, Case{56, true, false, false},
          Case{60, true, true, false}, Case{72, true, true, true}}) {
        ObjSeqWriter w;
        w.sequences = {{1, 10.0f, c.size, {nodeWithEverything(5, 0)}}};
        w.patterns.resize(2);
        const std::string data = w.sequenceData();
        const QorObjSeqData view = viewOf(data);
        ASSERT_EQ(view.check(), nullptr) << c.size;
        const auto node = QorObjSeqData::readNode(
            view.getNode(QorObjSeqData::readSequence(view.findSequence(1)), 0), c.size);
        EXPECT_EQ(node.blend, 0x11u);
        EXPECT_EQ(node.hasLightFields, c.light) << c.size;
        EXPECT_EQ(node.lightRadius, c.light ? 32.0f : 0.0f) << c.size;
        EXPECT_EQ(node.flags, c.light ? 1u : 0u) << c.size;
        EXPECT_EQ(node.hasTrailFields, c.trail) << c.size;
        EXPECT_EQ(node.trailWidth, c.trail ? 4.0f : 0.0f) << c.size;
        EXPECT_EQ(node.hasShaderFields, c.shader) << c.size;
        EXPECT_EQ(node.blend2, c.shader ? 0x22u : 0u) << c.size;
    }
}

TEST(QorObjSeqData, OneRecordTableFindsOnlyItsOwnId) {
    ObjSeqWriter w;
    w.sequences = {{0x8000, 12.0f, 48, {}}};
    const std::string data = w.sequenceData();
    const QorObjSeqData view = viewOf(data);
    ASSERT_EQ(view.check(), nullptr);
    EXPECT_EQ(readU32(data, 108 + 12), 0xFFFFFFFFu);
    EXPECT_EQ(readU32(data, 108 + 16), 0xFFFFFFFFu);
    EXPECT_TRUE(view.hasSequence(0x8000));
    for (uint32_t id : {0u, 0x7FFFu, 0x8001u, 0xFFFFFFFFu}) EXPECT_FALSE(view.hasSequence(id));
}

TEST(QorObjSeqData, PaletteFieldsNeedALongHeaderAndACount) {
    ObjSeqWriter w;
    w.sequences = {{1, 1.0f, 48, {}}};
    w.paletteAnimeTable = std::string(32, '\x5A');
    w.paletteAnimeCount = 2;
    std::string data = w.sequenceData();
    EXPECT_EQ(viewOf(data).getPaletteAnimeCount(), 2u);
    EXPECT_EQ(viewOf(data).getPaletteAnimeTable(), bytesOf(data) + readU32(data, 104));

    w.paletteAnimeCount = 0;
    data = w.sequenceData();
    EXPECT_EQ(viewOf(data).getPaletteAnimeTable(), nullptr);

    w.headerSize = 56;
    w.paletteAnimeCount = 2;
    data = w.sequenceData();
    ASSERT_EQ(viewOf(data).check(), nullptr);
    EXPECT_EQ(viewOf(data).getPaletteAnimeCount(), 0u);
    EXPECT_EQ(readU32(data, 20), data.size());
}

TEST(QorObjSeqData, EmptyViewFindsNothing) {
    const QorObjSeqData view;
    uint32_t count = 7;
    EXPECT_NE(view.check(), nullptr);
    EXPECT_FALSE(view.hasSequence(0));
    EXPECT_EQ(view.getSequenceLength(0), 0.0f);
    EXPECT_EQ(view.getPatternRects(0, 0, count), nullptr);
    EXPECT_EQ(count, 7u);
}

// Offsets of the sample's first sequence record (id 100, the tree's root),
// its first node and that node's first track.
struct Layout {
    explicit Layout(const std::string& d)
        : seq(readU32(d, 0)), nodeTable(readU32(d, seq + 24)), node(nodeTable),
          firstTrack(readU32(d, node + 16)), emitter(readU32(d, node + 24)) {}
    uint32_t seq, nodeTable, node, firstTrack, emitter;
};

TEST(QorObjSeqData, RefusesEveryOffsetOrCountOutsideTheData) {
    const std::string good = sampleWriter().sequenceData();
    ASSERT_EQ(viewOf(good).check(), nullptr);
    const Layout at(good);
    ASSERT_EQ(readU32(good, at.seq + 4), 100u);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case {
        const char* what;
        std::function<void(std::string&)> corrupt;
    };
    const Case cases[] = {
        {"header beyond the data", [](std::string& d) { writeU32(d, 0, sizeOf(d) + 1); }},
        {"header too short", [](std::string& d) { writeU32(d, 0, 40); }},
        {"child beyond the data", [&](std::string& d) { writeU32(d, at.seq + 12, 1000000); }},
        {"negative child", [&](std::string& d) { writeU32(d, at.seq + 16, 0xFFFFFFFE); }},
        {"child loops to the root", [&](std::string& d) { writeU32(d, at.seq + 12 + 28, 0); }},
        {"node table beyond the data", [&](std::string& d) { writeU32(d, at.seq + 24, sizeOf(d) - 2); }},
        {"node count beyond the data", [&](std::string& d) { writeU32(d, at.seq + 20, 0x10000000); }},
        {"node record too small", [&](std::string& d) { writeU32(d, at.nodeTable, 40); }},
        {"node record size overflows", [&](std::string& d) { writeU32(d, at.nodeTable, 0x80000000); }},
        {"track beyond the data", [&](std::string& d) { writeU32(d, at.node + 16, sizeOf(d) - 8); }},
        {"track count runs past the data", [&](std::string& d) { writeU32(d, at.node + 12, 0xFFFFFFFF); }},
        {"one key", [&](std::string& d) { writeU32(d, at.firstTrack + 4, 1); }},
        {"keys beyond the data", [&](std::string& d) { writeU32(d, at.firstTrack + 4, 0x0CCCCCCD); }},
        {"unknown channel", [&](std::string& d) { writeU32(d, at.firstTrack + 8, 26); }},
        {"loop start on the terminator", [&](std::string& d) { writeU32(d, at.firstTrack + 16, 2); }},
        {"key time not a number",
         [&](std::string& d) { std::memcpy(d.data() + at.firstTrack + 20, &nan, 4); }},
        {"pattern without a record", [&](std::string& d) { writeU32(d, at.firstTrack + 20 + 8, 2000000); }},
        {"pattern record overflows",
         [&](std::string& d) { writeU32(d, at.firstTrack + 20 + 8, 0xFFFFFFFF); }},
        {"rectangle table beyond the data", [](std::string& d) { writeU32(d, 40, sizeOf(d)); }},
        {"rectangle list beyond the data",
         [](std::string& d) { writeU32(d, readU32(d, 40) + 16 + 8, 0x20000000); }},
        {"emitter beyond the data", [&](std::string& d) { writeU32(d, at.node + 24, sizeOf(d) - 67); }},
        {"palette table beyond the data",
         [](std::string& d) {
             writeU32(d, 104, sizeOf(d));
             d[98] = 1;
         }},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        c.corrupt(bad);
        EXPECT_NE(viewOf(bad).check(), nullptr) << c.what;
    }

    // A pattern on the terminator key is never shown, so it needs no record.
    std::string fine = good;
    writeU32(fine, at.firstTrack + 20 + 2 * 20 + 8, 0xFFFFFFFF);
    EXPECT_EQ(viewOf(fine).check(), nullptr);
}

TEST(QorObjSeqData, EveryTruncationIsRefusedWithoutReadingPastIt) {
    const std::string good = sampleWriter().sequenceData();
    for (size_t n = 0; n < good.size(); ++n) {
        // An exact-size copy, so the sanitizer sees a read past its end.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(n));
        const QorObjSeqData view(cut.data(), static_cast<uint32_t>(n));
        if (view.check() != nullptr) continue;
        // A cut that only loses trailing bytes nobody reads may pass; its
        // lookups must still stay inside.
        uint32_t count = 0;
        view.hasSequence(100);
        view.getPatternRects(1, 1, count);
    }
}

TEST(QorObjSeqData, GeometryIsCheckedAndIndexed) {
    const std::string geometry = sampleWriter().geometryData();
    ASSERT_EQ(QorObjSeqData::checkGeometry(bytesOf(geometry), sizeOf(geometry)), nullptr);
    EXPECT_EQ(QorObjSeqData::getMeshCount(bytesOf(geometry), sizeOf(geometry)), 2u);
    const uint8_t* record = QorObjSeqData::getMesh(bytesOf(geometry), sizeOf(geometry), 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(QorObjSeqData::getMesh(bytesOf(geometry), sizeOf(geometry), 2), nullptr);
    const auto mesh = QorObjSeqData::readMesh(record);
    EXPECT_EQ(mesh.kind, 0u);
    EXPECT_EQ(mesh.vertexCount, 4u);
    EXPECT_EQ(mesh.indexCount, 6u);
    // Vertex 2 of the 4 by 4 quad: x 2, y 2, u 1, v 0.
    EXPECT_EQ(loadLEF32(record + mesh.vertexOffset + 2 * 20), 2.0f);
    EXPECT_EQ(loadLEF32(record + mesh.vertexOffset + 2 * 20 + 12), 1.0f);
    EXPECT_EQ(QorObjSeqData::checkGeometry(nullptr, 0), nullptr);

    const uint32_t second = 4 + 24;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    for (const Case& c : {Case{"count beyond the data", 0, 100}, Case{"unknown kind", second + 4, 2},
                          Case{"vertices beyond the data", second + 16, 1000},
                          Case{"vertex offset beyond the data", second + 8, 0xFFFFFFF0},
                          Case{"indices beyond the data", second + 20, 1000},
                          Case{"index beyond the vertices", second + 16, 2}}) {
        std::string bad = geometry;
        writeU32(bad, c.at, c.value);
        EXPECT_NE(QorObjSeqData::checkGeometry(bytesOf(bad), sizeOf(bad)), nullptr) << c.what;
    }
    EXPECT_NE(QorObjSeqData::checkGeometry(bytesOf(geometry), 3), nullptr);
}

class QorResObjSeqTest : public ::testing::Test {
protected:
    void SetUp() override { QorSResPool::create(); }
    void TearDown() override { QorSResPool::destroy(); }
};

TEST_F(QorResObjSeqTest, KeepsCheckedCopiesAndRefusesBadData) {
    QorResObjSeq::SPtr res(new QorResObjSeq("effect"));
    EXPECT_EQ(QorSResPool::getInstance()->find(res->getKey()), res.get());
    EXPECT_TRUE(res->getSequenceData().isNull());
    EXPECT_TRUE(res->getGeometryData().isNull());

    const ObjSeqWriter writer = sampleWriter();
    std::string data = writer.sequenceData();
    ASSERT_EQ(res->setSequenceData(bytesOf(data), sizeOf(data)), nullptr);
    QorSharedBuffer* kept = res->getSequenceData().get();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->getSize(), data.size());
    EXPECT_NE(kept->getData(), bytesOf(data));
    EXPECT_EQ(std::memcmp(kept->getData(), data.data(), data.size()), 0);

    writeU32(data, 0, 4);
    EXPECT_NE(res->setSequenceData(bytesOf(data), sizeOf(data)), nullptr);
    EXPECT_EQ(res->getSequenceData().get(), kept);
    EXPECT_NE(res->setSequenceData(nullptr, 0), nullptr);

    const std::string geometry = writer.geometryData();
    ASSERT_EQ(res->setGeometry(bytesOf(geometry), sizeOf(geometry)), nullptr);
    EXPECT_EQ(res->getGeometryData()->getSize(), geometry.size());
    EXPECT_NE(res->setGeometry(bytesOf(geometry), 10), nullptr);
    EXPECT_EQ(res->getGeometryData()->getSize(), geometry.size());
}

TEST_F(QorResObjSeqTest, FindsShaderSetsAndReleasesWhatItHolds) {
    QorTWeakPointer<QorSharedBuffer> watchData;
    QorTWeakPointer<QorRes> watchPass;
    QorTWeakPointer<QorRes> watchTarget;
    QorSceneGraph::QorShaderSet::SPtr shaderSet(new QorSceneGraph::QorShaderSet);
    {
        QorResObjSeq::SPtr res(new QorResObjSeq(0x1234u));
        EXPECT_EQ(res->findShaderSet(7), nullptr);
        auto* pass = new QorSceneGraph::QorResRenderingPass("pass");
        pass->setShaderSet(7, shaderSet.get());
        res->setRenderingPass(pass);
        EXPECT_EQ(res->findShaderSet(7), shaderSet.get());
        EXPECT_EQ(res->findShaderSet(8), nullptr);

        auto* target = new QorSGraEng::QorResRTarget();
        res->addRenderTarget(target);
        EXPECT_EQ(res->getRenderTargetCount(), 1u);
        EXPECT_EQ(res->getRenderTarget(0), target);
        EXPECT_EQ(res->getRenderTarget(1), nullptr);

        const std::string data = sampleWriter().sequenceData();
        ASSERT_EQ(res->setSequenceData(bytesOf(data), sizeOf(data)), nullptr);
        watchData = res->getSequenceData().get();
        watchPass = pass;
        watchTarget = target;
    }
    EXPECT_TRUE(watchData.isNull());
    EXPECT_TRUE(watchPass.isNull());
    EXPECT_TRUE(watchTarget.isNull());
    EXPECT_EQ(shaderSet->getRefCount(), 1);
}

} // namespace
