#pragma once
// The credits roll of an ending. It draws nothing yet: the roll is over after
// one frame, and the work then marks its task finished.

#include "game/hud/cHudWorkBaseMenu.h"

#include <cstdint>

class cHudWorkCredit : public cHudMenuWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkCredit>;
    // Creation values: the ending kind and three zeros.
    explicit cHudWorkCredit(int32_t endingKind = 0, int32_t = 0, int32_t = 0, int32_t = 0);

    bool main(QorContext& coContext, Stack& coStack) override;

    int32_t mEndingKind = 0;
};
