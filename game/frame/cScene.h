#pragma once
// The base of every scene. A scene is a task of the scene manager that owns
// everything its works need: a scene context with 32 task roots (every work
// hangs under one of them; lower roots update earlier in the frame), the
// camera under root 29, the rendering info with its scene graphs and passes,
// the screen-filter controller, the virtual keys and the pre- and post-update
// tasks. Its tree, in the order a frame steps it:
//
//     scene                      main coroutine: makes the scene current
//     ├─ virtual keys
//     └─ root task
//        ├─ root 0              pre-update task first, then works
//        ├─ ...
//        ├─ root 29             the camera
//        └─ root 31             post-update task, screen-filter controller
//
// Parameter blocks chain scene → camera → roots → works, so the scene's
// screen scale, the camera's view and a root's time scale reach every work
// below them.
//
// A scene class has a descriptor derived from cSceneDTI whose createScene
// builds it for the scene manager; OZ_DECLARE_SCENE_DTI / OZ_DEFINE_SCENE_DTI
// declare and define one.

#include "engine/core/QorDTI.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cVirtualKeyCtrl.h"
#include "game/debug/cDebugPrint.h"
#include "game/effect/cTaskShaderEffect.h"
#include "game/sound/cSoundAMBController.h"

#include <cfloat>
#include <cstdint>
#include <map>
#include <memory>

class QorWndView;
class cApplication;
class cOZR2SoundBGMController;
class cScene;
class cSceneManager;
class cSceneParams;
class cTaskCamera;

// What works of one scene share under an agreed key; works derive their
// shared state from it. Lives as long as its scene.
class cSceneShareParams : public QorObject {
    QOR_DECLARE_DTI(cSceneShareParams)

public:
    using SPtr = QorTSharedPointer<cSceneShareParams>;
};

// The descriptor type of scene classes.
class cSceneDTI : public QorDTI {
public:
    using QorDTI::QorDTI;
    // Scenes are made only through createScene.
    QorObjectBase* create() const override { return nullptr; }
    // A new scene for the manager, drawing into the view; null here.
    virtual cScene* createScene(cSceneManager* manager, QorWndView* view,
                                const std::shared_ptr<cSceneParams>& params, void* extra) const;
    // The record a scene gets when none is handed over; null here.
    virtual std::shared_ptr<cSceneParams> createDefaultParams() const;
};

#define OZ_DECLARE_SCENE_DTI(Class)                                                                          \
public:                                                                                                      \
    class MyDTI final : public cSceneDTI {                                                                   \
    public:                                                                                                  \
        MyDTI();                                                                                             \
        cScene* createScene(cSceneManager* manager, QorWndView* view,                                        \
                            const std::shared_ptr<cSceneParams>& params, void* extra) const override;        \
    };                                                                                                       \
    static MyDTI sMyDTI;                                                                                     \
    const QorDTI* getDTI() const override;

// createExpr builds the scene from manager, view, params and extra.
#define OZ_DEFINE_SCENE_DTI(Class, nameText, parentDTI, createExpr)                                          \
    Class::MyDTI::MyDTI() : cSceneDTI(nameText, parentDTI, sizeof(Class), 0) {}                              \
    cScene* Class::MyDTI::createScene(                                                                       \
        [[maybe_unused]] cSceneManager* manager, [[maybe_unused]] QorWndView* view,                          \
        [[maybe_unused]] const std::shared_ptr<cSceneParams>& params, [[maybe_unused]] void* extra) const {  \
        return createExpr;                                                                                   \
    }                                                                                                        \
    const QorDTI* Class::getDTI() const {                                                                    \
        return &sMyDTI;                                                                                      \
    }                                                                                                        \
    Class::MyDTI Class::sMyDTI;

// The scene's record in the engine's scene context, with what the game adds.
class cSceneContext : public QorSSceneContext::QorContext {
public:
    bool isInputBlocked() const { return mInputBlocked != 0; }
    bool hasSceneFlags() const { return mSceneFlags != 0; }
    // Camera area, flags, pause bits and parameter values back to their
    // start; input blocking stays.
    void resetSettings();

    std::weak_ptr<cApplication> mApplication;
    // What the camera may show: minimum x, maximum x, minimum y, maximum y.
    float mCameraArea[4] = {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX};
    // Non-zero: real buttons answer false to the scene and its works.
    uint8_t mInputBlocked = 0;
    // Bit 0: stage paused; bit 1: the current stop holds the player's root.
    uint32_t mSceneFlags = 0;
    // Any bit forbids the pause.
    uint32_t mNoPauseBits = 0;
};

class cScene : public QorTask, public QorObjParams, public cDebugPrint {
    OZ_DECLARE_SCENE_DTI(cScene)

public:
    QOR_DECLARE_OVK_OBJECT_OPS(, override)
    static constexpr int32_t kCameraRoot = 29;
    static constexpr int32_t kLastRoot = 31;
    using SoundHandle = QorTSharedPointer<QorSSoundEng::QorPlayer>;

    // The colour the current map layer gets after every frame's works.
    class cScrollControlMember : public QorObject {
        QOR_DECLARE_DTI(cScrollControlMember)

    public:
        using SPtr = QorTSharedPointer<cScrollControlMember>;
        float mColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    };

    // Installed by the layers that own them (the scene sits below both).
    static QorTask* (*sCreatePlayTime)();
    static void (*sSetVibrationStrength)(float strength);

    // Builds the whole tree at once; every argument may be null (no
    // application: no current-scene registration, a camera without one).
    explicit cScene(cApplication* application = nullptr, cSceneManager* manager = nullptr,
                    QorWndView* windowView = nullptr);
    ~cScene() override;

    // Runs sceneInit, then starts sceneMain in group 256 and keeps the scene
    // current every frame; never finishes.
    bool main(QorContext& coContext, Stack& coStack) override;
    CO_ARGS(sceneInit, );
    virtual bool sceneInit(QorContext& coContext, Stack& coStack);
    CO_ARGS(sceneMain, );
    virtual bool sceneMain(QorContext& coContext, Stack& coStack);
    // The manager is about to end or replace the scene.
    virtual void onLeave();
    virtual void postUpdate();

    // The view: 480 x 270 units around the camera (the origin without one).
    virtual uint32_t getViewWidth();
    // Whether the box overlaps the view; half sizes are arithmetic shifts.
    virtual bool isRectInView(const math::Vector2& centre, int32_t width, int32_t height);
    // Throws away the roots with their works, the camera and the update
    // tasks and builds them anew; the screen-filter controller moves over.
    virtual void initSceneContext();

    // The application the scene was made for, held while the caller uses it;
    // null when it has none or it has gone.
    std::shared_ptr<cApplication> getApplication() const { return mContext.mApplication.lock(); }
    // The scene context, set, hit and scroll engines point at this scene's
    // records, and the application runs it.
    void makeCurrent();
    // Empties the current scene's hit lists.
    static void clearHitLists();
    // Scales the scene to the main view: 1920 / view width.
    void updateScreenScale();
    // The first task under the roots of the class (or derived from it) whose
    // node value equals `value`; null when none.
    virtual QorTask* findTask(const QorDTI* dti, int32_t value);

    void getCameraPos(math::Vector3& out) const;
    float getCameraX() const;
    float getCameraY() const;
    math::Vector2 getViewLeft() const;
    math::Vector2 getViewRight() const;
    float getViewTop() const;
    float getViewBottom() const;
    bool isPosInView(const math::Vector2& point) const;
    bool isXRangeInView(float x, int32_t width) const;
    bool isYRangeInView(float y, int32_t height) const;
    // Only points well inside: 16 units from the sides, 4 from top and bottom.
    bool isXInView(float x) const;
    bool isYInView(float y) const;

    QorSceneGraph* getWorldSceneGraph() const;
    QorSceneGraph* getInterfaceSceneGraph() const;
    QorObjParams* getInterfacePassParams() const;
    void makeRenderingInfoCurrent() const;
    // No blocked input and no scene flag.
    bool isInputFree() const { return !mContext.isInputBlocked() && !mContext.hasSceneFlags(); }
    cTaskShaderEffect* getShaderEffect() const { return mShaderEffect.get(); }

    // Time: the scene's world time scale times the application speed.
    float getTimeStep();
    // Returns once the duration has passed in scene time (at once for 0).
    CO_FUNC_PROTO(waitProc, float duration = 0.0f;);
    // The play-time count runs under the application's root, outside the
    // scene; a second start only releases the first.
    void startPlayTime();

    // Music, effects and ambience; nothing without an application.
    void playBGM(uint64_t id, float delay, float fadeIn, float fadeOut);
    void playBGMSlot0(float delay, float fadeIn);
    void setBgmSlot3();
    void stopBGM(float time);
    void playBGMDirect(uint64_t id, float delay, float fadeIn);
    void fadeOutBGM(float time);
    void stopAllBGM(float time);
    // Music channels driven directly (the base menu and its screens); nothing
    // without an application or, for the last two, the channel's container.
    void playBGMChannel(int32_t channel, uint64_t musicId, float fade);
    // Volume from start to end over `time` frames; 0 sets the end at once.
    void playBGMContainer(int32_t channel, float time, float startVolume, float endVolume);
    void fadeOutBGMContainer(int32_t channel, float time);
    // At the save data's effect and master volume.
    void playSe(SoundHandle& out, uint64_t id);
    static float getSeVolume(uint8_t effectLevel, uint8_t masterLevel);
    void setAmbience(uint32_t tableHash);
    void stopAmbience(float time);
    void setAmbienceListener(cSoundAMBController::cListener* listener);

    // Applies the loaded save data's language, pads, keys, vibration and
    // frame rate; returns at once when the save manager is busy or refuses.
    CO_FUNC_PROTO(coLoadSaveData, );
    // Without a save manager, or on a hard-game slot (10 and up).
    bool isHardGame() const;

    // Real buttons, false while input is blocked; virtual keys aside.
    bool isKeyOn(int32_t button);
    bool isKeyTrigger(int32_t button);
    bool isKeyRepeat(int32_t button);
    void pressVirtualKey(int32_t button, float duration);
    bool isVirtualKeyOn(int32_t button) const;
    bool isVirtualKeyTrigger(int32_t button) const;
    void clearVirtualKeys();

    // The object under the key, made from the class on the first request.
    cSceneShareParams* getShareParams(const QorDTI* dti, uint32_t key);

    cSceneManager* mSceneManager = nullptr;
    QorWndView* mWindowView = nullptr;
    // Owned by the task tree; replaced by initSceneContext.
    QorTask* mRootTask = nullptr;
    cTaskCamera* mCamera = nullptr;
    cSceneContext mContext;
    cRenderingInfo::SPtr mRenderingInfo;
    const QorDTI* mPrevSceneDTI = nullptr;
    uint32_t mViewExtraWidth = 0;
    std::map<uint32_t, cSceneShareParams::SPtr> mShareParams;
    cScrollControlMember::SPtr mScrollControl;
    cVirtualKeyCtrl::SPtr mVirtualKeys;
    // Started by the play-time count; it lives outside the scene, which ends it.
    QorTSharedPointer<QorTask> mPlayTime;

protected:
    // The application's music controller; null without one.
    cOZR2SoundBGMController* getBGMController() const;

private:
    // Steps 1 to 4 of makeCurrent.
    void makeContextCurrent();

    QorTWeakPointer<cTaskShaderEffect> mShaderEffect;
};
