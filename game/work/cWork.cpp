#include "game/work/cWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"

#include <algorithm>
#include <cmath>

namespace {

bool isChannel(int32_t channel) {
    return channel >= 0 && channel < cWork::kChannelCount;
}

// The buttons of play that the input lock holds back.
bool isLockedButton(int32_t buttonId) {
    return (buttonId >= 24 && buttonId <= 32) || (buttonId >= 34 && buttonId <= 36);
}

// The camera follows works without knowing their class.
[[maybe_unused]] const bool kCameraReadsWorks = [] {
    cTaskCamera::sGetWorkPos = [](cWork* work) { return work->getPos(); };
    cTaskCamera::sGetWorkCenterPos = [](cWork* work) { return work->getCenterPos(); };
    return true;
}();

} // namespace

WORK_DEFINE_DTI_EX(cWork, "cWork", &QorTaskNode::sMyDTI, new cWork(), new cWork(a, b, c, d))

cWork::cWork(int32_t a, int32_t b, int32_t c, int32_t d)
    : QorWorkBase(a, b, c, d), cDebugPrint(::getCurrentScene()), mTween(this), mColorCycle(this) {
    std::fill(std::begin(mPendingVelocities), std::end(mPendingVelocities), kNoVelocity);
    readSoundAttenuation();
    startCoroutine(&cWork::postProc, new QorCoArgspostProc(), 512);
}

cWork::~cWork() = default;

cWork& cWork::operator=(const cWork& other) {
    if (this == &other) return *this;
    QorWorkBase::operator=(other);
    cDebugPrint::operator=(other);
    mWorkType = other.mWorkType;
    for (int32_t channel = 0; channel < kChannelCount; ++channel) {
        mTween.setChannel(channel, other.mTween.getChannel(channel));
        mTween.stop(channel);
        if (other.mTween.hasMotion(channel))
            mTween.getMotion(channel) = const_cast<QorTween&>(other.mTween).getMotion(channel);
    }
    mColorCycle = other.mColorCycle;
    mActionHash = other.mActionHash;
    mSubActionHash = other.mSubActionHash;
    mWorkFlags = other.mWorkFlags;
    std::copy(std::begin(other.mSoundBox), std::end(other.mSoundBox), mSoundBox);
    mAttenuationStart = other.mAttenuationStart;
    mAttenuationRange = other.mAttenuationRange;
    mSoundContext = other.mSoundContext;
    std::copy(std::begin(other.mPendingVelocities), std::end(other.mPendingVelocities), mPendingVelocities);
    std::copy(std::begin(other.mFlips), std::end(other.mFlips), mFlips);
    return *this;
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cWork)

void cWork::onAttach() {}
void cWork::onChangeAction(uint32_t, const char*) {}
void cWork::onChangeSubAction(uint32_t, const char*) {}

void cWork::setWorkType(int32_t type) {
    mWorkType = type;
}

math::Vector3 cWork::getSoundOffset() {
    return {};
}

math::Vector3 cWork::getPos() {
    return {mTween.getChannel(QorTween::kPositionX), mTween.getChannel(QorTween::kPositionY),
            mTween.getChannel(QorTween::kPositionZ)};
}

math::Vector3 cWork::getCenterPos() {
    return getPos();
}

void cWork::setWorkFlag(uint32_t bit) {
    if (bit < 32) mWorkFlags |= 1u << bit;
}

void cWork::resetWorkFlag(uint32_t bit) {
    if (bit < 32) mWorkFlags &= ~(1u << bit);
}

bool cWork::checkWorkFlag(uint32_t bit) {
    return bit < 32 && ((mWorkFlags >> bit) & 1u) != 0;
}

void cWork::spareHook(void*) {}

void cWork::requestEventAction(const EventActionParams& params) {
    static const uint32_t forcedDeletion = calcNameHash("強制削除");
    if (params.actionId == forcedDeletion) end();
}

void cWork::skipEventAction() {}

uint32_t cWork::getEventStatus() {
    return 0;
}

bool cWork::isEventActionBusy() {
    return false;
}

void cWork::requestDestroy() {
    end();
}

void cWork::setTweenVelocity(int32_t channel, float velocity, float duration) {
    if (!isChannel(channel)) return;
    mTween.setMotion(channel, velocity, 0.0f, duration);
    mPendingVelocities[channel] = kNoVelocity;
}

void cWork::setTweenMotion(int32_t channel, float speed, float acceleration, float duration) {
    if (!isChannel(channel)) return;
    mTween.setMotion(channel, speed, acceleration, duration);
    mPendingVelocities[channel] = kNoVelocity;
}

void cWork::startTween(int32_t channel, float startVelocity, float acceleration, float endVelocity) {
    if (!isChannel(channel)) return;
    const float duration = std::fabs(endVelocity - startVelocity) / std::fabs(acceleration);
    mTween.setMotion(channel, startVelocity, acceleration, duration);
    mPendingVelocities[channel] = endVelocity;
}

void cWork::applyPendingTweens() {
    for (int32_t channel = 0; channel < kChannelCount; ++channel) {
        float& pending = mPendingVelocities[channel];
        if (pending == kNoVelocity || mTween.hasMotion(channel)) continue;
        if (pending != 0.0f) mTween.setMotion(channel, pending, 0.0f, QorTween::kEndless);
        pending = kNoVelocity;
    }
}

void cWork::stopTween(int32_t channel) {
    if (!isChannel(channel)) return;
    mTween.stop(channel);
    mPendingVelocities[channel] = kNoVelocity;
}

void cWork::stopPosTween() {
    for (int32_t channel : {QorTween::kPositionX, QorTween::kPositionY, QorTween::kPositionZ})
        stopTween(channel);
}

void cWork::stopRotTween() {
    for (int32_t channel : {QorTween::kRotationX, QorTween::kRotationY, QorTween::kRotationZ})
        stopTween(channel);
}

float cWork::getPendingVelocity(int32_t channel) const {
    return isChannel(channel) ? mPendingVelocities[channel] : kNoVelocity;
}

void cWork::startColorCycle(int32_t key, uint8_t blink) {
    mColorCycle.set(key, 4.0f, 12.0f, 0.0f, 0.75f, blink != 0);
}

bool cWork::isButtonOn(int32_t buttonId) {
    cScene* scene = ::getCurrentScene();
    // A button the scene presses itself counts even through the input lock.
    if (scene && scene->mVirtualKeys->isOn(buttonId)) return true;
    if (!isButtonAllowed(buttonId) || (scene && scene->mContext.mInputBlocked)) return false;
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->isButtonOn(buttonId);
}

bool cWork::isButtonTriggered(int32_t buttonId) {
    cScene* scene = ::getCurrentScene();
    if (scene && scene->mVirtualKeys->isTrigger(buttonId)) return true;
    if (!isButtonAllowed(buttonId) || (scene && scene->mContext.mInputBlocked)) return false;
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->isButtonTriggered(buttonId);
}

bool cWork::isButtonRepeated(int32_t buttonId) {
    cScene* scene = ::getCurrentScene();
    if (!isButtonAllowed(buttonId) || (scene && scene->mContext.mInputBlocked)) return false;
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->isButtonRepeated(buttonId);
}

bool cWork::isButtonAllowed(int32_t buttonId) {
    return !(checkWorkFlag(kFlagInputLock) && isLockedButton(buttonId));
}

namespace {

// The application when a scene runs, else null.
std::shared_ptr<cApplication> randomSource() {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->getCurrentScene() ? application : nullptr;
}

} // namespace

uint32_t cWork::randBool() {
    const std::shared_ptr<cApplication> application = randomSource();
    return application ? application->randInt() & 1u : 0;
}

float cWork::randAngle() {
    const std::shared_ptr<cApplication> application = randomSource();
    return application ? application->randFloat(0.0f, 6.2831855f) : 0.0f;
}

int32_t cWork::randRangeS32(int32_t a, int32_t b) {
    const std::shared_ptr<cApplication> application = randomSource();
    if (!application) return 0;
    if (a == b) return b;
    return int32_t(uint32_t(a) + application->randInt(uint32_t(b) - uint32_t(a) + 1u));
}

int32_t cWork::randRangeS32Ordered(int32_t a, int32_t b) {
    const std::shared_ptr<cApplication> application = randomSource();
    if (!application) return 0;
    if (int64_t(b) - int64_t(a) <= 0) return b;
    return int32_t(uint32_t(a) + application->randInt(uint32_t(b) - uint32_t(a) + 1u));
}

float cWork::randRangeFloat(float a, float b) {
    const std::shared_ptr<cApplication> application = randomSource();
    return application ? application->randFloat(a, b) : 0.0f;
}

QorTask* cWork::findSceneTask(const QorDTI* dti, int32_t value) {
    cScene* scene = ::getCurrentScene();
    return scene ? scene->findTask(dti, value) : nullptr;
}

cTaskCamera* cWork::getCamera() {
    cScene* scene = ::getCurrentScene();
    return scene ? scene->mCamera : nullptr;
}

math::Vector3 cWork::getCameraPos() {
    const cTaskCamera* camera = getCamera();
    return camera ? camera->mPos : math::Vector3{};
}

CO_FUNC(cWork, postProc) {
    CO_BEGIN(postProc);
    for (;;) {
        mTween.apply();
        mColorCycle.step();
        mColorCycle.apply(mTween);
        CO_SLEEP(0);
    }
    CO_END;
}

WORK_DEFINE_OVK_TYPES(cWork, QorWorkBase)
