#pragma once
// Ambience tables ("atb"): the sound zones of one stage area. A zone is an
// axis-aligned rectangle, x0 <= x < x1 and y0 <= y < y1, with one sound and
// one fade kind. The file: N (byte), S (byte), two bytes not read, then N
// records of S bytes, each filling the first min(S, 48) bytes of a zone as
// laid out below (little-endian, the same in memory); a shorter record leaves
// the rest zero. Bytes past the end of the file read as zero; a file of fewer
// than two bytes is an empty table.
//
// The loader runs to its end inside its constructor: the table is complete,
// state 1 and in the resource pool when the file engine's handler returns.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorRes.h"
#include "engine/resource/QorResUpdater.h"

#include <cstdint>
#include <vector>

class cAMBResUpdater : public QorResUpdater {
public:
    class cResATB : public QorRes {
    public:
        struct cZone {
            int32_t kind = 0;
            float x0 = 0.0f;
            float x1 = 0.0f;
            float y1 = 0.0f;
            float y0 = 0.0f;
            uint8_t unused0[4] = {};
            uint64_t code = 0;
            uint8_t unused1[16] = {};

            bool contains(float x, float y) const { return x0 <= x && x < x1 && y0 <= y && y < y1; }
        };
        static_assert(sizeof(cZone) == 48, "a zone is laid out as in the file");

        explicit cResATB(uint32_t nameHash);
        ~cResATB() override;

        std::vector<cZone> mZones;
    };

    cAMBResUpdater(uint32_t nameHash, QorSharedBuffer* data);
    ~cAMBResUpdater() override;

    cResATB* getResource() const { return mResource.get(); }

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_ARGS(load, );
    virtual bool load(QorTask::QorContext& coContext, QorTask::Stack& coStack);

private:
    QorSharedBuffer::SPtr mData;
    QorTSharedPointer<cResATB> mResource;
};
