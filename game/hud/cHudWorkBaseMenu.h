#pragma once
// The base menu's screens: the wallpaper behind them, the top menu with the
// heroine, the mission select and the song player (the ranking is
// cHudWorkRanking). They draw nothing yet; like the title's screens each runs
// one action at a time, which ends after one frame, and reports what the
// scene reads afterwards. The two selections wait for Decide and report the
// entry under the cursor:
//
//     menu->startSelect();
//     while (menu->isBusy()) ...;   // until Decide
//     menu->mChosen                 // 0 mission select, 1 talk, 2 songs, 3 system menu

#include "engine/core/QorSharedPointer.h"
#include "game/hud/cHudActionWork.h"

#include <cstdint>
#include <vector>

// A menu screen with a display flag that shows or hides the whole work.
class cHudMenuWork : public cHudActionWork {
public:
    bool isBusy() const { return !isActionEnded(); }

    uint8_t mDisplay = 1;
};

class cHudWorkBaseWallpaper : public cHudMenuWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkBaseWallpaper>;
    struct Overlay {
        uint8_t visible = 1;
        float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        void setColor(float r, float g, float b, float a) {
            color[0] = r;
            color[1] = g;
            color[2] = b;
            color[3] = a;
        }
    };

    // The background sequence, by the hash of its name.
    void playBackground(uint32_t nameHash) { mBackground = nameHash; }
    static void startFadeIn(cHudWorkBaseWallpaper* wallpaper, uint8_t flag);
    static void startFadeOut(cHudWorkBaseWallpaper* wallpaper);
    void setOverlaysVisible(bool visible);

    Overlay mOverlays[2];
    uint32_t mBackground = 0;
    // 1 while transitioned in.
    uint8_t mShown = 0;
};

class cHudWorkBaseMenu : public cHudMenuWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkBaseMenu>;
    enum Entry : uint8_t { kMissionSelect, kTalk, kSongs, kSystemMenu };

    // The heroine for the save data's progress level.
    void setupHeroine();
    // Cursor and labels; heroine picture; texts.
    static void setPartsVisible(cHudWorkBaseMenu* menu, bool first, bool second, bool third);
    void startSelect();
    static void startFadeIn(cHudWorkBaseMenu* menu, float time);
    void startFadeOut();

    QorTWeakPointer<cHudWorkBaseWallpaper> mWallpaper;
    uint8_t mPartsVisible[3] = {1, 1, 1};
    int32_t mHeroineLevel = -1;
    // The entry under the cursor, reported by the selection.
    uint8_t mChosen = kMissionSelect;
};

class cHudWorkMissionSelect : public cHudMenuWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkMissionSelect>;
    enum Action : uint8_t { kStart, kSongs, kRanking, kSystemMenu, kBack };

    // Creation values: the hard-game flag and four zeros.
    explicit cHudWorkMissionSelect(int32_t hardGame = 0, int32_t = 0, int32_t = 0, int32_t = 0, int32_t = 0);

    // Puts the cursor on the mission; one not listed leaves it where it is.
    static void setCursor(cHudWorkMissionSelect* screen, int32_t mission);
    void open();
    void startSelect();
    void close();

    uint8_t mHardGame = 0;
    QorTWeakPointer<cHudWorkBaseWallpaper> mWallpaper;
    // One page of the first mission and the open ones of the save slot.
    std::vector<std::vector<int32_t>> mPages;
    int32_t mPageIndex = 0;
    int32_t mEntryIndex = 0;
    // The action the selection reports.
    uint8_t mChosenAction = kStart;
    uint8_t mOpen = 0;

private:
    void buildPages();
};

class cHudWorkJukebox : public cHudMenuWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkJukebox>;
    void open() { mOpened = 1; }
    void start();

    uint8_t mOpened = 0;
};
