#include "engine/resource/QorResUpdaterLoadSTB.h"

QorResUpdaterLoadSTB::QorResUpdaterLoadSTB(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadSTB::~QorResUpdaterLoadSTB() = default;

void QorResUpdaterLoadSTB::decode() {
    mRes->setData(mFileBuffer.get());
}
