#include "game/event/base/cEvent.h"

#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorWorkBase.h"
#include "game/enemy/ZakoRush.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkSetKinds.h"

EVENT_DEFINE_DTI(cEvent, QorTaskNode)

namespace {

cTaskCamera* eventSceneCamera() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mCamera : nullptr;
}

} // namespace

cEvent::cEvent(cEventDelivaryInfo* info) {
    setScene(getCurrentScene());
    mDeliveryInfo = info;
    setLockBits();
}

cEvent::~cEvent() {
    // A rush never outlives its event.
    if (ZakoRush::exists()) ZakoRush::release();
    mDeliveryInfo.reset();
    endSpawnedTasks();
    mBootedWorks.clear();
    if (cTaskCamera* camera = eventSceneCamera()) {
        camera->mFixedMode = true;
        camera->mFollowWorks[0] = nullptr;
    }
}

void cEvent::start() {
    stopCoroutines(kScriptGroup);
    startCoroutine(&cEvent::eventCommonStart, new QorCoArgseventCommonStart, kScriptGroup);
}

void cEvent::retry() {
    stopCoroutines(kScriptGroup);
    startCoroutine(&cEvent::eventCommonRetry, new QorCoArgseventCommonRetry, kScriptGroup);
}

void cEvent::stop() {}

void cEvent::startPlDead() {
    stopCoroutines(kScriptGroup);
    startCoroutine(&cEvent::eventPlDead, new QorCoArgseventPlDead, kScriptGroup);
}

void cEvent::setClearFlags() {}

bool cEvent::isBusy() {
    bool busy = false;
    for (auto entry = mTrackedCoroutines.begin(); entry != mTrackedCoroutines.end();) {
        if (!entry->second || entry->second->isEnd()) {
            entry = mTrackedCoroutines.erase(entry);
        } else {
            busy = true;
            ++entry;
        }
    }
    return busy;
}

bool cEvent::endCok() {
    if (mCokPhase == kNoCokPhase) return false;
    stopCoroutines(kCokGroup);
    return true;
}

void cEvent::onSPSkillStart() {}

void cEvent::onSPSkillEnd() {}

CO_FUNC(cEvent, eventMain) {
    CO_BEGIN(eventMain);
    CO_END;
}

void cEvent::endSpawnedTasks() {
    for (const QorTWeakPointer<QorTask>& link : mSpawnedTasks)
        if (QorTSharedPointer<QorTask> task = link.lock()) task->detach(true);
}

void cEvent::trackCokProcess(QorCoArgs* args) {
    mTrackedCoroutines[int32_t(kCokGroup)] = args;
}

QorTask::QorCoArgs::SPtr cEvent::getCokProcess() const {
    const auto entry = mTrackedCoroutines.find(int32_t(kCokGroup));
    return entry == mTrackedCoroutines.end() ? QorCoArgs::SPtr() : entry->second;
}

void cEvent::setExitCode(uint8_t code, bool plDead) {
    if (plDead) mPlDead = 1;
    if (cEventDelivaryInfo* info = getDeliveryInfo()) info->mExitCode = code;
}

void cEvent::setAreaNo(uint8_t areaNo) {
    setAreaNo(areaNo, false);
}

void cEvent::setAreaNo(uint8_t areaNo, bool plDead) {
    setExitCode(0, plDead);
    if (cEventDelivaryInfo* info = getDeliveryInfo()) info->mAreaNo = areaNo;
}

void cEvent::setEventFlag(uint32_t bit) {
    if (bit < 32) mEventFlags |= 1u << bit;
}

void cEvent::resetEventFlag(uint32_t bit) {
    if (bit < 32) mEventFlags &= ~(1u << bit);
}

bool cEvent::checkEventFlag(uint32_t bit) const {
    return bit < 32 && (mEventFlags >> bit & 1u) != 0;
}

cActWork* cEvent::getTriggerWork() const {
    const cEventDelivaryInfo* info = getDeliveryInfo();
    return info ? info->getTriggerWork() : nullptr;
}

bool cEvent::setWorkFlag2() {
    cActWork* work = getTriggerWork();
    if (!work) return false;
    work->setWorkFlag(2);
    return true;
}

bool cEvent::resetWorkFlag2() {
    cActWork* work = getTriggerWork();
    if (!work) return false;
    work->resetWorkFlag(2);
    return true;
}

bool cEvent::attachWorkToStage() {
    cTaskCamera* camera = eventSceneCamera();
    cActWork* work = getTriggerWork();
    if (!camera || !work) return false;
    camera->mFixedMode = false;
    camera->mFollowWorks[0] = work;
    return true;
}

cActWork* cEvent::bootGmkWork12(uint32_t id, const math::Vector3& position, int32_t a, int32_t b) {
    const QorSSetEng::QorKind* gate = findWorkSetKind(kGateKindCode);
    if (!gate || !gate->create) return nullptr;
    cWorkEvent::SPtr link(new cWorkEvent);
    if (!mBootedWorks.try_emplace(id, link).second) return nullptr;
    // The row's factory as BOOT_WORK calls it, (point, 0, a, b, 0, 0, 0): a and b
    // become the first two creation values. Its work belongs to nobody until
    // the tree takes it.
    QorTSharedPointer<QorWorkBase> made(gate->create(&position, 0, a, b, 0, 0, 0));
    cActWork* work = QorDTI::castTo<cActWork>(made.get());
    // Without a scene context nothing would hold the work.
    if (!work || !QorSSceneContext::getCurrentTaskRoot(kGateRoot)) return nullptr;
    QorWorkBase::setLayer(work, kGateRoot);
    work->mEventLink = link.get();
    mSpawnedTasks.emplace_back(work);
    return work;
}

cWorkEvent* cEvent::findWork01Link() {
    return mBootedWorks[kWork01Id].get();
}

void cEvent::requestWork01Appear() {
    if (cWorkEvent* link = findWork01Link()) link->requestAppear();
}

bool cEvent::isWork01Appeared() {
    const cWorkEvent* link = findWork01Link();
    return link && link->isPhase2();
}

void cEvent::requestWork01Battle() {
    if (cWorkEvent* link = findWork01Link()) link->raiseTo(3);
}

bool cEvent::isWork01State4() {
    const cWorkEvent* link = findWork01Link();
    return link && link->isPhase4();
}

void cEvent::requestWork01State5() {
    if (cWorkEvent* link = findWork01Link()) link->raiseTo(5);
}
