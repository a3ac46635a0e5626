#include "game/hud/cHudzQCokCtrl.h"

WORK_DEFINE_DTI(cHudzQCokCtrl, cActWork)

cHudzQCokCtrl::~cHudzQCokCtrl() = default;

void cHudzQCokCtrl::setPanels(bool visible, uint8_t slideKind) {
    for (Panel* panel : {&mMain, &mKudos, &mMissionTime}) {
        panel->visible = visible;
        panel->slideKind = slideKind;
    }
}
