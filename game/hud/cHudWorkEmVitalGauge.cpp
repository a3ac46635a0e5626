#include "game/hud/cHudWorkEmVitalGauge.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// Works make their gauges without knowing the HUD.
[[maybe_unused]] const bool kWorksMakeGauges = [] {
    cHitWork::sCreateVitalGauge = [](cHitWork* owner, uint8_t kind) -> cWork* {
        return cHudWorkEmVitalGauge::create(owner, kind);
    };
    return true;
}();

// The interface width seen by the camera: 1920 times its zoom.
float viewWidth() {
    const cRenderingInfo* info = getCurrentRenderingInfo();
    return info ? info->getViewWidth() : 1920.0f;
}

// What is left of an action's six frames, from 1 down to 0.
float remaining(float timer) {
    return std::clamp(timer / cHudWorkEmVitalGauge::kActionFrames, 0.0f, 1.0f);
}

bool hasTaskRoot(int32_t index) {
    return QorSSceneContext::getCurrentTaskRoot(index) != nullptr;
}

// By kind and slot; 0 where the kind has no sequence.
struct EmVitalGaugeAnimations {
    uint32_t commonBase = calcNameHash("ザコ_下地");
    uint32_t commonBar = calcNameHash("ザコ_ゲージ");
    uint32_t bossBase = calcNameHash("ボス_下地");
    uint32_t bossBar = calcNameHash("ボス_ゲージ");
    uint32_t bySlot[2][cHudWorkEmVitalGauge::kSlotCount] = {{commonBase, 0, 0, commonBar},
                                                            {bossBase, bossBar, bossBar, bossBar}};
};
const EmVitalGaugeAnimations kEmVitalGaugeAnimations;

} // namespace

WORK_DEFINE_DTI(cHudWorkEmVitalGauge, cHudWork)

cHudWorkEmVitalGauge* cHudWorkEmVitalGauge::create(cHitWork* owner, uint8_t kind) {
    // Off the tree nothing would hold the gauge, nor end it with its owner.
    if (!owner || !hasTaskRoot(kTaskRoot)) return nullptr;
    QorTSharedPointer<cHudWorkEmVitalGauge> gauge(new cHudWorkEmVitalGauge(kind, 0, 0, 0, owner->mNodeType));
    gauge->mOwner = owner;
    gauge->attachToHudLayer();
    return gauge.get();
}

cHudWorkEmVitalGauge::cHudWorkEmVitalGauge(int32_t kind, int32_t b, int32_t c, int32_t d, uint32_t nodeWord)
    : cHudWork(kind, b, c, d, nodeWord) {
    mLayoutParams.mParentParams = this;
    for (QorColor& color : mBarColors) color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Other kinds draw as the common enemy's.
    const uint32_t* animations = kEmVitalGaugeAnimations.bySlot[kind == 1 ? 1 : 0];
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
        if (!animations[slot]) continue;
        QorObjSeq* seq =
            createHudLayout(kResource, &mLayoutParams, kDrawPriority, animations[slot], mSeqName);
        seq->mLocalMatrix.setTranslation(-getBarWidth() / 2.0f, 0.0f, 0.0f);
        mBarSeqs[slot] = seq;
    }
    if (kind == 1) {
        mBarColors[1] = {1.0f, 0.0f, 0.0f, 1.0f};
        mBarColors[2] = {1.0f, 1.0f, 0.0f, 1.0f};
        mBarColors[3] = {125.0f / 255.0f, 75.0f / 255.0f, 250.0f / 255.0f, 1.0f};
        for (uint32_t slot = 1; slot < kSlotCount; ++slot) applyBar(slot);
    }
    mVisible = 0;
    // Slow motion and hit stops of the world do not reach the HUD.
    finishHudConstruction();
}

cHudWorkEmVitalGauge::~cHudWorkEmVitalGauge() = default;

CO_FUNC(cHudWorkEmVitalGauge, main) {
    CO_BEGIN(main);
    while (!mOwner || !mOwner->mEnd) {
        if (mOwner && mVisible) followOwner();
        CO_SLEEP(0);
    }
    end();
    CO_END;
}

void cHudWorkEmVitalGauge::followOwner() {
    math::Vector3 point{};
    mOwner->getVitalGaugePos(point);
    const math::Vector3 position = mOwner->getPos();
    mGaugePos = {point.x - position.x, point.y - position.y, point.z};
    // The anchor follows the enemy on the interface, the offset keeps its
    // interface distance whatever the zoom.
    const math::Vector3 world = mOwner->getWorldMatrix().getPosition();
    const float scale = 7680.0f / viewWidth();
    mLocalMatrix.setTranslation(world.x * scale + 4.0f * mGaugePos.x, world.y * scale + 4.0f * mGaugePos.y,
                                world.z);
}

void cHudWorkEmVitalGauge::setValue(uint32_t index, float ratio, float total) {
    if (index > 2) return;
    if (ratio < mLastRatios[index]) HUD_CHANGE_ACTION(coActionShake);
    mLastRatios[index] = ratio;
    // A living enemy's bar never vanishes: at least one interface unit.
    float width = 0.0f;
    if (ratio > 0.0f) {
        const float least = 1.0f / viewWidth();
        width = ratio < least ? least : std::min(ratio, 1.0f);
    }
    const uint32_t slot = 3 - index;
    mBarScales[slot] = width;
    if (getKind() == 0)
        mBarColors[slot] =
            total > kYellowTotal ? QorColor{1.0f, 1.0f, 0.0f, 1.0f} : QorColor{1.0f, 0.0f, 0.0f, 1.0f};
    applyBar(slot);
}

void cHudWorkEmVitalGauge::applyBar(uint32_t slot) {
    QorObjSeq* seq = mBarSeqs[slot];
    if (!seq) return;
    // Shrinks towards the left end, which stays where the full bar starts.
    seq->mLocalMatrix.setScaling(mBarScales[slot], 1.0f, 1.0f);
    seq->mLocalMatrix.translate(-getBarWidth() / 2.0f, 0.0f, 0.0f);
    seq->mModColor = mBarColors[slot];
}

void cHudWorkEmVitalGauge::startActionOpen() {
    mActionArgs = HUD_CHANGE_ACTION(coActionOpen).get();
}

void cHudWorkEmVitalGauge::startActionClose() {
    mActionArgs = HUD_CHANGE_ACTION(coActionClose).get();
}

namespace {

struct EmVitalGaugeActionLocal : QorTask::QorCoLocal {
    float timer = cHudWorkEmVitalGauge::kActionFrames;
};

struct EmVitalGaugeShakeLocal : EmVitalGaugeActionLocal {
    uint32_t phase = 0;
};

} // namespace

void cHudWorkEmVitalGauge::stepSlide(float& timer, float fromX, float toX, float fromAlpha, float toAlpha) {
    timer -= getTimeScale();
    // The share of the start still left, easing out.
    const float p = remaining(timer) * remaining(timer);
    mLayoutParams.mLocalMatrix.setTranslation(fromX * p + toX * (1.0f - p), 0.0f, 0.0f);
    mLayoutParams.mModColor.a = fromAlpha * p + toAlpha * (1.0f - p);
}

void cHudWorkEmVitalGauge::endSlide(bool open) {
    mOpen = open;
    mLayoutParams.mLocalMatrix.setIdentity();
    mLayoutParams.mModColor.a = open ? 1.0f : 0.0f;
}

CO_FUNC(cHudWorkEmVitalGauge, coActionOpen) {
    using QorCoLocalImpl = EmVitalGaugeActionLocal;
    CO_BEGIN(coActionOpen);
    mOpen = true;
    while (coLocal.timer > 0.0f) {
        stepSlide(coLocal.timer, -kSlideDistance, 0.0f, 0.0f, 1.0f);
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    endSlide(true);
    CO_END;
}

CO_FUNC(cHudWorkEmVitalGauge, coActionClose) {
    using QorCoLocalImpl = EmVitalGaugeActionLocal;
    CO_BEGIN(coActionClose);
    mVisible = 1;
    while (coLocal.timer > 0.0f) {
        stepSlide(coLocal.timer, 0.0f, kSlideDistance, 1.0f, 0.0f);
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    endSlide(false);
    CO_END;
}

CO_FUNC(cHudWorkEmVitalGauge, coActionShake) {
    using QorCoLocalImpl = EmVitalGaugeShakeLocal;
    CO_BEGIN(coActionShake);
    // The draws come from the shared stream, so their count and order matter
    // to every later user of it.
    coLocal.phase = getRandomU32() & 3;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        {
            static constexpr float kSignX[4] = {1.0f, 1.0f, -1.0f, -1.0f};
            static constexpr float kSignY[4] = {1.0f, -1.0f, 1.0f, -1.0f};
            const float swing = std::sqrt(remaining(coLocal.timer));
            const float u1 = getRandomFloat();
            const float u2 = getRandomFloat();
            mLayoutParams.mLocalMatrix.setTranslation(u1 * kShakeAmplitude * kSignX[coLocal.phase] * swing,
                                                      u2 * kShakeAmplitude * kSignY[coLocal.phase] * swing,
                                                      0.0f);
            coLocal.phase = (coLocal.phase + 1) & 3;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    mLayoutParams.mLocalMatrix.setIdentity();
    CO_END;
}
