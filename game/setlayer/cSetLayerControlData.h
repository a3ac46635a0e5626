#pragma once
// The record the stage's set layer keeps for one placement entry, outliving
// the works it re-creates for the entry. It never runs; being a task node
// makes it a counted object that weak links can follow.

#include "engine/runtime/QorTask.h"

#include <cstdint>

class cSetLayerControlData : public QorTask {
    QOR_DECLARE_DTI(cSetLayerControlData)

    // Killed: never created again unless the return flag allows it.
    void setDead() {
        mDead = 1;
        mVital = -1.0f;
    }
    void copyValues(const cSetLayerControlData& other);

    // The placement index in the set layer.
    int32_t mValue = 0;
    // Negative: none stored.
    float mVital = -1.0f;
    // 1: a dead placement may be created again (items).
    uint8_t mFlag = 0;
    uint8_t mDead = 0;
    uint32_t mSlots[4] = {};
};
