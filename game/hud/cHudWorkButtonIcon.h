#pragma once
// One controller-button picture inside a menu. The owner places it and hangs
// it on a node of its layout:
//
//     cHudWorkButtonIcon* icon = new cHudWorkButtonIcon(0, 0, 0, 0);
//     icon->mAlign[0] = icon->mAlign[1] = 1;   // centred on both axes
//     icon->applyAlign();
//     owner->addHudChild(icon);
//     icon->setIcon(4);                        // the A button
//
// Icons 4 A, 5 B, 6 X, 7 Y, 8 and 9 the shoulders, 10 and 11 the triggers,
// 12 and 13 the sticks, 15 the menu button; 0 to 3 and 14 show nothing.

#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkButtonIcon : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkButtonIcon)

    static constexpr int32_t kNoIcon = -1;
    static constexpr int32_t kIconCount = 16;
    // The picture's edge, which the alignment offsets are halves of.
    static constexpr float kIconSize = 64.0f;

    cHudWorkButtonIcon() : cHudWorkButtonIcon(0, 0, 0, 0) {}
    cHudWorkButtonIcon(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkButtonIcon() override;

    // 0 to 15; any other index is ignored.
    void setIcon(int32_t icon);
    // Alignment 0 puts the picture's low edge on the origin, 1 its centre,
    // 2 its high edge, per axis (x, then y).
    void applyAlign();

    int32_t mIcon = kNoIcon;
    int32_t mAlign[2] = {0, 0};
    // Where the picture's centre lies from the work's origin.
    float mPlacement[2] = {0.0f, 0.0f};
    int32_t mDrawPriority = 0;
};
