#pragma once
// Slow motion: the pitch scale of slowed sounds and the weight it is blended
// in with; both 1.0 while time runs normally.

class cTimeDelayingCtrl {
public:
    // blend × rate + (1 − blend).
    float getRate() const { return mBlend * mRate + (1.0f - mBlend); }
    // Ends any time delaying.
    void reset() {
        mRate = 1.0f;
        mBlend = 1.0f;
    }

    float mRate = 1.0f;
    float mBlend = 1.0f;
};
