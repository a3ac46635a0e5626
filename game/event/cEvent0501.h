#pragma once
// The stage event of the mid-boss area of stage 5. For now only what the
// positional sound reads of it: the area's table of twelve sound
// rectangles, built at start-up and installed as the table every
// positional sound attaches (cGmkWork25Sound::attachAreas).

#include "game/gimmick/cGmkWork25Sound.h"

class cEvent0501 {
public:
    using SoundAreaRect = cGmkWork25Sound::AreaRect;

    static const cGmkWork25Sound::AreaTable soundAreaRects;
};
