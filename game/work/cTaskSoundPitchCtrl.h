#pragma once
// Keeps a playing sound's pitch with the game's slow motion: each update the
// sound's frequency ratio follows the time-delaying control's rate, until the
// sound stops; then the task ends.

#include "engine/sound/QorSSoundEng.h"
#include "game/work/cOz3Task.h"

class cTaskSoundPitchCtrl : public cOz3Task {
public:
    // Sets the sound's ratio at once.
    cTaskSoundPitchCtrl(QorTSharedPointer<QorSSoundEng::QorPlayer> sound, float frequencyRatio);
    ~cTaskSoundPitchCtrl() override;
    bool main(QorContext& coContext, Stack& coStack) override;

    // One step of the following, whether or not the sound still plays.
    void followRate();

    QorTSharedPointer<QorSSoundEng::QorPlayer> mSound;
    float mFrequencyRatio;
};
