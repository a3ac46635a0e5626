#pragma once
// A full-screen white flash: the black full-screen picture turned white by
// its additive colour, faded in over the first count of frames and out over
// the second, then ended.
//
//     Eff::Flash::create(10.0f, 20.0f);   // up in 10 frames, down in 20
//
// It sits on layer 18 under the current scene's screen parent and has no
// descriptor of its own: it reflects and answers getDTI as cEffWork.

#include "engine/core/QorSharedPointer.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

namespace Eff::Flash {

class cEffWorkFlash : public cEffWork {
public:
    // "CgAssets_UI_common_black_black_osb", which holds "BlackBg".
    static constexpr uint32_t kResource = 0x40C8D10Eu;
    static constexpr int32_t kLayer = 18;
    static constexpr int32_t kDrawPriority = 212;

    // At the origin; the counts are frames.
    cEffWorkFlash(float fadeInFrames, float fadeOutFrames);
    ~cEffWorkFlash() override;

    // The picture, then its level t on both alphas: up by the fade-in step
    // to 1, down by the fade-out step to 0.
    bool main(QorContext& coContext, Stack& coStack) override;

    // The level one frame adds (rising) or takes (falling); a count of 0 or
    // less takes the whole way in one frame.
    static float stepOf(float frames);

    float mFadeIn = 0.0f;
    float mFadeOut = 0.0f;
};

// Made and placed last on layer 18 under the current scene's screen parent
// (with none, the layer's own block).
QorTSharedPointer<cEffWorkFlash> create(float fadeInFrames, float fadeOutFrames);

} // namespace Eff::Flash
