#include "game/enemy/cMBsWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/enemy/cEffWorkMBsDead.h"
#include "game/work/StageUtility.h"

namespace {

constexpr float kWhiteFrames = 20.0f;

} // namespace

WORK_DEFINE_DTI_EX(cMBsWork, "cMBsWork", &cEmWork::sMyDTI, new cMBsWork(), new cMBsWork(a, b, c, d, 0))

cMBsWork::cMBsWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cEmWork(a, b, c, d) {
    mNodeType = static_cast<uint32_t>(extra);
}

cMBsWork::~cMBsWork() = default;

WORK_DEFINE_OVK_TYPES(cMBsWork, cEmWork)

void cMBsWork::requestEventAction(const EventActionParams& params) {
    static const uint32_t appear = calcNameHash("登場"), battle = calcNameHash("戦闘開始"),
                          exit = calcNameHash("退場"), remove = calcNameHash("強制削除");
    const uint32_t id = params.actionId;
    if (id == appear)
        mEventBits |= kEventAppear;
    else if (id == battle)
        mEventBits |= kEventBattle;
    else if (id == exit)
        mEventBits |= kEventExit;
    else if (id == remove)
        requestDestroy();
}

void cMBsWork::skipEventAction() {
    if ((mEventBits & kEventAppear) && !(mEventBits & kEventBattle)) mEventBits |= kEventSkipped;
}

uint32_t cMBsWork::getEventStatus() {
    if (mEventBits & kEventDead) return calcNameHash("死亡済み");
    if (mEventBits & kEventExploding) return calcNameHash("死亡変身");
    if (mEventBits & kEventDying) return calcNameHash("死亡中");
    return 0;
}

bool cMBsWork::isEventActionBusy() {
    return ((mEventBits & kEventAppear) && !(mEventBits & kEventAppeared)) ||
           ((mEventBits & kEventExit) && !(mEventBits & kEventDead));
}

void cMBsWork::onDeadExplosionStart() {}

void cMBsWork::onDeadExplosionWhiteOut() {}

CO_FUNC(cMBsWork, coDeadExplosionDef) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<cEffWorkMBsDead> effect;
        cSceneManager* manager = nullptr;
    };
    CO_BEGIN(coDeadExplosionDef);
    onDeadExplosionStart();
    CO_CALL(waitProc, {60.0f});
    mEventBits |= kEventExploding;
    if (cWorkEvent* link = mEventLink.get()) link->raiseTo(7);
    {
        cEffWorkMBsDead::SpawnParams spawn;
        spawn.owner = this;
        const math::Vector3 centre = getCenterPos();
        spawn.position[0] = centre.x;
        spawn.position[1] = centre.y;
        spawn.position[2] = centre.z;
        spawn.resource = coArgs.resource;
        spawn.sequence = coArgs.sequence;
        spawn.width = coArgs.width;
        spawn.height = coArgs.height;
        spawn.value = 80.0f;
        spawn.options[0] = spawn.options[1] = spawn.options[2] = 1;
        // The task root holds the effect; without a scene context nothing does.
        QorTSharedPointer<cEffWorkMBsDead> effect(new cEffWorkMBsDead(spawn));
        coLocal.effect = effect.get();
        if (!effect->getParent()) addChild(effect.get());
    }
    while (coLocal.effect.get() && !(coLocal.effect.get()->mState & cEffWorkMBsDead::kStateExploded))
        CO_SLEEP(0);
    if (cScene* scene = ::getCurrentScene()) coLocal.manager = scene->mSceneManager;
    startFadeOutWhite(coLocal.manager, kWhiteFrames);
    CO_CALL(waitProc, {kWhiteFrames});
    onDeadExplosionWhiteOut();
    CO_CALL(waitProc, {kWhiteFrames});
    startFadeInWhite(coLocal.manager, kWhiteFrames);
    CO_CALL(waitProc, {kWhiteFrames});
    while (coLocal.effect.get()) CO_SLEEP(0);
    CO_END;
}
