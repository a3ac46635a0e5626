#include "game/hud/cHudWorkEmVitalGauge.h"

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

} // namespace

WORK_DEFINE_DTI(cHudWorkEmVitalGauge, cActWork)

cHudWorkEmVitalGauge* cHudWorkEmVitalGauge::create(cHitWork* owner, uint8_t kind) {
    // Off the tree nothing would hold the gauge, nor end it with its owner.
    if (!owner || !hasTaskRoot(kTaskRoot)) return nullptr;
    QorTSharedPointer<cHudWorkEmVitalGauge> gauge(new cHudWorkEmVitalGauge(kind, 0, 0, 0));
    gauge->mNodeType = owner->mNodeType;
    gauge->mOwner = owner;
    gauge->attachToUiRoot(kTaskRoot);
    return gauge.get();
}

cHudWorkEmVitalGauge::cHudWorkEmVitalGauge(int32_t kind, int32_t b, int32_t c, int32_t d)
    : cActWork(kind, b, c, d) {
    mLayoutParams.mParentParams = this;
    for (QorColor& color : mBarColors) color = {1.0f, 1.0f, 1.0f, 1.0f};
    if (kind == 1) {
        mBarColors[1] = {1.0f, 0.0f, 0.0f, 1.0f};
        mBarColors[2] = {1.0f, 1.0f, 0.0f, 1.0f};
        mBarColors[3] = {125.0f / 255.0f, 75.0f / 255.0f, 250.0f / 255.0f, 1.0f};
    }
    mVisible = 0;
    // The gauge places and colours itself; the work's tween must not.
    stopCoroutines(kOrderPostProc);
    // Slow motion and hit stops of the world do not reach the HUD.
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor | kInheritSpeed));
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
    if (ratio < mLastRatios[index]) CHANGE_ACTION(coActionShake);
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
}

void cHudWorkEmVitalGauge::startActionOpen() {
    QorCoArgs::SPtr args(new QorCoArgscoActionOpen());
    changeAction("coActionOpen", &cHudWorkEmVitalGauge::coActionOpen, args.get());
    mActionArgs = args;
}

void cHudWorkEmVitalGauge::startActionClose() {
    QorCoArgs::SPtr args(new QorCoArgscoActionClose());
    changeAction("coActionClose", &cHudWorkEmVitalGauge::coActionClose, args.get());
    mActionArgs = args;
}

namespace {

struct ActionLocal : QorTask::QorCoLocal {
    float timer = cHudWorkEmVitalGauge::kActionFrames;
};

struct ShakeLocal : ActionLocal {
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
    using QorCoLocalImpl = ActionLocal;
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
    using QorCoLocalImpl = ActionLocal;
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
    using QorCoLocalImpl = ShakeLocal;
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
