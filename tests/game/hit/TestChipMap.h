#pragma once
// A small chip map for the probe tests: 16-unit chips (row 0 at the bottom),
// slopes in the game's shape codes, and a coarse area grid of 480 by 272.
// Points outside the map read its border cells.
//
// useWrittenMap hands every query to a scroll map written with the map writer
// from the same chips and area codes, its layer one map cell per area cell
// (30 x 17 chips), the chips past the grid repeating the border chips.

#include "engine/graphics/QorScrollCollision.h"
#include "engine/math/QorVector.h"
#include "tests/support/WrittenChipMap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

class TestChipMap : public QorScrollCollision {
public:
    static constexpr float kChip = 16.0f;
    static constexpr float kAreaWidth = 480.0f;
    static constexpr float kAreaHeight = 272.0f;

    TestChipMap(int columns, int rows, int areaColumns, int areaRows)
        : mColumns(columns), mRows(rows), mAreaColumns(areaColumns), mAreaRows(areaRows),
          mChips(columns * rows, 0), mAreas(areaColumns * areaRows, 0) {}

    void setChip(int column, int row, uint32_t attr) { mChips[row * mColumns + column] = attr; }
    void setArea(int column, int row, uint32_t code) { mAreas[row * mAreaColumns + column] = code; }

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
