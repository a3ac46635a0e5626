#pragma once
// The player's status as the stage sees it, and the game manager's holder of
// it. The player makes the status and installs it; stage code reaches it only
// through the holder, and finds none before the player exists.

#include <cstdint>

class cPlStatusBase {
public:
    virtual ~cPlStatusBase() = default;
    // Both the current and the maximum vital.
    virtual void setVital(float value) {
        mVital = value;
        mVitalMax = value;
    }

    float mVital = 0.0f;
    float mVitalMax = 0.0f;
};

class cPlStatusControl {
public:
    virtual ~cPlStatusControl() = default;
    uint8_t mKind = 0;
    // Not owned: the player keeps it and clears this when it goes.
    cPlStatusBase* mStatus = nullptr;
};
