#include "game/work/VitalGaugeView.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"

cWork* (*cHitWork::sCreateVitalGauge)(cHitWork*, uint8_t) = nullptr;

void cHitWork::startVitalGauge(uint8_t gaugeKind) {
    if (gaugeKind > 1 || !sCreateVitalGauge) return;
    cWork* gauge = sCreateVitalGauge(this, gaugeKind);
    if (!dynamic_cast<VitalGauge::cView*>(gauge)) return;
    mVitalGauge = gauge;
    if (gaugeKind == 0)
        startCoroutine(&cHitWork::coVitalGaugeZK, new QorCoArgscoVitalGaugeZK(), kOrderVitalGauge);
    else
        startCoroutine(&cHitWork::coVitalGaugeBS, new QorCoArgscoVitalGaugeBS(), kOrderVitalGauge);
}

bool cHitWork::feedVitalGauge(bool boss) {
    cWork* gauge = mVitalGauge.get();
    if (!gauge) return false;
    auto& view = dynamic_cast<VitalGauge::cView&>(*gauge);
    const bool wanted = mHitParams && mVitalGaugeOn;
    if (wanted && boss)
        for (uint32_t index = 0; index < 3; ++index) view.setValue(index, getGaugeRatio(index), 0.0f);
    else if (wanted)
        view.setValue(0, getGaugeRatio(0), getVitalTotal());

    if (!mVisible) {
        // Hidden at once, without the closing action.
        gauge->mVisible = 0;
        return true;
    }
    if (view.isActionBusy()) return true;
    // A gauge hidden while its work was invisible counts as closed, so it
    // comes back with the opening action.
    if (wanted && (!view.isOpen() || !gauge->mVisible)) {
        gauge->mVisible = 1;
        view.startActionOpen();
    } else if (!wanted && view.isOpen()) {
        view.startActionClose();
    }
    return true;
}

CO_FUNC(cHitWork, coVitalGaugeZK) {
    CO_BEGIN(coVitalGaugeZK);
    while (feedVitalGauge(false)) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cHitWork, coVitalGaugeBS) {
    CO_BEGIN(coVitalGaugeBS);
    while (feedVitalGauge(true)) CO_SLEEP(0);
    CO_END;
}
