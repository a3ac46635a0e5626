#include "game/event/chara/cEventCharaDemo01.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorScroll.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSScrollEng.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"

#include <cmath>

namespace {

constexpr uint32_t kDemo01Resource = constNameHash("CgAssets_OBJ_Demo_Demo_Bs01_Demo_Bs01_osb");
constexpr int32_t kDemo01BodyPriority = 64;
constexpr int32_t kDemo01CompanionPriority = 68;
constexpr int32_t kDemo01CellPriority = 168;
constexpr float kDemo01LeadStartX = -340.0f;
constexpr float kDemo01FollowStartX = -420.0f;
constexpr float kDemo01BodyX = 112.0f;
// The gathering sound fades out under the flash.
constexpr float kDemo01GatherFadeOut = 8.0f;
constexpr float kDemo01WhiteFadeOut = 30.0f;
constexpr float kDemo01WhiteFadeIn = 30.0f;

// In the order of the motion table.
const uint32_t kDemo01Motions[9] = {
    calcNameHash("セル集合"),  calcNameHash("イプシロン_素体"), calcNameHash("イプシロン_素体_再生"),
    calcNameHash("vez_走り"),  calcNameHash("vez_停止"),        calcNameHash("vez_待機"),
    calcNameHash("ヌル_走り"), calcNameHash("ヌル_停止"),       calcNameHash("ヌル_待機"),
};
enum : int {
    kDemo01Cells,
    kDemo01Body,
    kDemo01BodyReplay,
    kDemo01LeadRun,
    kDemo01LeadStop,
    kDemo01LeadWait,
    kDemo01FollowRun,
    kDemo01FollowStop,
    kDemo01FollowWait,
};

const uint32_t kDemo01EnterStart = calcNameHash("デモ01_1開始");
const uint32_t kDemo01EnterClear = calcNameHash("デモ01_1クリア");
const uint32_t kDemo01EnterEnd = calcNameHash("デモ01_1終了");
const uint32_t kDemo01ExitStart = calcNameHash("デモ01_2開始");
const uint32_t kDemo01ExitMoved = calcNameHash("デモ01_2移動終了");
const uint32_t kDemo01BarrierRelease = calcNameHash("デモ01_2バリア解除");
const uint32_t kDemo01ExitEnd = calcNameHash("デモ01_2終了");
const uint32_t kDemo01GateOpen = calcNameHash("Gate_Open");
const uint32_t kDemo01ForcedDeletion = calcNameHash("強制削除");
const uint32_t kDemo01EnterAction = calcNameHash("co_EnterBattleDemo");

void demo01Play(const cObjSeq& handle, int motion) {
    if (handle.mSeq) handle.mSeq->playSequence(kDemo01Motions[motion], handle.mName);
}

void demo01Show(const cObjSeq& handle, bool shown) {
    if (handle.mSeq) handle.mSeq->mVisible = shown ? 1 : 0;
}

void demo01Place(const cObjSeq& handle, float x) {
    if (handle.mSeq) handle.mSeq->mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
}

} // namespace

GMK_DEFINE_DTI(cEventCharaDemo01, cGmkWork)

cEventCharaDemo01::cEventCharaDemo01(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    setWorkType(kWorkType);
    const std::pair<cObjSeq*, int32_t> sequences[] = {{&mBodySeq, kDemo01BodyPriority},
                                                      {&mLeadSeq, kDemo01CompanionPriority},
                                                      {&mFollowSeq, kDemo01CompanionPriority}};
    for (const auto& [handle, priority] : sequences) {
        if (handle->mSeq) handle->mSeq->mEnded = 1;
        handle->mSeq = createObjSeq(kDemo01Resource, nullptr, 0);
        if (handle->mSeq) handle->mSeq->setDrawPriority(priority);
    }
    demo01Place(mBodySeq, kDemo01BodyX);
    demo01Place(mLeadSeq, kDemo01LeadStartX);
    demo01Place(mFollowSeq, kDemo01FollowStartX);
    demo01Play(mBodySeq, kDemo01Body);
    demo01Show(mLeadSeq, false);
    demo01Show(mFollowSeq, false);

    setSeqNotification({mLeadSeq.mSeq, mFollowSeq.mSeq});
    const struct {
        QorObjSeq* seq;
        int motion;
        float frame;
        bool lead;
    } steps[] = {{mLeadSeq.mSeq, kDemo01LeadRun, 9.0f, true},
                 {mLeadSeq.mSeq, kDemo01LeadRun, 30.0f, true},
                 {mFollowSeq.mSeq, kDemo01FollowRun, 12.0f, false},
                 {mFollowSeq.mSeq, kDemo01FollowRun, 42.0f, false}};
    for (const auto& step : steps) {
        const cWorkSeqNotification::Key key{kDemo01Motions[step.motion], step.frame, 1, 0.0f};
        if (step.lead)
            addSeqNotificationHandler(step.seq, key, [this] { onLeadStep(); });
        else
            addSeqNotificationHandler(step.seq, key, [this] { onFollowStep(); });
    }
}

cEventCharaDemo01::~cEventCharaDemo01() {
    mBodySeq.mSeq = mLeadSeq.mSeq = mFollowSeq.mSeq = nullptr;
}

math::Vector3 cEventCharaDemo01::getCenterPos() {
    return getPos();
}

void cEventCharaDemo01::onEnd() {
    stopScene();
    cGmkWork::onEnd();
}

void cEventCharaDemo01::stopScene() {
    stopCoroutines(kOrderAction);
    stopCoroutines(kOrderActionCompanion);
    mActionHash = 0;
}

void cEventCharaDemo01::requestEventAction(const EventActionParams& params) {
    const uint32_t id = params.actionId;
    const bool skipping = params.flag != 0;
    if (id == kDemo01EnterStart) {
        if (skipping || mDemoState == kStateEntering) return;
        CHANGE_ACTION(co_EnterBattleDemo);
        mDemoState = kStateEntering;
    } else if (id == kDemo01EnterClear) {
        mDemoState = kStateEntered;
        demo01Show(mBodySeq, false);
        if (mActionHash == kDemo01EnterAction) stopScene();
    } else if (id == kDemo01ExitStart) {
        if (skipping) {
            stopScene();
            return;
        }
        if (mDemoState == kStateWalking) return;
        CHANGE_ACTION(co_ExitBattleDemo);
        mDemoState = kStateWalking;
    } else if (id == kDemo01BarrierRelease) {
        if (skipping)
            stopScene();
        else
            mDemoState = kStateBarrierReleased;
    } else if (id == kDemo01ForcedDeletion) {
        end();
    }
}

uint32_t cEventCharaDemo01::getEventStatus() {
    switch (mDemoState) {
    case kStateEntered:
        return kDemo01EnterEnd;
    case kStateWaitingBarrier:
        return kDemo01ExitMoved;
    case kStateExited:
        return kDemo01ExitEnd;
    default:
        return 0;
    }
}

void cEventCharaDemo01::onLeadStep() {
    PlayerHandle sound;
    playSePos(sound, kLeadStepSound, 0.0f, kOrderAction, true);
}

void cEventCharaDemo01::onFollowStep() {
    PlayerHandle sound;
    playSePos(sound, kFollowStepSound, 0.0f, kOrderAction, true);
}

void cEventCharaDemo01::playHeld(PlayerHandle& out, uint64_t cue) {
    playSe(out, cue, 0.0f, kOrderAction, true);
}

void cEventCharaDemo01::stopHeld(PlayerHandle& sound, float fadeTime) {
    if (sound && !(sound->getFlags() & QorSSoundEng::QorPlayer::kStopping)) sound->stop(fadeTime, 0.0f);
}

CO_FUNC(cEventCharaDemo01, co_EnterBattleDemo) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
        cObjSeq cells;
        math::Vector3 bodyAt;
        PlayerHandle gathering;
        PlayerHandle flash;
    };
    CO_BEGIN(co_EnterBattleDemo);
    if (mBodySeq.mSeq) coLocal.bodyAt = mBodySeq.mSeq->mLocalMatrix.getPosition();
    coLocal.cells.mSeq = createObjSeq(kDemo01Resource, nullptr, 0);
    if (coLocal.cells.mSeq) {
        coLocal.cells.mSeq->setDrawPriority(kDemo01CellPriority);
        coLocal.cells.mSeq->mLocalMatrix.setTranslation(coLocal.bodyAt.x, coLocal.bodyAt.y, coLocal.bodyAt.z);
    }
    demo01Play(mBodySeq, kDemo01BodyReplay);
    demo01Play(coLocal.cells, kDemo01Cells);
    playHeld(coLocal.gathering, kGatherSound);
    if (cScene* scene = getCurrentScene()) scene->playBGM(kEnterMusic, 0.0f, 0.0f, 0.0f);

    while (coLocal.timer < kGatherFrames) {
        {
            const float step = getTimeScale();
            coLocal.timer += step;
            if (step != 0.0f && std::fmod(coLocal.timer, kPulseFrames) == 0.0f) {
                PlayerHandle pulse;
                playSe(pulse, kPulseSound, 0.0f, kOrderAction, true);
            }
        }
        CO_SLEEP(0);
    }
    coLocal.timer = 0.0f;
    if (cScene* scene = getCurrentScene(); scene && scene->mSceneManager)
        scene->mSceneManager->startFadeOutWhite(kDemo01WhiteFadeOut);
    playHeld(coLocal.flash, kFlashSound);
    stopHeld(coLocal.gathering, kDemo01GatherFadeOut);
    CO_CALL(waitProc, {40.0f});

    demo01Show(mBodySeq, false);
    demo01Show(coLocal.cells, false);
    mDemoState = kStateEntered;
    CO_CALL(waitProc, {20.0f});

    if (cScene* scene = getCurrentScene(); scene && scene->mSceneManager)
        scene->mSceneManager->startFadeInWhite(kDemo01WhiteFadeIn);
    CO_CALL(waitProc, {30.0f});
    CO_CLEANUP;
    // Whenever the scene ends: the screen fade stays as it is.
    demo01Show(mBodySeq, false);
    stopHeld(coLocal.gathering, 0.0f);
    stopHeld(coLocal.flash, 0.0f);
    coLocal.gathering.reset();
    coLocal.flash.reset();
    if (coLocal.cells.mSeq) coLocal.cells.mSeq->mEnded = 1;
    coLocal.cells.mSeq = nullptr;
    CO_END;
}

CO_FUNC(cEventCharaDemo01, co_ExitBattleDemo) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
        float walked = 0.0f;
        float walkFrames = 0.0f;
        QorTWeakPointer<QorScroll> map;
        PlayerHandle gate;
    };
    CO_BEGIN(co_ExitBattleDemo);
    startSeqNotification();
    demo01Play(mLeadSeq, kDemo01LeadRun);
    demo01Play(mFollowSeq, kDemo01FollowRun);
    demo01Show(mLeadSeq, true);
    demo01Show(mFollowSeq, true);
    if (cScene* scene = getCurrentScene()) scene->playBGM(kExitMusic, 0.0f, 0.0f, 0.0f);
    if (const QorSScrollEng* scroll = QorSScrollEng::getInstance())
        coLocal.map = dynamic_cast<QorScroll*>(scroll->getScroll());
    coLocal.walkFrames = kWalkFrames;

    while (coLocal.timer < coLocal.walkFrames) {
        coLocal.timer += getTimeScale();
        coLocal.walked = coLocal.timer * kWalkSpeed;
        demo01Place(mLeadSeq, coLocal.walked + kDemo01LeadStartX);
        demo01Place(mFollowSeq, coLocal.walked + kDemo01FollowStartX);
        CO_SLEEP(0);
    }
    coLocal.timer = 0.0f;
    demo01Play(mLeadSeq, kDemo01LeadStop);
    demo01Play(mFollowSeq, kDemo01FollowStop);
    CO_CALL(waitProc, {28.0f});

    demo01Play(mFollowSeq, kDemo01FollowWait);
    CO_CALL(waitProc, {96.0f});

    demo01Play(mLeadSeq, kDemo01LeadWait);
    // A release that came during the walk is overwritten here.
    mDemoState = kStateWaitingBarrier;
    CO_SLEEP(0);
    while (mDemoState <= kStateWaitingBarrier) CO_SLEEP(0);
    if (QorScroll* map = coLocal.map.get()) map->playCAnime(kDemo01GateOpen);
    playHeld(coLocal.gate, kGateSound);
    CO_CALL(waitProc, {120.0f});

    mDemoState = kStateExited;
    CO_CLEANUP;
    // The companions stay as they are.
    stopHeld(coLocal.gate, 0.0f);
    coLocal.gate.reset();
    CO_END;
}
