#pragma once
// The hub between missions. It loads the menu's resources, plays the story
// demo that is due, saves, and runs the top menu and the mission select until
// the player leaves for a mission or the title. A new game goes straight from
// the opening demo to the first mission; an ending plays credits and epilogue
// and goes to the title:
//
//     new game:   "OpningDemo" ──────────────────────────> push cSceneActionStage {area 0}
//     sub-mode 3: demo due? ─ top menu ─ mission select ─> push cSceneActionStage {mission}
//                               │ talk, songs               │ songs, ranking
//                               └ system menu ─────────────┴─> cSceneTitle
//     ending:     credits ─ epilogue ─ save ─────────────> cSceneTitle
//
// The stage is found by class name, so the scene does not link against it.

#include "engine/core/QorString.h"
#include "engine/resource/QorSFileEng.h"
#include "game/frame/cScene.h"
#include "game/effect/ScreenMask.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class cHudActionWork;
class cHudWorkTalk;
class cHudWorkBaseWallpaper;
class cHudWorkBaseMenu;
class cHudWorkMissionSelect;
class cHudWorkRanking;
class cHudWorkJukebox;
class cHudWorkPauseMenuCtrl;

class cSceneBaseMenu : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneBaseMenu)

public:
    struct DemoParams {
        QorString file;
        QorString label;
        int32_t labelNo = 0;
        int32_t seenBit = 0;
    };
    // By the number of cleared missions.
    static const std::map<int32_t, DemoParams> sInterMissionDemoTbl;
    // By the ending kind.
    static const DemoParams sEpilogueDemoTbl[3];
    static constexpr int32_t kSkipButton = 49;
    // The task lists of the menu's screens and of what shows over them.
    static constexpr int32_t kHudTaskList = 18;
    static constexpr int32_t kPopupTaskList = 19;
    static constexpr uint64_t kBaseMusic = 0x8000C2221026ull;

    cSceneBaseMenu(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params);
    ~cSceneBaseMenu() override;

    bool isOpeningDemoNeeded() const;
    void changeSceneToTitle();

    bool sceneMain(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coLoadRes, );
    CO_FUNC_PROTO(coPlayDemo, DemoParams demo; bool stopMusic = true;);
    CO_FUNC_PROTO(coEndingDemo, );
    CO_FUNC_PROTO(coTopMenu, );
    CO_FUNC_PROTO(coMissionSelect, );
    CO_FUNC_PROTO(coRanking, );
    CO_FUNC_PROTO(coSong, );
    CO_FUNC_PROTO(coPauseMenu, bool showMoney = false;);
    CO_FUNC_PROTO(coSaving, );
    CO_FUNC_PROTO(coTalk, bool* skipped = nullptr;);
    // The wallpaper's transition, waited for.
    CO_FUNC_PROTO(coWallpaperIn, uint8_t flag = 0;);
    CO_FUNC_PROTO(coWallpaperOut, );
    // The song player over the wallpaper, from its transition in to its way out.
    CO_FUNC_PROTO(coSongScreen, );

    using ContainerPtr = QorTSharedPointer<QorSFileEng::QorResContainer>;
    ContainerPtr mResContainer;
    std::vector<ContainerPtr> mResContainers;
    uint8_t mDebugTop = 1;
    uint8_t mSubMode = 3;
    QorTSharedPointer<cHudWorkBaseWallpaper> mWallpaper;
    QorTSharedPointer<cHudWorkBaseMenu> mBaseMenu;
    int32_t mTopMenuResult = 0;
    QorTSharedPointer<cHudWorkMissionSelect> mMissionSelect;
    int32_t mMissionSelectResult = 0;
    int32_t mMissionNo = 0;
    QorTSharedPointer<cHudWorkRanking> mRanking;
    QorTSharedPointer<cHudWorkJukebox> mJukebox;
    QorTSharedPointer<cHudWorkPauseMenuCtrl> mPauseMenuCtrl;

    static constexpr uint64_t kTalkMusic = 0x800024A44038ull;
    static constexpr uint64_t kSystemMenuSound = 0x80004732105Full;
    // The base menu's music by the slot's progress level.
    static uint64_t getProgressMusic(int32_t level);
    // The background sequence's name for the slot's story.
    static const char* getWallpaperName(bool hardGame, uint32_t storyFlags);
    // Whether a talk gets its own music.
    static bool hasTalkMusic(const uint8_t* slot);

private:
    // The ids loaded together and the ones loaded one by one.
    void collectResIds(std::vector<uint32_t>& commonIds, std::vector<uint32_t>& singleIds) const;
    void startMission();
    // Lives, the reward greeting and the count of cleared missions.
    void setUpMenu();
    // The story demo the cleared count calls for, unless seen; null for none.
    const DemoParams* findDueDemo() const;
    // The screens, in task list 18.
    void createScreens();
    void attachHud(cHudActionWork* work, int32_t taskList);
    // The menu's music on channel 0 and the talk music, silent, on channel 2.
    void startMenuMusic();
    void setMenuShown(bool first, bool second, bool third);
    void setOverlaysShown(bool shown);

    ScreenMask::cInstance mBackdrop;
    QorTSharedPointer<cHudWorkTalk> mDemoTalk;
    float mDemoFadeTime = 0.0f;
    std::vector<uint32_t> mSingleIds;
    size_t mNextSingle = 0;
    int32_t mClearedCount = 0;
    float mWaitTimer = 0.0f;
    // The tables' rows live as long as the program.
    const DemoParams* mDueDemo = nullptr;
    bool mTalkMusic = false;
    bool mTalkSkipped = false;
};

// The talk the base menu holds, by the slot's topics and story flags; a topic
// talk is marked heard in the story flags when chosen. `random` gives the
// application's next random number.
int32_t chooseTalkNumber(uint8_t* slot, const std::function<uint32_t()>& random);
// The level the menu shows the player at: 1 unless both first ability bits
// are set, at most 99.
uint32_t getBaseMenuPlayerLevel(const uint8_t* slot);
// A fresh player status for the menu, with the vital of that level.
void createBaseMenuPlayerStatus();
