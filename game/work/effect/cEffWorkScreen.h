#pragma once
// A full-screen panel of one colour in the screen scene graph: it stays for
// its duration in frames of its own time, then ends, its picture with it.
//
//     cEffWorkScreen::create({0.0f, 0.0f, 0.0f, 1.0f}, 62.0f);   // black, 62 frames
//
// Made by its descriptor it has no colour (clear) and a duration of 0: it
// ends after its first frame.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorColor.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWorkScreen : public cEffWork {
    WORK_DECLARE_DTI(cEffWorkScreen)

    // "CgAssets_UI_common_black_black_osb", which holds "BlackBgUi".
    static constexpr uint32_t kResource = 0x40C8D10Eu;
    static constexpr int32_t kLayer = 18;
    static constexpr int32_t kDrawPriority = 240;

    cEffWorkScreen() : cEffWorkScreen(0, 0, 0, 0) {}
    // At the origin with no colour; coStay is the action from here on.
    cEffWorkScreen(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEffWorkScreen() override;

    // Last on layer 18 under the current scene's screen parent (with none,
    // the layer's own block), with the colour and the duration.
    static QorTSharedPointer<cEffWorkScreen> create(const QorColor& color, float duration);

    // The panel: the picture scaled over the screen in the colour, for the duration.
    CO_FUNC_PROTO(coStay, );

    QorColor mColor;
    float mDuration = 0.0f;
};
