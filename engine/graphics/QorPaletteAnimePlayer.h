#pragma once
// Plays one palette animation of a palette-animation table (scroll maps and
// object sequences share the format): a record found by the animation id,
// within it a sub-record found by the sub id, whose frames each name a colour
// set and a duration. Whoever owns the player writes the current frame's
// colours into a row of its palette texture when the frame changed.
//
// The table is a search tree of records with 32-bit links, its record and
// sub-record strides in the root record; every read stays inside the data
// buffer. A missing record, sub-record or frame list ends the player at its
// first step.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorKeyPlayer.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>

class QorSharedBuffer;

class QorPaletteAnimePlayer : public QorTSharedInstance<QorPaletteAnimePlayer>, public QorKeyPlayer {
public:
    using SPtr = QorTSharedPointer<QorPaletteAnimePlayer>;

    // setId is the animation id, animeId the sub id. The row is used when
    // below 256, else the record's default row.
    QorPaletteAnimePlayer(QorSharedBuffer* paletteData, const uint8_t* table, uint32_t setId,
                          uint32_t animeId, uint32_t row);
    virtual ~QorPaletteAnimePlayer();

    // True when the animation has ended (no loop frame) or was not found.
    virtual bool step(float delta);
    // After a step that did not end: whether it reached another frame, and
    // that frame's colours (entries of 32 bits; null when they leave the data).
    bool isFrameChanged() const { return mFrameChanged; }
    const uint8_t* getColors() const { return mColors; }
    uint32_t getFirstIndex() const { return mFirstIndex; }
    uint32_t getColorCount() const { return mColorCount; }
    uint32_t getRow() const { return mRow; }
    // When the last step reached another frame: records the write of a copy
    // of its colours into the palette texture, at x = the first entry, y =
    // the row, one row of the entries. Nothing without a texture.
    void writeFrame(QorSGraEng::QorResTexture* palette) const;

protected:
    // The record of the id in the tree at `offset` (records `stride` bytes,
    // at least `size` read), or null.
    const uint8_t* find(uint64_t offset, uint32_t stride, uint32_t size, uint32_t id) const;
    bool inside(uint64_t offset, uint64_t length) const;

    const uint8_t* mRecord = nullptr;
    QorTSharedPointer<QorSharedBuffer> mPaletteData;
    uint64_t mTableOffset = 0;
    uint64_t mColorData = 0;
    const uint8_t* mSubRecord = nullptr;
    bool mFrameChanged = true;
    const uint8_t* mColors = nullptr;
    uint32_t mFirstIndex = 0;
    uint32_t mColorCount = 0;
    uint32_t mRow = 0;
};
