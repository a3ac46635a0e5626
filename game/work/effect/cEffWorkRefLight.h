#pragma once
// The action stage's light mask: one animation ("Mask_01") fixed to the
// camera's block and drawn only where the stencil holds 17, so light shows
// only on the surfaces that write that value. It neither tints, darkens nor
// slows with its parent, and plays until the stage drops it:
//
//     mRefLight = new cEffWorkRefLight;
//     QorWorkBase::setLayer(mRefLight.get(), 9);
//
// It has no descriptor of its own: it answers cEffWork's.

#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWorkRefLight : public cEffWork {
public:
    static constexpr uint32_t kResource = 0xCC73BC57u;
    static constexpr int32_t kDrawPriority = 44;
    static constexpr uint8_t kStencilValue = 17;

    // Built whole: without a current scene camera the picture hangs under the work.
    cEffWorkRefLight();
    ~cEffWorkRefLight() override;

    cObjSeq mSeq;
};
