#include "game/gimmick/cGmkWork05.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorWorkBase.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t kCrumbleGroupCreate = 112;

constexpr const char* kCrumbleParamNames[] = {
    "ひび割れの持続時間", "崩壊予兆の持続時間", "破片フェード時間", "破片落下最大速度",
    "崩壊してからから再生するまでの時間",
};

uint32_t crumbleResource() {
    static const uint32_t hash = calcNameHash(cGmkWork05::kResourceName);
    return hash;
}

bool crumbleHasSceneContext() {
    QorSSceneContext* scenes = QorSSceneContext::getInstance();
    return scenes && scenes->getContext();
}

} // namespace

GMK_DEFINE_DTI(cGmkWork05, cGmkWork)

cGmkWork05::cGmkWork05(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mState = kIntact;
    mWorkType = kWorkType;
    readParams();
    mPicture.mSeq = createObjSeq(crumbleResource(), nullptr, 0);
    if (mPicture.mSeq) mPicture.mSeq->setDrawPriority(16);
    mEffect.mSeq = createObjSeq(crumbleResource(), nullptr, 0);
    if (mEffect.mSeq) mEffect.mSeq->setDrawPriority(8);
    startCoroutine(&cGmkWork05::co_OnCreate, new QorCoArgsco_OnCreate(), kCrumbleGroupCreate);
}

cGmkWork05::~cGmkWork05() = default;

math::Vector3 cGmkWork05::getCenterPos() {
    return getPos();
}

void cGmkWork05::readParams() {
    static const uint32_t title = calcNameHash(kParamTitle);
    mParams.clear();
    for (const char* name : kCrumbleParamNames) mParams.push_back(getParamFloat(title, calcNameHash(name)));
}

void cGmkWork05::play(cObjSeq& handle, const char* name) {
    if (handle.mSeq) handle.mSeq->playSequence(calcNameHash(name), handle.mName);
}

bool cGmkWork05::isPlaying(const char* name) const {
    return mPicture.mSeq && mPicture.mSeq->getSequenceId() == calcNameHash(name);
}

void cGmkWork05::playFollowingSound(uint64_t cue) {
    PlayerHandle released;
    playSePos(released, cue, 0.0f, kOrderAction, true);
}

void cGmkWork05::resetIntact() {
    play(mPicture, "Wait");
    play(mEffect, "Effect");
    if (mPicture.mSeq) mPicture.mSeq->mVisible = 1;
    if (mEffect.mSeq) mEffect.mSeq->mVisible = 1;
    if (crumbleHasSceneContext()) setObjAdjustEnabled(1);
    mState = kIntact;
}

bool cGmkWork05::isSequenceDone() const {
    if (isPlaying("Wait") || isPlaying("Crack_Loop") || isPlaying("Effect")) return true;
    const QorObjSeq::QorPlayer* player = mPicture.mSeq ? mPicture.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished;
}

void cGmkWork05::spawnPieces() {
    const math::Vector3 position = getPos();
    for (int k = 0; k < kPieceCount; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "Debri_%02d", k + 1);
        auto* piece = new GmkWork05::Pieces::cEffGmk05Pieces(0, 0, 0, 0);
        // The task root holds the piece; without a scene context nothing does.
        QorTSharedPointer<GmkWork05::Pieces::cEffGmk05Pieces> held(piece);
        piece->start({position.x - 26.0f + 8.0f * float(k), position.y, 0.0f}, calcNameHash(name),
                     mParams[kPieceFadeFrames], mParams[kPieceMaxSpeed]);
        QorWorkBase::setLayer(piece, 2);
    }
}

CO_FUNC(cGmkWork05, co_OnCreate) {
    CO_BEGIN(co_OnCreate);
    objAdjustInitialize(ObjAdjustInitializeParams(0.0f, 0.0f, 64.0f, 8.0f, 4, 0x80000000u));
    resetIntact();
    CHANGE_ACTION(co_Update);
    CO_END;
}

CO_FUNC(cGmkWork05, co_Update) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
    };
    CO_BEGIN(co_Update);
    for (;;) {
        switch (mState) {
        case kIntact:
            if (isPlayerOnTop()) {
                play(mPicture, "Crack_In");
                playFollowingSound(kCrackSound);
                if (mEffect.mSeq) mEffect.mSeq->mVisible = 0;
                mState = kCracking;
            }
            break;
        case kCracking:
            if (isPlaying("Crack_In")) {
                if (mParams[kCrackFrames] > coLocal.timer) {
                    coLocal.timer += getTimeScale();
                } else {
                    coLocal.timer = 0.0f;
                    play(mPicture, "Crack_Loop");
                }
            } else if (isPlaying("Crack_Loop")) {
                if (mParams[kWarningFrames] > coLocal.timer) {
                    coLocal.timer += getTimeScale();
                } else {
                    coLocal.timer = 0.0f;
                    setObjAdjustEnabled(0);
                    playFollowingSound(kBreakSound);
                    play(mPicture, "Break");
                    mState = kBroken;
                }
            }
            break;
        case kBroken:
            if (mPicture.mSeq && mPicture.mSeq->mVisible) {
                if (isSequenceDone()) {
                    mPicture.mSeq->mVisible = 0;
                    spawnPieces();
                }
            } else if (mParams[kPieceFadeFrames] > coLocal.timer) {
                coLocal.timer += getTimeScale();
            } else {
                coLocal.timer = 0.0f;
                mState = kRegrowing;
            }
            break;
        case kRegrowing:
            if (isPlaying("Break")) {
                if (mParams[kRegrowFrames] > coLocal.timer) {
                    coLocal.timer += getTimeScale();
                } else {
                    coLocal.timer = 0.0f;
                    playFollowingSound(kRebirthSound);
                    play(mPicture, "Rebirth");
                    if (mPicture.mSeq) mPicture.mSeq->mVisible = 1;
                }
            } else if (isPlaying("Rebirth") && isSequenceDone()) {
                resetIntact();
            }
            break;
        default:
            break;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

namespace GmkWork05::Pieces {

WORK_DEFINE_DTI_EX(cEffGmk05Pieces, "Pieces::cEffGmk05Pieces", &cEffWork::sMyDTI, new cEffGmk05Pieces(),
                   new cEffGmk05Pieces(a, b, c, d))

cEffGmk05Pieces::cEffGmk05Pieces(int32_t a, int32_t b, int32_t c, int32_t d) : cEffWork(a, b, c, d) {
    mPicture.mSeq = createObjSeq(crumbleResource(), nullptr, 0);
    if (mPicture.mSeq) mPicture.mSeq->setDrawPriority(kDrawPriority);
}

cEffGmk05Pieces::~cEffGmk05Pieces() = default;

void cEffGmk05Pieces::start(const math::Vector3& position, uint32_t sequence, float fadeTime, float maxFallSpeed) {
    placeAt(position);
    mFadeTime = fadeTime;
    mEndSpeed = -maxFallSpeed;
    if (mPicture.mSeq) mPicture.mSeq->playSequence(sequence, mPicture.mName);
    CHANGE_ACTION(co_Update);
}

CO_FUNC(cEffGmk05Pieces, co_Update) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
    };
    CO_BEGIN(co_Update);
    {
        const float start = getCurrentScene() ? getCurrentApplication()->randFloat(-1.0f, 1.0f) : 0.0f;
        const float duration = std::fabs(mFadeTime);
        setTweenMotion(QorTween::kPositionY, start, duration > 0.0f ? (mEndSpeed - start) / duration : 0.0f,
                       duration);
        mPendingVelocities[QorTween::kPositionY] = mEndSpeed;
    }
    while (mFadeTime > coLocal.timer) {
        coLocal.timer += getTimeScale();
        if (mPicture.mSeq) mPicture.mSeq->mModColor.a = (mFadeTime - coLocal.timer) / mFadeTime;
        CO_SLEEP(0);
    }
    coLocal.timer = 0.0f;
    mEnd = 1;
    CO_END;
}

} // namespace GmkWork05::Pieces
