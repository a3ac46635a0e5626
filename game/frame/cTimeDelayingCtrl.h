#pragma once
// Slow motion: four task roots (6, 9, 2 and 7) run at a slow rate for a
// hold time, then blend back to normal speed over six frames of stage time:
//
//     control.start(360, 0.25f);   // 360 frames at a quarter speed,
//     control.update(1.0f);        // ... then 0.375, 0.5, ..., 1.0
//
// The rate reaches sounds too (their pitch follows getRate). Without a
// current scene context the members change and no root is written.

#include <cstdint>

class cTimeDelayingCtrl {
public:
    static constexpr int32_t kDelayedRoots[4] = {6, 9, 2, 7};

    virtual ~cTimeDelayingCtrl() = default;

    void start(float holdFrames, float rate);
    // Normal speed at once.
    void reset();
    // One step of k frames: the hold runs down first, then the blend.
    void update(float k);
    // blend × rate + (1 − blend).
    float getRate() const { return mBlend * mRate + (1.0f - mBlend); }
    // Only while the slow rate is held, not while it blends back.
    bool isDelaying() const { return mRate < 1.0f && mHoldTime > 0.0f; }
    // Writes the four roots' time scale and nothing else.
    static void setLayerRates(float value);
    static bool isDelayedLayer(int32_t rootIndex);

    float mHoldTime = 0.0f;
    float mRate = 1.0f;
    float mBlend = 0.0f;
};
