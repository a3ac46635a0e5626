#include "game/frame/cRestartPoint.h"

#include "game/frame/SetDataPoint.h"

cSetLayerControl::~cSetLayerControl() {
    mControlData.clear();
}

void cRestartPoint::initForMap(uint8_t areaIndex) {
    cSetLayerControlDataMap kept;
    kept.swap(mControlData);
    *this = cRestartPoint();
    mControlData.swap(kept);
    mAreaIndex = areaIndex;
    // Every area's start point has this name.
    uint8_t facing = 0;
    findSetDataPoint(mPosition, facing, "Start");
}

void cRestartPoint::copyFrom(const cRestartPoint& source, const cSetLayerControlDataMap* controlData) {
    mAreaIndex = source.mAreaIndex;
    mPosition = source.mPosition;
    mFacing = source.mFacing;
    mScore = source.mScore;
    mMissionTime = source.mMissionTime;
    mEventFlags = source.mEventFlags;
    mPanelFlags = source.mPanelFlags;
    mNumber = source.mNumber;
    if (!controlData) return;
    // A copy of our own map must survive the clearing.
    const cSetLayerControlDataMap from = *controlData;
    mControlData.clear();
    copyControlData(from, mControlData);
}

void cRestartPoint::copyControlData(const cSetLayerControlDataMap& source, cSetLayerControlDataMap& target) {
    for (const auto& [id, datum] : source) {
        if (!datum) continue;
        QorTSharedPointer<cSetLayerControlData> copy(new cSetLayerControlData());
        copy->copyValues(*datum);
        target[id] = copy;
    }
}
