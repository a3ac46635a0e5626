#pragma once
// A scenery butterfly: one of three looks, drifting with the scrolling view
// at a parallax factor so that it seems to float at another depth. The mode
// comes from the task node's user word before the first update: 1 stands
// still, 0 follows the camera's x by 0.15, any other value by 0.34. Each
// butterfly starts its wing beat at a random time.

#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

class cGmkWork45 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork45)

    static constexpr int32_t kWorkType = 80;
    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0304_Gi_0304_osb";
    // The shader set the butterfly's root node takes when the data has it.
    static constexpr uint32_t kShaderResource = 0xA58A3592u;
    static constexpr uint32_t kShaderSet = 0x8654F6DDu;
    static constexpr uint32_t kModeStill = 1;
    static constexpr float kNearFactor = 0.14999998f;
    static constexpr float kFarFactor = 0.33999997f;
    static constexpr float kMaxStartTime = 16.0f;

    cGmkWork45() = default;
    // Placed butterflies keep node tag 0 whatever their row gives.
    cGmkWork45(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t ignoredTag = 0);
    ~cGmkWork45() override;

    void setBlinkColor(const QorColor& color) override;

    CO_FUNC_PROTO(coMoveWithScroll, );

    cObjSeq mPicture;
};
