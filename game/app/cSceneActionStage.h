#pragma once
// The scene in which the game is played: one instance plays one area of one
// stage. It enters the area by a start kind (0 start, 1 area change, 2
// restart, 3 retry), plays until something writes a leaving exit pair, ends
// the area and names the next scene: the retry scene for a further area, a
// restart or a retry (each builds a fresh stage), or by a leave code the base
// menu or the title. What survives lives in the game manager, the resource
// manager's containers and the save data.

#include "game/frame/cScene.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/cSceneParams.h"
#include "game/work/cActWork.h"

#include <cstdint>
#include <memory>
#include <vector>

class cEffWorkRefLight;
class cEvent;
class cEventManager;
class cGmkWorkAMBCtrl;
class cHudWorkPauseMenuCtrl;
class cHudWorkSaveLoad;
class cHudWorkSkillMenu;
class cHudzQCokCtrl;
class cOZR2SoundBGMController;
class cScrollSprite;
class QorSetLayer;
class QorWorkBase;

class cSceneActionStage : public cSceneActionStageBase {
    OZ_DECLARE_SCENE_DTI(cSceneActionStage)

public:
    enum : uint8_t {
        kExitAreaChange = 1,
        kExitRestart = 2,
        kExitRetry = 3,
        kExitRunning = 4,
        kExitLeave = 6,
    };
    // Written by the per-frame play coroutine and the pause menu.
    struct ExitPair {
        uint8_t mode = 0;
        uint8_t param = 0;
    };

    static constexpr uint64_t kSpecialFirstSong = 0x800031C8B1A8ull;
    static constexpr uint64_t kStageEntrySong = 0x80009DF1DEC7ull;

    // Where the ambience is heard: the stage's camera, (0, 0, 0) without a stage.
    class cAMBListener : public cSoundAMBController::cListener {
    public:
        explicit cAMBListener(cSceneActionStage* stage) : mStage(stage) {}
        void getPosition(float position[3]) override;
        cSceneActionStage* mStage;
    };

    // The loading pictures, picked by the low two bits of a random draw.
    static constexpr uint32_t kLoadingPictures[4] = {0xDA2B1CA4u, 0xEDCC2E36u, 0x016D3FC8u, 0x150E515Au};
    static constexpr uint64_t kLoadingSound = 0x8000814A586Aull;
    static constexpr uint64_t kKudosBgm = 0x80007EB4967Aull;

    cSceneActionStage(cApplication* application, cSceneManager* manager, QorWndView* view,
                      const cSceneActionStageParams& params);
    ~cSceneActionStage() override;

    bool sceneInit(QorContext& coContext, Stack& coStack) override;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;
    uint8_t getAreaIndex() const override { return mAreaIndex; }
    // The event manager's delivery info's.
    uint8_t getResultCode() const override;

    // 3 for an area change or retry (area data only), 2 for a restart (stage
    // and area), 0 otherwise (everything).
    static uint8_t getLoadLevel(uint8_t startKind);
    // The stage's pack list (null: none); a stage beyond the table throws
    // std::out_of_range.
    static const std::vector<uint32_t>* getPackList(const std::vector<const std::vector<uint32_t>*>& packs,
                                                    uint8_t stage);

    // Loading: the loading screen around the loaders the level selects.
    CO_FUNC_PROTO(coLocading, uint8_t loadLevel = 0;);
    CO_FUNC_PROTO(coLoadResidentData, );
    CO_FUNC_PROTO(coLoadDLCData, );
    CO_FUNC_PROTO(coLoadPlData, );
    CO_FUNC_PROTO(coLoadStageData, );
    CO_FUNC_PROTO(coLoadAreaData, );
    // Area start by start kind, then the release of the stage.
    CO_FUNC_PROTO(coAreaInit, uint8_t startKind = 0;);
    CO_FUNC_PROTO(coStartInit, );
    CO_FUNC_PROTO(coAreaChangeInit, );
    CO_FUNC_PROTO(coRestartInit, );
    CO_FUNC_PROTO(coRetryInit, );
    // Boots the event system on the player and the camera and waits until it is ready.
    CO_FUNC_PROTO(coBootEventSystem, );
    CO_FUNC_PROTO(coAreaEnd, uint8_t exitMode = 0;);
    // Starts the per-frame play coroutine on the exit pair; sceneMain waits until it
    // leaves the running mode.
    void startActionMain();

    // Area start steps.
    void buildArea(bool newStatus);
    void setupScroll();
    // Raises "invalid array<T, N> subscript" for a player kind other than 0.
    void createPlayer();
    // False when the placement data has no start point.
    bool placePlayerAtStart();
    void placePlayer(const math::Vector3& position, bool facing);
    // Takes the player out of the camera's followed works.
    void unfollowPlayer();
    void createCokHud();
    void createAreaEffects();
    void installSetLayerCallback();
    // Makes the stage light dimmer under its task root when there is none,
    // and starts it on the area.
    void startBlink();
    // The works every area start makes once the area is built: the hud, the
    // area effects and the map layer's callback.
    void setupAreaWorks();
    // The game manager's records as the start kind enters the area: the
    // record set-up and the score reset.
    void setupRecords();
    // Fewer lives in hard mode; may turn a retry into a restart or a leave.
    void applyLivesRule(ExitPair& exit);
    // The next scene's class (null when none is named) and its record.
    const QorDTI* getNextScene(uint8_t leaveCode, std::shared_ptr<cSceneParams>& params) const;
    void setupStageBgm(cOZR2SoundBGMController& bgm) const;
    void setupStageBgm();
    // What the area end keeps and releases; returns the new area index.
    void endArea(uint8_t exitMode, const uint8_t* exitRecord);
    // The kudos-music flag survives only an area change.
    static void applyExitToKudosMusic(cOZR2SoundBGMController& bgm, uint8_t exitMode);
    // The kudos controller's music flag into the music controller and the kudos panel.
    void applyKudosBgmFlag(cOZR2SoundBGMController& bgm);
    void applyKudosBgmFlag();
    // The scene change after the area end.
    void changeToNextScene(const ExitPair& exit);

    // A fresh player status from the save slot's level, when level growth is on.
    static void createPlayerStatus();
    void refreshBgmOption();
    void setCokHidden(uint8_t flag);
    void refreshCokHud();
    void playCokNavi(const char* name);
    void playCokLevelUp();
    void stopCokNaviVoice() override;
    void playCokPanelGet(int32_t panel);
    void startCokAccel(float angle, int32_t direction) override;
    void tiltCokAccel(float angle) override;
    void replayCokAccel() override;
    void startRecoverPlVital();
    void startBlinkDarken() override;
    void stopBlinkDarken() override;
    // Pushes the result scene over the held stage.
    void goResult();
    cGmkWorkAMBCtrl* getAmbienceGimmick() const;
    static bool isLevelGrowthOn();
    static void commitPendingKudos();
    // Cockpit panels; nothing without a cockpit HUD.
    void showCokHud() override;
    void hideCokHud() override;
    void showCokHudSlow();
    void hideCokHudSlow();
    // Only for the stage's own player, and not while the camera is fixed.
    void snapCameraToPlayer(QorWorkBase* work) override;
    // Where the ambience is heard: the camera.
    math::Vector3 getListeningPos() const;
    // The camera's point for a player placed at y: the middle of its
    // screen-height band (unit: screen height in chips times chip size; 0
    // without a map gives 0).
    static float calcCameraBandY(float y, float unit);

    // Play, pause and the special skill. coActionMain runs the frames of the
    // area until the exit pair leaves the running mode; beside it exactly one
    // of coRun, coPause and coSPSkill runs, each starting the next and ending
    // itself. They all run in kPlayGroup and share the action main's copy of
    // the exit pair.
    static constexpr uint32_t kPlayGroup = 256;
    enum : uint8_t {
        kHoldNone = 0,
        // Everything the stage holds; the stage counts as paused.
        kHoldAll = 1,
        // As kHoldAll, but the event system runs on.
        kHoldButEvent = 3,
        // Only the player's roots (4, 5, 8) run.
        kHoldButPlayer = 4,
    };
    CO_FUNC_PROTO(coActionMain, ExitPair* exit = nullptr;);
    CO_FUNC_PROTO(coRun, ExitPair* exit = nullptr;);
    CO_FUNC_PROTO(coPause, ExitPair* exit = nullptr;);
    CO_FUNC_PROTO(coSPSkill, ExitPair* exit = nullptr;);
    CO_FUNC_PROTO(coMorphoCutin, ExitPair* exit = nullptr;);
    // Holds or releases the camera, the stage's task roots, the map and the
    // event system as the hold kind says.
    void setStageHold(uint8_t kind);
    // As kHoldButEvent (or kHoldNone).
    void holdForEvent(bool held) override;
    // The pause and special-skill buttons; false while input is blocked.
    bool isPauseTriggered();
    bool isSPSkillTriggered();
    // What the pause menu's answer, its EX-weapon page's answer and its
    // option page's state ask for; running (4) means play on.
    static ExitPair decidePauseAnswer(uint8_t answer, uint8_t exWeaponAnswer, uint8_t optionState);
    // The cockpit's blitz gauge and skill menu over the player.
    void placeCokGauges();
    // The panels of the mission into the slot's collection byte of the stage.
    static void bookCollectedItems(uint8_t stage);

    uint8_t mAreaIndex = 0;
    uint8_t mStartKind = 0;
    uint8_t mParamFlag = 0;
    int32_t mPlayerKind = 0;
    // The delivery info's result code at the area end; 3: none.
    uint8_t mBaseMenuSubMode = 3;
    uint32_t mAmbienceDataId = 0;
    ExitPair mExit;
    QorTSharedPointer<cActWork> mPlayer;
    QorTSharedPointer<cHudzQCokCtrl> mCokHud;
    QorTSharedPointer<cHudWorkPauseMenuCtrl> mPauseMenu;
    QorTSharedPointer<cScrollSprite> mScrollSprite;
    QorTSharedPointer<cEffWorkRefLight> mRefLight;
    QorTSharedPointer<cGmkWorkAMBCtrl> mAmbienceGimmick;
    QorTSharedPointer<cEventManager> mEventManager;
    QorTSharedPointer<QorSetLayer> mMapLayer;
    QorTSharedPointer<cAMBListener> mAmbListener;
    // The loading screen's picture and language text, while they load and show.
    QorTSharedPointer<QorSFileEng::QorResContainer> mLoadingContainer;
    // The action main's copy of the exit pair, which play and the menus write.
    ExitPair mRunExit;

private:
    cEvent* currentEvent() const;
    uint32_t currentEventFlags() const;
    bool isSkillButtonStillTriggered();
    // The event ended the stage: the exit pair from its exit code.
    void endStageByEvent(ExitPair& exit);
    void countMiss();
    void applyStopAndDelay();
    void setPausedVolumes(float music, float ambience);
    bool isSkillMenuAborted() const;
    cHudWorkSkillMenu* skillMenu() const;
    void setSkillShown(bool shown);
};

// Stage number of an area row; 0 past the table.
uint8_t getStageOfArea(uint8_t areaIndex);
// The stage's music for priority slot 0 and its own song; -1: none.
int64_t getStageFirstSlotBgm(uint8_t stage);
int64_t getStageSongBgm(uint8_t stage);
