#include "engine/resource/QorResUpdaterLoadBin.h"

QorResUpdaterLoadBin::QorResUpdaterLoadBin(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadBin::~QorResUpdaterLoadBin() = default;

void QorResUpdaterLoadBin::decode() {
    mRes->setData(mFileBuffer.get());
}
