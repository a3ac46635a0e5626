#include "engine/graphics/QorResSectionData.h"

#include "engine/core/QorSharedInstance.h"

QorResSectionData::~QorResSectionData() {
    QorSharedInstanceLock lock;
    mData.reset();
}

QorSectionTable QorResSectionData::keepData(QorSharedBuffer* data) {
    {
        QorSharedInstanceLock lock;
        mData = data;
    }
    mDataStart = data ? data->getData() : nullptr;
    return data ? QorSectionTable::at(data->getData(), data->getSize(), 0).getSection(0) : QorSectionTable();
}
