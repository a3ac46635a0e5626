#include "game/event/chara/cEventCharaNull.h"

#include "engine/core/QorNameHash.h"
#include "game/effect/cTaskShaderEffect.h"
#include "game/event/chara/cEventCharaCommands.h"
#include "game/event/chara/cEventCharaDevava.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"

namespace {

const uint32_t kNullRequestPray = calcNameHash("pray");
const uint32_t kNullRequestBlockNoise = calcNameHash("blockNoise");
const uint32_t kNullRequestFlowerGarden = calcNameHash("flowerGraden");
const uint32_t kNullStatusPray = calcNameHash("pray");
const uint32_t kNullMotionWait = calcNameHash("ヌル_待機");
const uint32_t kNullMotionStop = calcNameHash("ヌル_停止");
const uint32_t kNullMotionRun = calcNameHash("ヌル_走り");
const uint32_t kNullMotionPray = calcNameHash("ヌル_祈り");

constexpr int32_t kNullDrawPriority = 40;

} // namespace

GMK_DEFINE_DTI(cEventCharaNull, cEventCharaBase)

cEventCharaNull::~cEventCharaNull() = default;

void cEventCharaNull::requestEventAction(const EventActionParams& params) {
    if (params.actionId == kNullRequestPray)
        postCommand(new cCommand_Pray());
    else if (params.actionId == kNullRequestBlockNoise)
        postCommand(new cCommand_BlockNoise());
    else if (params.actionId == kNullRequestFlowerGarden)
        postCommand(new cCommand_FlowerGarden());
    else
        cEventCharaBase::requestEventAction(params);
}

uint32_t cEventCharaNull::getEventStatus() {
    if (mStatus == kStatusPray) return kNullStatusPray;
    return cEventCharaBase::getEventStatus();
}

void cEventCharaNull::createModel() {
    createEventCharaDemoModel(*this, kNullDrawPriority);
}

uint32_t cEventCharaNull::getActionMotion() {
    switch (mStatus) {
    case kStatusWait:
        // After praying the pray motion stays on.
        return mPrevStatus == kStatusPray ? 0 : kNullMotionWait;
    case kStatusMove:
        return mPhase == kPhaseStopping ? kNullMotionStop : kNullMotionRun;
    case kStatusPray:
        return kNullMotionPray;
    default:
        return 0;
    }
}

bool cEventCharaNull::execCommand() {
    if (mCommand.isNull()) return true;
    switch (mCommand->mCommandKind) {
    case kCommandPray:
        CHANGE_ACTION(coActionPray, {mCommand});
        return false;
    case kCommandBlockNoise:
        startBlockNoise();
        return false;
    case kCommandFlowerGarden:
        startFlowerGarden();
        return false;
    default:
        return cEventCharaBase::execCommand();
    }
}

void cEventCharaNull::startBlockNoise() {
    cScene* scene = getCurrentScene();
    if (!scene) return;
    if (cTaskShaderEffect* filters = scene->getShaderEffect()) filters->startFilter(kBlockFilter, 0.0f);
    PlayerHandle sound;
    playSe(sound, kBlockNoiseSound, 0.0f, kOrderAction, true);
}

void cEventCharaNull::startFlowerGarden() {
    cScene* scene = getCurrentScene();
    if (!isGardenMode() || !scene) return;
    if (cTaskShaderEffect* filters = scene->getShaderEffect()) filters->stopFilter(kBlockFilter);
    PlayerHandle sound;
    playSe(sound, kFlowerGardenSound, 0.0f, kOrderAction, true);
}

CO_FUNC(cEventCharaNull, coActionPray) {
    CO_BEGIN(coActionPray);
    setStatus(kStatusPray);
    playMotion(getActionMotion());
    changeToWait();
    CO_END;
}
