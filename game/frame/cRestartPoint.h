#pragma once
// Where a mission resumes: the player's place, the mission's progress at that
// moment and a deep copy of the placed objects' control data, so that every
// retry finds doors, blocks and counters as they were when the point was
// saved, however the live data changed since.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorTask.h"
#include "game/setlayer/cSetLayerControlData.h"

#include <cstdint>
#include <map>

using cSetLayerControlDataMap = std::map<uint32_t, QorTSharedPointer<cSetLayerControlData>>;

// The live control data of the area's placed objects, by placed-object id.
class cSetLayerControl : public QorTask {
public:
    using SPtr = QorTSharedPointer<cSetLayerControl>;
    ~cSetLayerControl() override;

    cSetLayerControlDataMap mControlData;
};

class cRestartPoint {
public:
    static constexpr uint8_t kMapStart = 255;

    // Cleared (the control data kept) for the area, at the set's "Start"
    // point; at the origin when the set has none.
    void initForMap(uint8_t areaIndex);
    // Copies the fields; with a map, replaces the control data by new
    // records equal to its own.
    void copyFrom(const cRestartPoint& source, const cSetLayerControlDataMap* controlData);
    // New records equal to the source's, under the same ids.
    static void copyControlData(const cSetLayerControlDataMap& source, cSetLayerControlDataMap& target);

    uint8_t mAreaIndex = 0;
    math::Vector3 mPosition;
    bool mFacing = false;
    int32_t mScore = 0;
    uint64_t mMissionTime = 0;
    uint32_t mEventFlags = 0;
    uint32_t mPanelFlags = 0;
    uint8_t mNumber = kMapStart;
    cSetLayerControlDataMap mControlData;
};
