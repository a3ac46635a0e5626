#pragma once
// The cockpit HUD controller of the action stage: the three sliding panels
// with their visibility and slide speed, its indicator, its navigator
// requests, its panel refreshes and the hidden flag that its show and hide
// set. Requests are kept in order until the panels exist. The acceleration
// lines, the Blitz gauge, the indicator, the skill menu and the panel
// display run as its children, in that order.

#include "game/hud/cHudWorkAcceleration.h"
#include "game/hud/cHudWorkIndicator.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/hud/cHudWorkSkillMenu.h"
#include "game/hud/cHudzQCokBlitz.h"
#include "game/work/cActWork.h"

#include <cstdint>
#include <string>
#include <vector>

class cEventManager;

class cHudzQCokCtrl : public cActWork {
    WORK_DECLARE_DTI(cHudzQCokCtrl)

    struct Panel {
        uint8_t visible = 1;
        // 0 slow, 1 quick.
        uint8_t slideKind = 1;
    };

    cHudzQCokCtrl() : cHudzQCokCtrl(0, 0, 0, 0) {}
    cHudzQCokCtrl(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudzQCokCtrl() override;

    // Attaches a piece as the last child, with this work's node word, layer
    // and parameter block.
    void addHudPiece(cHudWork* piece);
    // Main panel, kudos panel and mission timer together.
    void setPanels(bool visible, uint8_t slideKind);
    virtual void show() { mHidden = 0; }
    virtual void hide() { mHidden = 1; }
    // Shows and voices the navigator message of the name.
    virtual void playNavi(const char* name) { mNaviRequests.emplace_back(name ? name : ""); }
    // Every panel from the game state.
    virtual void refreshAll() { ++mRefreshCount; }
    virtual void stopNaviVoice() { ++mNaviVoiceStops; }
    // The acceleration lines' layout turned by angle times the last start's
    // direction sign (untilted for a product of 0); the easing goes on.
    void setAccelAngle(float angle);
    // Both speed-line loops back to the layout's animation, off their
    // corners and hidden.
    void resetAccel();

    Panel mMain;
    Panel mKudos;
    Panel mMissionTime;
    uint8_t mHidden = 0;
    // The kudos panel shows the kudos music as playing.
    uint8_t mKudosMusic = 0;
    QorTSharedPointer<cHudWorkIndicator> mIndicator;
    std::vector<std::string> mNaviRequests;
    uint32_t mRefreshCount = 0;
    QorTSharedPointer<cHudWorkPanel> mPanel;
    QorTSharedPointer<cHudWorkAcceleration> mAcceleration;
    uint32_t mNaviVoiceStops = 0;
    // While set the kudos panel shows mFrozenKudos.
    uint8_t mKudosFreeze = 0;
    uint32_t mFrozenKudos = 0;
    QorTSharedPointer<cHudzQCokBlitz> mBlitz;
    cHudWorkSkillMenu::SPtr mSkillMenu;
    // Not owned: the stage's event manager; the stage unlinks it before it goes.
    cEventManager* mEventManager = nullptr;
};
