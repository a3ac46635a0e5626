#include "engine/graphics/QorScroll.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPaletteAnimePlayer.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorScrollPlayers.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/QorVector.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorSApplication.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Header sizes that bring further fields.
constexpr uint32_t kMinHeader = 104;
constexpr uint32_t kChipAnimeHeader = 108;
constexpr uint32_t kPaletteHeader = 132;
constexpr uint32_t kCodeGridHeader = 140;
constexpr uint32_t kIdListHeader = 152;
constexpr uint32_t kColorAnimeHeader = 164;
constexpr uint32_t kAutoScrollHeader = 176;

constexpr uint32_t kCommandNodeSize = 12;
constexpr float kClear = 1.0f / 256.0f;

// Truncates towards zero, saturating instead of overflowing.
int32_t truncate(float value) {
    if (!(value > -2147483520.0f)) return value != value ? 0 : INT32_MIN;
    if (value >= 2147483520.0f) return INT32_MAX;
    return int32_t(value);
}

// A shape's step count (as a shift) and piece index; false for codes that
// are not slopes, halves or quarters (0, 16, 32, 48, 64 and above).
bool slopeOf(uint32_t code, int32_t& shift, int32_t& piece) {
    const uint32_t base = code & 0x1F;
    if (code == 0 || code >= 64 || base == 0 || base == 16) return false;
    const uint32_t within = base & 0x0F;
    shift = within >= 8 ? 3 : within >= 4 ? 2 : within >= 2 ? 1 : 0;
    piece = int32_t(within) - (1 << shift);
    return true;
}

// A shape of a chip W x H: which side it fills and where its edge runs.
struct Shape {
    bool valid = false;
    bool mirrored = false;   // codes above 32: solid towards the far row
    bool rightSolid = false; // codes 1-15 and 33-47
    int32_t shift = 0;
    int32_t base = 0; // floor(k H / n)
    int32_t w = 0, h = 0;

    Shape(uint32_t code, int32_t width, int32_t height) : w(width), h(height) {
        int32_t piece = 0;
        if (!slopeOf(code, shift, piece)) return;
        valid = true;
        mirrored = code > 32;
        rightSolid = (code & 0x1F) < 16;
        base = (piece * h) >> shift;
    }
    // Last solid row of the unmirrored shape in column x.
    int32_t t(int32_t x) const { return base + ((rightSolid ? x : h - 1 - x) >> shift); }
    // First solid row of a mirrored shape.
    int32_t s(int32_t x) const { return h - 1 - t(x); }
    bool solidVertical(int32_t x, int32_t y) const { return mirrored ? y >= s(x) : y <= t(x); }
    int32_t rowFromBase(int32_t y) const { return (mirrored ? h - 1 - y : y) - base; }
    int32_t b(int32_t y) const { return (1 << shift) * rowFromBase(y); }
    int32_t e(int32_t y) const { return w - (1 << shift) * rowFromBase(y); }
    bool solidHorizontal(int32_t x, int32_t y) const { return rightSolid ? x >= b(y) : x < e(y); }
};

// One axis of a point: the chip index and the offset inside it, clamped to
// the grid (before it: index 0, offset 0; past it: last index, far edge).
void toChipAxis(float value, int32_t size, int32_t count, int32_t& index, int32_t& offset) {
    const int32_t v = truncate(value);
    index = v / size;
    offset = v % size;
    if (index < 0) {
        index = 0;
        offset = 0;
    } else if (index >= count) {
        index = count - 1;
        offset = size - 1;
    }
}

} // namespace

struct QorScroll::ChipPoint {
    int32_t column, x, row, y;
};

QorResScroll::QorResScroll(uint32_t key) : QorRes(key) {}
QorResScroll::QorResScroll(const char* name) : QorRes(name) {}
QorResScroll::~QorResScroll() = default;

QorScroll::QorLayer::QorLayer() = default;

QorScroll::QorLayer::~QorLayer() {
    QorSharedInstanceLock lock;
    mColorAnimes.clear();
    mAutoScrolls.clear();
    mMapChip.reset();
}

uint16_t QorScroll::QorLayer::getCell(int32_t column, int32_t row) const {
    if (column < 0 || row < 0 || column >= mWidth || row >= mHeight) return 0;
    return mChips[size_t(row) * size_t(mWidth) + size_t(column)];
}

void QorScroll::QorLayer::setCell(int32_t column, int32_t row, uint16_t chip) {
    if (column < 0 || row < 0 || column >= mWidth || row >= mHeight) return;
    mChips[size_t(row) * size_t(mWidth) + size_t(column)] = chip;
}

void QorScroll::QorLayer::copyCells(int32_t dstColumn, int32_t dstRow, int32_t srcColumn, int32_t srcRow,
                                    int32_t width, int32_t height) {
    if (srcColumn >= mWidth || dstColumn >= mWidth || srcRow >= mHeight || dstRow >= mHeight) return;
    // Clip both rectangles together, in 64 bits so no sum overflows.
    int64_t sc = srcColumn, dc = dstColumn, sr = srcRow, dr = dstRow, w = width, h = height;
    const int64_t skipColumns = std::max<int64_t>({0, -sc, -dc});
    const int64_t skipRows = std::max<int64_t>({0, -sr, -dr});
    sc += skipColumns, dc += skipColumns, w -= skipColumns;
    sr += skipRows, dr += skipRows, h -= skipRows;
    w = std::min({w, mWidth - sc, mWidth - dc});
    h = std::min({h, mHeight - sr, mHeight - dr});
    if (w <= 0 || h <= 0) return;
    for (int64_t r = 0; r < h; ++r)
        std::memmove(&mChips[size_t((dr + r) * mWidth + dc)], &mChips[size_t((sr + r) * mWidth + sc)],
                     size_t(w) * sizeof(uint16_t));
}

QorScroll::QorScroll(QorSharedBuffer* mapData, QorSGraEng::QorTextureSet* textureSet, float zStep,
                     float zBase)
    : mZStep(zStep), mZBase(zBase), mMapData(mapData), mTextureSet(textureSet) {
    if (mMapData) {
        mData = mMapData->getData();
        mSize = mMapData->getSize();
    }
    if (const char* error = open()) {
        // No map data at all is a scroll without a map, not a fault.
        if (mData) platform::debugPrint("scroll map: %s\n", error);
        close();
    }
    static const uint32_t sPaletteKey = calcNameHash("PALETTE");
    if (mTextureSet) mPaletteTexture = mTextureSet->findTexture(sPaletteKey);
}

QorScroll::~QorScroll() {
    QorSharedInstanceLock lock;
    for (const QorMapTaskLayer::SPtr& layer : mCommandLayers) layer->mTask.reset();
    mPaletteAnimes.clear();
    mCAnimes.clear();
    mSequences.clear();
}

bool QorScroll::inside(uint64_t offset, uint64_t length) const {
    return mData && isInside(offset, length, mSize);
}

void QorScroll::close() {
    mOpen = false;
    mChipWidth = mChipHeight = mCellColumns = mCellRows = mChipsPerCell = 0;
    mViewColumns = mViewRows = 0;
    mAttrOffset = mCodeGridOffset = mCodeGridWidth = mCodeGridHeight = 0;
    mCommandOffset = mCommandNodes = 0;
    mSequenceTable = mChipAnimeTable = mChipListTable = nullptr;
    mPaletteAnimeTable = mColorAnimeTable = mAutoScrollTable = nullptr;
    mLayers.clear();
    mDrawingOrder.clear();
    mCommandLayers.clear();
    mLayerIds.clear();
    mCodeGridIds.clear();
    mCommandLayerIds.clear();
}

const uint8_t* QorScroll::table(uint32_t field, uint32_t fromHeader, uint64_t recordSize, bool& bad) const {
    if (mHeaderSize < fromHeader) return nullptr;
    const uint32_t offset = loadLE32(mData + field);
    if (offset == 0) return nullptr;
    if (!inside(offset, recordSize)) bad = true;
    return bad ? nullptr : mData + offset;
}

bool QorScroll::readIds(uint32_t offset, uint32_t count, std::map<uint32_t, int32_t>& ids) const {
    if (offset == 0) return true;
    if (!inside(offset, uint64_t(count) * 4)) return false;
    for (uint32_t i = 0; i < count; ++i) ids[loadLE32(mData + offset + 4 * i)] = int32_t(i);
    return true;
}

const char* QorScroll::open() {
    if (!inside(0, kMinHeader)) return "shorter than its header";
    const uint8_t* d = mData;
    mHeaderSize = loadLE32(d);
    if (mHeaderSize < kMinHeader || mHeaderSize > mSize) return "header size outside the data";

    mChipWidth = d[16] * d[18];
    mChipHeight = d[17] * d[19];
    mCellColumns = d[20];
    mCellRows = d[21];
    mChipsPerCell = mCellColumns * mCellRows;
    if (mChipWidth == 0 || mChipHeight == 0 || mChipsPerCell == 0) return "chip or cell size 0";
    mViewColumns = kViewWidth / mChipWidth;
    mViewRows = mViewColumns * 9 / 16 + 1;
    mTextureWidth = float(std::max<uint16_t>(1, loadLE16(d + 72)));
    mTextureHeight = float(std::max<uint16_t>(1, loadLE16(d + 74)));
    mTexCoordOffset = loadLE32(d + 28);

    mAttrOffset = loadLE32(d + 32);
    const uint32_t blockOffset = loadLE32(d + 40);
    const uint32_t layerCount = loadLE32(d + 44);
    const uint32_t layerOffset = loadLE32(d + 48);
    if (!inside(layerOffset, uint64_t(layerCount) * 8)) return "layer descriptors past the end";

    const uint32_t commandLayerCount = loadLE32(d + 56);
    const uint32_t commandLayerOffset = loadLE32(d + 60);
    if (!inside(commandLayerOffset, uint64_t(commandLayerCount) * 8))
        return "command-layer descriptors past the end";

    mCommandOffset = loadLE32(d + 64);
    if (mCommandOffset != 0) {
        if (!inside(mCommandOffset, kCommandNodeSize)) return "command table past the end";
        // Index 255 names no node, so a tree holds at most 255.
        mCommandNodes = std::min<uint32_t>(kNoNode, (mSize - mCommandOffset) / kCommandNodeSize);
    }

    bool bad = false;
    mSequenceTable = table(68, kMinHeader, std::max<uint32_t>(20, loadLE32(d + 8)), bad);
    mChipListTable = table(92, kChipAnimeHeader, std::max<uint32_t>(8, loadLE32(d + 88)), bad);
    mChipAnimeTable = table(104, kChipAnimeHeader, std::max<uint32_t>(20, loadLE32(d + 96)), bad);
    mPaletteAnimeTable = table(128, kPaletteHeader, 52, bad);
    if (mHeaderSize >= kColorAnimeHeader)
        mColorAnimeTable = table(160, kColorAnimeHeader, std::max<uint32_t>(20, loadLE32(d + 152)), bad);
    if (mHeaderSize >= kAutoScrollHeader)
        mAutoScrollTable = table(172, kAutoScrollHeader, std::max<uint32_t>(20, loadLE32(d + 164)), bad);
    if (bad) return "animation table past the end";

    // The cell codes: a byte grid for short headers, else the first code grid.
    mWideCodes = mHeaderSize >= kCodeGridHeader;
    if (!mWideCodes) {
        mCodeGridWidth = d[22];
        mCodeGridHeight = d[23];
        mCodeGridOffset = loadLE32(d + 52);
        if (!inside(mCodeGridOffset, uint64_t(mCodeGridWidth) * mCodeGridHeight))
            return "collision grid past the end";
    } else if (loadLE32(d + 132) != 0) {
        const uint32_t descriptor = loadLE32(d + 136);
        if (!inside(descriptor, 8)) return "collision-code grid descriptor past the end";
        mCodeGridWidth = d[descriptor];
        mCodeGridHeight = d[descriptor + 1];
        mCodeGridOffset = loadLE32(d + descriptor + 4);
        if (!inside(mCodeGridOffset, uint64_t(mCodeGridWidth) * mCodeGridHeight * 4))
            return "collision-code grid past the end";
    }

    const bool hidden = mCommandOffset != 0;
    for (uint32_t i = 0; i < layerCount; ++i) {
        const uint8_t* desc = d + layerOffset + 8 * i;
        const int32_t cellsWide = desc[0], cellsHigh = desc[1];
        const uint32_t gridOffset = loadLE32(desc + 4);
        if (!inside(gridOffset, uint64_t(cellsWide) * cellsHigh * 2)) return "layer cell grid past the end";

        QorLayer::SPtr layer(new QorLayer());
        layer->mFlags = desc[2];
        layer->mDepth = (desc[2] & 0x80) ? 0 : 16;
        layer->mVisible = hidden ? 0 : 1;
        layer->mWidth = cellsWide * mCellColumns;
        layer->mHeight = cellsHigh * mCellRows;
        layer->mChips.resize(size_t(layer->mWidth) * size_t(layer->mHeight));
        layer->mOwner = this;
        layer->mMapChip = new QorSOMapChip(uint32_t(mViewColumns * mViewRows));
        layer->mMapChip->mParentParams = &mParams;
        layer->mMapChip->mMinFilter = layer->mMapChip->mMagFilter = 0;
        buildVertexGrid(*layer);
        layer->mMapChip->setTextureSet(mTextureSet.get());
        for (int32_t cellRow = 0; cellRow < cellsHigh; ++cellRow) {
            const uint8_t* stored = d + gridOffset + 2 * size_t(cellsHigh - 1 - cellRow) * cellsWide;
            for (int32_t cellColumn = 0; cellColumn < cellsWide; ++cellColumn) {
                const uint32_t block = loadLE16(stored + 2 * cellColumn);
                const uint64_t first = blockOffset + uint64_t(block) * mChipsPerCell * 2;
                if (!inside(first, uint64_t(mChipsPerCell) * 2)) return "block past the end";
                for (int32_t chipRow = 0; chipRow < mCellRows; ++chipRow) {
                    const uint8_t* chips = d + first + 2 * size_t(mCellRows - 1 - chipRow) * mCellColumns;
                    uint16_t* out = &layer->mChips[size_t(cellRow * mCellRows + chipRow) * layer->mWidth +
                                                   size_t(cellColumn * mCellColumns)];
                    for (int32_t c = 0; c < mCellColumns; ++c) out[c] = loadLE16(chips + 2 * c);
                }
            }
        }
        mDrawingOrder[uint8_t(255 - desc[2])] = layer.get();
        mLayers.push_back(layer);
    }

    for (uint32_t i = 0; i < commandLayerCount; ++i) {
        const uint8_t* desc = d + commandLayerOffset + 8 * i;
        const uint32_t gridOffset = loadLE32(desc + 4);
        const uint32_t cells = uint32_t(desc[0]) * desc[1];
        if (!inside(gridOffset, cells)) return "command grid past the end";
        QorMapTaskLayer::SPtr layer(new QorMapTaskLayer());
        layer->mOwner = this;
        layer->mGrid.assign(d + gridOffset, d + gridOffset + cells);
        layer->mWidth = desc[0];
        layer->mHeight = desc[0] ? cells / desc[0] : 0;
        mCommandLayers.push_back(layer);
    }

    if (mHeaderSize >= kIdListHeader) {
        const uint32_t codeGrids = loadLE32(d + 132);
        if (!readIds(loadLE32(d + 140), layerCount, mLayerIds) ||
            !readIds(loadLE32(d + 144), codeGrids, mCodeGridIds) ||
            !readIds(loadLE32(d + 148), commandLayerCount, mCommandLayerIds))
            return "id list past the end";
    }
    mOpen = true;
    return nullptr;
}

int32_t QorScroll::findId(const std::map<uint32_t, int32_t>& ids, uint32_t id) {
    const auto it = ids.find(id);
    return it == ids.end() ? -1 : it->second;
}

uint8_t QorScroll::findCommandNode(uint8_t code, uint32_t* count, const uint8_t** list) const {
    if (!mOpen || mCommandOffset == 0) return kNoNode;
    uint32_t index = 0;
    // A well-formed tree is no deeper than its node count; a cycle ends here.
    for (uint32_t step = 0; step < mCommandNodes && index < mCommandNodes; ++step) {
        const uint8_t* node = mData + mCommandOffset + kCommandNodeSize * index;
        if (node[0] == code) {
            const uint32_t listOffset = loadLE32(node + 8);
            if (!inside(uint64_t(mCommandOffset) + listOffset, 0)) return kNoNode;
            if (count) *count = loadLE32(node + 4);
            if (list) *list = mData + mCommandOffset + listOffset;
            return uint8_t(index);
        }
        index = code < node[0] ? node[1] : node[2];
    }
    return kNoNode;
}

QorScroll::QorLayer* QorScroll::getLayer(int32_t index) const {
    return index >= 0 && index < int32_t(mLayers.size()) ? mLayers[size_t(index)].get() : nullptr;
}

int32_t QorScroll::getLayerWidth(int32_t layer) const {
    const QorLayer* l = getLayer(layer);
    return l ? l->mWidth : 0;
}

int32_t QorScroll::getLayerHeight(int32_t layer) const {
    const QorLayer* l = getLayer(layer);
    return l ? l->mHeight : 0;
}

uint16_t QorScroll::getCell(int32_t layer, int32_t column, int32_t row) const {
    const QorLayer* l = getLayer(layer);
    return l ? l->getCell(column, row) : 0;
}

void QorScroll::setCell(int32_t layer, int32_t column, int32_t row, uint16_t chip) {
    if (QorLayer* l = getLayer(layer)) l->setCell(column, row, chip);
}

void QorScroll::copyCells(int32_t layer, int32_t dstColumn, int32_t dstRow, int32_t srcColumn, int32_t srcRow,
                          int32_t width, int32_t height) {
    if (QorLayer* l = getLayer(layer)) l->copyCells(dstColumn, dstRow, srcColumn, srcRow, width, height);
}

uint32_t QorScroll::chipAttr(int32_t column, int32_t row) const {
    // Chips are written at run time, so their attribute entry is checked here.
    const uint16_t chip = mLayers[0]->getCell(column, row);
    const uint64_t at = uint64_t(mAttrOffset) + uint64_t(chip) * 4;
    return inside(at, 4) ? loadLE32(mData + at) : 0;
}

QorScroll::ChipPoint QorScroll::toChip(const QorVector3& point) const {
    const QorLayer& layer = *mLayers[0];
    ChipPoint p{};
    toChipAxis(point.x, mChipWidth, layer.mWidth, p.column, p.x);
    toChipAxis(point.y, mChipHeight, layer.mHeight, p.row, p.y);
    return p;
}

uint32_t QorScroll::getChipAttr(const QorVector3& point) const {
    if (mLayers.empty() || mLayers[0]->mChips.empty()) return 0;
    const ChipPoint p = toChip(point);
    const uint32_t attr = chipAttr(p.column, p.row);
    const uint32_t code = attr & 0xFF;
    if (code == 0 || code == 16) return attr;
    const Shape shape(code, mChipWidth, mChipHeight);
    if (!shape.valid) return 0;
    return shape.solidVertical(p.x, p.y) ? attr : attr & ~0xFFu;
}

float QorScroll::walk(int32_t push, const QorVector3& point, uint32_t mask, bool& found) const {
    found = false;
    if (mLayers.empty() || mLayers[0]->mChips.empty()) return 0.0f;
    const QorLayer& layer = *mLayers[0];
    const bool vertical = push == kPushUp || push == kPushDown;
    const int32_t size = vertical ? mChipHeight : mChipWidth;
    const int32_t count = vertical ? layer.mHeight : layer.mWidth;
    const int32_t limit = 2 * (vertical ? mCellRows : mCellColumns);
    const float start = vertical ? point.y : point.x;

    // The coordinate across the search axis is converted once.
    int32_t fixedIndex = 0, fixedOffset = 0;
    if (vertical)
        toChipAxis(point.x, mChipWidth, layer.mWidth, fixedIndex, fixedOffset);
    else
        toChipAxis(point.y, mChipHeight, layer.mHeight, fixedIndex, fixedOffset);

    const auto stop = [&](float m) {
        const float result = m - start;
        found = result != 0.0f;
        return result;
    };
    float m = start;
    for (int32_t step = 0; step < limit; ++step) {
        int32_t index = 0, offset = 0;
        toChipAxis(m, size, count, index, offset);
        const uint32_t attr = vertical ? chipAttr(fixedIndex, index) : chipAttr(index, fixedIndex);
        const uint32_t code = attr & 0xFF;
        if ((attr & mask) != 0 || code == 0) return stop(m);
        const float near = float(int64_t(index) * size);
        const float past = push == kPushUp || push == kPushLeft ? near - kClear : near + float(size);
        if (code == 16) {
            m = past;
            continue;
        }
        const Shape shape(code, mChipWidth, mChipHeight);
        if (!shape.valid) continue; // not a shape: the step is used up in place
        const int32_t x = vertical ? fixedOffset : offset;
        const int32_t y = vertical ? offset : fixedOffset;
        const bool solid = vertical ? shape.solidVertical(x, y) : shape.solidHorizontal(x, y);
        const bool pushesThrough = push == kPushUp      ? !shape.mirrored
                                   : push == kPushDown  ? shape.mirrored
                                   : push == kPushRight ? shape.rightSolid
                                                        : !shape.rightSolid;
        if (pushesThrough) {
            if (!solid) return stop(m);
            m = past;
            // Pushed out below a floor shape, the ceiling search ends there.
            if (push == kPushDown) return stop(m);
            continue;
        }
        if (solid) {
            if (push == kPushUp)
                m = near + float(shape.s(x)) - kClear;
            else if (push == kPushDown)
                m = near + float(shape.t(x) + 1);
            else if (push == kPushRight)
                m = near + float(shape.e(y));
            else
                m = near + float(shape.b(y)) - kClear;
        }
        return stop(m);
    }
    // The limit was used up: a point buried this deep reports no terrain.
    return 0.0f;
}

float QorScroll::getFloorOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    return walk(kPushUp, point, mask, found);
}

float QorScroll::getCeilingOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    return walk(kPushDown, point, mask, found);
}

float QorScroll::getLeftWallOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    return walk(kPushRight, point, mask, found);
}

float QorScroll::getRightWallOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    return walk(kPushLeft, point, mask, found);
}

uint32_t QorScroll::getCellCode(const QorVector3& point) const {
    if (!mOpen || mCodeGridWidth == 0 || mCodeGridHeight == 0 || (mWideCodes && mCodeGridOffset == 0))
        return 0;
    const int32_t cellWidth = mCellColumns * mChipWidth, cellHeight = mCellRows * mChipHeight;
    const int32_t column = std::clamp<int32_t>(truncate(point.x) / cellWidth, 0, int32_t(mCodeGridWidth) - 1);
    const int32_t row = std::clamp<int32_t>(truncate(point.y) / cellHeight, 0, int32_t(mCodeGridHeight) - 1);
    const size_t at = size_t(row) * mCodeGridWidth + size_t(column);
    return mWideCodes ? loadLE32(mData + mCodeGridOffset + 4 * at) : mData[mCodeGridOffset + at];
}

namespace {

// One vertex of the map-chip data: x, y, z, u, v.
uint8_t* vertexAt(uint8_t* data, uint32_t quad, uint32_t corner) {
    return data + quad * QorSOMapChip::kQuadSize + corner * QorSOMapChip::kVertexSize;
}

void putFloat(uint8_t* at, float value) {
    storeUnaligned(at, value);
}

// Brings the offset into [-period, period] in whole periods: up to just
// above -period from below, down to at most period from above. The steps are
// counted at once, so a far offset costs no loop; an offset that is not a
// number, or a period that is not positive and finite, leaves 0.
void wrapOffset(float& offset, float period) {
    if (!(period > 0.0f) || !std::isfinite(period) || !std::isfinite(offset)) {
        offset = 0.0f;
        return;
    }
    if (offset < -period) offset += std::ceil((-period - offset) / period) * period;
    if (offset > period) offset -= std::ceil((offset - period) / period) * period;
    // Rounding may leave it a hair outside.
    if (offset < -period) offset += period;
    if (offset > period) offset -= period;
}

void addFloat(uint8_t* at, float value) {
    storeUnaligned(at, loadUnaligned<float>(at) + value);
}

} // namespace

void QorScroll::chipTexCoords(uint16_t chip, float& u, float& v) const {
    // Chips are written at run time, so their entry is checked here.
    const uint64_t at = uint64_t(mTexCoordOffset) + uint64_t(chip) * 8;
    if (mTexCoordOffset == 0 || !inside(at, 8)) {
        u = v = 0.0f;
        return;
    }
    u = loadLEF32(mData + at);
    v = loadLEF32(mData + at + 4);
}

void QorScroll::buildVertexGrid(QorLayer& layer) const {
    QorSOMapChip& chip = *layer.mMapChip;
    uint8_t* data = chip.getVertexData()->getData();
    const float s = float(mChipWidth);
    // Corners (left, top), (left, bottom), (right, bottom), (right, top).
    static const int32_t kCornerX[4] = {0, 0, 1, 1}, kCornerY[4] = {0, 1, 1, 0};
    for (int32_t i = 0; i < mViewRows; ++i)
        for (int32_t j = 0; j < mViewColumns; ++j) {
            const uint32_t quad = uint32_t(i * mViewColumns + j);
            if (quad >= chip.getQuadCapacity()) return;
            for (uint32_t corner = 0; corner < 4; ++corner) {
                const float x = float(j + kCornerX[corner]) * s - 256.0f;
                const float y = float(i + kCornerY[corner]) * s - 144.0f;
                uint8_t* v = vertexAt(data, quad, corner);
                putFloat(v, x);
                putFloat(v + 4, y);
                putFloat(v + 8, 0.0f);
                putFloat(v + 12, (mTextureWidth / 2.0f - 256.0f + (x + 256.0f)) / mTextureWidth);
                putFloat(v + 16, (mTextureHeight / 2.0f + 144.0f - (y + 144.0f)) / mTextureHeight);
            }
        }
}

bool QorScroll::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    for (;;) {
        frame();
        CO_SLEEP(0);
    }
    CO_END;
}

void QorScroll::frame() {
    const QorSApplication* app = QorSApplication::getInstance();
    const float dt = mParams.getWorldTimeScale() * (app ? app->speed : 1.0f);

    // The camera: where the view sits in the map, in whole pixels.
    float camera[3] = {0.0f, 0.0f, 0.0f};
    if (const QorObjParams* parent = mParams.mParentParams) {
        QorMatrix view = parent->mLocalMatrix;
        view.invert();
        const math::Vector3 at = view.getRow(3);
        camera[0] = std::trunc(at.x);
        camera[1] = std::trunc(at.y);
    }
    mParams.mLocalMatrix.setTranslation(camera[0], camera[1], camera[2]);
    watchCommandLayers(camera);

    mDrawnCount = 0;
    QorSceneGraph* drawList = mDrawList.get();
    for (const auto& [key, layer] : mDrawingOrder) {
        if (!layer->mVisible) {
            layer->mMapChip->unlink();
            layer->mParams.mVisible = 0;
            continue;
        }
        advanceLayer(*layer, dt);
        updateLayer(*layer, camera);
        if (drawList) drawList->addSOByPriority(layer->mMapChip.get(), layer->mDepth);
        layer->mParams.mVisible = 1;
        ++mDrawnCount;
        layer->updatePlayers(dt);
    }
    updatePlayers(dt);
}

void QorScroll::advanceLayer(QorLayer& layer, float dt) {
    if (layer.mAutoPeriod[0] != 0.0f || layer.mAutoPeriod[1] != 0.0f) {
        for (int axis = 0; axis < 3; ++axis) layer.mAutoOffset[axis] += dt * layer.mAutoSpeed[axis];
        for (int axis = 0; axis < 2; ++axis) {
            if (layer.mAutoPeriod[axis] != 0.0f) wrapOffset(layer.mAutoOffset[axis], layer.mAutoPeriod[axis]);
        }
    } else {
        std::fill(std::begin(layer.mAutoOffset), std::end(layer.mAutoOffset), 0.0f);
    }
    if (layer.mWaveAmplitude[0] != 0.0f || layer.mWaveAmplitude[1] != 0.0f)
        for (int axis = 0; axis < 3; ++axis) layer.mWavePhase[axis] += dt * layer.mWavePhaseSpeed[axis];
}

void QorScroll::updateLayer(QorLayer& layer, const float camera[3]) const {
    float* p = layer.mPosition;
    p[0] = layer.mRate[0] * camera[0] + layer.mOffset[0] + layer.mAutoOffset[0];
    p[1] = layer.mRate[1] * camera[1] + layer.mOffset[1] + layer.mAutoOffset[1];
    p[2] = camera[2] + layer.mOffset[2] + layer.mAutoOffset[2];
    layer.mParams.mParentParams = mParams.mParentParams;
    layer.mParams.mLocalMatrix.setTranslation(camera[0] - p[0], camera[1] - p[1], camera[2] - p[2]);

    // Whole chips scroll through the texture coordinates; the rest of a chip
    // moves the quads. Chip sizes are powers of two.
    QorSOMapChip& chip = *layer.mMapChip;
    const int32_t px = truncate(p[0]), py = truncate(p[1]);
    const float dx = -float(px & (mChipWidth - 1)), dy = -float(py & (mChipHeight - 1));
    const float dz = float(layer.mDepth) * mZStep + mZBase;
    if (dx == 0.0f && dy == 0.0f && dz == 0.0f)
        chip.mLocalMatrix.setIdentity();
    else
        chip.mLocalMatrix.setTranslation(dx, dy, dz);

    const float ju = (1.0f / 256.0f) / mTextureWidth, jv = (1.0f / 256.0f) / mTextureHeight;
    const float spanU = float(mChipWidth) / mTextureWidth - 2.0f * ju;
    const float spanV = float(mChipHeight) / mTextureHeight - 2.0f * jv;

    // The first grid column and row the layer reaches, and how many; wide,
    // since a position far out saturates at the ends of the int32 range.
    const auto clip = [](int64_t first, int32_t view, int32_t size, int32_t& skip, int32_t& count) {
        skip = 0;
        if (first < 0) {
            skip = int32_t(std::min<int64_t>(-first, view));
            first = 0;
        }
        count = first >= size ? 0 : int32_t(std::min<int64_t>(view - skip, size - first));
        return int32_t(std::min<int64_t>(first, size));
    };
    int32_t skipColumns = 0, columns = 0, skipRows = 0, rows = 0;
    const int32_t firstColumn = clip(int64_t(truncate(p[0] / float(mChipWidth))) - (mViewColumns >> 1),
                                     mViewColumns, layer.mWidth, skipColumns, columns);
    const int32_t firstRow = clip(int64_t(truncate(p[1] / float(mChipHeight))) - (mViewRows >> 1), mViewRows,
                                  layer.mHeight, skipRows, rows);
    // A layer with rows but no columns (or the reverse) has no chips to show.
    if (columns == 0 || rows == 0) return;

    uint8_t* data = chip.getVertexData()->getData();
    const float* amplitude = layer.mWaveAmplitude;
    const bool waving = amplitude[0] != 0.0f || amplitude[1] != 0.0f;
    float U = 0.0f, V = 0.0f, W = 0.0f;
    for (int32_t r = 0; r < rows; ++r) {
        if (amplitude[0] != 0.0f)
            U = std::sin(float(r) * layer.mWaveFrequency[0] + layer.mWavePhase[0]) * amplitude[0];
        if (amplitude[1] != 0.0f) {
            V = W;
            W = std::sin(float(r) * layer.mWaveFrequency[1] + layer.mWavePhase[1]) * amplitude[1];
        }
        const uint16_t* cells =
            &layer.mChips[size_t(firstRow + r) * size_t(layer.mWidth) + size_t(firstColumn)];
        for (int32_t k = 0; k < columns; ++k) {
            const uint32_t quad = uint32_t((skipRows + r) * mViewColumns + skipColumns + k);
            if (quad >= chip.getQuadCapacity()) break;
            float u = 0.0f, v = 0.0f;
            chipTexCoords(cells[k], u, v);
            const float left = u + ju, right = u + ju + spanU, top = v - jv, bottom = v - jv - spanV;
            const float uv[4][2] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
            for (uint32_t corner = 0; corner < 4; ++corner) {
                uint8_t* vertex = vertexAt(data, quad, corner);
                putFloat(vertex + 12, uv[corner][0]);
                putFloat(vertex + 16, uv[corner][1]);
                if (!waving) continue;
                addFloat(vertex, U);
                addFloat(vertex + 4, corner == 0 || corner == 3 ? V : W);
            }
        }
    }
}

// ---- command layers, map commands and players ----

namespace {

// Steps every player of the map with dt, dropping those that end.
template <class Map> void stepPlayers(Map& players, float dt) {
    for (auto it = players.begin(); it != players.end();) {
        // The player may be dropped by its own update's owner: hold it.
        auto player = it->second;
        it = player->update(dt) ? players.erase(it) : std::next(it);
    }
}

// Start, or rewind when one runs, the player of the id.
template <class Map, class Create> void startOrRewind(Map& players, uint32_t id, Create create) {
    const auto it = players.find(id);
    if (it != players.end()) {
        it->second->rewind();
        return;
    }
    if (auto* player = create()) players[id] = player;
}

// Bytes of each opcode's command.
constexpr uint8_t kCommandSizes[24] = {4, 4, 4,  4, 12, 4,  12, 28, 8, 8, 20, 20,
                                       8, 8, 16, 8, 12, 12, 8,  8,  8, 8, 4,  4};
constexpr float kRates[6] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};

} // namespace

QorTask* QorScroll::QorMapTaskLayer::runCodeCommands(QorMapTaskLayer&, QorScroll& scroll, uint64_t,
                                                     uint8_t code) {
    scroll.runCommands(code);
    return nullptr;
}

uint64_t QorScroll::paletteKey(uint8_t row, uint32_t id, uint32_t subId) {
    return (uint64_t(row) << 56) + (uint64_t(id >> 4) << 28) + uint64_t(subId >> 4);
}

const uint8_t* QorScroll::findRecord(const uint8_t* table, uint32_t stride, uint32_t id) const {
    if (!table || stride < 20) return nullptr;
    const uint64_t base = uint64_t(table - mData);
    uint32_t index = 0;
    // A tree no deeper than the data could hold; a cycle ends here.
    for (uint32_t steps = 0; steps <= mSize / stride; ++steps) {
        const uint64_t at = base + uint64_t(index) * stride;
        if (!inside(at, stride)) return nullptr;
        const uint8_t* record = mData + at;
        const uint32_t recordId = loadLE32(record);
        if (recordId == id) return record;
        index = loadLE16(record + (id < recordId ? 4 : 6));
        if (index == 0xFFFF) return nullptr;
    }
    return nullptr;
}

const uint8_t* QorScroll::keysOf(const uint8_t* table, const uint8_t* record, uint32_t keyStride,
                                 uint32_t keySize) const {
    if (keyStride < keySize) return nullptr;
    const uint64_t at = uint64_t(table - mData) + loadLE32(record + 16);
    return inside(at, uint64_t(loadLE16(record + 12)) * keyStride) ? mData + at : nullptr;
}

uint8_t* QorScroll::texCoordsAt(uint32_t first, uint32_t count) const {
    const uint64_t at = uint64_t(mTexCoordOffset) + uint64_t(first) * 8;
    if (mTexCoordOffset == 0 || !inside(at, uint64_t(count) * 8)) return nullptr;
    return mMapData->getData() + at;
}

void QorScroll::playSequence(uint32_t id) {
    if (!mSequenceTable) return;
    startOrRewind(mSequences, id, [&]() -> QorSequencePlayer* {
        const uint8_t* record = findRecord(mSequenceTable, loadLE32(mData + 8), id);
        return record ? QorSequencePlayer::create(*this, mSequenceTable, record) : nullptr;
    });
}

void QorScroll::playCAnime(uint32_t id) {
    if (!mChipAnimeTable) return;
    startOrRewind(mCAnimes, id, [&]() -> QorCAnimePlayer* {
        const uint8_t* record = findRecord(mChipAnimeTable, loadLE32(mData + 96), id);
        return record ? QorCAnimePlayer::create(*this, mChipAnimeTable, record) : nullptr;
    });
}

void QorScroll::QorLayer::playColorAnime(uint32_t id) {
    const QorScroll& scroll = *mOwner;
    if (!scroll.mColorAnimeTable) return;
    startOrRewind(mColorAnimes, id, [&]() -> QorColorAnimePlayer* {
        const uint8_t* record = scroll.findRecord(scroll.mColorAnimeTable, loadLE32(scroll.mData + 152), id);
        return record ? QorColorAnimePlayer::create(*this, scroll.mColorAnimeTable, record) : nullptr;
    });
}

void QorScroll::QorLayer::playAutoScroll(uint32_t id) {
    const QorScroll& scroll = *mOwner;
    if (!scroll.mAutoScrollTable) return;
    startOrRewind(mAutoScrolls, id, [&]() -> QorAutoScrollSeqPlayer* {
        const uint8_t* record = scroll.findRecord(scroll.mAutoScrollTable, loadLE32(scroll.mData + 164), id);
        return record ? QorAutoScrollSeqPlayer::create(*this, scroll.mAutoScrollTable, record) : nullptr;
    });
}

void QorScroll::QorLayer::updatePlayers(float dt) {
    stepPlayers(mColorAnimes, dt);
    stepPlayers(mAutoScrolls, dt);
}

void QorScroll::updatePlayers(float dt) {
    stepPlayers(mSequences, dt);
    stepPlayers(mCAnimes, dt);
    for (auto it = mPaletteAnimes.begin(); it != mPaletteAnimes.end();) {
        QorTSharedPointer<QorPaletteAnimePlayer> player = it->second;
        if (player->step(dt)) {
            it = mPaletteAnimes.erase(it);
            continue;
        }
        ++it;
        player->writeFrame(mPaletteTexture.get());
    }
}

void QorScroll::watchCommandLayers(const float camera[3]) {
    const int32_t cellWidth = mCellColumns * mChipWidth, cellHeight = mCellRows * mChipHeight;
    for (const QorMapTaskLayer::SPtr& layer : mCommandLayers) {
        if (layer->mWidth == 0 || layer->mHeight == 0) continue;
        std::copy(camera, camera + 3, layer->mCamera);
        const int32_t column =
            std::clamp<int32_t>(truncate(camera[0] / float(cellWidth)), 0, int32_t(layer->mWidth) - 1);
        const int32_t row =
            std::clamp<int32_t>(truncate(camera[1] / float(cellHeight)), 0, int32_t(layer->mHeight) - 1);
        const uint8_t code = layer->mGrid[size_t(row) * layer->mWidth + size_t(column)];
        if (code == layer->mLastCode) continue;
        // The task of the last code ends before the new code runs.
        if (QorTSharedPointer<QorTask> task = std::move(layer->mTask)) task->end();
        layer->mLastCode = code;
        if (!layer->mCallback) continue;
        layer->mTask = layer->mCallback(*layer, *this, layer->mUserData, code);
        if (layer->mTask) addChild(layer->mTask.get());
    }
}

void QorScroll::runCommands(uint8_t code) {
    uint32_t count = 0;
    const uint8_t* list = nullptr;
    if (findCommandNode(code, &count, &list) == kNoNode) return;
    uint64_t at = uint64_t(list - mData);
    for (uint32_t i = 0; i < count; ++i) {
        if (!inside(at, 1)) return;
        const uint8_t opcode = mData[at];
        if (opcode >= std::size(kCommandSizes)) return;
        const uint8_t size = kCommandSizes[opcode];
        if (!inside(at, size) || !runCommand(mData + at)) return;
        at += size;
    }
}

bool QorScroll::runCommand(const uint8_t* c) {
    QorLayer* layer = getLayer(mCurrentLayer);
    QorSOMapChip* chip = layer ? layer->mMapChip.get() : nullptr;
    const auto f = [c](uint32_t at) { return loadLEF32(c + at); };
    const auto id = [c] { return loadLE32(c + 4); };
    switch (c[0]) {
    case 0:
        mCurrentLayer = c[1];
        return true;
    case 5:
        // The rate table has six entries.
        if (c[1] >= std::size(kRates) || c[2] >= std::size(kRates)) return false;
        break;
    case 8:
        playSequence(id());
        return true;
    case 9:
        mSequences.erase(id());
        return true;
    case 12:
        playCAnime(id());
        return true;
    case 13:
        mCAnimes.erase(id());
        return true;
    case 16: {
        const uint64_t key = paletteKey(c[1], id(), loadLE32(c + 8));
        if (mPaletteAnimeTable && !mPaletteAnimes.count(key))
            mPaletteAnimes[key] =
                new QorPaletteAnimePlayer(mMapData.get(), mPaletteAnimeTable, id(), loadLE32(c + 8), c[1]);
        return true;
    }
    case 17:
        mPaletteAnimes.erase(paletteKey(c[1], id(), loadLE32(c + 8)));
        return true;
    default:
        break;
    }
    // The rest change the current layer.
    if (!layer) return true;
    switch (c[0]) {
    case 1:
        layer->mVisible = c[1];
        break;
    case 2:
        layer->mDepth = c[1];
        break;
    case 3:
        chip->mColorBlendMode = c[1];
        break;
    case 4:
        layer->mOffset[0] = f(4), layer->mOffset[1] = f(8), layer->mOffset[2] = 0.0f;
        break;
    case 5:
        layer->mRate[0] = kRates[c[1]], layer->mRate[1] = kRates[c[2]], layer->mRate[2] = 0.0f;
        break;
    case 6:
        layer->mAutoSpeed[0] = f(4), layer->mAutoSpeed[1] = f(8), layer->mAutoSpeed[2] = 0.0f;
        layer->mAutoPeriod[0] = float(c[1]) * getCellWidth();
        layer->mAutoPeriod[1] = float(c[2]) * getCellHeight();
        layer->mAutoPeriod[2] = 0.0f;
        if (!c[3]) std::fill(std::begin(layer->mAutoOffset), std::end(layer->mAutoOffset), 0.0f);
        break;
    case 7:
        for (int axis = 0; axis < 2; ++axis) {
            layer->mWaveAmplitude[axis] = f(4 + 12 * axis);
            layer->mWavePhaseSpeed[axis] = f(8 + 12 * axis);
            layer->mWaveFrequency[axis] = f(12 + 12 * axis);
        }
        layer->mWaveAmplitude[2] = layer->mWavePhaseSpeed[2] = layer->mWaveFrequency[2] = 0.0f;
        std::fill(std::begin(layer->mWavePhase), std::end(layer->mWavePhase), 0.0f);
        break;
    case 10:
        chip->mModColor = QorColor{f(4), f(8), f(12), f(16)};
        break;
    case 11:
        chip->mAddColor = QorColor{f(4), f(8), f(12), f(16)};
        break;
    case 14:
        layer->mRate[0] = f(4), layer->mRate[1] = f(8), layer->mRate[2] = 0.0f;
        break;
    case 15: {
        if (id() == 0) {
            QorSharedInstanceLock lock;
            chip->mShaderSet.reset();
            break;
        }
        // The container of shader sets named in the header.
        QorSResPool* pool = QorSResPool::getInstance();
        auto* container =
            pool && inside(120, 4)
                ? dynamic_cast<QorSceneGraph::QorResRenderingPass*>(pool->find(loadLE32(mData + 120)))
                : nullptr;
        if (!container) break;
        QorSharedInstanceLock lock;
        chip->mShaderSet = container->findShaderSet(id());
        break;
    }
    case 18:
        layer->playColorAnime(id());
        break;
    case 19:
        layer->mColorAnimes.erase(id());
        break;
    case 20:
        layer->playAutoScroll(id());
        break;
    case 21:
        layer->mAutoScrolls.erase(id());
        break;
    case 22:
        chip->mColorWriteMask = 0x0F;
        chip->mStencilTest = 1;
        chip->mStencilFunc = c[2] ? 5 : 6;
        chip->mStencilRef = chip->mStencilMask = c[1];
        chip->mStencilFailOp = chip->mStencilDepthFailOp = chip->mStencilPassOp = 0;
        break;
    case 23:
        chip->mColorWriteMask = 0;
        chip->mStencilTest = 1;
        chip->mStencilFunc = 7;
        chip->mStencilRef = chip->mStencilMask = c[1];
        chip->mStencilFailOp = chip->mStencilDepthFailOp = 0;
        chip->mStencilPassOp = 2;
        break;
    default:
        break;
    }
    return true;
}
