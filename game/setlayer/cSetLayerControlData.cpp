#include "game/setlayer/cSetLayerControlData.h"

#include <algorithm>

QOR_DEFINE_DTI(cSetLayerControlData, QorTaskNode)

void cSetLayerControlData::copyValues(const cSetLayerControlData& other) {
    mValue = other.mValue;
    mVital = other.mVital;
    mFlag = other.mFlag;
    mDead = other.mDead;
    std::copy(std::begin(other.mSlots), std::end(other.mSlots), mSlots);
}
