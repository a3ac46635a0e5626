#pragma once
// The cockpit's indicator. Only its animations and its skill flag (set while
// the special-skill menu is up) are here so far: each request is kept in
// order.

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
