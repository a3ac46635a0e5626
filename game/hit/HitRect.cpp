#include "game/hit/HitRect.h"

void HitRectList::assign(const HitRect* rects, uint32_t count) {
    mRects.assign(rects, rects + (rects ? count : 0));
}
