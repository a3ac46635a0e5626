#pragma once
// The cockpit HUD controller of an action stage. It makes every in-game HUD
// piece as its child and its main coroutine is the only road from the game
// state to them: each frame it reads the player's status, the score and kudos
// control and the save slot, feeds the pieces, turns changes into reactions
// (navigator messages, indicators, the low-vital warning, song titles, the
// rush counter) and switches EX weapons on the player's buttons:
//
//     QorTSharedPointer<cHudzQCokCtrl> cockpit = cHudzQCokCtrl::create();
//     cockpit->linkEventManager(eventManager);   // the stage's, or null
//     cockpit->setCokStateOn();                  // panels slide in
//
// The task tree steps the controller before its pieces, so what it writes in
// a frame shows in that frame. The events live above this library: they
// install sEventOps, through which the linked manager's current event is read.

#include "game/hud/cHudWork.h"

#include <cstdint>

class cEventManager;
class cHudWorkAcceleration;
class cHudWorkBonusMessage;
class cHudWorkCokKudos;
class cHudWorkCokMain;
class cHudWorkCokRushCounter;
class cHudWorkDamage;
class cHudWorkIndicator;
class cHudWorkMissionTime;
class cHudWorkPanel;
class cHudWorkSkillMenu;
class cHudWorkSongTitle;
class cHudWorkZaRuNavi;
class cHudzQCokBlitz;

class cHudzQCokCtrl : public cHudWork {
    WORK_DECLARE_DTI(cHudzQCokCtrl)
    using SPtr = QorTSharedPointer<cHudzQCokCtrl>;

    // Bits of the current event's flag word read here.
    static constexpr uint32_t kEventFlagNoExSwitch = 3;
    static constexpr uint32_t kEventFlagVitalWarningWhileBusy = 4;
    static constexpr uint64_t kEmptyCue = 0x80003F660502ull;
    static constexpr float kIdleFrames = 7200.0f;
    static constexpr float kLowVitalCooldown = 15.0f;
    static constexpr float kRushCloseFrames = 120.0f;
    static constexpr float kWarningTime = 3.0f;
    static constexpr int32_t kNextExButton = 34;
    static constexpr int32_t kPrevExButton = 35;
    static constexpr int32_t kFirstActivityButton = 24;
    static constexpr int32_t kLastActivityButton = 36;
    static constexpr int32_t kShortcutButtons[6] = {6, 7, 4, 5, 21, 20};
    static constexpr int32_t kPlayLayer = 18;

    // What the controller asks of the linked event manager and the event
    // system; installed by the event library, each may be null.
    struct EventOps {
        // The manager holds a current event.
        bool (*hasEvent)(cEventManager& manager) = nullptr;
        // Its current event reports busy.
        bool (*isBusy)(cEventManager& manager) = nullptr;
        // Bit n of the current event's flag word.
        bool (*checkFlag)(cEventManager& manager, uint32_t bit) = nullptr;
        // An event script runs.
        bool (*isScriptRunning)() = nullptr;
    };
    static EventOps sEventOps;

    cHudzQCokCtrl() : cHudzQCokCtrl(0, 0, 0, 0) {}
    cHudzQCokCtrl(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudzQCokCtrl() override;

    // A controller on layer 19 under the interface root block.
    static SPtr create();
    // Null clears the link; the stage unlinks before its manager goes.
    void linkEventManager(cEventManager* manager) { mEventLink = manager; }

    bool main(QorContext& coContext, Stack& coStack) override;

    // Dropped while an event is busy; "ZaRuNavi_42" also marks the kudos
    // display as awakened.
    void playNavi(const char* name);
    void stopNaviVoice();
    // Every value display at once, without animation.
    void refreshAll();
    // The main, kudos and timer panels slide in or out; fast forms quicker.
    void setCokStateOn() { setCokState(true, false); }
    void setCokStateOnFast() { setCokState(true, true); }
    void setCokStateOff() { setCokState(false, false); }
    void setCokStateOffFast() { setCokState(false, true); }
    void setCokState(bool on, bool fast);
    void setCokStateOffFlag(uint8_t off) { mCokStateOff = off; }
    // The Blitz gauge and the skill menu follow the player (HUD units).
    void setFollowPos(float x, float y);
    void openSkillMenu();
    void closeSkillMenu();
    bool isSkillMenuBusy() const;
    int32_t getSkillMenuSelection() const;
    void playPanelGet(int32_t panel);
    void startAccel(float angle, int32_t direction);
    // Both speed-line loops back to the layout's animation, off their
    // corners and hidden.
    void resetAccel();
    // The acceleration lines' layout turned by angle times the last start's
    // direction sign (untilted for a product of 0); the easing goes on.
    void setAccelAngle(float angle);
    void playLevelUp();
    void setIndicatorHold(uint8_t hold);
    // The music and the OVER DRIVE cues keep the kudos of now until the
    // kudos display takes the next banked or lost record.
    void freezeKudos();
    // The kudos control's awakening input to the music and the kudos display.
    void syncAwakening();
    void pickRandomSong();

    // The game state as the cockpit reads it (neutral values without it).
    float getVital() const;
    float getVitalMax() const;
    int32_t getExWeaponIndex() const;
    float getExEnergy() const;
    float getExEnergyMax() const;
    bool canUseExWeapon() const;
    float getSkillEnergy() const;
    bool isSkillReady() const;
    bool isSkillFlagSet() const;
    int32_t getScore() const;
    float getKudos() const;
    float getKudosRate() const;
    bool isKudos1000() const;
    int32_t getRushCount() const;
    bool isEventBusy() const;
    bool isVitalWarning() const;

    // Not owned: the stage's event manager.
    cEventManager* mEventLink = nullptr;
    // The pieces; each is owned by the task tree as a child of this work.
    cHudWorkCokMain* mMain = nullptr;
    cHudWorkCokKudos* mKudos = nullptr;
    cHudzQCokBlitz* mBlitz = nullptr;
    cHudWorkPanel* mPanel = nullptr;
    cHudWorkCokRushCounter* mRushCounter = nullptr;
    cHudWorkMissionTime* mMissionTime = nullptr;
    cHudWorkDamage* mDamage = nullptr;
    cHudWorkAcceleration* mAcceleration = nullptr;
    cHudWorkIndicator* mIndicator = nullptr;
    cHudWorkBonusMessage* mBonusMessage = nullptr;
    cHudWorkSkillMenu* mSkillMenu = nullptr;
    cHudWorkZaRuNavi* mNavi = nullptr;
    cHudWorkSongTitle* mSongTitle = nullptr;
    uint8_t mKudosFrozen = 0;
    int32_t mFrozenKudos = 0;
    // Set while the cockpit is switched off: the Blitz gauge stays closed.
    uint8_t mCokStateOff = 0;

private:
    template <class T> T* addPiece();
    // The EX weapon of the save slot becomes the player's when obtained.
    void restoreExWeapon();
    // The main display's vital without its animation.
    void setVitalAtOnce();
    void selectExWeapon(int32_t index);
    void switchExWeapon(int32_t& exStep);
    void updateKudos();
    bool hasCurrentEvent() const;
};
