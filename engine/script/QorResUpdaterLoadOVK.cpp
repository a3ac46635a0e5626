#include "engine/script/QorResUpdaterLoadOVK.h"

#include "engine/resource/QorFile.h"

QorResUpdaterLoadOVK::QorResUpdaterLoadOVK(const char* path, bool async) : QorTResUpdaterLoad(path) {
    readAndStart(LOCATION_RESOURCE_COMMON, 0, nullptr, async);
}

QorResUpdaterLoadOVK::~QorResUpdaterLoadOVK() = default;

CO_FUNC(QorResUpdaterLoadOVK, main) {
    CO_BEGIN(main);
    if (!mReader) CO_RETURN();
    while (!mReader->isDone()) CO_SLEEP(0);
    mFileBuffer = mReader->getBuffer();
    // A text with no room left for its terminating zero byte fails as a read.
    if (mReader->isFailed() || !mFileBuffer || mFileBuffer->getSize() >= QorSharedBufferBase::kMaxSize) {
        mFailed = 1;
        mFileBuffer.reset();
        CO_RETURN();
    }
    // Terminates the text.
    mFileBuffer->resize(mFileBuffer->getSize() + 1);
    mFileBuffer->getData()[mFileBuffer->getSize() - 1] = 0;
    mRes->setSource(reinterpret_cast<const char*>(mFileBuffer->getData()));
    mReader->releaseBuffer();
    mFileBuffer.reset();
    mRes->setState(1);
    CO_END;
}
