#pragma once
// The small life gauge next to an enemy: kind 0 (common enemies) one bar,
// kind 1 (bosses) three, one per vital gauge. Its owner makes it, feeds it
// once a frame and opens and closes it; the gauge keeps the owner alive and
// ends in the step after the owner's end flag is set. Only the values given
// and the open, close and shake actions are kept so far, not the pictures.

#include "game/work/VitalGaugeView.h"
#include "game/work/cActWork.h"

#include <cstdint>

class cHudWorkEmVitalGauge : public cActWork, public VitalGauge::cView {
    WORK_DECLARE_DTI(cHudWorkEmVitalGauge)

    static constexpr int32_t kTaskRoot = 19;
    static constexpr float kActionFrames = 6.0f;

    // On the scene's HUD root, under the interface block, as its last child;
    // null without that root.
    static cHudWorkEmVitalGauge* create(cHitWork* owner, uint8_t kind);

    cHudWorkEmVitalGauge() : cHudWorkEmVitalGauge(0, 0, 0, 0) {}
    cHudWorkEmVitalGauge(int32_t kind, int32_t b, int32_t c, int32_t d);
    ~cHudWorkEmVitalGauge() override;

    int32_t getKind() const { return mCreateArg0; }

    bool main(QorContext& coContext, Stack& coStack) override;
    // A ratio below the last one of its index shakes the gauge.
    void setValue(uint32_t index, float ratio, float total) override;
    void startActionOpen() override;
    void startActionClose() override;
    bool isActionBusy() const override { return mActionArgs && !mActionArgs->isEnd(); }
    bool isOpen() const override { return mOpen; }

    // Slides in over six frames; open from its start.
    CO_FUNC_PROTO(coActionOpen, );
    // Slides out over six frames; closed at its end, still visible.
    CO_FUNC_PROTO(coActionClose, );
    // Six frames; ends a running open or close in its final state.
    CO_FUNC_PROTO(coActionShake, );

    // The record of the last open or close.
    QorCoArgs::SPtr mActionArgs;
    QorTSharedPointer<cHitWork> mOwner;
    float mLastRatios[3] = {1.0f, 0.0f, 0.0f};
    float mLastTotals[3] = {};
    // How often each value index was given.
    uint32_t mValueCounts[3] = {};
    bool mOpen = false;
};
