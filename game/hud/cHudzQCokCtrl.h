#pragma once
// The cockpit HUD controller: the in-stage panels the stage and its events
// show, hide and address. Here only the three sliding panels with their
// visibility and slide speed, and the hidden flag that keeps the controller
// off the player status.

#include "game/work/cActWork.h"

#include <cstdint>

class cHudzQCokCtrl : public cActWork {
    WORK_DECLARE_DTI(cHudzQCokCtrl)

    struct Panel {
        uint8_t visible = 1;
        // 0 slow, 1 quick.
        uint8_t slideKind = 1;
    };

    cHudzQCokCtrl() : cHudzQCokCtrl(0, 0, 0, 0) {}
    cHudzQCokCtrl(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
    ~cHudzQCokCtrl() override;

    // Main panel, kudos panel and mission timer together.
    void setPanels(bool visible, uint8_t slideKind);

    Panel mMain;
    Panel mKudos;
    Panel mMissionTime;
    uint8_t mHidden = 0;
};
