#include "game/hud/cHudWorkCredit.h"

cHudWorkCredit::cHudWorkCredit(int32_t endingKind, int32_t, int32_t, int32_t) : mEndingKind(endingKind) {}

CO_FUNC(cHudWorkCredit, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    CO_SLEEP(0);
    mEnd = 1;
    CO_END;
}
