#pragma once
// What object sequences hand the hit system: the process-wide switches that
// show pattern rectangles for debugging, and the sink into which sequences
// put the rectangle lists of the patterns they show, every frame.

#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedInstance.h"

#include <cstdint>
#include <vector>

class QorObjParams;

// Each switch is a 64-bit word that counts as on only while it holds the
// marker; setting one off stores 0.
class QorObjSeqHitRectDisplay {
public:
    static constexpr uint64_t kOnMarker = 0x4869745265637473u;

    static void setAll(bool on);
    static void setList1(bool on);
    static void setList2(bool on);
    static bool isList1On();
    static bool isList2On();
    static bool isAnyOn() { return isList1On() || isList2On(); }
    static uint64_t getList1Word();
    static uint64_t getList2Word();
};

// Sequences observe their sink (it may go first); a sequence that goes takes
// the records of its nodes back, so no record outlives its node.
class QorObjSeqHitRectSink : public QorTSharedInstance<QorObjSeqHitRectSink> {
public:
    struct QorRecord {
        QorObjParams* owner = nullptr;
        uint32_t count = 0;
        // The 20-byte rectangles in the sequence data.
        const uint8_t* rects = nullptr;
        QorMatrix transform;
        uint8_t flag = 0;
    };

    QorObjSeqHitRectSink() = default;
    ~QorObjSeqHitRectSink() override;
    QorObjSeqHitRectSink(const QorObjSeqHitRectSink&) = delete;
    QorObjSeqHitRectSink& operator=(const QorObjSeqHitRectSink&) = delete;

    // Drops the records of the block from both lists.
    void removeOwner(const QorObjParams* owner);
    void clear() {
        mList1.clear();
        mList2.clear();
    }

    std::vector<QorRecord> mList1;
    std::vector<QorRecord> mList2;
};
