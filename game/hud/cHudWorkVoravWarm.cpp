#include "game/hud/cHudWorkVoravWarm.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cRenderingInfo.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>

WORK_DEFINE_DTI(cHudWorkVoravWarm, cHudWork)

namespace {

const uint32_t kVoravWarmBandAnimation = calcNameHash("BlackBg");
const char* const kVoravWarmLabels[2] = {"TALK_ROOM_RESULT_1", "TALK_ROOM_RESULT_2"};

} // namespace

cHudWorkVoravWarm::cHudWorkVoravWarm() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkVoravWarm::cHudWorkVoravWarm(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkVoravWarm::~cHudWorkVoravWarm() {
    mActionArgs.reset();
}

void cHudWorkVoravWarm::build() {
    mVisible = 0;
    mBandSeq = createObjSeqUi(kBandResource, nullptr);
    mBandSeq->setDrawPriority(kDrawPriority);
    mBandSeq->playSequence(kVoravWarmBandAnimation, mSeqName, 0, 0.0f);
    applyObjInterfaceShader(mBandSeq);
    mTextTask = new cTaskTextSprite(kTextStyle, kDrawPriority, "Talk");
    mTextTask->mParentParams = this;
    addChild(mTextTask);
    // No group is ended: the post-process runs and the inheritance stays.
}

QorTSharedPointer<QorTask::QorCoArgs> cHudWorkVoravWarm::startActionMove(uint8_t labelIndex) {
    mActionArgs = HUD_CHANGE_ACTION(coActionMove, {labelIndex});
    return mActionArgs;
}

bool cHudWorkVoravWarm::confirmOrCancel() {
    return isButtonTriggered(kButtonConfirm) || isButtonTriggered(kButtonCancel);
}

void cHudWorkVoravWarm::setBand(float openness) {
    mBandSeq->mModColor = {0.0f, 0.0f, 0.0f, openness * kBandAlpha};
    mBandSeq->mLocalMatrix.setScaling(kBandScaleX, kBandScaleY * openness, 1.0f);
}

CO_FUNC(cHudWorkVoravWarm, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
    };
    CO_BEGIN(coActionMove);
    CO_SLEEP(0);
    mVisible = 1;
    {
        PlayerHandle sound;
        playSe(sound, kOpenCue, 0.0f, kGroupAction, true);
    }
    coLocal.timer = kOpenFrames;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        setBand(1.0f - std::clamp(coLocal.timer / kOpenFrames, 0.0f, 1.0f));
        if (confirmOrCancel()) break;
        CO_SLEEP(0);
    }
    setBand(1.0f);
    mTextTask->setLabel(coArgs.labelIndex < 2 ? kVoravWarmLabels[coArgs.labelIndex] : "", 1, 1);
    while (!confirmOrCancel()) CO_SLEEP(0);
    {
        PlayerHandle sound;
        playSe(sound, kCloseCue, 0.0f, kGroupAction, true);
    }
    CO_END;
}
