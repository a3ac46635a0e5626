#include "game/hud/cHudWorkEmVitalGauge.h"

#include "engine/runtime/scene/QorSSceneContext.h"

namespace {

// Works make their gauges without knowing the HUD.
[[maybe_unused]] const bool kWorksMakeGauges = [] {
    cHitWork::sCreateVitalGauge = [](cHitWork* owner, uint8_t kind) -> cWork* {
        return cHudWorkEmVitalGauge::create(owner, kind);
    };
    return true;
}();

bool hasTaskRoot(int32_t index) {
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    const QorSSceneContext::QorContext* context = engine ? engine->getContext() : nullptr;
    return context && context->getTaskRoot(index);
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
    mVisible = 0;
    // Slow motion and hit stops of the world do not reach the HUD.
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor | kInheritSpeed));
}

cHudWorkEmVitalGauge::~cHudWorkEmVitalGauge() = default;

CO_FUNC(cHudWorkEmVitalGauge, main) {
    CO_BEGIN(main);
    while (!mOwner || !mOwner->mEnd) CO_SLEEP(0);
    end();
    CO_END;
}

void cHudWorkEmVitalGauge::setValue(uint32_t index, float ratio, float total) {
    if (index > 2) return;
    if (ratio < mLastRatios[index]) CHANGE_ACTION(coActionShake);
    mLastRatios[index] = ratio;
    mLastTotals[index] = total;
    ++mValueCounts[index];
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

} // namespace

CO_FUNC(cHudWorkEmVitalGauge, coActionOpen) {
    using QorCoLocalImpl = ActionLocal;
    CO_BEGIN(coActionOpen);
    mOpen = true;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    mOpen = true;
    CO_END;
}

CO_FUNC(cHudWorkEmVitalGauge, coActionClose) {
    using QorCoLocalImpl = ActionLocal;
    CO_BEGIN(coActionClose);
    mVisible = 1;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    mOpen = false;
    CO_END;
}

CO_FUNC(cHudWorkEmVitalGauge, coActionShake) {
    using QorCoLocalImpl = ActionLocal;
    CO_BEGIN(coActionShake);
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    CO_END;
}
