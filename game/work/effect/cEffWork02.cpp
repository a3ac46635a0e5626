#include "game/work/effect/cEffWork02.h"

void (*cEffWork02::sScatterObserver)(const ScatterParams& params) = nullptr;

void cEffWork02::spawnScatter(const ScatterParams& params) {
    if (sScatterObserver) sScatterObserver(params);
}
