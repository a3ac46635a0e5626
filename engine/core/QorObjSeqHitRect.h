#pragma once
// What object sequences hand the hit system: the process-wide switches that
// show pattern rectangles for debugging, and the sink into which sequences
// put the rectangle lists of the patterns they show, every frame.

#include "engine/core/QorMatrix.h"

#include <cstdint>
#include <vector>

class QorObjParams;

class QorObjSeqHitRectDisplay {
public:
    static void setAll(bool on);
    static void setList1(bool on);
    static void setList2(bool on);
    static bool isList1On();
    static bool isList2On();
    static bool isAnyOn() { return isList1On() || isList2On(); }
};

class QorObjSeqHitRectSink {
public:
    struct QorRecord {
        QorObjParams* owner = nullptr;
        uint32_t count = 0;
        // The 20-byte rectangles in the sequence data.
        const uint8_t* rects = nullptr;
        QorMatrix transform;
        uint8_t flag = 0;
    };

    std::vector<QorRecord> mList1;
    std::vector<QorRecord> mList2;
};
