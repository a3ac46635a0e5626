#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResMotion.h"
#include "engine/graphics/QorResUpdaterLoadMotion.h"
#include "tools/LittleEndian.h"
#include "tools/ModelFileWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

QorSharedBuffer::SPtr bufferOf(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

QorResMotion::SPtr loadMotion(const std::string& bytes) {
    QorSharedBuffer::SPtr file = bufferOf(bytes);
    QorTSharedPointer<QorResUpdaterLoadMot> loader(new QorResUpdaterLoadMot(0x407u, file.get()));
    return QorResMotion::SPtr(loader->getResource());
}

tools::MotionCurve curveOf(uint32_t channel, std::vector<tools::MotionKey> keys) {
    tools::MotionCurve curve;
    curve.channel = channel;
    curve.keys = std::move(keys);
    return curve;
}

TEST(MotionLoadTest, OnlyTracksWithACurveOfSeveralKeysMove) {
    const tools::MotionCurve still = curveOf(6, {{0, 1, 5}});
    const tools::MotionCurve moving = curveOf(7, {{0, 1, 0}, {10, 1, 1}});
    const tools::MotionCurve empty = curveOf(8, {});
    struct Case {
        const char* name;
        std::vector<tools::MotionTrack> tracks;
        std::set<uint32_t> expected;
    };
    const Case cases[] = {
        {"every curve at most one key", {{1, {still, empty}}, {2, {still}}}, {}},
        {"same key twice", {{5, {still, moving}}, {5, {moving}}, {6, {still}}}, {5}},
        {"track without curves", {{7, {}}, {8, {moving}}}, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorResMotion::SPtr motion = loadMotion(tools::writeMotion(c.tracks));
        ASSERT_TRUE(motion->isReady());
        EXPECT_EQ(motion->getAnimatedBones(), c.expected);
        EXPECT_EQ(motion->getTrackCount(), c.tracks.size());
    }
}

TEST(MotionLoadTest, KeepsTheFileAndReadsItsTablesInPlace) {
    const std::string bytes = tools::writeMotion({{0xB0, {curveOf(4, {{0, 2, 1, 3, 4}, {5, 0, 2}})}}}, true);
    QorResMotion::SPtr motion = loadMotion(bytes);
    ASSERT_NE(motion->getData(), nullptr);
    EXPECT_EQ(motion->getDataStart(), motion->getData()->getData());
    EXPECT_TRUE(motion->isLooping());
    EXPECT_EQ(loadLE32(motion->getTrack(0) + 8), 0xB0u);
    const QorSectionTable curves = motion->getCurveTable(0);
    ASSERT_EQ(curves.getCount(), 1u);
    EXPECT_EQ(loadLE32(curves.getElement(0, 32) + 12), 4u);
    const uint8_t* keys = motion->getKeys(curves, 0);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(loadLEF32(keys + 20), 5.0f);
    EXPECT_EQ(loadLEF32(keys + 16), 4.0f);
}

TEST(MotionLoadTest, TablesOutsideTheFileAreLeftOut) {
    const tools::MotionCurve moving = curveOf(7, {{0, 1, 0}, {10, 1, 1}});
    const std::string good = tools::writeMotion({{1, {moving}}, {2, {moving}}});
    const uint32_t trackTable = loadLE32(reinterpret_cast<const uint8_t*>(good.data()) + 28);
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
        std::set<uint32_t> expected;
    };
    // Root: header, 16 extra bytes, element 0 at 28; tracks begin 12 bytes
    // into their table.
    const Case cases[] = {
        {"track table beyond the file", 28, 0xFFFFFFF0u, {}},
        {"curve table of track 0 beyond the file", trackTable + 12, 0x7FFFFFFFu, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        tools::putU32(bytes, c.at, c.value);
        QorResMotion::SPtr motion = loadMotion(bytes);
        EXPECT_TRUE(motion->isReady());
        EXPECT_EQ(motion->getAnimatedBones(), c.expected);
    }
    // Keys that leave the file are not handed out.
    std::string cut = good.substr(0, good.size() - 4);
    QorResMotion::SPtr motion = loadMotion(cut);
    const QorSectionTable curves = motion->getCurveTable(1);
    EXPECT_EQ(motion->getKeys(curves, 0), nullptr);
    EXPECT_NE(motion->getKeys(motion->getCurveTable(0), 0), nullptr);
}

TEST(MotionLoadTest, CountsAreBoundedByTheRecordsTheDataHolds) {
    // The root's element 0 leads back to the root, a table of stride 0 that
    // claims 2^27 elements: it is the track, curve and bone table at once.
    // The curve count word at 8 is also the key count, so curves move.
    const std::string head("\0\0\0\0\0\0\0\0\0\0\0\x08\0", 13);
    const struct {
        size_t size;
        uint32_t tracks, bones;
        std::set<uint32_t> animated;
    } cases[] = {{13, 1, 0, {}}, {64, 5, 4, {0x08000000u}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string bytes = head;
        bytes.resize(c.size, '\0');
        QorResMotion::SPtr motion = loadMotion(bytes);
        ASSERT_TRUE(motion->isReady());
        EXPECT_EQ(motion->getTrackCount(), c.tracks);
        EXPECT_EQ(motion->getAnimatedBones(), c.animated);
        QorSharedBuffer::SPtr file = bufferOf(bytes);
        QorTSharedPointer<QorResUpdaterLoadSkel> loader(new QorResUpdaterLoadSkel(0x5E1u, file.get()));
        EXPECT_EQ(loader->getResource()->getBoneCount(), c.bones);
    }
}

TEST(MotionLoadTest, ASkeletonPointsAtTheTableOfElementZero) {
    QorSharedBuffer::SPtr file = bufferOf(tools::writeSkeleton({{0xA1, -1}, {0xA2, 0}}));
    QorTSharedPointer<QorResUpdaterLoadSkel> loader(new QorResUpdaterLoadSkel(0x5E1u, file.get()));
    QorResSkeleton::SPtr skeleton(loader->getResource());
    ASSERT_TRUE(skeleton->isReady());
    EXPECT_EQ(skeleton->getDataStart(), file->getData());
    // The root has no extra bytes: its element 0 is at 12 and its table at 16.
    EXPECT_EQ(skeleton->getBoneTable(), file->getData() + 16);
    ASSERT_EQ(skeleton->getBoneCount(), 2u);
    EXPECT_EQ(loadLE32(skeleton->getBone(1) + 8), 0xA2u);

    QorSharedBuffer::SPtr empty = bufferOf(std::string(12, '\0'));
    QorTSharedPointer<QorResUpdaterLoadSkel> none(new QorResUpdaterLoadSkel(0x5E2u, empty.get()));
    EXPECT_TRUE(none->getResource()->isReady());
    EXPECT_EQ(none->getResource()->getBoneTable(), nullptr);
}

} // namespace
