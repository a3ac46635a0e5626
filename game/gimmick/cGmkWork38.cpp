#include "game/gimmick/cGmkWork38.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"

namespace {

uint32_t teleportSignResource() {
    static const uint32_t hash = calcNameHash(cGmkWork38::kResourceName);
    return hash;
}

void teleportSignStopMusic(float fade) {
    if (cScene* scene = getCurrentScene()) scene->stopBGM(fade);
}

} // namespace

GMK_DEFINE_DTI(cGmkWork38, cGmkWork)

cGmkWork38::cGmkWork38(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mWorkType = kWorkType;
    const int32_t priorities[2] = {kIdlePriority, kFlashPriority};
    for (int k = 0; k < 2; ++k) {
        QorObjSeq* seq = createObjSeq(teleportSignResource(), nullptr, 0);
        mPictures[k].mSeq = seq;
        if (!seq) continue;
        seq->setDrawPriority(priorities[k]);
        for (QorObjSeq* sub : seq->getSubSequences())
            if (sub) sub->setDrawPriority(priorities[k]);
    }
    play(0, "Teleport");
}

cGmkWork38::~cGmkWork38() = default;

QorObjSeq::QorPlayer* cGmkWork38::play(int picture, const char* name) {
    cObjSeq& handle = mPictures[picture];
    return handle.mSeq ? handle.mSeq->playSequence(calcNameHash(name), handle.mName) : nullptr;
}

void cGmkWork38::requestEventAction(const EventActionParams& params) {
    static const uint32_t sign = calcNameHash("Sign"), flash = calcNameHash("Flash");
    const bool skipping = params.flag != 0;
    if (params.actionId == sign) {
        if (skipping) {
            if (QorObjSeq::QorPlayer* player = play(0, "Teleport_Start")) player->seek(kSignEndTime);
            return;
        }
        QorCoArgs* record = new QorCoArgscoActionSign();
        mLastAction = record;
        changeAction("coActionSign", &cGmkWork38::coActionSign, record);
    } else if (params.actionId == flash) {
        if (skipping) {
            if (QorObjSeq::QorPlayer* player = play(1, "Flash")) player->seek(kFlashEndTime);
            return;
        }
        QorCoArgs* record = new QorCoArgscoActionFlash();
        mLastAction = record;
        changeAction("coActionFlash", &cGmkWork38::coActionFlash, record);
    }
}

void cGmkWork38::skipEventAction() {
    stopCoroutines(kOrderAction);
    stopCoroutines(kOrderActionCompanion);
    mActionHash = 0;
    teleportSignStopMusic(kSkipMusicFade);
}

uint32_t cGmkWork38::getEventStatus() {
    return 0;
}

bool cGmkWork38::isEventActionBusy() {
    return mLastAction && !mLastAction->isEnd();
}

CO_FUNC(cGmkWork38, coActionSign) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr player;
    };
    CO_BEGIN(coActionSign);
    {
        PlayerHandle released;
        playSe(released, kSignSound, 0.0f, kOrderAction, true);
    }
    coLocal.player = play(0, "Teleport_Start");
    while (coLocal.player && coLocal.player->mLength > coLocal.player->mTime) CO_SLEEP(0);
    CO_CALL(waitProc, {.frames = kSignHoldFrames});
    CO_END;
}

CO_FUNC(cGmkWork38, coActionFlash) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr player;
    };
    CO_BEGIN(coActionFlash);
    {
        PlayerHandle released;
        playSe(released, kFlashSound, 0.0f, kOrderAction, true);
    }
    teleportSignStopMusic(kFlashMusicFade);
    coLocal.player = play(1, "Flash");
    while (coLocal.player && coLocal.player->mTime < coLocal.player->mLength) CO_SLEEP(0);
    CO_CALL(waitProc, {.frames = kFlashHoldFrames});
    CO_END;
}
