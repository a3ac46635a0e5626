#pragma once
// The cockpit HUD controller of the action stage: its indicator, its
// navigator requests, its panel refreshes and the hidden flag that its show
// and hide set. Requests are kept in order until the panels exist.

#include "game/hud/cHudWorkIndicator.h"

#include <cstdint>
#include <string>
#include <vector>

class cHudzQCokCtrl {
public:
    virtual ~cHudzQCokCtrl() = default;

    virtual void show() { mHidden = 0; }
    virtual void hide() { mHidden = 1; }
    // Shows and voices the navigator message of the name.
    virtual void playNavi(const char* name) { mNaviRequests.emplace_back(name ? name : ""); }
    // Every panel from the game state.
    virtual void refreshAll() { ++mRefreshCount; }

    cHudWorkIndicator mIndicator;
    uint8_t mHidden = 0;
    std::vector<std::string> mNaviRequests;
    uint32_t mRefreshCount = 0;
};
