// The character's standing effect controllers: the ground dash's vernier
// flames and their burn-out, the change between the normal and the blitz
// form, the over-drive crosses, the blitz form's phantoms and the blitz
// dash's engine loop. They read the player and change only their own
// sequences and sounds, which they end on their last call.

#include "game/player/cPlWork00.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/player/Pl00EffectName.h"
#include "game/work/cTweenedObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <array>

namespace {

constexpr uint32_t kFxEffectResource = 0x1864520Fu;
constexpr uint64_t kFxFormChangeCue = 0x800056A831C0ull;
constexpr uint64_t kFxBlitzLoopCue = 0x80008135F4D0ull;
constexpr float kFxFlameLinger = 6.0f;
constexpr float kFxFormHeight = 32.0f;
constexpr int32_t kFxReturnOrder = 386;
constexpr int32_t kFxFormOrder = 513;
constexpr int32_t kFxPhantomOrder = 514;
constexpr float kFxPhantomInterval = 8.0f;
constexpr float kFxPhantomDashInterval = 4.0f;
constexpr float kFxPhantomFirst = 256.0f;
constexpr int32_t kFxPhantomPriority = 86;

// The phantom's colour rows: modulating r, g, b, a then additive r, g, b, a,
// and the frames to reach the row.
struct FxPhantomRow {
    std::array<float, 8> color;
    float frames;
};
constexpr FxPhantomRow kFxPhantomRows[3] = {
    {{0.25f, 0.5f, 1.0f, 0.4375f, 0.5f, 0.75f, 1.0f, 0.0f}, 0.0f},
    {{0.5f, 0.75f, 1.0f, 0.4375f, 0.0f, 0.0f, 1.0f, 0.0f}, 16.0f},
    {{0.0f, 0.5f, 0.75f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, 16.0f},
};

void fxShow(QorObjSeq* seq, bool shown) {
    if (seq) seq->mVisible = shown ? 1 : 0;
}

void fxEnd(cObjSeq& holder) {
    fxShow(holder.mSeq, false);
    cEffWork::releaseSequence(holder);
}

void fxPlay(cObjSeq& holder, uint32_t sequence) {
    if (holder.mSeq) holder.mSeq->playSequence(sequence, holder.mName);
}

void fxPlaceAbove(QorObjSeq* seq, const math::Vector3& pos) {
    if (seq) seq->mLocalMatrix.setTranslation(pos.x, pos.y + kFxFormHeight, pos.z);
}

void fxStopLoop(cWork::PlayerHandle& sound, float fade) {
    if (sound) sound->stop(fade, 0.0f);
    sound.reset();
}

bool fxIsBlitzDashAction(const cPlWork00& player) {
    return player.isAction("coActionBlitzDash") || player.isAction("coActionBlitzDashAttackHit") ||
           player.isAction("coActionBlitzDashAttackHitStepB") ||
           player.isAction("coActionBlitzDashAttackHitStepF");
}

// A front and back pair of the resource under the parent block (the
// player's own when null), without the inherited values cleared.
struct FxPair {
    uint32_t resource;
    int32_t priorities[2];
    uint16_t inheritCleared;
};
constexpr FxPair kFxFlamePair = {cPlWork00::kObjSeqResource, {92, 84}, 0x10};
constexpr FxPair kFxFormPair = {kFxEffectResource, {94, 82}, 0x02 | 0x10 | 0x40};
constexpr FxPair kFxCrossPair = {kFxEffectResource, {91, 85}, 0x02};

void fxCreatePair(cPlWork00& player, const FxPair& pair, QorObjParams* parent, cObjSeq (&seqs)[2]) {
    for (int i = 0; i < 2; ++i) {
        fxEnd(seqs[i]);
        seqs[i].mSeq = player.createObjSeq(pair.resource, false, parent);
        if (!seqs[i].mSeq) continue;
        seqs[i].mSeq->setDrawPriority(pair.priorities[i]);
        seqs[i].mSeq->mInheritFlags &= uint16_t(~pair.inheritCleared);
        seqs[i].mSeq->mLocalMatrix.setIdentity();
    }
}

void fxShowPair(cObjSeq (&seqs)[2], bool shown) {
    fxShow(seqs[0].mSeq, shown);
    fxShow(seqs[1].mSeq, shown);
}

void fxPlayPair(cObjSeq (&seqs)[2], uint32_t front, uint32_t back) {
    fxPlay(seqs[0], front);
    fxPlay(seqs[1], back);
}

void fxEndPair(cObjSeq (&seqs)[2]) {
    fxEnd(seqs[0]);
    fxEnd(seqs[1]);
}

bool fxPairEnded(cObjSeq (&seqs)[2]) {
    return cEffWork::isSequenceEnded(seqs[0]) && cEffWork::isSequenceEnded(seqs[1]);
}

} // namespace

CO_FUNC(cPlWork00, coRecoilDashVernierEffectCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seqs[2];
        uint8_t phase = 0;
        float lingerTimer = 0.0f;
    };
    CO_BEGIN(coRecoilDashVernierEffectCtrl);
    fxCreatePair(*this, kFxFlamePair, nullptr, coLocal.seqs);
    fxShowPair(coLocal.seqs, false);
    coLocal.phase = 0;
    for (;;) {
        for (bool again = true; again;) {
            again = false;
            if (coLocal.phase == 0) {
                if (isActionDash()) {
                    fxShowPair(coLocal.seqs, true);
                    fxPlayPair(coLocal.seqs, Pl00EffectName::RecoilDashFront, Pl00EffectName::RecoilDashBack);
                    coLocal.lingerTimer = kFxFlameLinger;
                    coLocal.phase = 1;
                    again = true;
                }
            } else if (isActionDash()) {
                coLocal.lingerTimer = kFxFlameLinger;
            } else if ((isAction("coActionStay") || isAction("coActionRun")) && coLocal.lingerTimer > 0.0f) {
                coLocal.lingerTimer -= getTimeScale();
            } else {
                fxShowPair(coLocal.seqs, false);
                startCoroutine(&cPlWork00::coDashVernierReturnEffect,
                               new QorCoArgscoDashVernierReturnEffect({Pl00EffectName::RecoilDashEnd}),
                               kFxReturnOrder);
                coLocal.phase = 0;
                again = true;
            }
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    fxEndPair(coLocal.seqs);
    CO_END;
}

CO_FUNC(cPlWork00, coDashVernierReturnEffect) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seq;
    };
    CO_BEGIN(coDashVernierReturnEffect);
    coLocal.seq.mSeq = createObjSeq(kObjSeqResource, false, nullptr);
    if (QorObjSeq* seq = coLocal.seq.mSeq) {
        seq->setDrawPriority(87);
        // It stays where the player was.
        static_cast<QorObjParams&>(*seq) = static_cast<const QorObjParams&>(*this);
        fxPlay(coLocal.seq, coArgs.sequence);
    }
    while (!cEffWork::isSequenceEnded(coLocal.seq)) CO_SLEEP(0);
    CO_CLEANUP;
    fxEnd(coLocal.seq);
    CO_END;
}

CO_FUNC(cPlWork00, coFormChangeEffectCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seqs[2];
        int32_t lastForm = 0;
        uint8_t phase = 0;
    };
    CO_BEGIN(coFormChangeEffectCtrl);
    // The pair hangs on the player's parent and is placed by hand.
    fxCreatePair(*this, kFxFormPair, mParentParams, coLocal.seqs);
    fxShowPair(coLocal.seqs, false);
    fxPlaceAbove(coLocal.seqs[0].mSeq, getPos());
    fxPlaceAbove(coLocal.seqs[1].mSeq, getPos());
    coLocal.lastForm = mMotionForm;
    coLocal.phase = 0;
    for (;;) {
        for (bool again = true; again;) {
            again = false;
            if (coLocal.phase == 0) {
                if (mMotionForm == coLocal.lastForm) break;
                coLocal.lastForm = mMotionForm;
                if (mMotionForm == 1) {
                    startCoroutine(&cPlWork00::coFormChangeEffectBlitz,
                                   new QorCoArgscoFormChangeEffectBlitz(), kFxFormOrder);
                } else if (mMotionForm == 0) {
                    PlayerHandle sound;
                    playSePos(sound, kFxFormChangeCue, 0.0f, kOrderAction, true);
                    fxShowPair(coLocal.seqs, true);
                    fxPlayPair(coLocal.seqs, Pl00EffectName::BreakChangeFront,
                               Pl00EffectName::BreakChangeBack);
                    fxPlaceAbove(coLocal.seqs[0].mSeq, getPos());
                    fxPlaceAbove(coLocal.seqs[1].mSeq, getPos());
                    coLocal.phase = 1;
                    again = true;
                }
            } else {
                fxPlaceAbove(coLocal.seqs[0].mSeq, getPos());
                fxPlaceAbove(coLocal.seqs[1].mSeq, getPos());
                if (!fxPairEnded(coLocal.seqs)) break;
                fxShowPair(coLocal.seqs, false);
                coLocal.phase = 0;
                again = true;
            }
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    fxEndPair(coLocal.seqs);
    CO_END;
}

CO_FUNC(cPlWork00, coFormChangeEffectBlitz) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seqs[2];
    };
    CO_BEGIN(coFormChangeEffectBlitz);
    {
        PlayerHandle sound;
        playSePos(sound, kFxFormChangeCue, 0.0f, kOrderAction, true);
        fxCreatePair(*this, kFxFormPair, mParentParams, coLocal.seqs);
        fxPlayPair(coLocal.seqs, Pl00EffectName::BlitzChangeFront, Pl00EffectName::BlitzChangeBack);
        fxPlaceAbove(coLocal.seqs[0].mSeq, getPos());
        fxPlaceAbove(coLocal.seqs[1].mSeq, getPos());
    }
    while (!fxPairEnded(coLocal.seqs)) CO_SLEEP(0);
    fxShowPair(coLocal.seqs, false);
    CO_CLEANUP;
    fxEndPair(coLocal.seqs);
    CO_END;
}

CO_FUNC(cPlWork00, coOverDriveEffectCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seqs[2];
        uint8_t phase = 0;
    };
    CO_BEGIN(coOverDriveEffectCtrl);
    fxCreatePair(*this, kFxCrossPair, nullptr, coLocal.seqs);
    fxShowPair(coLocal.seqs, false);
    coLocal.phase = 0;
    for (;;) {
        {
            const bool overDrive = isOverDrive();
            if (coLocal.phase == 0 && overDrive) {
                fxShowPair(coLocal.seqs, true);
                fxPlayPair(coLocal.seqs, Pl00EffectName::OverDriveFrontCross,
                           Pl00EffectName::OverDriveBackCross);
                coLocal.phase = 1;
            } else if (coLocal.phase == 1 && !overDrive) {
                fxShowPair(coLocal.seqs, false);
                coLocal.phase = 0;
            }
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    fxEndPair(coLocal.seqs);
    CO_END;
}

CO_FUNC(cPlWork00, coPhantomEffectCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        float spawnTimer = kFxPhantomFirst;
    };
    CO_BEGIN(coPhantomEffectCtrl);
    for (;;) {
        if (mMotionForm != 1) {
            coLocal.spawnTimer = kFxPhantomFirst;
        } else {
            const float interval = fxIsBlitzDashAction(*this) ? kFxPhantomDashInterval : kFxPhantomInterval;
            if (coLocal.spawnTimer >= interval) {
                startCoroutine(&cPlWork00::coPhantomEffect, new QorCoArgscoPhantomEffect(), kFxPhantomOrder);
                coLocal.spawnTimer = 0.0f;
            }
            coLocal.spawnTimer += getTimeScale();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coPhantomEffect) {
    struct QorCoLocalImpl : QorCoLocal {
        cTweenedObjSeq* seq = nullptr;
        QorObjSeq::SPtr hold;
        uint8_t step = 0;
        float stepTimer = 0.0f;
    };
    CO_BEGIN(coPhantomEffect);
    {
        cTweenedObjSeq* seq = createTweenedObjSeq(kObjSeqResource, false, mParentParams);
        coLocal.seq = seq;
        coLocal.hold = seq;
        if (seq) {
            const math::Vector3 pos = getPos();
            const float position[3] = {pos.x, pos.y, pos.z};
            for (int32_t axis = 0; axis < 3; ++axis) {
                seq->mTween.setChannel(QorTween::kPositionX + axis, position[axis]);
                seq->mTween.setChannel(QorTween::kScaleX + axis, mTween.getChannel(QorTween::kScaleX + axis));
                seq->mTween.setChannel(QorTween::kRotationX + axis,
                                       mTween.getChannel(QorTween::kRotationX + axis));
            }
            seq->mTween.commitPosition();
            seq->setDrawPriority(kFxPhantomPriority);
            seq->pause();
            for (int32_t i = 0; i < 8; ++i)
                seq->mTween.setChannel(QorTween::kModColorR + i, kFxPhantomRows[0].color[size_t(i)]);
            const uint32_t motion = mObjSeq.mSeq ? mObjSeq.mSeq->getSequenceId() : 0;
            if (motion) {
                QorObjSeq::QorPlayer* copy = seq->playSequence(motion, QorString("main"));
                const QorObjSeq::QorPlayer* shown = mObjSeq.mSeq->getPlayer();
                if (copy && shown) copy->seek(shown->mTime);
            }
            seq->setSampler1(1);
            seq->setSampler2(1);
            const auto hideNode = [seq](const char* name) {
                if (QorObjSeq::QorNode* node = seq->findNode(calcNameHash(name))) node->mVisible = 0;
            };
            if (motion == Pl00EffectName::PhantomFlySide || motion == Pl00EffectName::PhantomFlyUp ||
                motion == Pl00EffectName::PhantomFlyDown) {
                hideNode("eff");
                hideNode("eff_light");
            } else if (motion == Pl00EffectName::PhantomLandGround ||
                       motion == Pl00EffectName::PhantomLandCeiling ||
                       motion == Pl00EffectName::PhantomLandWallUpper ||
                       motion == Pl00EffectName::PhantomLandWallLower) {
                hideNode("eff");
            }
        }
        coLocal.step = 0;
        coLocal.stepTimer = 0.0f;
    }
    for (;;) {
        if (coLocal.stepTimer <= 0.0f) {
            ++coLocal.step;
            if (coLocal.step == 3) break;
            const FxPhantomRow& from = kFxPhantomRows[coLocal.step - 1];
            const FxPhantomRow& to = kFxPhantomRows[coLocal.step];
            if (coLocal.seq)
                for (size_t i = 0; i < 8; ++i)
                    if (to.color[i] != from.color[i])
                        coLocal.seq->mTween.setMotion(QorTween::kModColorR + int32_t(i),
                                                      (to.color[i] - from.color[i]) / to.frames, 0.0f,
                                                      to.frames);
            coLocal.stepTimer = to.frames;
        }
        coLocal.stepTimer -= getTimeScale();
        if (coLocal.seq) coLocal.seq->updateTween();
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (coLocal.hold) {
        coLocal.hold->mVisible = 0;
        coLocal.hold->mEnded = 1;
    }
    coLocal.hold.reset();
    coLocal.seq = nullptr;
    CO_END;
}

CO_FUNC(cPlWork00, coBlitzDashLpSeCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        PlayerHandle sound;
    };
    CO_BEGIN(coBlitzDashLpSeCtrl);
    for (;;) {
        {
            const bool inDash = isAction("coActionBlitzDash") || isAction("coActionBlitzDashBound");
            if (mBlitzDashState.frameMark && !mBlitzDashState.bound && coLocal.sound)
                fxStopLoop(coLocal.sound, inDash ? 1.0f : 8.0f);
            if (!inDash && coLocal.sound) {
                if (!(coLocal.sound->getFlags() & QorSSoundEng::QorPlayer::kStopping))
                    coLocal.sound->stop(8.0f, 0.0f);
                coLocal.sound.reset();
            }
            if (inDash && !coLocal.sound) playSePos(coLocal.sound, kFxBlitzLoopCue, 0.0f, kOrderAction, true);
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    fxStopLoop(coLocal.sound, 1.0f);
    CO_END;
}
