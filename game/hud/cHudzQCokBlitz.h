#pragma once
// The cockpit's Blitz gauge, shown over the player while the Blitz state
// lasts. It rises into view on the first value after a close, follows the
// energy, flourishes when it reaches the maximum and sinks away on a close;
// the infinite form swaps the base and the fill for a picture of its own.
//
// The fill is cut by a mask sequence drawn first: the mask stamps 96 into the
// stencil from its x rightwards, the fill shows only where 96 is greater than
// what is stored, that is where the mask has not written. The mask stands at
// value / maximum of the 250 units of the gauge.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudzQCokBlitz : public cHudWork {
    WORK_DECLARE_DTI(cHudzQCokBlitz)

    static constexpr uint32_t kLayoutResource = 0xBC6BAB3Eu;
    enum : uint32_t { kSeqMask, kSeqBase, kSeqGauge, kSeqMax, kSeqInfinite, kSeqSwitch, kSeqCount };
    // The gauge's full length, in layout units.
    static constexpr float kGaugeLength = 250.0f;
    static constexpr int32_t kStencilReference = 96;
    // The open and the close fade over this many frames while moving the
    // layout by kSlideStep a frame (20 units in all).
    static constexpr float kFadeFrames = 5.0f;
    static constexpr float kSlideStep = 4.0f;

    cHudzQCokBlitz();
    cHudzQCokBlitz(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudzQCokBlitz() override;

    // Clamped to 0 to the maximum. Unless immediate, a closed gauge opens and
    // an open one flourishes when a new value reaches the maximum.
    void setValue(float v, bool immediate);
    void setMax(float max);
    // The infinite form opens a closed gauge; a change of form swaps the
    // pictures and plays the switch effect.
    void setMode(bool infinite);
    void close(bool withMax);

    CO_FUNC_PROTO(coActionOpen, );
    CO_FUNC_PROTO(coActionClose, uint8_t withMax = 0;);
    CO_FUNC_PROTO(coAnimMax, );

    uint8_t mInfinite = 0;
    float mValue = 0.0f;
    float mMaxValue = 0.0f;
    QorObjParams mLayout;
    uint8_t mOpened = 0;
    QorObjSeq::SPtr mSequences[kSeqCount];
    QorString mPlayerName{"main"};

private:
    void build();
    void placeMask();
    // Moves the layout by (0, dy) unless that is no move.
    void slideLayout(float dy);
    QorObjSeq::QorPlayer* playOn(uint32_t sequence, uint32_t animation);
};
