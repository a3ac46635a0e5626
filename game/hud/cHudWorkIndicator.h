#pragma once
// The cockpit's indicator and acceleration HUD. Only what the
// stage asks of them is here so far: each request is kept in order; the
// indicator's skill flag is set while the special-skill menu is up.

#include "engine/core/QorMatrix.h"

#include <cstdint>
#include <vector>

class cHudWorkIndicator {
public:
    static constexpr int32_t kActionLevelUp = 1;

    virtual ~cHudWorkIndicator() = default;
    virtual void playAction(int32_t type) { mPlayedActions.push_back(type); }

    std::vector<int32_t> mPlayedActions;
    uint8_t mSkillFlag = 0;
};

// The cockpit's acceleration HUD: its node turns about Z with the angle times
// its own factor.
class cHudWorkAcceleration {
public:
    virtual ~cHudWorkAcceleration() = default;
    virtual void startAccel(float angle, int32_t direction) {
        tilt(angle);
        mDirection = direction;
        ++mStarts;
    }
    // A zero product leaves the node unturned (the identity).
    void tilt(float angle) { mNode.setRotationZ(angle * mTiltFactor); }

    // Both nodes play the loop layout again from its start and drop their
    // two links.
    virtual void replay() {
        ++mReplays;
        for (auto& links : mLinks) links[0] = links[1] = 0;
    }

    float mTiltFactor = 1.0f;
    int32_t mDirection = 0;
    uint32_t mStarts = 0;
    uint32_t mReplays = 0;
    uint32_t mLinks[2][2] = {};
    QorMatrix mNode;
};
