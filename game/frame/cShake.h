#pragma once
// The camera shake: a decaying two-axis wobble. Only one shake runs at a
// time; a new one replaces it or is ignored by priority. It draws from its own
// generator so that shaking never moves the game's random sequence.

#include "engine/core/QorRand.h"
#include "engine/math/Vector.h"

#include <cstdint>

class cShake {
public:
    // Where a shake comes from and how strong it is near and far from the view.
    struct Request {
        Request() = default;
        // Mode 0 scales the y amplitudes, mode 1 the x ones; any other mode
        // leaves them 0. The near ranges are an eighth of the near values.
        Request(int32_t axisMode, float nearValue, float farValue, const float (&sourceBox)[4],
                const float (&outerBox)[4], float scale, bool attenuate);

        float mSourceBox[4]{}; // centre x, centre y, width, height
        float mOuterBox[4]{};
        float mNearX = 0.0f, mNearXRange = 0.0f;
        float mNearY = 0.0f, mNearYRange = 0.0f;
        float mFarX = 0.0f, mFarXRange = 0.0f;
        float mFarY = 0.0f, mFarYRange = 0.0f;
        float mDuration = 0.0f; // negative: from the amplitudes
        float mDurationRange = 0.0f;
        uint32_t mPriority = 0;
        bool mAttenuate = false;
        float mCameraPos[2]{};
    };

    cShake();
    virtual ~cShake() = default;

    void start(const math::Vector3& amplitudes, float duration, uint32_t priority);
    void request(const Request& request);
    void update(float step);
    bool isRunning() const { return mDuration > mElapsed; }

    // 1 with the source in view, falling to 0 as it reaches the outer box's edge.
    static float calcFalloff(const float (&viewCentre)[2], const float (&sourceBox)[4],
                             const float (&outerBox)[4]);
    // One axis of the falloff with the caller's margin.
    static float calcFalloff(float view, float source, float sourceHalf, float outer, float outerHalf,
                             float margin);

    math::Vector3 mStartAmp;
    math::Vector3 mCurAmp;
    float mSignX = 1.0f;
    float mSignY = 1.0f;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    float mPhase = 0.0f;
    uint32_t mPriority = 0;
    math::Vector3 mOutput;
    QorRand mRand;

private:
    float uniform();
    void begin(const math::Vector3& amplitudes, float duration, uint32_t priority);
};
