#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorScroll.h"
#include "engine/math/QorVector.h"
#include "tests/support/WrittenChipMap.h"
#include "tools/ScrollMapWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kClear = 1.0f / 256.0f;

uint32_t mapWord(const std::string& bytes, size_t at) {
    return loadLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}

// A map with every kind of cell-code table and a chip animation.
tools::ScrollMapFile tablesFile(uint32_t headerSize) {
    tools::ScrollMapFile f = chipGridFile(2, 2, 2, 2, {16, 0, 0, 16});
    f.headerSize = headerSize;
    f.byteGridWidth = 1;
    f.byteGridHeight = 1;
    f.byteGrid = {7};
    f.codeGrids.push_back({1, 1, {0x12345678}, 40});
    f.chipLists.push_back({1, {1, 2}});
    f.chipAnimes.push_back({3, 0, 0, -1, 1, std::string(4, '\0')});
    f.layers[0].id = 99;
    return f;
}

TEST(ScrollMapFormat, HeaderSizeOpensItsTables) {
    const struct {
        uint32_t headerSize;
        uint32_t cellCode;
        bool chipAnimes, ids;
    } cases[] = {{104, 7, false, false},
                 {108, 7, true, false},
                 {139, 7, true, false},
                 {140, 0x12345678, true, false},
                 {152, 0x12345678, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headerSize);
        QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(tablesFile(c.headerSize)));
        ASSERT_TRUE(map->isOpen());
        EXPECT_EQ(map->getCellCode(QorVector3(5.0f, 5.0f, 0.0f)), c.cellCode);
        // Points outside read the border cell.
        EXPECT_EQ(map->getCellCode(QorVector3(-500.0f, 9000.0f, 0.0f)), c.cellCode);
        EXPECT_EQ(map->getChipAnimeTable() != nullptr, c.chipAnimes);
        EXPECT_EQ(map->getChipListTable() != nullptr, c.chipAnimes);
        EXPECT_EQ(map->findLayerId(99), c.ids ? 0 : -1);
        EXPECT_EQ(map->findCodeGridId(40), c.ids ? 0 : -1);
    }
}

TEST(ScrollMapFormat, DerivedSizesComeFromTheFactors) {
    tools::ScrollMapFile f = chipGridFile(4, 4, 2, 2, std::vector<uint32_t>(16, 0));
    f.chipWidthA = 8;
    f.chipWidthB = 2;
    f.chipHeightA = 4;
    f.chipHeightB = 2;
    QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(f));
    EXPECT_EQ(map->getChipWidth(), 16);
    EXPECT_EQ(map->getChipHeight(), 8);
    EXPECT_EQ(map->getChipsPerCell(), 4);
    EXPECT_EQ(map->getCellWidth(), 32.0f);
    EXPECT_EQ(map->getCellHeight(), 16.0f);
    EXPECT_EQ(map->getViewColumns(), 32);
    EXPECT_EQ(map->getViewRows(), 19);
    EXPECT_EQ(map->getLayerWidth(0), 4);
    EXPECT_EQ(map->getLayerHeight(0), 4);
}

TEST(ScrollMapFormat, CellAndChipRowZeroAreTheLastStored) {
    // Two cells high, two chips a cell: chips numbered row by row from row 0.
    tools::ScrollMapFile f = chipGridFile(1, 4, 1, 2, {0, 0, 0, 0});
    const std::string bytes = tools::writeScrollMap(f);
    const uint32_t desc = mapWord(bytes, 48);
    const uint32_t grid = mapWord(bytes, uint32_t(desc) + 4);
    // The first stored cell is the far cell row's block, and its first stored
    // chip is that block's far chip row.
    EXPECT_EQ(loadLE16(reinterpret_cast<const uint8_t*>(bytes.data()) + grid), f.layers[0].cells[1]);
    const uint32_t blocks = mapWord(bytes, 40);
    EXPECT_EQ(loadLE16(reinterpret_cast<const uint8_t*>(bytes.data()) + blocks), f.blocks[0][1]);

    QorScroll::SPtr map = openScrollMap(bytes);
    for (int32_t row = 0; row < 4; ++row) EXPECT_EQ(map->getCell(0, 0, row), row + 1) << row;
}

TEST(ScrollMapFormat, CommandTreeAnswersAtTheRootAndEndsAt255) {
    tools::ScrollMapFile f = chipGridFile(2, 2, 2, 2, {0, 0, 0, 0});
    for (uint8_t code : {5, 9, 20, 30})
        f.commands.push_back({code, uint32_t(code), std::string(4, char(code))});
    QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(f));
    // The writer puts the middle key at the root.
    EXPECT_EQ(map->findCommandNode(20), 0);
    for (uint8_t code : {5, 9, 20, 30}) {
        uint32_t count = 0;
        const uint8_t* list = nullptr;
        EXPECT_NE(map->findCommandNode(code, &count, &list), QorScroll::kNoNode);
        EXPECT_EQ(count, code);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list[0], code);
    }
    for (uint8_t code : {0, 7, 25, 254})
        EXPECT_EQ(map->findCommandNode(code), QorScroll::kNoNode) << int(code);
}

// The record of an animation table holding the id, found as the players
// search it, or null.
const uint8_t* findRecord(const uint8_t* table, uint32_t stride, uint32_t id) {
    uint32_t index = 0;
    for (int steps = 0; table && index != 0xFFFF && steps < 64; ++steps) {
        const uint8_t* record = table + index * stride;
        if (loadLE32(record) == id) return record;
        index = id < loadLE32(record) ? loadLE16(record + 4) : loadLE16(record + 6);
    }
    return nullptr;
}

TEST(ScrollMapFormat, AnimationTablesAreSearchTreesWithTheirKeys) {
    tools::ScrollMapFile f = chipGridFile(2, 2, 2, 2, {0, 0, 0, 0});
    f.sequenceStride = 24;
    for (uint32_t id : {10, 3, 7, 42, 1})
        f.sequences.push_back({id, uint16_t(id + 1), 2, -1, 1, std::string(4, char(id))});
    f.colorAnimes.push_back({5, 2, 1, 0, 1, std::string(8, 'c')});
    f.autoScrolls.push_back({6, 3, 4, -1, 1, std::string(12, 'a')});
    for (uint32_t headerSize : {152u, 164u, 176u}) {
        SCOPED_TRACE(headerSize);
        f.headerSize = headerSize;
        QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(f));
        const uint8_t* table = map->getSequenceTable();
        ASSERT_NE(table, nullptr);
        for (uint32_t id : {10, 3, 7, 42, 1}) {
            const uint8_t* record = findRecord(table, 24, id);
            ASSERT_NE(record, nullptr) << id;
            EXPECT_EQ(loadLE16(record + 8), id + 1);
            EXPECT_EQ(loadLE16(record + 12), 1);
            EXPECT_EQ(int16_t(loadLE16(record + 14)), -1);
            EXPECT_EQ(table[loadLE32(record + 16)], id);
        }
        EXPECT_EQ(findRecord(table, 24, 8), nullptr);
        EXPECT_EQ(map->getColorAnimeTable() != nullptr, headerSize >= 164);
        EXPECT_EQ(map->getAutoScrollTable() != nullptr, headerSize >= 176);
        if (const uint8_t* colors = map->getColorAnimeTable()) {
            const uint8_t* record = findRecord(colors, 20, 5);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(loadLE16(record + 14), 0);
            EXPECT_EQ(colors[loadLE32(record + 16)], 'c');
        }
    }
}

TEST(ScrollMapFormat, ACyclicCommandTreeStillEnds) {
    tools::ScrollMapFile f = chipGridFile(2, 2, 2, 2, {0, 0, 0, 0});
    f.commands.push_back({9, 1, "abcd"});
    std::string bytes = tools::writeScrollMap(f);
    const uint32_t table = mapWord(bytes, 64);
    bytes[table + 1] = 0; // the root is its own left child
    QorScroll::SPtr map = openScrollMap(bytes);
    EXPECT_EQ(map->findCommandNode(1), QorScroll::kNoNode);
}

TEST(ScrollMapFormat, DataLeavingTheBufferOpensAnEmptyMap) {
    const std::string good = tools::writeScrollMap(chipGridFile(2, 2, 2, 2, {16, 16, 16, 16}));
    const auto patched = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
        return bytes;
    };
    const uint32_t desc = mapWord(good, 48);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short", good.substr(0, 16)},
        {"header size past the data", patched(0, 100000)},
        {"layer count", patched(44, 0x40000000)},
        {"layer descriptors", patched(48, 0xFFFFFFF0)},
        {"layer grid", patched(desc + 4, uint32_t(good.size()) - 1)},
        {"block table", patched(40, mapWord(good, 76) - 2)},
        {"command layers", patched(56, 3)},
        {"sequence table", patched(68, 0xFFFFFF00)},
        {"code grid descriptor",
         [&] {
             std::string b = patched(132, 1);
             for (int i = 0; i < 4; ++i) b[136 + i] = char(0xFF);
             return b;
         }()},
        {"layer ids", patched(140, 0x7FFFFFFF)},
        {"zero chip size",
         [&] {
             std::string b = good;
             b[18] = 0;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QorScroll::SPtr map = openScrollMap(c.bytes);
        EXPECT_FALSE(map->isOpen());
        EXPECT_EQ(map->getLayerCount(), 0);
        bool hit = true;
        EXPECT_EQ(map->getChipAttr(QorVector3(4.0f, 4.0f, 0.0f)), 0u);
        EXPECT_EQ(map->getFloorOffset(QorVector3(4.0f, 4.0f, 0.0f), 0, hit), 0.0f);
        EXPECT_FALSE(hit);
        EXPECT_EQ(map->getCellCode(QorVector3(4.0f, 4.0f, 0.0f)), 0u);
        EXPECT_EQ(map->findCommandNode(0), QorScroll::kNoNode);
    }
    EXPECT_TRUE(openScrollMap(good)->isOpen());
    // No buffer at all.
    EXPECT_FALSE(QorScroll(nullptr, nullptr, 0.0f, 0.0f).isOpen());
}

// Four by four chips of 16 pixels in cells of two by two (query limit 4).
class ScrollMapQueries : public ::testing::Test {
protected:
    static constexpr uint32_t kFlag = 0x100;
    void SetUp() override {
        std::vector<uint32_t> chips(16, 0);
        const auto set = [&](int c, int r, uint32_t attr) { chips[size_t(r * 4 + c)] = attr; };
        set(0, 0, kFlag | 1); // rising slope piece
        set(0, 1, 1);         // its twin, for the ceiling
        set(1, 1, 33);        // the mirrored shape
        set(2, 2, 16);        // two stacked full chips
        set(2, 3, 16);
        for (int r = 0; r < 4; ++r) set(3, r, 16); // a full column
        set(1, 3, kFlag | 16);                     // masked full chip
        map = openScrollMap(tools::writeScrollMap(chipGridFile(4, 4, 2, 2, chips)));
        ASSERT_TRUE(map->isOpen());
    }
    float floor(float x, float y, uint32_t mask = 0) { return map->getFloorOffset({x, y, 0}, mask, hit); }
    float ceiling(float x, float y, uint32_t mask = 0) { return map->getCeilingOffset({x, y, 0}, mask, hit); }

    QorScroll::SPtr map;
    bool hit = false;
};

TEST_F(ScrollMapQueries, ChipAttributeFollowsTheShape) {
    EXPECT_EQ(map->getChipAttr({5, 5, 0}), kFlag | 1);
    EXPECT_EQ(map->getChipAttr({4, 5, 0}), kFlag);
    EXPECT_EQ(map->getChipAttr({0, 0, 0}), kFlag | 1);
    // Just before column 0: column 0 with a negative in-chip offset, so open.
    EXPECT_EQ(map->getChipAttr({-3, 0, 0}), kFlag);
    // Far before it: clamped to offset 0, so solid.
    EXPECT_EQ(map->getChipAttr({-300, 0, 0}), kFlag | 1);
    EXPECT_EQ(map->getChipAttr({40, 40, 0}), 16u);
    EXPECT_EQ(map->getChipAttr({24, 8, 0}), 0u);
}

TEST_F(ScrollMapQueries, FloorAndCeilingLandOnShapes) {
    // Code 33 at in-chip (3, 14): solid from row 12.
    EXPECT_EQ(floor(16 + 3, 16 + 14), -2.0f - kClear);
    EXPECT_TRUE(hit);
    // Open part of the shape, and an empty chip.
    EXPECT_EQ(floor(16 + 3, 16 + 5), 0.0f);
    EXPECT_FALSE(hit);
    EXPECT_EQ(floor(24, 8), 0.0f);
    EXPECT_FALSE(hit);
    // Code 1 at in-chip (6, 2): the last solid row is 6.
    EXPECT_EQ(ceiling(6, 16 + 2), 5.0f);
    EXPECT_TRUE(hit);
}

TEST_F(ScrollMapQueries, FullChipsArePushedThroughWithinTheLimit) {
    // Two full chips, then the empty chip above them stops the walk.
    EXPECT_EQ(floor(40, 56), 32.0f - kClear - 56.0f);
    EXPECT_TRUE(hit);
    // Four full chips use up the limit of four steps.
    EXPECT_EQ(floor(56, 56), 0.0f);
    EXPECT_FALSE(hit);
}

TEST_F(ScrollMapQueries, WallsPushSideways) {
    bool found = false;
    // To the right the full column runs on past the map's edge: no stop
    // within the limit.
    EXPECT_EQ(map->getLeftWallOffset({32 + 5, 40, 0}, 0, found), 0.0f);
    EXPECT_FALSE(found);
    EXPECT_EQ(map->getRightWallOffset({32 + 5, 40, 0}, 0, found), -5.0f - kClear);
    EXPECT_TRUE(found);
    // Code 1 is solid on the right of its rows: at row 5 from column 5.
    EXPECT_EQ(map->getRightWallOffset({8, 5, 0}, 0, found), -3.0f - kClear);
    EXPECT_TRUE(found);
    EXPECT_EQ(map->getLeftWallOffset({8, 5, 0}, 0, found), 8.0f);
    EXPECT_TRUE(found);
}

TEST_F(ScrollMapQueries, AMaskedChipStopsEveryQuery) {
    bool found = true;
    const QorVector3 p(24, 56, 0);
    EXPECT_EQ(map->getFloorOffset(p, kFlag, found), 0.0f);
    EXPECT_FALSE(found);
    EXPECT_EQ(map->getCeilingOffset(p, kFlag, found), 0.0f);
    EXPECT_FALSE(found);
    EXPECT_EQ(map->getLeftWallOffset(p, kFlag, found), 0.0f);
    EXPECT_FALSE(found);
    EXPECT_EQ(map->getRightWallOffset(p, kFlag, found), 0.0f);
    EXPECT_FALSE(found);
    // Without the mask it is a full chip.
    EXPECT_NE(map->getFloorOffset(p, 0, found), 0.0f);
    EXPECT_TRUE(found);
}

TEST(ScrollMapCells, ReadsWritesAndCopiesStayInsideTheLayer) {
    std::vector<uint32_t> chips(16, 0);
    QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(chipGridFile(4, 4, 2, 2, chips)));
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c) map->setCell(0, c, r, uint16_t(100 + r * 4 + c));
    EXPECT_EQ(map->getCell(0, 3, 2), 111);
    for (const auto& [layer, c, r] : {std::tuple{0, -1, 0}, {0, 4, 0}, {0, 0, 4}, {1, 0, 0}, {-1, 0, 0}}) {
        EXPECT_EQ(map->getCell(layer, c, r), 0);
        map->setCell(layer, c, r, 7); // ignored
    }
    EXPECT_EQ(map->getCell(0, 0, 0), 100);

    // The source starts one before the grid: both rectangles lose a column
    // and a row, then the destination's edge leaves one cell.
    map->copyCells(0, 2, 2, -1, -1, 3, 3);
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            EXPECT_EQ(map->getCell(0, c, r), c == 3 && r == 3 ? 100 : 100 + r * 4 + c) << c << "," << r;
    // A source or destination past the grid copies nothing.
    map->copyCells(0, 0, 0, 4, 0, 2, 2);
    map->copyCells(0, 0, 4, 0, 0, 2, 2);
    EXPECT_EQ(map->getCell(0, 0, 0), 100);
    // An overlapping copy moves the block whole.
    map->copyCells(0, 1, 0, 0, 0, 3, 1);
    EXPECT_EQ(map->getCell(0, 1, 0), 100);
    EXPECT_EQ(map->getCell(0, 2, 0), 101);
    EXPECT_EQ(map->getCell(0, 3, 0), 102);
}

} // namespace
