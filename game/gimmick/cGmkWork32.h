#pragma once
// The blizzard over an area of a stage: two layers that move with the view
// and a looping storm sound. Layer 1 fades in over a second while the camera
// is inside the area and out again outside; layer 2 and the sound fade with
// the camera's distance from the area, to nothing 240 units outside it. The
// sound and the layers run at the game's current speed. Stage events make
// it, write its area and attach it.

#include "engine/sound/QorSSoundEng.h"
#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

class cGmkWork32 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork32)

    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0702_Gi_0702_osb";
    static constexpr uint64_t kStormSound = 0x800061940887ull;
    static constexpr int32_t kLayer1Priority = 191;
    static constexpr int32_t kLayer2Priority = 3;
    static constexpr float kFadeDistance = 240.0f;
    static constexpr float kEndFade = 6.0f;

    cGmkWork32() = default;
    // Blizzards keep node tag 0.
    cGmkWork32(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t ignoredTag = 0);
    ~cGmkWork32() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    // The end of the main loop: a playing storm fades out.
    void onEnd() override;
    void setBlinkColor(const QorColor& color) override;

    // One frame of fades, sound and speeds.
    void updateLayers();
    // The storm sound, replacing a held one.
    void startSound();

    cObjSeq mLayers[2];
    // x min, y min, x max, y max.
    float mArea[4] = {};
    QorTSharedPointer<QorSSoundEng::QorPlayer> mSound;
    // The speed last given to the sound.
    float mTimeFactor = 1.0f;
};
