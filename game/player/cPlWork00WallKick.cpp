// Two air actions. The wall kick pushes off the wall it touches and rises
// again; after 8 frames letting go of the button that started it ends the
// rise. The hover sinks slowly with free sideways movement until it lands
// or JUMP ends it; its vernier flame outlives it to play its close.

#include "game/player/cPlWork00.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/hit/CollMaterial.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/cCollInfo.h"
#include "game/player/Pl00EffectName.h"
#include "game/work/effect/cEffWorkPlCommon.h"

namespace {

constexpr float kKickPushSpeed = 3.0f;
constexpr float kKickDashPushSpeed = 6.0f;
constexpr float kKickPushFrames = 12.0f;
constexpr float kKickRiseSpeed = 6.875f;
constexpr float kKickRiseDeceleration = 0.3125f;
constexpr float kKickButtonCut = 8.0f;
constexpr float kKickEffectHeight = 8.0f;
constexpr float kKickSoundFade = 15.0f;
constexpr uint64_t kKickCue = 0x80007dc517a4ull;
constexpr uint64_t kBlitzKickCue = 0x8000c6068b25ull;
constexpr int32_t kKickRow = 13;
constexpr int32_t kKickRiseRow = 8;
constexpr float kHoverSinkRate = 0.25f;
constexpr float kHoverSpeed = 3.0f;
constexpr int32_t kHoverStartRow = 14;
constexpr int32_t kHoverRow = 15;
constexpr uint64_t kHoverCue = 0x8000a4c53920ull;
constexpr float kHoverSoundFade = 8.0f;
constexpr int32_t kHoverVernierPriority = 87;
// The effect controllers' group.
constexpr int32_t kHoverVernierOrder = 386;

// Probe directions 0-3: up, down, right, left.
float kickWallSign(uint8_t side) {
    return side == 1 || side == 3 ? -1.0f : 1.0f;
}

uint8_t kickOppositeSide(uint8_t side) {
    static constexpr uint8_t kOpposite[4] = {1, 0, 3, 2};
    return side < 4 ? kOpposite[side] : side;
}

// The footstep kind of the wall's material, as the stage resolves it.
uint8_t kickWallStepKind(uint32_t code, const math::Vector3& point) {
    uint8_t kind = OzrcCollEx::Code::getFootStepKind(code);
    const OzrcCollSys* sys = OzrcCollSys::getInstance();
    if (const cCollInfo* info = sys ? OzrcCollEx::asCollInfo(sys->getCollInfo()) : nullptr)
        kind = info->resolveMaterial(kind, QorVector3(point), code);
    return kind;
}

void fadeOutSound(cWork::PlayerHandle& sound, float frames) {
    if (sound) sound->stop(frames, 0.0f);
    sound.reset();
}

uint32_t hoverLoopHash(int32_t form) {
    return form == 1 ? Pl00EffectName::HoverVernierBlitz : Pl00EffectName::HoverVernier;
}

uint32_t hoverEndHash(int32_t form) {
    return form == 1 ? Pl00EffectName::HoverEndVernierBlitz : Pl00EffectName::HoverEndVernier;
}

} // namespace

CO_FUNC(cPlWork00, coActionWallKick) {
    struct QorCoLocalImpl : QorCoLocal {
        float kickDir = 1.0f;
        QorTSharedPointer<QorCoArgscoPostActionWallKickRiseVMove> riseArgs;
        float kickTime = 0.0f;
        bool firstFrame = true;
        PlayerHandle kickSound;
    };
    CO_BEGIN(coActionWallKick);
    {
        if (coArgs.mode == 0) {
            QorObjAdjust* object = coArgs.wallObject.get();
            const uint32_t code = object ? object->getKindBits()
                                         : OzrcCollEx::getContactCode(kickOppositeSide(coArgs.kickSide),
                                                                      QorVector3(coArgs.wallPoint));
            if (code != 0) {
                const uint8_t kind = kickWallStepKind(code, coArgs.wallPoint);
                const auto* params = kind < Coll::Code::Material::FootStep::kKindCount
                                         ? Coll::Code::Material::FootStep::getParams(kind)
                                         : nullptr;
                if (params) {
                    PlayerHandle handle;
                    playSePos(handle, params->stepCue, 0.0f, kOrderAction, true);
                }
            }
        } else if (coArgs.mode == 1) {
            PlayerHandle handle;
            playSePos(handle, kBlitzKickCue, 0.0f, kOrderAction, true);
            refillBlitzEnergy();
            mSpinChopperUsed = false;
        }
        if (coArgs.wallObject) mObjAdjustLink = coArgs.wallObject;
        const math::Vector3& point = coArgs.wallPoint;
        cEffWorkPlCommon::createWallKick({point.x, point.y + kKickEffectHeight, point.z},
                                         kickWallSign(coArgs.kickSide) < 0.0f ? 1 : 0);

        clearSlipAndTweens();
        mDashJump = coArgs.mode == 0 && (isSideCmdDashOn() || isButtonOn(kDash));
        if (isLeverHeld(kRight))
            setFlip(0, 0);
        else if (isLeverHeld(kLeft))
            setFlip(0, 1);
        coLocal.kickDir = getFacingSign();
        coLocal.kickTime = 0.0f;

        CO_CALL_ASYNC(coSubActionWallKickHMove, kOrderAction, {coArgs.kickSide});
        coLocal.riseArgs = CO_CALL_ASYNC(coPostActionWallKickRiseVMove, kOrderActionCompanion);
        if ((coLocal.kickDir > 0.0f ? 2 : 3) == coArgs.kickSide) {
            playMotion(kKickRow, true);
            playSePos(coLocal.kickSound, kKickCue, 0.0f, kOrderAction, true);
        } else {
            playMotion(kKickRiseRow, true);
        }
        startTween(QorTween::kPositionY, kKickRiseSpeed, -kKickRiseDeceleration * getGravityScale(), 0.0f);
    }
    for (;;) {
        {
            if (!coLocal.firstFrame) {
                uint8_t direction = 255;
                if (canStartBlitzDash(direction)) PL_SWITCH(coActionBlitzDash, {direction, 255, true, true});
                if (isButtonTriggered(kJump)) PL_SWITCH(coActionHover, );
            }
            if (mSubActionHash == 0 && isButtonOn(kShoot)) PL_START_SUB_ACTION(coAttackBWheel1st, {false});
            if (coLocal.riseArgs->isEnd() || !hasTween(QorTween::kPositionY)) break;
            if (coLocal.kickTime >= kKickButtonCut) {
                const bool held =
                    coArgs.mode == 0 ? isButtonOn(kJump) : isSideCmdDashOn() || isButtonOn(kDash);
                if (!held) break;
            }
            const float h = getLeverX();
            if (h != 0.0f && h != coLocal.kickDir) {
                if (canTurnByLever()) {
                    setFacingBySign(h);
                    coLocal.kickDir = h;
                }
                playMotion(kKickRiseRow, false);
            }
            if (mMotionNo != kKickRow && coLocal.kickSound) fadeOutSound(coLocal.kickSound, kKickSoundFade);
            coLocal.kickTime += getTimeScale();
            coLocal.firstFrame = false;
        }
        CO_SLEEP(0);
    }
    stopTween(QorTween::kPositionY);
    PL_SWITCH(coActionJump, {.mode = 1});
    CO_CLEANUP;
    fadeOutSound(coLocal.kickSound, kKickSoundFade);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionWallKickHMove) {
    CO_BEGIN(coSubActionWallKickHMove);
    {
        const float v = -(mDashJump ? kKickDashPushSpeed : kKickPushSpeed) * kickWallSign(coArgs.kickSide);
        setTweenMotion(QorTween::kPositionX, v, -v / kKickPushFrames, kKickPushFrames);
    }
    // Until the push-off or the rise is over, a ceiling is met or the lever
    // points away from the wall.
    for (;;) {
        {
            const uint8_t lever = getLeverXDir();
            if (!hasTween(QorTween::kPositionY) || !hasTween(QorTween::kPositionX) || isTouchingCeiling() ||
                (lever != 255 && lever != coArgs.kickSide))
                break;
        }
        CO_SLEEP(0);
    }
    stopTween(QorTween::kPositionX);
    CO_CALL_ASYNC(coSubActionJumpHMove, kOrderAction);
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionWallKickRiseVMove) {
    CO_BEGIN(coPostActionWallKickRiseVMove);
    while (hasTween(QorTween::kPositionY) && !isTouchingCeiling()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coActionHover) {
    CO_BEGIN(coActionHover);
    {
        stopPosTween();
        CO_CALL_ASYNC(coSubActionHoverHMove, kOrderAction);
        CO_CALL_ASYNC(coPostActionHover, kOrderActionCompanion);
        CO_CALL_ASYNC(coHoverVernierEffect, kHoverVernierOrder);
        const float g = getGravityScale();
        startTween(QorTween::kPositionY, 0.0f, -kHoverSinkRate * g, -g);
        playMotion(kHoverStartRow, true);
    }
    while (!isMotionDone()) CO_SLEEP(0);
    playMotion(kHoverRow, true);
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    mHoverEnded = true;
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionHoverHMove) {
    struct QorCoLocalImpl : QorCoLocal {
        bool firstFrame = true;
    };
    CO_BEGIN(coSubActionHoverHMove);
    for (;;) {
        {
            uint8_t direction = 255;
            if (canStartBlitzDash(direction)) PL_SWITCH(coActionBlitzDash, {direction, 255, true, true});
            if (!coLocal.firstFrame) {
                uint8_t side = 255;
                math::Vector3 point = getPos();
                QorObjAdjust* object = nullptr;
                if (checkWallKick(side, point, object)) PL_SWITCH(coActionWallKick, {side, 0, point, object});
            }
            // The press that started the hover is still down in its first frame.
            if ((!coLocal.firstFrame && isButtonTriggered(kJump)) || mWorkFlagSetEdge ||
                (mWorkFlagSet && !mHoverEnable))
                PL_SWITCH(coActionJump, {.mode = 3});
            if (mSubActionHash == 0 && isButtonOn(kShoot)) PL_START_SUB_ACTION(coAttackBWheel1st, {false});
            const float h = getLeverX();
            if (h != 0.0f) {
                if (canTurnByLever()) setFacingBySign(h);
                moveX(kHoverSpeed * h);
            }
            coLocal.firstFrame = false;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionHover) {
    CO_BEGIN(coPostActionHover);
    for (;;) {
        if (isTouching()) PL_SWITCH(coActionStay, {1});
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coHoverVernierEffect) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::SPtr seq;
        int32_t form = 0;
        PlayerHandle sound;
    };
    CO_BEGIN(coHoverVernierEffect);
    coLocal.form = mMotionForm;
    playSePos(coLocal.sound, kHoverCue, 0.0f, kOrderAction, true);
    if (coLocal.seq) coLocal.seq->mEnded = 1;
    coLocal.seq = QorObjSeq::SPtr(createObjSeq(kObjSeqResource, false, nullptr));
    if (coLocal.seq) {
        coLocal.seq->setDrawPriority(kHoverVernierPriority);
        coLocal.seq->playSequence(hoverLoopHash(coLocal.form));
    }
    while (isAction("coActionHover")) {
        if (mMotionForm != coLocal.form) {
            coLocal.form = mMotionForm;
            if (coLocal.seq) coLocal.seq->playSequence(hoverLoopHash(coLocal.form));
        }
        CO_SLEEP(0);
    }
    if (coLocal.seq) coLocal.seq->playSequence(hoverEndHash(coLocal.form));
    fadeOutSound(coLocal.sound, kHoverSoundFade);
    for (;;) {
        {
            const QorObjSeq::QorPlayer* player = coLocal.seq ? coLocal.seq->getPlayer() : nullptr;
            if (!player || player->mFinished) break;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (coLocal.seq) {
        coLocal.seq->mVisible = 0;
        coLocal.seq->mEnded = 1;
        coLocal.seq.reset();
    }
    fadeOutSound(coLocal.sound, 1.0f);
    CO_END;
}
