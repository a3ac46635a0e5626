#include "game/effect/ScreenMask.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSceneObjSeq.h"

#include <algorithm>

namespace ScreenMask {

QOR_DEFINE_DTI_EX(cEx, "cEx", &QorTaskNode::sMyDTI, 0, new cEx())
QOR_DEFINE_DTI_EX(cInstance, "ScreenMask::cInstance", &QorObject::sMyDTI, 0, new cInstance())

void (*cEx::sSetInterfacePass)(QorObjSeq& sequence) = nullptr;

namespace {

const uint32_t kPictureSequence = calcNameHash("BlackBg");
constexpr uint32_t kFadeGroup = 0;
constexpr int32_t kOwnedPriority = -2;

// Frames of 1/60 s that this frame stands for, at the application's speed.
float frameStep() {
    const QorSApplication* application = QorSApplication::getInstance();
    return application ? application->getFrameStep() * application->speed : 1.0f;
}

} // namespace

QorTSharedPointer<QorObjSeq> createPicture(QorObjParams* parentParams, QorTaskNode* emissionParent,
                                           QorSceneGraph* drawList, int32_t priority) {
    QorTSharedPointer<QorObjSeq> picture(new QorObjSeq);
    picture->mParentParams = parentParams;
    picture->setEmissionParent(emissionParent);
    picture->setDrawList(drawList);
    picture->setLightList(nullptr);
    picture->bindResource(kPictureResource);
    picture->setSampler1(0);
    picture->setSampler2(0);
    picture->setDrawPriority(priority);
    picture->playSequence(kPictureSequence, QorString("main"));
    return picture;
}

// ---- the mask -------------------------------------------------------------------

cEx::cEx() : cEx(CreateInfo{}) {}

cEx::cEx(const CreateInfo& info) : mSequence(new QorObjSeq(nullptr, nullptr)) {
    addChild(mSequence.get());
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    const QorSSceneContext::QorContext* context = engine ? engine->getContext() : nullptr;
    // Bound as every task's sequence is, with view value 0 clearing both
    // sampler switches a new sequence has on.
    setUpSceneObjSeq(*mSequence, kPictureResource, context ? context->mParentParams : nullptr,
                     uint32_t(info.layer), 0);
    mSequence->mVisible = 0;
    mSequence->setDrawPriority(info.drawPriority);
    mSequence->playSequence(kPictureSequence, QorString("main"));
    startCoroutine(&cEx::coAdjustMaskSize, new QorCoArgscoAdjustMaskSize, kFadeGroup);
}

cEx::~cEx() {
    if (mSequence) mSequence->mEnded = 1;
    mSequence.reset();
}

void cEx::startFadeOut(float duration, float alpha) {
    startFadeOutColor(duration, 0.0f, 0.0f, 0.0f, alpha);
}

void cEx::startFadeOutColor(float duration, float red, float green, float blue, float alpha) {
    mBusy = 1;
    startCoroutine(&cEx::coFadeOut, new QorCoArgscoFadeOut({alpha, duration, red, green, blue}), kFadeGroup);
}

void cEx::startFadeIn(float duration) {
    mBusy = 1;
    startCoroutine(&cEx::coFadeIn, new QorCoArgscoFadeIn({duration}), kFadeGroup);
}

void cEx::startFadeOut(cEx* mask, float time, float value) {
    if (mask) mask->startFadeOut(time, value);
}

void cEx::setInterfacePass() {
    if (mSequence && sSetInterfacePass) sSetInterfacePass(*mSequence);
}

CO_FUNC(cEx, coFadeOut) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
    };
    CO_BEGIN(coFadeOut);
    if (mSequence) {
        mSequence->mVisible = 1;
        mSequence->mAddColor.r = coArgs.red;
        mSequence->mAddColor.g = coArgs.green;
        mSequence->mAddColor.b = coArgs.blue;
    }
    while (coLocal.elapsed < coArgs.duration) {
        coLocal.elapsed += frameStep();
        if (mSequence)
            mSequence->mModColor.a = std::min(coLocal.elapsed / coArgs.duration, 1.0f) * coArgs.alpha;
        CO_SLEEP(0);
    }
    // Kept: a fade-out ends fully opaque whatever its target (callers pass 1).
    if (mSequence) mSequence->mModColor.a = 1.0f;
    mBusy = 0;
    CO_END;
}

CO_FUNC(cEx, coFadeIn) {
    struct QorCoLocalImpl : QorCoLocal {
        float start = 0.0f;
        float elapsed = 0.0f;
    };
    CO_BEGIN(coFadeIn);
    coLocal.start = mSequence ? mSequence->mModColor.a : 0.0f;
    while (coLocal.elapsed < coArgs.duration) {
        coLocal.elapsed += frameStep();
        if (mSequence)
            mSequence->mModColor.a = std::max(1.0f - coLocal.elapsed / coArgs.duration, 0.0f) * coLocal.start;
        CO_SLEEP(0);
    }
    if (mSequence) {
        mSequence->mModColor.a = 0.0f;
        mSequence->mVisible = 0;
    }
    mBusy = 0;
    CO_END;
}

CO_FUNC(cEx, coColorChange) {
    struct QorCoLocalImpl : QorCoLocal {
        float alpha = 0.0f;
        float color[3] = {};
        float elapsed = 0.0f;
    };
    CO_BEGIN(coColorChange);
    if (mSequence) {
        coLocal.alpha = mSequence->mModColor.a;
        coLocal.color[0] = mSequence->mAddColor.r;
        coLocal.color[1] = mSequence->mAddColor.g;
        coLocal.color[2] = mSequence->mAddColor.b;
    }
    while (coLocal.elapsed < coArgs.duration) {
        coLocal.elapsed += frameStep();
        if (mSequence) {
            const float f = std::min(coLocal.elapsed / coArgs.duration, 1.0f);
            mSequence->mModColor.a = coLocal.alpha + (coArgs.alpha - coLocal.alpha) * f;
            mSequence->mAddColor.r = coLocal.color[0] + (coArgs.red - coLocal.color[0]) * f;
            mSequence->mAddColor.g = coLocal.color[1] + (coArgs.green - coLocal.color[1]) * f;
            mSequence->mAddColor.b = coLocal.color[2] + (coArgs.blue - coLocal.color[2]) * f;
        }
        CO_SLEEP(0);
    }
    if (mSequence) {
        mSequence->mModColor.a = coArgs.alpha;
        mSequence->mAddColor.r = coArgs.red;
        mSequence->mAddColor.g = coArgs.green;
        mSequence->mAddColor.b = coArgs.blue;
    }
    mBusy = 0;
    CO_END;
}

CO_FUNC(cEx, coAdjustMaskSize) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coAdjustMaskSize);
    for (;;) {
        // The picture is a small square; this makes it cover the screen.
        if (mSequence) {
            mSequence->mLocalMatrix.setScaling(240.25f, 135.25f, 1.0f);
            mSequence->mLocalMatrix.translate(0.0f, 0.0f, 0.0f);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

// ---- the owner ------------------------------------------------------------------

cInstance::cInstance() = default;

cInstance::~cInstance() {
    end();
}

void cInstance::create(QorTask* parent) {
    end();
    mMask = new cEx({.drawPriority = kOwnedPriority, .layer = 0});
    if (parent) parent->addChild(mMask.get());
}

void cInstance::end() {
    if (mMask) mMask->end();
    mMask.reset();
}

} // namespace ScreenMask
