#include "game/work/effect/cEffWork02.h"

#include "engine/core/QorRand.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/effect/cEffWork04.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kWork02Pi = 3.14159265f;
constexpr float kWork02TwoPi = 6.2831855f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThirdTurn = 2.0943952f;
constexpr float kMinSpin = 0.0061359233f;
constexpr float kGravity = -0.375f;
constexpr float kFallLimit = -12.0f;
constexpr float kWork02FadeFrames = 30.0f;
// Beyond these distances from the camera a piece ends.
constexpr float kReachX = 272.0f;
constexpr float kReachY = 167.0f;

// The generator of the current scene's application; null without one.
QorRand* sceneRand() {
    cScene* scene = getCurrentScene();
    const std::shared_ptr<cApplication> application = scene ? scene->getApplication() : nullptr;
    return application ? &application->mRand : nullptr;
}

float unit(QorRand& rand) {
    return float(rand.next()) * 2.3283064e-10f;
}

// vx / radius with the drawn s turning the same way, within a quarter turn.
float rollingSpin(float vx, float radius, float s) {
    const float roll = vx / radius;
    return std::clamp(roll + (roll >= 0.0f ? s : -s), -kHalfPi, kHalfPi);
}

float work02Velocity(const QorTween& tween, int32_t channel) {
    return tween.hasMotion(channel) ? tween.getVelocity(channel) : 0.0f;
}

float work02FrameStep() {
    const QorSApplication* application = QorSApplication::getInstance();
    return application ? application->getFrameStep() : 1.0f;
}

} // namespace

WORK_DEFINE_DTI_EX(cEffWork02, "cEffWork02", &cEffWork::sMyDTI, new cEffWork02(), new cEffWork02(a, b, c))

cEffWork02::PieceParams::PieceParams(int32_t preset, uint32_t resource_, uint32_t sequence_, float size,
                                     float radius_, const math::Vector3& position_,
                                     const math::Vector3& scale_)
    : resource(resource_), sequence(sequence_),
      radius(radius_), body{0, -4, int32_t(size), int32_t(size) + 8}, position(position_), scale(scale_),
      mapCollision(preset == 0 ? 1 : 0), landingSmoke(preset == 0 ? 1 : 0) {}

cEffWork02::ScatterParams::ScatterParams(int32_t sizePreset, uint32_t resource_, const PieceKind* kinds_,
                                         uint32_t kindCount_, const math::Vector3& origin_,
                                         const math::Vector3& scale_)
    : resource(resource_), kinds(kinds_), kindCount(kindCount_), origin(origin_), scale(scale_) {
    static constexpr float kSpeeds[3][2] = {{2.0f, 2.0f}, {4.0f, 2.0f}, {6.0f, 4.0f}};
    if (sizePreset >= 0 && sizePreset < 3) {
        speedMin = kSpeeds[sizePreset][0];
        speedRange = kSpeeds[sizePreset][1];
    }
}

cEffWork02::cEffWork02(int32_t a, int32_t b, int32_t c) : cEffWork(a, b, c, 0) {
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor));
}

cEffWork02::~cEffWork02() = default;

cEffWork02* cEffWork02::spawn(const PieceParams& d) {
    QorRand* rand = sceneRand();
    if (!rand) return nullptr;
    CreateParams r;
    r.velocity.x = d.velocityBase.x + unit(*rand) * d.velocityRange.x;
    r.velocity.y = d.velocityBase.y + unit(*rand) * d.velocityRange.y;
    r.velocity.z = d.velocityBase.z + unit(*rand) * d.velocityRange.z;
    if (d.spin && d.radius > 1.0f) r.spin = rollingSpin(r.velocity.x, d.radius, unit(*rand) * kQuarterPi);
    r.gravityDelay = d.delayMin + unit(*rand) * d.delayRange;
    r.resource = d.resource;
    r.sequence = d.sequence;
    r.position = d.position;
    r.radius = d.radius;
    r.body = d.body;
    r.scaleX = d.scale.x;
    r.scaleY = d.scale.y;
    r.angle = d.angle;
    r.acceleration = {0.0f, kGravity, 0.0f};
    r.life = d.life;
    r.speedVariation = 0.25f;
    r.layer = d.layer;
    r.drawPriority = d.drawPriority;
    r.bounceCount = d.bounceCount;
    r.mapCollision = d.mapCollision;
    r.adjustOption = d.adjustOption;
    r.landingSmoke = d.landingSmoke;
    r.followVariant = 1;
    r.landingSequence = d.landingSequence;
    return create(r);
}

void (*cEffWork02::sScatterObserver)(const ScatterParams&) = nullptr;

void cEffWork02::spawnScatter(const ScatterParams& s) {
    if (sScatterObserver) sScatterObserver(s);
    QorRand* rand = sceneRand();
    if (!rand) return;
    const math::Vector3 centre{s.origin.x + s.centreOffset.x, s.origin.y + s.centreOffset.y,
                               s.origin.z + s.centreOffset.z};
    uint32_t alternation = rand->next() & 1;
    float phaseX = unit(*rand) * kWork02TwoPi;
    float phaseY = unit(*rand) * kWork02TwoPi;
    for (uint32_t k = 0; k < s.kindCount; ++k) {
        const PieceKind& kind = s.kinds[k];
        const float wobbleX = kind.wobbleX * std::fabs(s.scale.x);
        const float wobbleY = kind.wobbleY * std::fabs(s.scale.y);
        uint32_t n = kind.count;
        if (kind.extraCount != 0) n += rand->next() % (kind.extraCount + 1);
        for (uint32_t i = 0; i < n; ++i) {
            CreateParams r;
            r.position = s.origin;
            if (wobbleX > 0.0f) {
                r.position.x += std::sin(phaseX) * wobbleX * 0.5f;
                phaseX += kThirdTurn + unit(*rand) * kThirdTurn;
            }
            if (wobbleY > 0.0f) {
                r.position.y += std::sin(phaseY) * wobbleY * 0.5f;
                phaseY += kThirdTurn + unit(*rand) * kThirdTurn;
            }
            r.scaleX = s.scale.x * kind.scaleX;
            if ((kind.flags & kFlagRandomSignX) && (rand->next() & 1)) r.scaleX = -r.scaleX;
            r.scaleY = s.scale.y * kind.scaleY;
            if ((kind.flags & kFlagRandomSignY) && (rand->next() & 1)) r.scaleY = -r.scaleY;
            r.angle = (kind.flags & kFlagRandomAngle) ? unit(*rand) * kWork02TwoPi : kind.angle;

            const math::Vector3 d{r.position.x - centre.x, r.position.y - centre.y, s.origin.z - centre.z};
            if (d.x * d.x + d.y * d.y + d.z * d.z > 0.0f) {
                const float speed = s.speedMin + unit(*rand) * s.speedRange;
                const float p = s.direction;
                const float a = std::atan2(d.y, d.x);
                const float turn = std::fmod(a + 3.0f * kWork02Pi - p, kWork02TwoPi);
                const float spread = kWork02Pi + (turn - kWork02Pi) * s.outwardSpread;
                float theta = std::fmod(p - kWork02Pi + spread, kWork02TwoPi);
                theta += (2.0f * unit(*rand) - 1.0f) * s.randomSpread;
                r.velocity = {std::cos(theta) * speed, std::sin(theta) * speed, 0.0f};
                if ((kind.flags & kFlagBackground) && alternation == 0) {
                    r.velocity.x *= 0.75f;
                    r.velocity.y *= 0.875f;
                    r.velocity.z = -8.0f;
                    alternation = 1 + (rand->next() & 1);
                } else if (alternation > 0) {
                    --alternation;
                }
            }
            if ((kind.flags & kFlagSpin) && kind.radius > 1.0f) {
                const float spin = unit(*rand) * kQuarterPi;
                phaseY += spin;
                r.spin = rollingSpin(r.velocity.x, kind.radius, spin);
            }
            r.gravityDelay = s.delayMin + unit(*rand) * s.delayRange;
            r.resource = kind.resource ? kind.resource : s.resource;
            r.sequence = kind.sequence;
            r.radius = kind.radius;
            r.body = kind.body;
            r.acceleration = {0.0f, kGravity, 0.0f};
            r.life = s.life;
            r.speedVariation = 0.25f;
            r.layer = s.layer;
            r.drawPriority = s.drawPriority;
            r.bounceCount = s.bounceCount;
            r.mapCollision = (kind.flags & kFlagMapCollision) ? 1 : 0;
            r.adjustOption = (kind.flags & kFlagAdjustOption) ? 1 : 0;
            r.landingSmoke = (kind.flags & kFlagLandingSmoke) ? 1 : 0;
            r.followVariant = (kind.flags & kFlagFollowVariant) ? 1 : 0;
            r.landingSequence = kind.landingSequence;
            r.noSpeedInheritance = s.noSpeedInheritance;
            r.useColors = s.useColors;
            std::copy(std::begin(s.modColor), std::end(s.modColor), r.modColor);
            std::copy(std::begin(s.addColor), std::end(s.addColor), r.addColor);
            create(r);
        }
    }
}

cEffWork02* cEffWork02::create(const CreateParams& params) {
    QorTSharedPointer<cEffWork02> piece(new cEffWork02());
    piece->setup(params);
    piece->placeOnLayer(params.layer);
    return piece.get();
}

void cEffWork02::setup(const CreateParams& r) {
    placeAt(r.position);
    mTween.setChannel(QorTween::kScaleX, r.scaleX);
    mTween.setChannel(QorTween::kScaleY, r.scaleY);
    mTween.setChannel(QorTween::kRotationZ, r.angle);

    float c = 1.0f;
    if (r.speedVariation != 0.0f) {
        const std::shared_ptr<cApplication> application = getCurrentApplication();
        if (application)
            c = 1.0f +
                application->randFloat(std::min(r.speedVariation, 0.0f), std::max(r.speedVariation, 0.0f));
    }
    // Pieces moving in depth never touch the map.
    mMapCollision = (c * r.velocity.z != 0.0f || r.acceleration.z != 0.0f) ? 0 : r.mapCollision;

    mVelocity = r.velocity;
    mAcceleration = r.acceleration;
    mSpin = r.spin;
    mGravityDelay = r.gravityDelay;
    mSpeedFactor = c;
    mRadius = r.radius;
    mLife = c * r.life;
    mBounceCount = int32_t(std::ceil(float(r.bounceCount) * c));
    mLandingSmoke = r.landingSmoke;
    mFollowVariant = r.followVariant;
    if (r.landingSequence != 0) {
        mLandingSequence = r.landingSequence;
        mLandingSequenceSet = 1;
    }

    QorObjSeq* seq = startSequence(mPicture, r.resource, r.drawPriority, r.sequence, !r.useColors);
    if (r.useColors) {
        seq->mModColor = QorColor{r.modColor[0], r.modColor[1], r.modColor[2], r.modColor[3]};
        seq->mAddColor = QorColor{r.addColor[0], r.addColor[1], r.addColor[2], r.addColor[3]};
    }

    if (mMapCollision) {
        AdjustInitializeParams adjust;
        adjust.box = {r.body.offsetX, r.body.offsetY, r.body.width, r.body.height};
        adjust.terrainOn = 1;
        adjust.objectsOn = 1;
        adjust.conveyorOn = 1;
        adjust.conveyorScale = 1.0f;
        adjust.sinkSpeedOn = 1;
        adjust.sinkSpeedScale = 1.0f;
        adjustInitialize(adjust);
        getAdjuster()->setAllContactKinds(r.adjustOption);
    }
    if (r.noSpeedInheritance) mInheritFlags &= uint16_t(~kInheritSpeed);
}

float cEffWork02::getGravityScale() const {
    return mFollowVariant && OzrcCollEx::getMapVariant() == 1 ? 0.5f : 1.0f;
}

void cEffWork02::spawnLandingSmoke() {
    cEffWork04::SmokeParams params;
    Eff::initSandSmokeParams(params, 0);
    const math::Vector3 position = getPos();
    params.position = {position.x, getAdjustEdge(1), position.z};
    params.direction = {0.0f, 1.0f, 0.0f};
    const float e = std::clamp((mRadius - 1.0f) / 127.0f, 0.0f, 1.0f);
    const float f = e * 5.9375f + 0.0625f;
    params.count = 2 + int32_t(6.0f * e);
    params.layer = uint32_t(mRootIndex);
    params.drawPriority = mPicture.mSeq ? mPicture.mSeq->getDrawPriority() : 168;
    params.speedBase = 8.0f * f;
    params.speedSpread = 2.0f * f;
    params.holdBase = params.fadeBase = std::floor(16.0f * e + 16.0f);
    params.scaleXBase = params.scaleYBase = f;
    params.colorPreset = getContactMaterial(1);
    cEffWork04::spawnCluster(params);
}

CO_FUNC(cEffWork02, main) {
    struct QorCoLocalImpl : QorCoLocal {
        float frameTime = 0.0f;
        float life = 0.0f;
        float delay = 0.0f;
        bool moving = false;
        bool faded = false;
    };
    CO_BEGIN(main);
    CO_SLEEP(0);
    {
        const float c = mSpeedFactor;
        if (c * mVelocity.x != 0.0f) setChannelMotion(QorTween::kPositionX, c * mVelocity.x, 0.0f);
        if (c * mVelocity.y != 0.0f) {
            setChannelMotion(QorTween::kPositionY, c * mVelocity.y, 0.0f);
            mBounceGravity = mAcceleration.y;
        }
        if (mAcceleration.z != 0.0f)
            setChannelMotion(QorTween::kPositionZ, c * mVelocity.z, mAcceleration.z);
        else if (c * mVelocity.z != 0.0f)
            setChannelMotion(QorTween::kPositionZ, c * mVelocity.z, 0.0f);
        if (mSpin * c != 0.0f) setChannelMotion(QorTween::kRotationZ, -mSpin * c, 0.0f);
        CHANGE_ACTION(coActionMove, {mBounceCount});
        coLocal.life = mLife;
        coLocal.delay = mGravityDelay;
        coLocal.moving = true;
    }
    for (;;) {
        {
            const math::Vector3 position = getPos();
            const cTaskCamera* camera = getCamera();
            const bool away = camera && (std::fabs(std::trunc(camera->mPos.x - position.x)) > kReachX ||
                                         std::fabs(std::trunc(camera->mPos.y - position.y)) > kReachY);
            if (away || coLocal.life <= 0.0f) {
                mVisible = 0;
                end();
                CO_RETURN();
            }
            coLocal.frameTime = getWorldTimeScale() * work02FrameStep();
            if (coLocal.moving) {
                if (coLocal.delay > 0.0f) {
                    coLocal.delay -= coLocal.frameTime;
                } else {
                    const float c = mSpeedFactor;
                    if (c * mVelocity.x != 0.0f || mAcceleration.x != 0.0f)
                        setChannelMotion(QorTween::kPositionX, c * mVelocity.x, mAcceleration.x);
                    const float vy = c * mVelocity.y;
                    if (mAcceleration.y == 0.0f || vy <= kFallLimit) {
                        if (vy != 0.0f) setChannelMotion(QorTween::kPositionY, vy, 0.0f);
                    } else {
                        const float g = getGravityScale();
                        startTween(QorTween::kPositionY, vy, g * mAcceleration.y, kFallLimit * g);
                    }
                    coLocal.moving = false;
                }
            }
            if (!coLocal.faded && coLocal.life < kWork02FadeFrames) {
                mTween.moveTo(QorTween::kModColorA, 0.0f, kWork02FadeFrames, 0, true);
                mPendingVelocities[QorTween::kModColorA] = kNoVelocity;
                coLocal.faded = true;
            }
            if (mLandingSequencePlaying && isSequenceEnded(mPicture)) mLandingSequencePlaying = 0;
            if (!mLandingSequencePlaying) coLocal.life -= coLocal.frameTime;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEffWork02, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t bounces = 0;
    };
    CO_BEGIN(coActionMove);
    if (!mMapCollision) CO_RETURN();
    coLocal.bounces = coArgs.bounces;
    for (;;) {
        {
            // Walls.
            if (mTween.hasMotion(QorTween::kPositionX)) {
                const float vx = mTween.getVelocity(QorTween::kPositionX);
                if ((vx > 0.0f && isTouchingRight()) || (vx < 0.0f && isTouchingLeft())) {
                    setChannelMotion(QorTween::kPositionX, -0.75f * vx,
                                     -mTween.getAcceleration(QorTween::kPositionX));
                    const float w = std::clamp(-0.75f * work02Velocity(mTween, QorTween::kRotationZ),
                                               -kQuarterPi, kQuarterPi);
                    if (std::fabs(w) < kMinSpin)
                        stopTween(QorTween::kRotationZ);
                    else
                        setChannelMotion(QorTween::kRotationZ, w, 0.0f);
                }
            }
            // Floors and ceilings.
            const float vy = work02Velocity(mTween, QorTween::kPositionY);
            if (mTween.hasMotion(QorTween::kPositionY) &&
                ((vy < 0.0f && isTouching()) || (vy > 0.0f && isTouchingCeiling()))) {
                float bounced = 0.0f;
                if (vy < 0.0f) {
                    if (mLandingSmoke) {
                        spawnLandingSmoke();
                        mLandingSmoke = 0;
                    }
                    bounced = -0.5f * vy;
                    if (std::fabs(bounced) < 1.0f || coLocal.bounces == 0) {
                        CHANGE_ACTION(coActionStay);
                        CO_RETURN();
                    }
                    --coLocal.bounces;
                }
                const float g = getGravityScale();
                if (g * mBounceGravity == 0.0f)
                    setChannelMotion(QorTween::kPositionY, bounced, 0.0f);
                else
                    startTween(QorTween::kPositionY, bounced, g * mBounceGravity, kFallLimit * g);
                const float vx = work02Velocity(mTween, QorTween::kPositionX);
                if (vx != 0.0f && ((vx > 0.0f && isTouchingRight()) || (vx < 0.0f && isTouchingLeft())))
                    setChannelMotion(QorTween::kPositionX, -0.875f * vx,
                                     -mTween.getAcceleration(QorTween::kPositionX));
                const float w = std::clamp(std::min(std::fabs(vx) / 3.0f, 1.0f) *
                                               work02Velocity(mTween, QorTween::kRotationZ) * 0.75f,
                                           -kQuarterPi, kQuarterPi);
                if (std::fabs(w) < kMinSpin)
                    stopTween(QorTween::kRotationZ);
                else
                    setChannelMotion(QorTween::kRotationZ, w, 0.0f);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEffWork02, coActionStay) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionStay);
    stopPosTween();
    stopTween(QorTween::kRotationZ);
    if (!mMapCollision) CO_RETURN();
    if (mLandingSequenceSet && !mLandingSequencePlaying && mPicture.mSeq &&
        mPicture.mSeq->getSequenceId() != mLandingSequence) {
        mTween.setChannel(QorTween::kRotationZ, 0.0f);
        mPicture.mSeq->playSequence(mLandingSequence, mPicture.mName, 0, 0.0f);
        setEffectShader(mPicture.mSeq);
        mLandingSequencePlaying = 1;
    }
    while (isTouching()) CO_SLEEP(0);
    {
        const float g = getGravityScale();
        startTween(QorTween::kPositionY, 0.0f, g * mBounceGravity, kFallLimit * g);
        CHANGE_ACTION(coActionMove, {0});
    }
    CO_RETURN();
    CO_END;
}

namespace Eff {

cEffWork02* spawnDebris(const cEffWork02::PieceParams& params) {
    return cEffWork02::spawn(params);
}

void spawnDebrisScatter(const cEffWork02::ScatterParams& params) {
    cEffWork02::spawnScatter(params);
}

} // namespace Eff
