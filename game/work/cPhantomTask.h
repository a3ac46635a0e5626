#pragma once
// Fades a tweened object sequence through three colour sets: from the start
// set to the middle set over the fade-in time, then to the end set over the
// fade-out time (frames); then it ends and ends the sequence with it.

#include "engine/runtime/QorTask.h"
#include "game/work/cTweenedObjSeq.h"

class cPhantomTask : public QorTask {
public:
    // Modulate r, g, b, a and add r, g, b, a: tween channels 9 to 16.
    struct ColorSet {
        float values[8] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    };

    ~cPhantomTask() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    using QorCoArgsco_main = QorCoArgs;
    bool co_main(QorContext& coContext, Stack& coStack);

    float mTimeScale = 1.0f;
    QorTWeakPointer<cWork::cTweenedObjSeq> mSeq;
    float mFadeInTime = 0.0f;
    float mFadeOutTime = 0.0f;
    ColorSet mStart;
    ColorSet mMiddle;
    ColorSet mEnd;

private:
    // Channel motions from one set to the next over the time.
    void startFade(const ColorSet& from, const ColorSet& to, float time);
    // One frame of a fade; true while time remains.
    bool stepFade(float& remaining);
    void endSequence();
};
