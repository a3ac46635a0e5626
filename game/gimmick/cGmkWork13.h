#pragma once
// The tutorial board: its first creation value chooses which board it shows
// (the player shows entry 10 as the hold prompt). Only what the player needs
// of it for now: the entry, the display mode the hold prompt sets to 1, and
// ending when its task is ended; the stage events' panel at a point with its
// show flag. The board's pictures come with its own work.

#include "game/gimmick/cGmkWork.h"

class cGmkWork13 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork13)

    cGmkWork13() = default;
    cGmkWork13(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);

    int32_t getEntry() const { return mCreateArg0; }

    // The player's way in (installed at start-up as its tutorial-board
    // hook): the board of the entry, last on the drawing layer, in the mode.
    static QorTSharedPointer<cWork> createBoard(int32_t entry, int32_t layer, uint8_t displayMode);
    // The stage events' way in: the panel of the index standing at the point.
    cGmkWork13(const math::Vector3& position, int32_t panel);

    uint8_t mDisplayMode = 0;
    // Where the panel was made.
    math::Vector3 mBasePos;
    // Not 0: the panel shows itself.
    uint32_t mShow = 0;
};
