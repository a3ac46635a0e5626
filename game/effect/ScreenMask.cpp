#include "game/effect/ScreenMask.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"

#include <algorithm>

namespace ScreenMask {

namespace {

float frameStep() {
    const QorSApplication* application = QorSApplication::getInstance();
    return application ? application->getFrameStep() : 1.0f;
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
    picture->playSequence(calcNameHash("BlackBg"), QorString("main"));
    return picture;
}

cEx::cEx(const CreateParams& params) : mPriority(params.priority), mLayer(params.layer) {
    mModColor = {0.0f, 0.0f, 0.0f, 0.0f};
    const QorSSceneContext* context = QorSSceneContext::getInstance();
    mSequence = createPicture(this, this, context ? context->getDrawList() : nullptr, params.priority);
    // The picture is a small square; this makes it cover the screen.
    mSequence->mLocalMatrix.setScaling(240.25f, 135.25f, 1.0f);
    addChild(mSequence.get());
}

cEx::~cEx() {
    if (mSequence) mSequence->mEnded = 1;
}

QorOVKTypeInfo* cEx::getOVKTypeInfo() const {
    return QorTask::getOVKTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cEx)

void cEx::startFade(CoFunc fade, QorCoArgs* args) {
    QorTSharedPointer<QorCoArgs> hold(args);
    stopCoroutines(kFadeGroup);
    mFading = 1;
    startCoroutine(fade, args, kFadeGroup);
}

void cEx::startFadeIn(float time) {
    startFade(toCoFunc(&cEx::coFadeIn), new QorCoArgscoFadeIn({time}));
}

void cEx::startFadeOut(cEx* mask, float time, float value) {
    if (mask) mask->startFade(toCoFunc(&cEx::coFadeOut), new QorCoArgscoFadeOut({time, value}));
}

// Both move the opacity from where it is to the target over the time.
#define MASK_FADE_BODY(target)                                                                               \
    coLocal.from = mModColor.a;                                                                              \
    while (coArgs.time > coLocal.elapsed) {                                                                  \
        coLocal.elapsed += frameStep();                                                                      \
        mModColor.a =                                                                                        \
            coLocal.from + ((target)-coLocal.from) * std::min(coLocal.elapsed / coArgs.time, 1.0f);          \
        CO_SLEEP(0);                                                                                         \
    }                                                                                                        \
    mModColor.a = (target);                                                                                  \
    mFading = 0

CO_FUNC(cEx, coFadeIn) {
    struct QorCoLocalImpl : QorCoLocal {
        float from = 0.0f;
        float elapsed = 0.0f;
    };
    CO_BEGIN(coFadeIn);
    MASK_FADE_BODY(1.0f);
    CO_END;
}

CO_FUNC(cEx, coFadeOut) {
    struct QorCoLocalImpl : QorCoLocal {
        float from = 0.0f;
        float elapsed = 0.0f;
    };
    CO_BEGIN(coFadeOut);
    MASK_FADE_BODY(coArgs.value);
    CO_END;
}

#undef MASK_FADE_BODY

void cInstance::set(cEx* mask) {
    cEx::SPtr hold(mask);
    if (mMask && mMask.get() != mask) mMask->end();
    mMask = hold;
}

} // namespace ScreenMask
