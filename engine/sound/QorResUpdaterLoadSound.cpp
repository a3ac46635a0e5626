#include "engine/sound/QorResUpdaterLoadSound.h"

#include "engine/resource/QorFile.h"

QorResUpdaterLoadSound::QorResUpdaterLoadSound(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadSound::QorResUpdaterLoadSound(const char* path) : QorTResUpdaterLoad(path) {
    if (isIdle()) return;
    mPath += ".bigrp";
    mRes->setPath(mPath.getText());
    readAndStart(LOCATION_RESOURCE_COMMON, 0, nullptr, true);
}

QorResUpdaterLoadSound::~QorResUpdaterLoadSound() = default;

bool QorResUpdaterLoadSound::main(QorContext& coContext, Stack& coStack) {
    // The bank's own flag is set before the resource is marked ready.
    if (mRes && mReader && mReader->isDone() && mReader->isFailed()) mRes->setFailed();
    const bool result = QorTResUpdaterLoad::main(coContext, coStack);
    if (mFailed && mRes) mRes->setFailed();
    return result;
}

void QorResUpdaterLoadSound::decode() {
    if (!mRes->setData(mFileBuffer.get())) mFailed = 1;
}
