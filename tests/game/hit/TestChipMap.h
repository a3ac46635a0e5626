#pragma once
// A small stage for the collision tests: a chip map drawn in text, one
// character per 16-unit chip (top line highest, row 0 at the bottom), a coarse
// area grid of 480 by 272 drawn the same way, and a ring of solid objects.
// Points outside the map read its border cells.
//
// Chips:  .  empty               #  block
//         =  one-way block       /  \  rising, falling 1:1 slope
//         p  q  one-way rising, falling 1:1 slope
//         a  b  the two pieces of a rising 1:2 slope
//         c  the first piece of a rising 1:8 slope (2 units high at its right end)
//         ~  water (no shape)    s  sinking block
//         <  >  block conveying left, right
//         i  slippery block (contact flag)
//         m  n  moving floor carrying right, left (no shape)
// Areas:  #  closed (0x0f)   x  closed (0x1f)   o  open (0x0e)   .  open (0)
//
// useWrittenMap hands every query to a scroll map written with the map writer
// from the same chips and area codes, its layer one map cell per area cell
// (30 x 17 chips), the chips past the drawing repeating the border chips.

#include "engine/graphics/QorScrollCollision.h"
#include "engine/math/QorVector.h"
#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/cCollInfo.h"
#include "tests/support/WrittenChipMap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace testchips {
inline constexpr uint32_t kOneWay = 0x80000000u;
inline constexpr uint32_t kConveyorLeft = 0x40000000u;
inline constexpr uint32_t kConveyorRight = 0x20000000u;
inline constexpr uint32_t kSink = 0x00200000u;
inline constexpr uint32_t kWater = 0x00100000u;
inline constexpr uint32_t kContactFlag = 0x00080000u;
inline constexpr uint32_t kMovingLeft = 0x00040000u;
inline constexpr uint32_t kMovingRight = 0x00020000u;

inline uint32_t chipCode(char c) {
    switch (c) {
    case '.':
        return 0;
    case '#':
        return 0x10;
    case '=':
        return kOneWay | 0x10;
    case '/':
        return 1;
    case '\\':
        return 17;
    case 'p':
        return kOneWay | 1;
    case 'q':
        return kOneWay | 17;
    case 'a':
        return 2;
    case 'b':
        return 3;
    case 'c':
        return 8;
    case '~':
        return kWater;
    case 's':
        return kSink | 0x10;
    case '<':
        return kConveyorLeft | 0x10;
    case '>':
        return kConveyorRight | 0x10;
    case 'i':
        return kContactFlag | 0x10;
    case 'm':
        return kMovingRight;
    case 'n':
        return kMovingLeft;
    default:
        throw std::invalid_argument(std::string("chip map: unknown chip ") + c);
    }
}

inline uint32_t areaCode(char c) {
    switch (c) {
    case '#':
        return 0x0f;
    case 'x':
        return 0x1f;
    case 'o':
        return 0x0e;
    case '.':
        return 0;
    default:
        throw std::invalid_argument(std::string("chip map: unknown area ") + c);
    }
}
} // namespace testchips

class TestChipMap : public QorScrollCollision {
public:
    static constexpr float kChip = 16.0f;
    static constexpr float kAreaWidth = 480.0f;
    static constexpr float kAreaHeight = 272.0f;

    // Lines top first; every line of a drawing has the same length.
    TestChipMap(const std::vector<std::string>& chips, const std::vector<std::string>& areas)
        : mColumns(int(chips.front().size())), mRows(int(chips.size())),
          mAreaColumns(int(areas.front().size())), mAreaRows(int(areas.size())) {
        for (int row = 0; row < mRows; ++row)
            for (char c : chips[size_t(mRows - 1 - row)]) mChips.push_back(testchips::chipCode(c));
        for (int row = 0; row < mAreaRows; ++row)
            for (char c : areas[size_t(mAreaRows - 1 - row)]) mAreas.push_back(testchips::areaCode(c));
    }

    // False when the written map does not open.
    bool useWrittenMap() {
        constexpr int kCellColumns = int(kAreaWidth / kChip), kCellRows = int(kAreaHeight / kChip);
        const int columns = mAreaColumns * kCellColumns, rows = mAreaRows * kCellRows;
        std::vector<uint32_t> attrs;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                attrs.push_back(mChips[std::min(row, mRows - 1) * mColumns + std::min(column, mColumns - 1)]);
        tools::ScrollMapFile f = chipGridFile(columns, rows, kCellColumns, kCellRows, attrs);
        f.codeGrids.push_back({uint8_t(mAreaColumns), uint8_t(mAreaRows), mAreas, 0});
        QorScroll::SPtr map = openScrollMap(tools::writeScrollMap(f));
        mWritten = map.get();
        return map->isOpen() && map->getLayerWidth(0) == columns;
    }

    uint32_t getChipAttr(const QorVector3& point) const override {
        if (mWritten) return mWritten->getChipAttr(point);
        const int column = clampIndex(point.x / kChip, mColumns);
        const int row = clampIndex(point.y / kChip, mRows);
        const uint32_t attr = mChips[row * mColumns + column];
        const uint32_t shape = attr & 0xFF;
        if (shape == 0 || shape == 16) return attr;
        const float surface = slopeSurface(shape, point.x - column * kChip);
        return (point.y - row * kChip) < surface ? attr : (attr & ~0xFFu);
    }

    float getCeilingOffset(const QorVector3& point, uint32_t mask, bool& found) const override {
        mCeilingProbes.push_back(point);
        if (mWritten) return mWritten->getCeilingOffset(point, mask, found);
        float y = point.y;
        for (int i = 0; i < kMaxWalk && solidAt(point.x, y, mask); ++i) {
            const uint32_t shape = getChipAttr(QorVector3(point.x, y, 0)) & 0xFF;
            const float base = std::floor(y / kChip) * kChip;
            y = shape == 16 ? base + kChip : base + slopeSurface(shape, point.x - cellOrigin(point.x)) + 1.0f;
        }
        found = y != point.y;
        return y - point.y;
    }

    float getFloorOffset(const QorVector3& point, uint32_t mask, bool& found) const override {
        if (mWritten) return mWritten->getFloorOffset(point, mask, found);
        float y = point.y;
        for (int i = 0; i < kMaxWalk && solidAt(point.x, y, mask); ++i)
            y = std::floor(y / kChip) * kChip - kClear;
        found = y != point.y;
        return y - point.y;
    }

    float getLeftWallOffset(const QorVector3& point, uint32_t mask, bool& found) const override {
        if (mWritten) return mWritten->getLeftWallOffset(point, mask, found);
        float x = point.x;
        for (int i = 0; i < kMaxWalk && solidAt(x, point.y, mask); ++i)
            x = std::floor(x / kChip) * kChip + kChip;
        found = x != point.x;
        return x - point.x;
    }

    float getRightWallOffset(const QorVector3& point, uint32_t mask, bool& found) const override {
        if (mWritten) return mWritten->getRightWallOffset(point, mask, found);
        float x = point.x;
        for (int i = 0; i < kMaxWalk && solidAt(x, point.y, mask); ++i)
            x = std::floor(x / kChip) * kChip - kClear;
        found = x != point.x;
        return x - point.x;
    }

    uint32_t getCellCode(const QorVector3& point) const override {
        if (mWritten) return mWritten->getCellCode(point);
        const int column = clampIndex(point.x / kAreaWidth, mAreaColumns);
        const int row = clampIndex(point.y / kAreaHeight, mAreaRows);
        return mAreas[row * mAreaColumns + column];
    }

    // Every point the upward resolution was asked about, in order.
    mutable std::vector<QorVector3> mCeilingProbes;

private:
    static constexpr int kMaxWalk = 64;
    static constexpr float kClear = 1.0f / 256.0f;

    static int clampIndex(float value, int count) {
        if (!(value > 0.0f)) return 0;
        return value >= static_cast<float>(count) ? count - 1 : static_cast<int>(value);
    }

    static float cellOrigin(float x) { return std::floor(x / kChip) * kChip; }

    // Height of a slope's surface above its cell's lower edge: shapes 1 to 15 are
    // pieces of rising 1:1, 1:2, 1:4 and 1:8 slopes, 17 to 31 their mirrors.
    static float slopeSurface(uint32_t shape, float localX) {
        const uint32_t v = shape & 0x0F;
        if (v == 0 || shape >= 32) return kChip;
        const uint32_t run = std::bit_floor(v);
        const float along = (shape & 0x10) ? kChip - localX : localX;
        return (static_cast<float>(v - run) + along / kChip) * kChip / static_cast<float>(run);
    }

    bool solidAt(float x, float y, uint32_t mask) const {
        const uint32_t attr = getChipAttr(QorVector3(x, y, 0));
        return (attr & 0xFF) && !(attr & mask);
    }

    int mColumns, mRows, mAreaColumns, mAreaRows;
    std::vector<uint32_t> mChips;
    std::vector<uint32_t> mAreas;
    QorScrollCollision::SPtr mWritten;
};

// A solid object fixed in place (unless given a displacement) with the push
// tests of the stage's objects. Its box is given with y up: min y is the
// bottom; the queries' "top" fields hold the smaller y.
class TestObject : public QorObjAdjust {
public:
    TestObject(cActWork* work, uint32_t code, float minX, float minY, float maxX, float maxY,
               float deltaX = 0.0f, float deltaY = 0.0f)
        : QorObjAdjust(work, code), mMinX(minX), mMinY(minY), mMaxX(maxX), mMaxY(maxY), mDeltaX(deltaX),
          mDeltaY(deltaY) {}

    bool pushOutX(Query& q) const override {
        if (!overlaps0(q)) return false;
        q.relativeX = q.speedX - mDeltaX;
        if (q.relativeX == 0.0f) return false;
        q.pushX = q.relativeX > 0.0f ? mMinX - q.right0 - kClear : mMaxX - q.left0;
        return true;
    }

    bool pushOutY(Query& q) const override {
        if (!overlaps0(q)) return false;
        q.relativeY = q.speedY - mDeltaY;
        if (q.relativeY == 0.0f) return false;
        q.pushY = q.relativeY > 0.0f ? mMinY - q.bottom0 - kClear : mMaxY - q.top0;
        return true;
    }

private:
    static constexpr float kClear = 1.0f / 256.0f;

    bool overlaps0(const Query& q) const {
        return q.right0 >= mMinX && q.left0 < mMaxX && q.bottom0 >= mMinY && mMaxY > q.top0;
    }

    float mMinX, mMinY, mMaxX, mMaxY, mDeltaX, mDeltaY;
};

// The scroll engine pointed at a stage with the map and an empty object ring,
// and the collision system with the game's collision info, its stage settings
// applied (no map name: an unlisted map).
class TestCollisionStage {
public:
    explicit TestCollisionStage(TestChipMap* map) {
        QorSScrollEng::create()->setStage(&mStage);
        mStage.mScroll = map;
        OzrcCollSys::create()->setCollInfo(new cCollInfo());
        OzrcCollEx::refreshCollInfo();
    }
    ~TestCollisionStage() {
        OzrcCollSys::destroy();
        QorSScrollEng::destroy();
    }
    TestCollisionStage(const TestCollisionStage&) = delete;
    TestCollisionStage& operator=(const TestCollisionStage&) = delete;

    void add(QorObjAdjust& object) { mStage.mAdjustRoot->linkLast(object); }

private:
    QorSScrollEng::QorStage mStage;
};
