#pragma once
// A resource whose file is a section table kept whole: the data are held
// (released under the shared-instance lock) and read in place.

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorSectionTable.h"
#include "engine/resource/QorRes.h"

#include <cstdint>

class QorResSectionData : public QorRes {
public:
    QorSharedBuffer* getData() const { return mData.get(); }
    const uint8_t* getDataStart() const { return mDataStart; }

protected:
    explicit QorResSectionData(uint32_t nameHash) : QorRes(nameHash) {}
    explicit QorResSectionData(const char* name) : QorRes(name) {}
    ~QorResSectionData() override;

    // Keeps the data and its first byte; answers the table its root's
    // element 0 leads to (invalid when there is none).
    QorSectionTable keepData(QorSharedBuffer* data);

private:
    QorSharedBuffer::SPtr mData;
    const uint8_t* mDataStart = nullptr;
};
