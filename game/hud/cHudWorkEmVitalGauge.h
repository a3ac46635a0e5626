#pragma once
// The small life gauge next to an enemy: kind 0 (common enemies) one bar,
// kind 1 (bosses) three, one per vital gauge. Its owner makes it, feeds it
// once a frame and opens and closes it; the gauge keeps the owner alive and
// ends in the step after the owner's end flag is set. A base and the bars,
// each a sequence under the layout block, which slides, fades and shakes.

#include "engine/core/QorString.h"
#include "engine/runtime/QorColor.h"
#include "engine/runtime/QorObjParams.h"
#include "game/hud/cHudWork.h"
#include "game/work/VitalGaugeView.h"
#include "game/work/cHitWork.h"

#include <cstdint>

class cHudWorkEmVitalGauge : public cHudWork, public VitalGauge::cView {
    WORK_DECLARE_DTI(cHudWorkEmVitalGauge)

    static constexpr int32_t kTaskRoot = kHudLayer;
    static constexpr uint32_t kResource = 0x231C982Cu;
    static constexpr int32_t kDrawPriority = 64;
    // Slot 0 the base, 1 to 3 the bars.
    static constexpr uint32_t kSlotCount = 4;
    static constexpr float kActionFrames = 6.0f;
    // How far the open and close slide, and the shake's largest swing.
    static constexpr float kSlideDistance = 64.0f;
    static constexpr float kShakeAmplitude = 8.0f;
    // Above this total life a common enemy's bar is yellow, else red.
    static constexpr float kYellowTotal = 30.0f;

    // On the scene's HUD root, under the interface block, as its last child;
    // null without that root.
    static cHudWorkEmVitalGauge* create(cHitWork* owner, uint8_t kind);

    cHudWorkEmVitalGauge() : cHudWorkEmVitalGauge(0, 0, 0, 0) {}
    cHudWorkEmVitalGauge(int32_t kind, int32_t b, int32_t c, int32_t d, uint32_t nodeWord = 0);
    ~cHudWorkEmVitalGauge() override;

    int32_t getKind() const { return mCreateArg0; }
    // The full bar's width of the kind; base and bars are drawn centred on it.
    float getBarWidth() const { return getKind() == 1 ? 188.0f : 136.0f; }

    bool main(QorContext& coContext, Stack& coStack) override;
    // A ratio below the last one of its index shakes the gauge. Value index i
    // drives the bar in slot 3 - i.
    void setValue(uint32_t index, float ratio, float total) override;
    void startActionOpen() override;
    void startActionClose() override;
    bool isActionBusy() const override { return mActionArgs && !mActionArgs->isEnd(); }
    bool isOpen() const override { return mOpen; }

    // Slides in from the left while fading in over six frames; open from its
    // start, and fully open and opaque however it ends.
    CO_FUNC_PROTO(coActionOpen, );
    // Slides right while fading out over six frames; closed and transparent
    // however it ends, but still visible.
    CO_FUNC_PROTO(coActionClose, );
    // Six frames through the four diagonal quadrants with a decaying swing;
    // starting it ends a running open or close in its final state.
    CO_FUNC_PROTO(coActionShake, );

    // The owner's gauge point on the interface, into the gauge's own matrix.
    void followOwner();

    // The record of the last open or close.
    QorCoArgs::SPtr mActionArgs;
    // Parent of the base and the bars; its parent is the gauge's own block,
    // which carries the screen position.
    QorObjParams mLayoutParams;
    // By slot; null where the kind has none (a common enemy's slots 1 and 2).
    QorObjSeq* mBarSeqs[kSlotCount] = {};
    QorString mSeqName{"main"};
    QorTSharedPointer<cHitWork> mOwner;
    // The owner's gauge point relative to its position (x, y), and its z.
    math::Vector3 mGaugePos{};
    float mLastRatios[3] = {1.0f, 0.0f, 0.0f};
    // By slot (0 the base, 1 to 3 the bars): each bar's horizontal scale
    // towards its left end, and its modulation colour.
    float mBarScales[kSlotCount] = {1.0f, 1.0f, 1.0f, 1.0f};
    QorColor mBarColors[kSlotCount];
    bool mOpen = false;

private:
    // The slot's scale and colour onto its sequence, when it has one.
    void applyBar(uint32_t slot);
    // One frame of an open or close: runs the timer down and eases the layout
    // block from its start offset and alpha towards its end ones.
    void stepSlide(float& timer, float fromX, float toX, float fromAlpha, float toAlpha);
    // Where an open or close leaves the layout block however it ends.
    void endSlide(bool open);
};
