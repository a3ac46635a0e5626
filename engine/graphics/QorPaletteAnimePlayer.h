#pragma once
// Plays one palette animation of an object-sequence file's palette-animation
// table. The table's format is read here alone; until it is, every animation
// counts as not found.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorSharedBuffer;

class QorPaletteAnimePlayer : public QorTSharedInstance<QorPaletteAnimePlayer> {
public:
    using SPtr = QorTSharedPointer<QorPaletteAnimePlayer>;

    // The row is used when below 256, else the set's default row.
    QorPaletteAnimePlayer(QorSharedBuffer* paletteData, const uint8_t* table, uint32_t setId,
                          uint32_t animeId, uint32_t row);
    virtual ~QorPaletteAnimePlayer();

    // True when the animation has ended (no loop frame) or was not found.
    virtual bool step(float delta);
    // After a step that did not end: the current frame's colours (RGBA8).
    bool isFrameChanged() const { return mFrameChanged; }
    const uint8_t* getColors() const { return mColors; }
    uint32_t getFirstIndex() const { return mFirstIndex; }
    uint32_t getColorCount() const { return mColorCount; }
    uint32_t getRow() const { return mRow; }

protected:
    QorTSharedPointer<QorSharedBuffer> mPaletteData;
    const uint8_t* mTable = nullptr;
    uint32_t mSetId = 0;
    uint32_t mAnimeId = 0;
    bool mFrameChanged = false;
    const uint8_t* mColors = nullptr;
    uint32_t mFirstIndex = 0;
    uint32_t mColorCount = 0;
    uint32_t mRow = 0;
};
