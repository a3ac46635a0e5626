#include "game/frame/cSceneManager.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/platform/Platform.h"
#include "engine/window/QorWndView.h"
#include "game/effect/ScreenMask.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"

QOR_DEFINE_DTI_EX(cSceneManager, "cSceneManager", &QorTaskNode::sMyDTI, 0, new cSceneManager())

namespace {

const char* const kRecoveryScene = "cSceneTitle";

const QorDTI* findClass(const char* name) {
    return name ? QorDTI::getRoot().findChildByName(name) : nullptr;
}

} // namespace

cSceneManager::cSceneManager(cApplication* application, QorWndView* view, QorObjParams* viewParams)
    : mView(view), mViewParams(viewParams) {
    if (application) mApplication = application->weak_from_this();
}

cSceneManager::~cSceneManager() {
    mMask.reset();
    mEntries.clear();
}

// ---- the scene stack ------------------------------------------------------------

void cSceneManager::changeScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params) {
    changeSceneNamed(sceneClass, std::move(params), sceneClass ? sceneClass->getName() : "");
}

void cSceneManager::changeScene(const char* className, std::shared_ptr<cSceneParams> params) {
    changeSceneNamed(findClass(className), std::move(params), className);
}

bool cSceneManager::pushScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params,
                              bool endCurrent) {
    return pushSceneNamed(sceneClass, std::move(params), endCurrent, sceneClass ? sceneClass->getName() : "");
}

bool cSceneManager::pushScene(const char* className, std::shared_ptr<cSceneParams> params, bool endCurrent) {
    return pushSceneNamed(findClass(className), std::move(params), endCurrent, className);
}

void cSceneManager::changeSceneNamed(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params,
                                     const char* className) {
    const QorDTI* previous = nullptr;
    if (!mEntries.empty()) {
        previous = mEntries.back().mClass;
        removeTop();
    }
    addScene(sceneClass, std::move(params), previous, nullptr, className);
}

bool cSceneManager::pushSceneNamed(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params,
                                   bool endCurrent, const char* className) {
    const QorDTI* previous = nullptr;
    cScene* held = nullptr;
    if (!mEntries.empty()) {
        Entry& top = mEntries.back();
        previous = top.mClass;
        if (cScene* scene = top.mScene.get()) {
            if (endCurrent) {
                scene->onLeave();
                scene->end();
                top.mScene = nullptr;
            } else {
                scene->mVisible = 0;
                scene->mSkip = 1;
                held = scene;
            }
        }
    }
    return addScene(sceneClass, std::move(params), previous, held, className);
}

void cSceneManager::popScene() {
    const QorDTI* previous = nullptr;
    if (!mEntries.empty()) {
        previous = mEntries.back().mClass;
        removeTop();
    }
    resumeTop(previous);
}

cScene* cSceneManager::createScene(const QorDTI* sceneClass, const std::shared_ptr<cSceneParams>& params,
                                   cScene* held) {
    const auto* sceneDTI = dynamic_cast<const cSceneDTI*>(sceneClass);
    return sceneDTI ? sceneDTI->createScene(this, mView, params, held) : nullptr;
}

bool cSceneManager::addScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params,
                             const QorDTI* previous, cScene* held, const char* className) {
    const auto* sceneDTI = dynamic_cast<const cSceneDTI*>(sceneClass);
    if (!params && sceneDTI) params = sceneDTI->createDefaultParams();
    cScene* scene = createScene(sceneClass, params, held);
    if (!scene) {
        recoverFromMissingScene(className);
        return false;
    }
    QorTSharedPointer<cScene> hold(scene);
    scene->mPrevSceneDTI = previous;
    mEntries.push_back({sceneClass, std::move(params), QorTWeakPointer<cScene>(scene)});
    addChild(scene);
    return true;
}

void cSceneManager::removeTop() {
    if (mEntries.empty()) return;
    if (cScene* scene = mEntries.back().mScene.get()) {
        scene->onLeave();
        scene->end();
        // A held scene must be visited once more to end.
        scene->mSkip = 0;
    }
    mEntries.pop_back();
}

void cSceneManager::resumeTop(const QorDTI* previous) {
    if (mEntries.empty()) return;
    Entry& top = mEntries.back();
    if (cScene* scene = top.mScene.get()) {
        scene->mVisible = 1;
        scene->mSkip = 0;
        return;
    }
    cScene* scene = createScene(top.mClass, top.mParams, nullptr);
    if (!scene) return;
    QorTSharedPointer<cScene> hold(scene);
    top.mScene = scene;
    scene->mPrevSceneDTI = previous;
    addChild(scene);
}

void cSceneManager::recoverFromMissingScene(const char* className) {
    platform::debugPrint("error: no scene class \"%s\"\n", className ? className : "");
    // Scenes held under the failed one (a stage under its result) go.
    for (size_t i = mEntries.size(); i-- > 0;) {
        cScene* scene = mEntries[i].mScene.get();
        if (!scene || !scene->mSkip) continue;
        scene->onLeave();
        scene->end();
        scene->mSkip = 0;
        mEntries.erase(mEntries.begin() + std::ptrdiff_t(i));
    }
    const QorDTI* title = findClass(kRecoveryScene);
    if (!dynamic_cast<const cSceneDTI*>(title)) {
        platform::debugPrint("error: no scene class \"%s\" to go on with\n", kRecoveryScene);
        return;
    }
    changeScene(title, std::make_shared<cSceneTitleParams>());
}

// ---- the mask and the fades -----------------------------------------------------

void cSceneManager::createMask() {
    QorTSharedPointer<QorObjSeq> mask =
        ScreenMask::createPicture(mViewParams, this, mView ? mView->findSceneGraph() : nullptr, -2);
    if (mMask) mMask->mEnded = 1;
    mMask = mask;
    addChild(mask.get());
    mFadeKind = kBlack;
}

QorObjSeq* cSceneManager::getMask() const {
    return mMask.get();
}

CO_FUNC(cSceneManager, main) {
    CO_BEGIN(main);
    for (;;) {
        if (mMask) {
            float s = 1.0f;
            if (const std::shared_ptr<cApplication> application = mApplication.lock())
                if (const QorWndView* view = application->getMainView()) s = view->getSize().width / 1920.0f;
            mMask->mLocalMatrix.setScaling((s * 1920.0f + 2.0f) * 0.125f, (s * 1080.0f + 2.0f) * 0.125f,
                                           1.0f);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void cSceneManager::startFade(CoFunc fade, QorCoArgs* args) {
    QorTSharedPointer<QorCoArgs> hold(args);
    stopCoroutines(kFadeGroup);
    mFading = true;
    startCoroutine(fade, args, kFadeGroup);
}

void cSceneManager::startFadeOut(float frames) {
    startFade(toCoFunc(&cSceneManager::fadeOut), new QorCoArgsfadeOut({frames}));
}
void cSceneManager::startFadeIn(float frames) {
    startFade(toCoFunc(&cSceneManager::fadeIn), new QorCoArgsfadeIn({frames}));
}
void cSceneManager::startFadeOutWhite(float frames) {
    startFade(toCoFunc(&cSceneManager::fadeOutWhite), new QorCoArgsfadeOutWhite({frames}));
}
void cSceneManager::startFadeInWhite(float frames) {
    startFade(toCoFunc(&cSceneManager::fadeInWhite), new QorCoArgsfadeInWhite({frames}));
}
void cSceneManager::startFadeOutType(float frames, uint8_t kind) {
    startFade(toCoFunc(&cSceneManager::fadeOutType), new QorCoArgsfadeOutType({frames, kind}));
}
void cSceneManager::startFadeInAuto(float frames) {
    startFade(toCoFunc(&cSceneManager::fadeInAuto), new QorCoArgsfadeInAuto({frames}));
}

void cSceneManager::stopFade() {
    stopCoroutines(kFadeGroup);
    mFading = false;
}

void cSceneManager::beginFadeOut(uint8_t kind, float additive) {
    mFadeKind = kind;
    mMask->mVisible = 1;
    mMask->mAddColor = {additive, additive, additive, mMask->mAddColor.a};
}

void cSceneManager::beginFadeIn(float additive) {
    mFadeKind = kNotFaded;
    mMask->mAddColor = {additive, additive, additive, mMask->mAddColor.a};
}

void cSceneManager::setMaskOpacity(float opacity) {
    mMask->mModColor.a = opacity;
}

void cSceneManager::hideMask() {
    mMask->mVisible = 0;
}

// The bodies share one shape: a first step that sets the mask up, then a count
// of whole steps against the frames.
#define FADE_LOCALS                                                                                          \
    struct QorCoLocalImpl : QorCoLocal {                                                                     \
        float count = 0.0f;                                                                                  \
        uint8_t kind = 0;                                                                                    \
    }

#define FADE_NEEDS_MASK                                                                                      \
    if (!mMask) {                                                                                            \
        mFading = false;                                                                                     \
        CO_RETURN();                                                                                         \
    }

CO_FUNC(cSceneManager, fadeOutTo) {
    FADE_LOCALS;
    CO_BEGIN(fadeOutTo);
    FADE_NEEDS_MASK
    beginFadeOut(coArgs.kind, coArgs.additive);
    while (coArgs.frames > coLocal.count) {
        coLocal.count += 1.0f;
        setMaskOpacity(coLocal.count / coArgs.frames);
        CO_SLEEP(0);
    }
    setMaskOpacity(1.0f);
    mFading = false;
    CO_END;
}

CO_FUNC(cSceneManager, fadeInFrom) {
    FADE_LOCALS;
    CO_BEGIN(fadeInFrom);
    FADE_NEEDS_MASK
    beginFadeIn(coArgs.additive);
    while (coArgs.frames > coLocal.count) {
        coLocal.count += 1.0f;
        setMaskOpacity(1.0f - coLocal.count / coArgs.frames);
        CO_SLEEP(0);
    }
    hideMask();
    mFading = false;
    CO_END;
}

CO_FUNC(cSceneManager, fadeOut) {
    CO_BEGIN(fadeOut);
    CO_CALL(fadeOutTo, {coArgs.frames, kBlack, 0.0f});
    CO_END;
}

CO_FUNC(cSceneManager, fadeOutWhite) {
    CO_BEGIN(fadeOutWhite);
    CO_CALL(fadeOutTo, {coArgs.frames, kWhite, 1.0f});
    CO_END;
}

CO_FUNC(cSceneManager, fadeIn) {
    CO_BEGIN(fadeIn);
    CO_CALL(fadeInFrom, {coArgs.frames, 0.0f});
    CO_END;
}

CO_FUNC(cSceneManager, fadeInWhite) {
    CO_BEGIN(fadeInWhite);
    CO_CALL(fadeInFrom, {coArgs.frames, 1.0f});
    CO_END;
}

CO_FUNC(cSceneManager, fadeOutType) {
    FADE_LOCALS;
    CO_BEGIN(fadeOutType);
    if (coArgs.kind == kWait) {
        mFadeKind = kWait;
        while (coArgs.frames > coLocal.count) {
            coLocal.count += 1.0f;
            CO_SLEEP(0);
        }
        mFading = false;
        CO_RETURN();
    }
    if (coArgs.kind == kWhite) {
        CO_CALL(fadeOutWhite, {coArgs.frames});
        CO_RETURN();
    }
    CO_CALL(fadeOut, {coArgs.frames});
    CO_END;
}

CO_FUNC(cSceneManager, fadeInAuto) {
    FADE_LOCALS;
    CO_BEGIN(fadeInAuto);
    FADE_NEEDS_MASK
    coLocal.kind = mFadeKind;
    mFadeKind = kNotFaded;
    while (coArgs.frames > coLocal.count) {
        coLocal.count += 1.0f;
        if (coLocal.kind != kWait) setMaskOpacity(1.0f - coLocal.count / coArgs.frames);
        CO_SLEEP(0);
    }
    if (coLocal.kind != kWait) hideMask();
    mFading = false;
    CO_END;
}

#undef FADE_LOCALS
#undef FADE_NEEDS_MASK

void fadeOutScene(float frames) {
    cScene* scene = getCurrentScene();
    if (cSceneManager* manager = scene ? scene->mSceneManager : nullptr) manager->startFadeOut(frames);
}

void fadeInScene(float frames) {
    cScene* scene = getCurrentScene();
    if (cSceneManager* manager = scene ? scene->mSceneManager : nullptr) manager->startFadeIn(frames);
}

bool isSceneFading() {
    const cScene* scene = getCurrentScene();
    const cSceneManager* manager = scene ? scene->mSceneManager : nullptr;
    return manager && manager->isFading();
}
