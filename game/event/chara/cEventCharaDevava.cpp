#include "game/event/chara/cEventCharaDevava.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/event/chara/cEventCharaCommands.h"
#include "game/event/chara/cEventCharaFade.h"

#include <bit>

namespace {

const uint32_t kDevavaRequestFadeOut = calcNameHash("charaFadeOut");
const uint32_t kDevavaRequestFadeIn = calcNameHash("charaFadeIn");
const uint32_t kDevavaMotionWait = calcNameHash("vez_待機");
const uint32_t kDevavaMotionStop = calcNameHash("vez_停止");
const uint32_t kDevavaMotionRun = calcNameHash("vez_走り");

constexpr uint32_t kDevavaModelResource = constNameHash("CgAssets_OBJ_Demo_Demo_Bs13_Demo_Bs13_osb");
constexpr int32_t kDevavaDrawPriority = 40;

} // namespace

void createEventCharaDemoModel(cEventCharaBase& chara, int32_t drawPriority) {
    if (chara.mModel.mSeq) {
        chara.mModel.mSeq->mEnded = 1;
        chara.mModel.mSeq = nullptr;
    }
    chara.mModel.mSeq = chara.createObjSeq(kDevavaModelResource, chara.mHitParams.get() != nullptr, nullptr);
    if (chara.mModel.mSeq) chara.mModel.mSeq->setDrawPriority(drawPriority);
}

GMK_DEFINE_DTI(cEventCharaDevava, cEventCharaBase)

cEventCharaDevava::cEventCharaDevava(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cEventCharaBase(a, b, c, d, nodeTag) {
    setWorkType(kWorkType);
    mFade = cEventCharaFade::createForOwner(this).get();
}

cEventCharaDevava::~cEventCharaDevava() {
    if (cEventCharaFade* fade = mFade.get()) fade->requestEnd();
    mFade.reset();
}

void cEventCharaDevava::requestEventAction(const EventActionParams& params) {
    if (params.actionId == kDevavaRequestFadeOut)
        postCharaFadeOut(std::bit_cast<float>(params.args[0]));
    else if (params.actionId == kDevavaRequestFadeIn)
        postCharaFadeIn(std::bit_cast<float>(params.args[0]));
    else
        cEventCharaBase::requestEventAction(params);
}

void cEventCharaDevava::postCharaFadeOut(float time) {
    postCommand(new cCommand_CharaFadeOut(time));
}

void cEventCharaDevava::postCharaFadeIn(float time) {
    postCommand(new cCommand_CharaFadeIn(time));
}

void cEventCharaDevava::createModel() {
    createEventCharaDemoModel(*this, kDevavaDrawPriority);
}

bool cEventCharaDevava::hasStepSound() {
    return true;
}

void cEventCharaDevava::playStepSound() {
    PlayerHandle sound;
    playSePos(sound, kStepSound, 0.0f, kOrderAction, true);
}

cEventCharaBase::StepFrames cEventCharaDevava::getStepFrames() {
    return {54.0f, 12.0f, 29.0f, 50.0f};
}

uint32_t cEventCharaDevava::getActionMotion() {
    if (mStatus == kStatusWait) return kDevavaMotionWait;
    if (mStatus == kStatusMove) return mPhase == kPhaseStopping ? kDevavaMotionStop : kDevavaMotionRun;
    return 0;
}

bool cEventCharaDevava::execCommand() {
    cEventCharaFade* fade = mFade.get();
    if (fade && !mCommand.isNull()) {
        // By class, not only by kind: another class's kind 2 is no fade.
        if (const auto* out = QorDTI::castTo<cCommand_CharaFadeOut>(mCommand.get());
            out && mCommand->mCommandKind == kCommandFadeOut) {
            fade->startFadeOut(out->mTime);
            return false;
        }
        if (const auto* in = QorDTI::castTo<cCommand_CharaFadeIn>(mCommand.get());
            in && mCommand->mCommandKind == kCommandFadeIn) {
            fade->startFadeIn(in->mTime);
            return false;
        }
    }
    return cEventCharaBase::execCommand();
}
