#include "engine/graphics/QorPaletteAnimePlayer.h"

#include "engine/core/QorSharedBuffer.h"

QorPaletteAnimePlayer::QorPaletteAnimePlayer(QorSharedBuffer* paletteData, const uint8_t* table,
                                             uint32_t setId, uint32_t animeId, uint32_t row)
    : mPaletteData(paletteData), mTable(table), mSetId(setId), mAnimeId(animeId), mRow(row) {}

QorPaletteAnimePlayer::~QorPaletteAnimePlayer() = default;

bool QorPaletteAnimePlayer::step(float) {
    return true;
}
