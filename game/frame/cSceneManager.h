#pragma once
// The scene manager: a task under the application's main view that keeps the
// stack of scene entries (class, parameter record, scene) and draws the
// screen fades. Each scene runs as a child task of the manager; only the top
// entry's scene runs, the ones below are held (hidden and skipped by the
// walk) or ended with their entries kept, so that a pop builds them again
// from class and record:
//
//     manager->pushScene(&cSceneResult::sMyDTI, result, false); // stage held
//     ...                                                        // in the result scene:
//     manager->popScene();                                       // the stage resumes
//
// Fades drive a black picture over the whole window ("BlackBg" of the
// boot scene's resource); one runs at a time, in coroutine group 1, and
// every request ends the one before.

#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorTask.h"
#include "game/frame/cSceneParams.h"

#include <memory>
#include <vector>

class QorObjParams;
class QorObjSeq;
class QorWndView;
class cApplication;
class cScene;

class cSceneManager : public QorTask {
    QOR_DECLARE_DTI(cSceneManager)

public:
    static constexpr uint32_t kFadeGroup = 1;
    enum FadeKind : uint8_t { kNotFaded, kBlack, kWhite, kWait };

    struct Entry {
        const QorDTI* mClass = nullptr;
        std::shared_ptr<cSceneParams> mParams;
        // Empty once the scene has been ended with its entry kept.
        QorTWeakPointer<cScene> mScene;
    };

    // All may be null (the class descriptor's plain factory).
    explicit cSceneManager(cApplication* application = nullptr, QorWndView* view = nullptr,
                           QorObjParams* viewParams = nullptr);
    ~cSceneManager() override;

    // Replaces the top scene.
    void changeScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params);
    void changeScene(const char* className, std::shared_ptr<cSceneParams> params);
    // Puts a new scene on top; the one below is ended (its entry stays) when
    // `endCurrent` is set, otherwise held. False when no scene could be made.
    bool pushScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params, bool endCurrent);
    bool pushScene(const char* className, std::shared_ptr<cSceneParams> params, bool endCurrent);
    // Ends the top scene; the one below resumes, or is built again.
    void popScene();
    // The black picture; the screen counts as faded out to black.
    void createMask();

    void startFadeOut(float frames);
    void startFadeIn(float frames);
    void startFadeOutWhite(float frames);
    void startFadeInWhite(float frames);
    // Kind 2 white, 3 a timed wait with no mask change, else black.
    void startFadeOutType(float frames, uint8_t kind);
    // Back from however the screen was faded out.
    void startFadeInAuto(float frames);
    // The mask stays as it is.
    void stopFade();
    bool isFading() const { return mFading; }
    bool isFadedOut() const { return mFadeKind != kNotFaded; }
    uint8_t getFadeKind() const { return mFadeKind; }
    QorObjSeq* getMask() const;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(fadeOut, float frames = 0.0f;);
    CO_FUNC_PROTO(fadeIn, float frames = 0.0f;);
    CO_FUNC_PROTO(fadeOutWhite, float frames = 0.0f;);
    CO_FUNC_PROTO(fadeInWhite, float frames = 0.0f;);
    CO_FUNC_PROTO(fadeOutType, float frames = 0.0f; uint8_t kind = 0;);
    CO_FUNC_PROTO(fadeInAuto, float frames = 0.0f;);
    // The fade-outs and fade-ins, to or from black (additive 0) or white (1).
    CO_FUNC_PROTO(fadeOutTo, float frames = 0.0f; uint8_t kind = kBlack; float additive = 0.0f;);
    CO_FUNC_PROTO(fadeInFrom, float frames = 0.0f; float additive = 0.0f;);

    const std::vector<Entry>& getEntries() const { return mEntries; }
    // Null once the application has gone.
    cApplication* getApplication() const { return mApplication.lock().get(); }
    QorWndView* getView() const { return mView; }
    QorObjParams* getViewParams() const { return mViewParams; }

    // The special-skill cut-in running now, if any.
    QorTWeakPointer<QorTask> mSPSkillCutIn;

private:
    void changeSceneNamed(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params,
                          const char* className);
    bool pushSceneNamed(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params, bool endCurrent,
                        const char* className);
    cScene* createScene(const QorDTI* sceneClass, const std::shared_ptr<cSceneParams>& params, cScene* held);
    bool addScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params, const QorDTI* previous,
                  cScene* held, const char* className);
    void removeTop();
    void resumeTop(const QorDTI* previous);
    // A class that makes no scene: the held scenes below go and the title
    // takes over.
    void recoverFromMissingScene(const char* className);
    void startFade(CoFunc fade, QorCoArgs* args);
    // The fade steps shared by the coroutines.
    void beginFadeOut(uint8_t kind, float additive);
    void beginFadeIn(float additive);
    void setMaskOpacity(float opacity);
    void hideMask();

    std::weak_ptr<cApplication> mApplication;
    QorWndView* mView;
    QorObjParams* mViewParams;
    std::vector<Entry> mEntries;
    QorTSharedPointer<QorObjSeq> mMask;
    bool mFading = false;
    uint8_t mFadeKind = kNotFaded;
};

// The running scene's manager fades out, or in; nothing without one.
void fadeOutScene(float frames);
void fadeInScene(float frames);
// False without an application, a running scene or a manager.
bool isSceneFading();
