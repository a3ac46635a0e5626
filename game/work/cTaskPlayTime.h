#pragma once
// Counts play time into the current save slot, in 1/120 s: two units per
// update at normal speed. The scene that wants counting keeps it running.

#include "game/work/cOz3Task.h"

class cTaskPlayTime : public cOz3Task {
public:
    ~cTaskPlayTime() override;
    bool main(QorContext& coContext, Stack& coStack) override;

    // One update's count; a counter at the top of its range stays there.
    void count();
};
