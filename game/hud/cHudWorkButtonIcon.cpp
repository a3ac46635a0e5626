#include "game/hud/cHudWorkButtonIcon.h"

WORK_DEFINE_DTI(cHudWorkButtonIcon, cHudWork)

cHudWorkButtonIcon::cHudWorkButtonIcon(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    finishHudConstruction(true);
}

cHudWorkButtonIcon::~cHudWorkButtonIcon() = default;

void cHudWorkButtonIcon::setIcon(int32_t icon) {
    if (icon < 0 || icon >= kIconCount) return;
    mIcon = icon;
}

void cHudWorkButtonIcon::applyAlign() {
    for (int axis = 0; axis < 2; ++axis) mPlacement[axis] = float(1 - mAlign[axis]) * kIconSize * 0.5f;
}
