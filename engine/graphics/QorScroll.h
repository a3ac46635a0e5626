#pragma once
// A scroll map as a task: built from a scroll-map resource's map data and
// texture set, drawn under its parameter block into a scene graph. It reads
// the map data in place and answers the chip collision queries on layer 0.
//
// Each frame the task takes the camera from its parent block (the view
// transform, in whole pixels), lets its command layers run the command list
// of a code the camera has just entered, lays every visible layer's quad grid
// around the camera and puts its map-chip object on the draw list with the
// layer's depth as priority, then steps the animation players. A layer
// scrolls by whole chips through the quads' texture coordinates and by the
// rest of a chip through the object's matrix: with 16-pixel chips and the
// layer at x = 37, the grid starts at chip column 2 - 16 and moves 5 pixels
// left. Quads the layer does not reach keep what they last showed.
//
// Coordinates are pixels; chip row 0 and cell row 0 are at the map's origin
// edge, and y grows away from it. A layer's first stored cell row, and within
// a block its first stored chip row, are the far rows of the grid.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorScrollCollision.h"
#include "engine/resource/QorRes.h"
#include "engine/runtime/QorObjParams.h"

#include <cstdint>
#include <map>
#include <vector>

class QorPaletteAnimePlayer;
class QorSharedBuffer;
class QorSOMapChip;

// The resource kind of a scroll map.
class QorResScroll : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResScroll>;

    explicit QorResScroll(uint32_t key);
    explicit QorResScroll(const char* name);
    ~QorResScroll() override;

    QorTSharedPointer<QorSharedBuffer> mMapData;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
};

class QorScroll : public QorScrollCollision {
public:
    using SPtr = QorTSharedPointer<QorScroll>;

    // The width in pixels the layers' quad grids cover.
    static constexpr int32_t kViewWidth = 512;
    // A command-tree index that names no node.
    static constexpr uint8_t kNoNode = 255;

    // One map layer: its chip grid (row 0 first), its map-chip object and its
    // scrolling state. Its parameter block follows the layer on the screen,
    // for objects that scroll with it.
    class QorLayer : public QorTSharedInstance<QorLayer> {
    public:
        using SPtr = QorTSharedPointer<QorLayer>;
        class QorColorAnimePlayer;
        class QorAutoScrollSeqPlayer;

        QorLayer();
        ~QorLayer() override;

        // 0 outside the grid; writes outside are ignored.
        uint16_t getCell(int32_t column, int32_t row) const;
        void setCell(int32_t column, int32_t row, uint16_t chip);
        // Copies a block of chips within the grid; both rectangles are clipped
        // together so only cells whose source and destination lie inside move.
        void copyCells(int32_t dstColumn, int32_t dstRow, int32_t srcColumn, int32_t srcRow, int32_t width,
                       int32_t height);

        QorSOMapChip* getMapChip() const { return mMapChip.get(); }
        // Start, or rewind when running, the colour animation or auto-scroll
        // sequence with the id; nothing without its table or record.
        void playColorAnime(uint32_t id);
        void playAutoScroll(uint32_t id);
        // Steps the layer's players, dropping those that end.
        void updatePlayers(float dt);

        QorScroll* mOwner = nullptr;
        QorTSharedPointer<QorSOMapChip> mMapChip;
        QorObjParams mParams;
        uint8_t mVisible = 1;
        // Scroll position of the last frame.
        float mPosition[3] = {-10000.0f, -10000.0f, 0.0f};
        float mOffset[3] = {};
        // The third rate is not used.
        float mRate[3] = {1.0f, 1.0f, 1.0f};
        // Pixels per frame-time unit; the period wraps the offset on an axis
        // (0: not wrapped).
        float mAutoSpeed[3] = {};
        float mAutoPeriod[3] = {};
        float mAutoOffset[3] = {};
        float mWaveAmplitude[3] = {};
        float mWavePhaseSpeed[3] = {};
        float mWaveFrequency[3] = {};
        float mWavePhase[3] = {};
        // 0 when bit 7 of the flags byte is set, else 16.
        uint8_t mDepth = 16;
        uint8_t mFlags = 0;
        int32_t mWidth = 0;
        int32_t mHeight = 0;
        std::vector<uint16_t> mChips;
        std::map<uint32_t, QorTSharedPointer<QorColorAnimePlayer>> mColorAnimes;
        std::map<uint32_t, QorTSharedPointer<QorAutoScrollSeqPlayer>> mAutoScrolls;
    };

    class QorSequencePlayer;
    class QorCAnimePlayer;

    // A command layer: its own copy of the command grid (row 0 first), and
    // the task its callback made for the code under the camera.
    struct QorMapTaskLayer : QorTSharedInstance<QorMapTaskLayer> {
        using SPtr = QorTSharedPointer<QorMapTaskLayer>;
        // Turns a command code into a task, or into nothing.
        using Callback = QorTask* (*)(QorMapTaskLayer& layer, QorScroll& scroll, uint64_t userData,
                                      uint8_t code);

        // Runs the code's command list; makes no task.
        static QorTask* runCodeCommands(QorMapTaskLayer& layer, QorScroll& scroll, uint64_t userData,
                                        uint8_t code);

        QorScroll* mOwner = nullptr;
        std::vector<uint8_t> mGrid;
        uint32_t mWidth = 0;
        uint32_t mHeight = 0;
        Callback mCallback = runCodeCommands;
        uint64_t mUserData = 0;
        QorTSharedPointer<QorTask> mTask;
        float mCamera[3] = {};
        uint8_t mLastCode = 255;
    };

    // Opens the map data. Data whose offsets, counts or indices leave the
    // buffer opens as an empty map, saying why on the debug output: no layers,
    // and every query answers 0.
    QorScroll(QorSharedBuffer* mapData, QorSGraEng::QorTextureSet* textureSet, float zStep, float zBase);
    ~QorScroll() override;

    // One frame: the camera, then every visible layer onto the draw list.
    bool main(QorContext& coContext, Stack& coStack) override;
    void frame();
    // Start, or rewind when running, the map sequence or chip animation with
    // that id; nothing without its table or record.
    void playSequence(uint32_t id);
    void playCAnime(uint32_t id);
    // Runs the command list of the code at once. A list ends early at an
    // opcode it does not know or at a command that leaves the map data.
    void runCommands(uint8_t code);
    // The key of the palette player that map commands start for a row, an
    // animation and a sub animation.
    static uint64_t paletteKey(uint8_t row, uint32_t id, uint32_t subId);

    const std::map<uint32_t, QorTSharedPointer<QorSequencePlayer>>& getSequencePlayers() const {
        return mSequences;
    }
    const std::map<uint32_t, QorTSharedPointer<QorCAnimePlayer>>& getCAnimePlayers() const {
        return mCAnimes;
    }
    const std::map<uint64_t, QorTSharedPointer<QorPaletteAnimePlayer>>& getPalettePlayers() const {
        return mPaletteAnimes;
    }

    QorSharedBuffer* getMapData() const { return mMapData.get(); }
    bool isOpen() const { return mOpen; }
    uint32_t getHeaderSize() const { return mHeaderSize; }

    uint32_t getChipAttr(const QorVector3& point) const override;
    float getCeilingOffset(const QorVector3& point, uint32_t mask, bool& found) const override;
    float getFloorOffset(const QorVector3& point, uint32_t mask, bool& found) const override;
    float getLeftWallOffset(const QorVector3& point, uint32_t mask, bool& found) const override;
    float getRightWallOffset(const QorVector3& point, uint32_t mask, bool& found) const override;
    uint32_t getCellCode(const QorVector3& point) const override;

    // Layer sizes are in chips.
    int32_t getLayerCount() const override { return int32_t(mLayers.size()); }
    int32_t getLayerWidth(int32_t layer) const override;
    int32_t getLayerHeight(int32_t layer) const override;
    uint16_t getCell(int32_t layer, int32_t column, int32_t row) const override;
    void setCell(int32_t layer, int32_t column, int32_t row, uint16_t chip) override;
    void copyCells(int32_t layer, int32_t dstColumn, int32_t dstRow, int32_t srcColumn, int32_t srcRow,
                   int32_t width, int32_t height) override;

    // Null for an index out of range.
    QorLayer* getLayer(int32_t index) const;
    const std::vector<QorMapTaskLayer::SPtr>& getCommandLayers() const { return mCommandLayers; }
    // Layers by drawing key (255 - flags byte), ascending.
    const std::map<uint8_t, QorLayer*>& getDrawingOrder() const { return mDrawingOrder; }

    int32_t getChipWidth() const { return mChipWidth; }
    int32_t getChipHeight() const { return mChipHeight; }
    int32_t getChipsPerCell() const { return mChipsPerCell; }
    int32_t getViewColumns() const { return mViewColumns; }
    int32_t getViewRows() const { return mViewRows; }
    // Layers drawn in the last frame.
    uint8_t getDrawnCount() const { return mDrawnCount; }
    // A cell's size in pixels.
    float getCellWidth() const override { return float(mCellColumns * mChipWidth); }
    float getCellHeight() const override { return float(mCellRows * mChipHeight); }

    // Index of the command-tree node holding the code, or kNoNode; with a
    // node, its command count and the address of its list.
    uint8_t findCommandNode(uint8_t code, uint32_t* count = nullptr, const uint8_t** list = nullptr) const;

    // The animation tables where they lie in the map data; null when absent.
    const uint8_t* getSequenceTable() const { return mSequenceTable; }
    const uint8_t* getChipAnimeTable() const { return mChipAnimeTable; }
    const uint8_t* getChipListTable() const { return mChipListTable; }
    const uint8_t* getPaletteAnimeTable() const { return mPaletteAnimeTable; }
    const uint8_t* getColorAnimeTable() const { return mColorAnimeTable; }
    const uint8_t* getAutoScrollTable() const { return mAutoScrollTable; }

    // Position in the map's id lists, or -1.
    int32_t findLayerId(uint32_t id) const { return findId(mLayerIds, id); }
    int32_t findCodeGridId(uint32_t id) const { return findId(mCodeGridIds, id); }
    int32_t findCommandLayerId(uint32_t id) const { return findId(mCommandLayerIds, id); }

    QorObjParams mParams;
    QorTWeakPointer<QorSceneGraph> mDrawList;
    float mZStep = 0.0f;
    float mZBase = 0.0f;
    // Sampling filters; the creator clears them.
    uint8_t mMinFilter = 1;
    uint8_t mMagFilter = 1;
    // The layer map commands address.
    uint8_t mCurrentLayer = 0;

private:
    struct ChipPoint;
    // Null when the map opened, else why it did not.
    const char* open();
    void close();
    bool inside(uint64_t offset, uint64_t length) const;
    uint32_t chipAttr(int32_t column, int32_t row) const;
    ChipPoint toChip(const QorVector3& point) const;
    // The offset queries' walk along one axis.
    enum : int32_t { kPushUp, kPushDown, kPushRight, kPushLeft };
    float walk(int32_t push, const QorVector3& point, uint32_t mask, bool& found) const;
    void buildVertexGrid(QorLayer& layer) const;
    static void advanceLayer(QorLayer& layer, float dt);
    void updateLayer(QorLayer& layer, const float camera[3]) const;
    void watchCommandLayers(const float camera[3]);
    void updatePlayers(float dt);
    // One map command at `at` of `size` bytes; false ends the list.
    bool runCommand(const uint8_t* at);
    // The record of the id in a keyed table of 16-bit links, or null.
    const uint8_t* findRecord(const uint8_t* table, uint32_t stride, uint32_t id) const;
    // The keys of a record of the table when all of them lie in the map data
    // and the stride holds their fields; null otherwise.
    const uint8_t* keysOf(const uint8_t* table, const uint8_t* record, uint32_t keyStride,
                          uint32_t keySize) const;
    // Writable chip texture coordinates of `count` chips from `first`, or
    // null when they leave the map data.
    uint8_t* texCoordsAt(uint32_t first, uint32_t count) const;
    // The chip's texture coordinates (left, top), or 0 past the table.
    void chipTexCoords(uint16_t chip, float& u, float& v) const;
    static int32_t findId(const std::map<uint32_t, int32_t>& ids, uint32_t id);
    // The table at the header word when the header holds it and its first
    // record lies in the data; null for offset 0 or a short header.
    const uint8_t* table(uint32_t field, uint32_t fromHeader, uint64_t recordSize, bool& bad) const;
    bool readIds(uint32_t offset, uint32_t count, std::map<uint32_t, int32_t>& ids) const;

    QorTSharedPointer<QorSharedBuffer> mMapData;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    const uint8_t* mData = nullptr;
    uint32_t mSize = 0;
    bool mOpen = false;
    uint32_t mHeaderSize = 0;
    QorTSharedPointer<QorSGraEng::QorResTexture> mPaletteTexture;

    int32_t mChipWidth = 0;
    int32_t mChipHeight = 0;
    int32_t mCellColumns = 0;
    int32_t mCellRows = 0;
    int32_t mChipsPerCell = 0;
    int32_t mViewColumns = 0;
    int32_t mViewRows = 0;

    uint8_t mDrawnCount = 0;
    // The chip texture's size in pixels (1 for a size of 0).
    float mTextureWidth = 1.0f;
    float mTextureHeight = 1.0f;

    uint32_t mTexCoordOffset = 0;
    uint32_t mAttrOffset = 0;
    // Byte collision grid (short headers) or the first collision-code grid.
    uint32_t mCodeGridOffset = 0;
    uint32_t mCodeGridWidth = 0;
    uint32_t mCodeGridHeight = 0;
    bool mWideCodes = false;
    uint32_t mCommandOffset = 0;
    uint32_t mCommandNodes = 0;

    const uint8_t* mSequenceTable = nullptr;
    const uint8_t* mChipAnimeTable = nullptr;
    const uint8_t* mChipListTable = nullptr;
    const uint8_t* mPaletteAnimeTable = nullptr;
    const uint8_t* mColorAnimeTable = nullptr;
    const uint8_t* mAutoScrollTable = nullptr;
    std::vector<QorLayer::SPtr> mLayers;
    std::map<uint8_t, QorLayer*> mDrawingOrder;
    std::vector<QorMapTaskLayer::SPtr> mCommandLayers;
    std::map<uint32_t, int32_t> mLayerIds;
    std::map<uint32_t, int32_t> mCodeGridIds;
    std::map<uint32_t, int32_t> mCommandLayerIds;
    std::map<uint32_t, QorTSharedPointer<QorSequencePlayer>> mSequences;
    std::map<uint32_t, QorTSharedPointer<QorCAnimePlayer>> mCAnimes;
    std::map<uint64_t, QorTSharedPointer<QorPaletteAnimePlayer>> mPaletteAnimes;
};
