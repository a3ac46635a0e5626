#pragma once
// The one object that breaks map cells. A break does not remove the chip: it
// re-tiles the cell, and its broken neighbours, into broken variants of the
// same chip so that a hole grows with proper edges. Chips first..last are
// breakable; chip c is variant (c - first) mod m of block (c - first) div m,
// block 0 intact and blocks 1 to 6 broken (1 alone, 2 with +y broken, 3 -y,
// 4 -x, 5 +x, 6 two or more). With a block size of 256 from chip 256:
//
//     chip 0x105 (variant 5, intact)  --hit-->  0x205 (block 1)
//     and when the cell to its left was broken already: 0x505 (block 4)
//
// With effects on, a break throws the debris and plays the break sound that
// the map's cell-option entry (CellOptionTable.h) names for the chip.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/QorVector.h"
#include "engine/sound/QorSSoundEng.h"

#include <cstdint>
#include <map>
#include <vector>

class QorScrollCollision;
class QorTask;
class cTaskCamera;

class cScrollCellControl : public QorTSharedInstance<cScrollCellControl> {
public:
    using PlayerHandle = QorTSharedPointer<QorSSoundEng::QorPlayer>;
    static constexpr uint64_t kNoSound = ~uint64_t(0);
    // A cell surrounded by solid cells; never broken.
    static constexpr uint32_t kInnerShape = 16;

    struct BreakEffect {
        uint32_t pieceKind = 0; // low byte used, as for the debris values
        uint32_t debrisA = 0;
        uint32_t debrisB = 0;
        uint64_t soundId = kNoSound;
    };
    struct CellConfig {
        uint32_t firstChip = 256;
        uint32_t lastChip = 2047;
        uint32_t blockSize = 256;
        uint8_t secondLayer = 0;
        int32_t secondLayerIndex = 0;
        // A row of the cell-option table; one past it gives no options.
        uint32_t optionEntry = 0;
        // Effect number n is record n - 1.
        std::vector<BreakEffect> effects;
    };
    // What a break hands to the debris effect.
    struct Debris {
        uint32_t resource = 0;
        uint32_t effect = 0;
        uint8_t pieceKind = 0;
        uint8_t direction = 0; // eighths of a turn
        uint8_t debrisA = 0;
        uint8_t debrisB = 0;
        bool extraPieces = false;
        QorVector3 position;
    };
    // The debris effect is a work, above this library: the hook makes it,
    // linked under task root 9, or answers null; the break sound plays
    // through it.
    static QorTask* (*sCreateDebris)(const Debris& debris);
    static void (*sPlayDebrisSe)(QorTask* debris, uint64_t soundId, PlayerHandle& out);

    cScrollCellControl();
    ~cScrollCellControl() override;
    cScrollCellControl(const cScrollCellControl&) = delete;
    cScrollCellControl& operator=(const cScrollCellControl&) = delete;

    // Breaks the cell under the point; effects 0 re-tiles only.
    void breakCell(const QorVector3& point, uint8_t effects);
    // Re-tiles the cell in layer 0 (and the second layer); true when layer 0 changed.
    bool changeCell(const QorVector3& point, bool chain);
    // A chained call only re-tiles cells that are broken already.
    bool applyCellChange(uint32_t shape, int32_t layer, int32_t column, int32_t row, bool chain);
    // 0 to 16 from which neighbours are solid.
    uint32_t getCellShape(const QorVector3& point) const;
    // 12 or 13 (or 0) for a partly solid attribute; 16 (no say) for any other.
    static uint32_t shapeFromChipAttr(uint32_t attr);
    bool isBreakableChip(uint32_t chip) const;
    // Counts the cool-downs and break sounds down by the frame's time step.
    void update(float step);

    void setScroll(QorScrollCollision* scroll);
    bool hasScroll() const { return !mScroll.isNull(); }
    void setCamera(cTaskCamera* camera);
    void setConfig(const CellConfig& config) { mConfig = config; }
    const CellConfig& getConfig() const { return mConfig; }
    // Breaking is off while any bit is set.
    void setBreakEnabled(uint32_t bit, bool enable);
    bool isBreakEnabled() const { return mDisableMask == 0; }
    void resetCellSize();

    // The break sound's volume and pan dx units beside the camera.
    static float breakSoundVolume(float dx);
    static float breakSoundPan(float dx);

    struct BreakSound {
        float timeLeft = 0.0f;
        PlayerHandle player;
    };

    int32_t mCellWidth = 16;
    int32_t mCellHeight = 16;
    QorTWeakPointer<QorScrollCollision> mScroll;
    QorTWeakPointer<cTaskCamera> mCamera;
    CellConfig mConfig;
    // By column x 4096 + row: cells hit under an INF rule.
    std::map<uint32_t, float> mHitCoolDowns;
    std::map<uint64_t, BreakSound> mBreakSounds;
    uint32_t mDisableMask = 0;

private:
    struct Cell {
        int32_t column, row;
    };
    Cell cellOf(const QorVector3& point) const;
    // The neighbour classification with the cell's own attribute's override.
    uint32_t shapeAt(const QorVector3& point, uint32_t attr) const;
    bool isBroken(int32_t layer, int32_t column, int32_t row) const;
    // The effect, cool-down, debris and sound part of a break.
    void playBreakEffects(const QorVector3& snapped, Cell cell, uint32_t shape, uint32_t chip, bool changed);
    void playBreakSound(QorTask* debris, const BreakEffect& record, float x);
};
