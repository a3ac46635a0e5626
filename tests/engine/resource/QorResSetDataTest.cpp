#include "engine/resource/QorResSetData.h"

#include "engine/core/QorNameHash.h"
#include "engine/scene/QorSetLayer.h"
#include "tools/LittleEndian.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

QorResSetData::SPtr dataOf(const std::string& bytes) {
    auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
    std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    return QorResSetData::SPtr(new QorResSetData("test.set", buffer));
}

TEST(ResSetData, NamedPointsAreFoundThroughTheTree) {
    std::vector<tools::SetPoint> points;
    for (const char* name : {"CameraStart", "BossDoor", "Event01", "Event02", "Goal"})
        points.push_back({name, float(points.size()) * 10.0f, 5.0f, points.size() % 2 ? -1.0f : 1.0f});
    QorResSetData::SPtr data = dataOf(tools::writeSetData({{"Enemy", {}, {}}}, points));
    for (size_t i = 0; i < points.size(); ++i) {
        const auto found = data->findByName(points[i].name.c_str());
        ASSERT_TRUE(found) << points[i].name;
        EXPECT_EQ(found->x, float(i) * 10.0f);
        EXPECT_EQ(found->direction, points[i].direction);
    }
    EXPECT_FALSE(data->findByName("Nowhere"));
    EXPECT_FALSE(dataOf(tools::writeSetData({}))->findByName("Goal"));
}

TEST(ResSetData, NullNameLooksUpTheEmptyText) {
    QorResSetData::SPtr data = dataOf(tools::writeSetData({}, {{"Goal", 1.0f}, {"", 2.0f}}));
    const auto found = data->findByName(nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->nameHash, calcNameHash(""));
    EXPECT_EQ(found->x, 2.0f);
    EXPECT_FALSE(dataOf(tools::writeSetData({}, {{"Goal"}}))->findByName(nullptr));
}

TEST(ResSetData, ACyclicTreeEndsTheSearch) {
    std::string bytes = tools::writeSetData({}, {{"A"}, {"B"}, {"C"}});
    // Every link of every node leads back to node 0.
    const size_t tree = bytes.size() - 3 * 24;
    for (size_t node = 0; node < 3; ++node) {
        tools::putU32(bytes, tree + node * 24 + 4, 0);
        tools::putU32(bytes, tree + node * 24 + 8, 0);
    }
    tools::putU32(bytes, tree, calcNameHash("A") ^ 1);
    EXPECT_FALSE(dataOf(bytes)->findByName("Missing"));
}

TEST(ResSetData, MapNameIsNullUnlessItsTextEndsInsideTheData) {
    const std::string good = tools::writeSetData({}, {}, "stage01");
    ASSERT_STREQ(dataOf(good)->getMapName(), "stage01");

    // An unterminated text at the very end of the data.
    const std::string open = good + "abc";
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t offset;
    };
    for (const Case& c : {Case{"offset 0", good, 0}, Case{"offset at the end", good, uint32_t(good.size())},
                          Case{"offset past the end", good, 0xFFFFFFFF},
                          Case{"no terminator", open, uint32_t(good.size())}}) {
        std::string bytes = c.bytes;
        tools::putU32(bytes, QorResSetData::kMapNameOffset, c.offset);
        EXPECT_EQ(dataOf(bytes)->getMapName(), nullptr) << c.what;
    }
}

TEST(ResSetData, BadLayerDataMakesNoLayer) {
    const std::string good =
        tools::writeSetData({{"Enemy", {0x10032}, {{.kind = 0x10032}, {.kind = 0x10032}}}});
    QorTSharedPointer<QorSetLayer> layer(
        QorSetLayer::create(dataOf(good).get(), "Enemy", 640, 480, 0, 0, nullptr));
    ASSERT_FALSE(layer.isNull());
    EXPECT_EQ(layer->getRecordCount(), 2u);

    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const uint32_t records = 20 + 24 + 4; // after the header, the entry and one kind code
    for (const Case& c :
         {Case{"kind list offset", 20 + 12, 0xFFFFFFF0}, Case{"kind count", 20 + 8, 0x40000000},
          Case{"record offset", 20 + 20, uint32_t(good.size())}, Case{"record count", 20 + 16, 0x10000000},
          Case{"record size", records, 8}, Case{"huge record size", records, 0xFFFFFFFF}}) {
        std::string bytes = good;
        tools::putU32(bytes, c.at, c.value);
        EXPECT_EQ(QorSetLayer::create(dataOf(bytes).get(), "Enemy", 640, 480, 0, 0, nullptr), nullptr)
            << c.what;
    }
    // A layer count beyond the data names only the entries that fit.
    std::string bytes = good;
    tools::putU32(bytes, 4, 0xFFFFFFFF);
    EXPECT_EQ(dataOf(bytes)->getLayerCount(), (bytes.size() - 20) / 24);
    EXPECT_FALSE(dataOf(good.substr(0, 10))->getLayerEntry(0));
}

} // namespace
