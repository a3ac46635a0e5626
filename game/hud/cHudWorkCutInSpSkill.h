#pragma once
// The full-screen presentation of a special skill. Its first creation value
// is the cut-in kind and its node word its starter's; it keeps one reference
// to its handle, which the starter watches.

#include "game/work/CutInPlayer.h"
#include "game/work/cActWork.h"

class cHudWorkCutInSpSkill : public cActWork, public CutIn::cHolder {
    WORK_DECLARE_DTI(cHudWorkCutInSpSkill)

    cHudWorkCutInSpSkill() : cHudWorkCutInSpSkill(0, 0, 0, 0) {}
    cHudWorkCutInSpSkill(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
    ~cHudWorkCutInSpSkill() override;

    void setPlayer(CutIn::cPlayer* player) override { mHandle = player; }
    int32_t getKind() const { return mCreateArg0; }

    QorTSharedPointer<CutIn::cPlayer> mHandle;
};
