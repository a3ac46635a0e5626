// The steps of the tenth demo, one per event action, and the debris of the
// breaking device.

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/event/chara/cEventCharaDemo10.h"
#include "game/event/chara/cEventCharaDemo10Actors.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cEffWork00.h"
#include "game/work/effect/cEffWork01.h"
#include "game/work/effect/cEffWork02.h"

#include <array>
#include <vector>

namespace {

constexpr uint64_t kDemo10FirstCue = 0x8000AEDF672Full;
constexpr uint64_t kDemo10BreakStartCue = 0x8000D62726BEull;
constexpr uint64_t kDemo10ExplosionCue = 0x80001140348Bull;
constexpr uint64_t kDemo10WhiteCue = 0x8000E5245D1Cull;
constexpr uint64_t kDemo10BreakCue = 0x80002509796Cull;
constexpr uint64_t kDemo10GatherCue = 0x800046CFB36Cull;
constexpr uint64_t kDemo10WrittenCue = 0x800016CCB606ull;
constexpr uint64_t kDemo10ChargeCue = 0x80007F28E7C8ull;
constexpr int32_t kDemo10SoundGroup = 128;

// coBreakDevice, in frames at time step 1.
constexpr float kDemo10FlashFrames = 3.0f;
constexpr float kDemo10CrackFrames = 5.0f;
constexpr float kDemo10ExplosionLoop = 150.0f;
constexpr float kDemo10ExplosionPeriod = 9.0f;
constexpr float kDemo10WhiteOutAt = 120.0f;
constexpr float kDemo10BreakHold = 60.0f;
constexpr float kDemo10WhiteInDelay = 2.0f;
constexpr float kDemo10WhiteFrames = 30.0f;
constexpr float kDemo10WhiteInHold = 120.0f;

// coPixChargeAce.
constexpr float kDemo10ChargeStart = 20.0f;
constexpr float kDemo10ParticlePeriod = 6.0f;
constexpr float kDemo10EmitterAt = 30.0f;
constexpr float kDemo10ChargeBusy = 180.0f;
constexpr float kDemo10ChargeFinish = 40.0f;

const uint32_t kDemo10TelepoCrack = calcNameHash("Telepo_Crack");
const uint32_t kDemo10TelepoBreakStep = calcNameHash("Telepo_Break");
const uint32_t kDemo10TelepoNullStep = calcNameHash("Telepo_Null");
const uint32_t kDemo10Pix = calcNameHash("Pix");
const uint32_t kDemo10PixGather = calcNameHash("Pix集合");
const uint32_t kDemo10Emitter = calcNameHash("パーティクル02_エミッター");

// One debris group: its node, the sequences of its four kinds and its spread box.
struct Demo10DebrisGroup {
    uint32_t node;
    std::array<uint32_t, 4> sequences;
    float box[4];
};

Demo10DebrisGroup demo10Group(char letter, float width, float height) {
    Demo10DebrisGroup group{};
    const std::string node = std::string("Debri_") + letter;
    group.node = calcNameHash(node.c_str());
    for (int i = 0; i < 4; ++i)
        group.sequences[size_t(i)] = calcNameHash((node + "_0" + char('1' + i)).c_str());
    group.box[2] = width;
    group.box[3] = height;
    return group;
}

const std::array<Demo10DebrisGroup, 4> kDemo10DebrisGroups = {
    demo10Group('A', 64.0f, 64.0f), demo10Group('B', 48.0f, 48.0f), demo10Group('C', 64.0f, 64.0f),
    demo10Group('D', 128.0f, 64.0f)};

void demo10Scatter(const Demo10DebrisGroup& group, const math::Vector3& origin, bool heavy, uint32_t count) {
    cEffWork02::PieceKind kinds[4];
    for (size_t i = 0; i < 4; ++i) {
        cEffWork02::PieceKind& kind = kinds[i];
        kind.resource = 0;
        kind.sequence = group.sequences[i];
        kind.landingSequence = 0;
        kind.radius = 4.0f;
        kind.body = {0, -4, 4, 12};
        kind.count = count;
        kind.extraCount = heavy ? 8 : 1;
        kind.unused[0] = int32_t(group.box[0]);
        kind.unused[1] = int32_t(group.box[1]);
        kind.wobbleX = group.box[2];
        kind.wobbleY = group.box[3];
        kind.flags = 0x1E7;
        kind.scaleX = 1.0f;
        kind.scaleY = 1.0f;
        kind.angle = 0.0f;
    }
    cEffWork02::ScatterParams params(0, cEventCharaDemo10::kDemoResource, kinds, 4, origin,
                                     {1.0f, 1.0f, 1.0f});
    params.layer = 9;
    params.drawPriority = 168;
    params.centreOffset = {0.0f, 0.0f, 0.0f};
    params.speedMin = heavy ? 4.6f : 2.0f;
    params.speedRange = 2.0f;
    params.delayMin = 0.0f;
    params.delayRange = 0.0f;
    params.direction = heavy ? 3.1415927f : 1.5707964f;
    params.outwardSpread = 0.5f;
    params.randomSpread = 0.2617994f;
    params.life = heavy ? 180.0f : 50.0f;
    params.bounceCount = 4;
    params.noSpeedInheritance = 0;
    params.useColors = 0;
    cEffWork02::spawnScatter(params);
}

void demo10DropSe(cWork& work, uint64_t cue) {
    cWork::PlayerHandle handle;
    work.playSe(handle, cue, 0.0f, kDemo10SoundGroup, true);
}

void demo10DropSePos(cWork& work, uint64_t cue) {
    cWork::PlayerHandle handle;
    work.playSePos(handle, cue, 0.0f, kDemo10SoundGroup, true);
}

cSceneManager* demo10StepSceneManager() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

constexpr float kDemo10ShakeArea[4] = {};

} // namespace

void cEventCharaDemo10::scatterDebris(bool heavy) {
    math::Vector3 origins[4];
    for (size_t i = 0; i < 4; ++i)
        if (!mDemoSeq.getNodeWorldPos(kDemo10DebrisGroups[i].node, &origins[i])) origins[i] = {};
    if (heavy) {
        demo10Scatter(kDemo10DebrisGroups[0], origins[0], true, 6);
        demo10Scatter(kDemo10DebrisGroups[1], origins[1], true, 4);
        return;
    }
    for (size_t i = 0; i < 4; ++i) demo10Scatter(kDemo10DebrisGroups[i], origins[i], false, 0);
}

CO_FUNC(cEventCharaDemo10, coFirstFadeIn) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coFirstFadeIn);
    mIsBusy = true;
    playSe(mFirstSound, kDemo10FirstCue, 0.0f, kDemo10SoundGroup, true);
    if (const cEventCharaDemo10_Fade::SPtr fade = mFade.lock()) fade->startFade();
    while (!mFade.isNull() && !mFade.lock()->isFadeEnd()) CO_SLEEP(0);
    CO_CLEANUP;
    mIsBusy = false;
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coBreakDevice) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
        float counter = 0.0f;
        bool whiteOut = false;
    };
    CO_BEGIN(coBreakDevice);
    demo10DropSePos(*this, kDemo10BreakStartCue);
    stopSound(mFirstSound, 1.0f);
    shakeCamera(8.0f, 0, 0, kDemo10ShakeArea);
    {
        const math::Vector3 position = getPos();
        Eff::createEffWork01(cEffWork01::CreateParams(3, 0, 0, {position.x, position.y + 38.0f, position.z},
                                                      {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    }
    if (mDemoSeq.mSeq) mDemoSeq.mSeq->mAddColor = {1.0f, 1.0f, 1.0f, 0.0f};
    CO_CALL(waitProc, {kDemo10FlashFrames});
    if (mDemoSeq.mSeq) mDemoSeq.mSeq->mAddColor = {0.0f, 0.0f, 0.0f, 0.0f};
    playOn(mDemoSeq, kDemo10TelepoCrack);
    scatterDebris(true);
    CO_CALL(waitProc, {kDemo10CrackFrames});
    while (coLocal.elapsed < kDemo10ExplosionLoop) {
        if (coLocal.counter >= kDemo10ExplosionPeriod) {
            math::Vector3 point = getPos();
            point.x += randRangeFloat(-24.0f, 24.0f);
            point.y += randRangeFloat(0.0f, 208.0f);
            {
                PlayerHandle cue;
                playSePos(cue, kDemo10ExplosionCue, 0.0f, kDemo10SoundGroup, true);
            }
            Eff::createPresetEffWork00(2, point);
            shakeCamera(2.0f, 0, 0, kDemo10ShakeArea);
            scatterDebris(false);
            coLocal.counter = 0.0f;
        }
        if (!coLocal.whiteOut && coLocal.elapsed >= kDemo10WhiteOutAt) {
            if (cSceneManager* manager = demo10StepSceneManager())
                manager->startFadeOutWhite(kDemo10WhiteFrames);
            coLocal.whiteOut = true;
            demo10DropSe(*this, kDemo10WhiteCue);
        }
        {
            const float dt = getTimeScale();
            coLocal.counter += dt;
            coLocal.elapsed += dt;
        }
        CO_SLEEP(0);
    }
    playOn(mDemoSeq, kDemo10TelepoBreakStep);
    playOn(mPixSeq, kDemo10Pix);
    playSe(mBreakSound, kDemo10BreakCue, 0.0f, kDemo10SoundGroup, true);
    CO_CALL(waitProc, {kDemo10BreakHold});
    mIsBusy = false;
    CO_CALL(waitProc, {kDemo10WhiteInDelay});
    if (cSceneManager* manager = demo10StepSceneManager()) manager->startFadeInWhite(kDemo10WhiteFrames);
    CO_CALL(waitProc, {kDemo10WhiteInHold});
    CO_CLEANUP;
    mIsBusy = false;
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coNullIn) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coNullIn);
    mIsBusy = true;
    if (const cEventCharaDemo10_Null::SPtr null = mNull.lock()) null->startMoveX(getPos().x);
    while (!mNull.isNull() && !mNull.lock()->hasArrived()) CO_SLEEP(0);
    CO_CLEANUP;
    mIsBusy = false;
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coNullWriteStrage) {
    struct QorCoLocalImpl : QorCoLocal {
        PlayerHandle sound;
    };
    CO_BEGIN(coNullWriteStrage);
    if (const cEventCharaDemo10_Null::SPtr null = mNull.lock()) null->startWiteStarage();
    CO_CALL(waitProc, {46.0f});
    stopSound(mBreakSound, 20.0f);
    playSe(coLocal.sound, kDemo10GatherCue, 0.0f, kDemo10SoundGroup, true);
    // The storage pictures exist only in mode 0; without them this is skipped.
    if (mPixGatherSeq.mSeq) {
        mPixGatherSeq.mSeq->mLocalMatrix.setTranslation(2.0f, 46.0f, 0.0f);
        playOn(mPixGatherSeq, kDemo10PixGather);
    }
    CO_CALL(waitProc, {180.0f});
    stopSound(coLocal.sound, 10.0f);
    demo10DropSe(*this, kDemo10WhiteCue);
    if (cSceneManager* manager = demo10StepSceneManager()) manager->startFadeOutWhite(22.0f);
    CO_CALL(waitProc, {22.0f});
    demo10DropSe(*this, kDemo10WrittenCue);
    mIsBusy = false;
    endNull();
    playOn(mDemoSeq, kDemo10TelepoNullStep);
    showSeq(mPixGatherSeq, false);
    showSeq(mPixSeq, false);
    CO_CLEANUP;
    mIsBusy = false;
    stopSound(coLocal.sound, 0.0f);
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coEndFadeOut) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coEndFadeOut);
    CO_CALL(waitProc, {30.0f});
    endNull();
    showSeq(mPixGatherSeq, false);
    showSeq(mPixSeq, false);
    playOn(mDemoSeq, kDemo10TelepoNullStep);
    if (cSceneManager* manager = demo10StepSceneManager()) manager->startFadeIn(30.0f);
    CO_CALL(waitProc, {30.0f});
    CO_CLEANUP;
    mIsBusy = false;
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coShineNull) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coShineNull);
    if (const cEventCharaDemo10_Null::SPtr null = mNull.lock()) {
        QorTween& tween = null->getTween();
        const math::Vector3 position = getPos();
        tween.setChannel(QorTween::kPositionX, position.x);
        tween.setChannel(QorTween::kPositionY, position.y);
        tween.setChannel(QorTween::kPositionZ, position.z);
        tween.commitPosition();
        null->startShine();
    }
    CO_CALL(waitProc, {60.0f});
    CO_CLEANUP;
    mIsBusy = false;
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coPixChargeAce) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 target;
        float counter = 0.0f;
        float elapsed = 0.0f;
        bool emitting = false;
        bool finishing = false;
        PlayerHandle sound;
        cObjSeq picture;
    };
    CO_BEGIN(coPixChargeAce);
    {
        std::vector<cActWork*> players;
        getPlWorkGroup().findActWorksInRange(players, getCenterPos(), 960.0f, 540.0f);
        if (!players.empty()) {
            const math::Vector3 position = players.front()->getPos();
            coLocal.target = {position.x + 30.0f, position.y + 30.0f, position.z};
        }
        const math::Vector3 position = getPos();
        QorObjSeq* picture = createObjSeq(kPixResource, nullptr, 0);
        picture->setDrawPriority(kPixPriority);
        picture->mLocalMatrix.setTranslation(coLocal.target.x - position.x, coLocal.target.y - position.y,
                                             coLocal.target.z - position.z);
        coLocal.picture.mSeq = picture;
    }
    playSePos(coLocal.sound, kDemo10ChargeCue, 0.0f, kDemo10SoundGroup, true);
    CO_CALL(waitProc, {kDemo10ChargeStart});
    for (;;) {
        if (coLocal.counter >= kDemo10ParticlePeriod) {
            const float dy = randRangeFloat(-6.0f, 6.0f);
            const float dx = randRangeFloat(-6.0f, 6.0f);
            const math::Vector3 position = getPos();
            const math::Vector3 point{position.x + dx, position.y + dy + 24.0f, position.z};
            cEventCharaDemo10_Particle::create(point, coLocal.target, true);
            cEventCharaDemo10_Particle::create(point, coLocal.target, false);
            coLocal.counter = 0.0f;
        }
        if (!coLocal.emitting && coLocal.elapsed >= kDemo10EmitterAt) {
            playOn(coLocal.picture, kDemo10Emitter);
            coLocal.emitting = true;
        }
        if (!coLocal.finishing) {
            if (coLocal.elapsed > kDemo10ChargeBusy) mIsBusy = false;
            if (mActionId == kActPixChargeFinish) {
                coLocal.finishing = true;
                coLocal.elapsed = 0.0f;
                demo10DropSe(*this, kDemo10WhiteCue);
            }
        }
        if (coLocal.finishing && coLocal.elapsed > kDemo10ChargeFinish) {
            stopSound(coLocal.sound, 30.0f);
            if (const cEventCharaDemo10_Null::SPtr null = mNull.lock()) null->endShine();
            playOn(mDemoSeq, kDemo10TelepoBreakStep);
            CO_RETURN();
        }
        {
            const float dt = getTimeScale();
            coLocal.counter += dt;
            coLocal.elapsed += dt;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    mIsBusy = false;
    showSeq(coLocal.picture, false);
    if (coLocal.picture.mSeq) coLocal.picture.mSeq->mEnded = 1;
    stopSound(coLocal.sound, 30.0f);
    CO_END;
}
