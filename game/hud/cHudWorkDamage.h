#pragma once
// The low-vital warning: a layout laid over the screen whose alpha fades in
// when the warning starts and out when it stops; its animation runs on
// whether or not it is seen. A new switch cuts a running fade short and
// follows its own curve from its own start value.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkDamage : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkDamage)

    static constexpr uint32_t kLayoutResource = 0x3539433Au;

    cHudWorkDamage();
    cHudWorkDamage(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkDamage() override;

    // Fades to 1 (or 0) over `time` frames, at once for 0 or less.
    void startWarning(float time);
    void stopWarning(float time);

    CO_FUNC_PROTO(coActionFade, float duration = 0.0f; float from = 0.0f; float to = 0.0f;);

    QorObjSeq::SPtr mLayout;
    QorString mPlayerName{"main"};

private:
    void build();
};
