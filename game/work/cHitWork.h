#pragma once
// A work that takes part in hits.

#include "game/gimmick/base/cSetLayerControlData.h"
#include "game/work/cAdjWork.h"
#include "game/work/cWorkHitHold.h"

class cHitWork : public cAdjWork {
    WORK_DECLARE_DTI(cHitWork)
    WORK_DECLARE_OVK_TYPES(cHitWork)

    cHitWork() : cHitWork(0, 0, 0, 0) {}
    cHitWork(int32_t a, int32_t b, int32_t c, int32_t d) : cAdjWork(a, b, c, d) {}
    ~cHitWork() override;

    // The code name whose hash finds the work's parameter records.
    virtual const char* getParamName();
    // The hit system's per-frame step of the work's hit parts.
    virtual void updateHitParts();
    // Hit base position := the work's position.
    virtual void storeHitBasePos();

    // Whether any work holds this one; false without a hold part.
    bool isHeld() const;
    // Whether the target's hold part has a live hold by this work.
    bool isHolding(const cHitWork* target) const;

    // Holds this work made and holds on it.
    cWorkHitHold::SPtr mHold;
    math::Vector3 mHitBasePos;

    // The record the set layer keeps for the placed work; its stored vital
    // survives the work's re-creation.
    QorTWeakPointer<cSetLayerControlData> mSetLayerControlData;
};
