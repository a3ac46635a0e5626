#pragma once
// The four collectable panels of a stage on their base plate. Variant 0, the
// cockpit's, stays hidden (its task skipped) until a panel is picked up: it
// slides in, shows the panel appearing with flashes, waits and slides out,
// hidden again. Variant 1 is compact, without flashes, and shown from the
// start. The piece keeps its inheritance: it follows its owner's time scale
// and colours.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkPanel : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkPanel)

    static constexpr uint32_t kLayoutResource = 0x18DC1BAAu;
    enum : uint32_t { kSeqBase, kSeqPanel0, kSeqFlashA = kSeqPanel0 + 4, kSeqFlashB, kSeqFlashC, kSeqCount };
    static constexpr uint32_t kPanelCount = 4;
    static constexpr float kSlideInFrames = 10.0f;
    static constexpr float kShowFrames = 150.0f;
    static constexpr float kSlideOutFrames = 8.0f;
    static constexpr float kFlashFadeFrames = 20.0f;

    // Variant 0.
    cHudWorkPanel();
    // The first value is the variant: 1 the compact one, anything else 0.
    cHudWorkPanel(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkPanel() override;

    // Shows the piece and plays the pick-up beside any running one. The
    // index is 0 to 3; another one plays nothing.
    void playPanelGet(int32_t index);
    // Each slot in its obtained or empty look from the game manager's bits.
    void refreshPanels();

    CO_FUNC_PROTO(coAnimPanelGet, int32_t index = 0;);
    CO_FUNC_PROTO(coSubAnimPanelFlashA, );

    QorObjParams mLayout;
    uint8_t mActivated = 0;
    QorObjSeq::SPtr mSequences[kSeqCount];
    QorString mPlayerName{"main"};
    QorCoArgs::SPtr mPickupArgs;

private:
    void build(int32_t variant);
    void playOn(uint32_t sequence, uint32_t animation, QorObjSeq::QorPlayer** player = nullptr);
    // The panel's obtained look, else its empty one.
    void showPanel(uint32_t index, bool obtained);
};
