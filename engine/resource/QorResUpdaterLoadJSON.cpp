#include "engine/resource/QorResUpdaterLoadJSON.h"

#include "engine/resource/QorFile.h"

QorResUpdaterLoadJSON::QorResUpdaterLoadJSON(const char* path, bool async) : QorTResUpdaterLoad(path) {
    readAndStart(LOCATION_RESOURCE_COMMON, 0, nullptr, async);
}

QorResUpdaterLoadJSON::~QorResUpdaterLoadJSON() = default;

CO_FUNC(QorResUpdaterLoadJSON, main) {
    CO_BEGIN(main);
    CO_CALL(loadJSON);
    if (mRes) mRes->setState(1);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadJSON, loadJSON) {
    // The decoder lives as long as the frame: a parse still running when the
    // task is stopped keeps itself alive until it ends.
    struct QorCoLocalImpl : QorCoLocal {
        QorJSONDecoder::SPtr decoder;
    };
    CO_BEGIN(loadJSON);
    if (!mReader) CO_RETURN();
    while (!mReader->isDone()) CO_SLEEP(0);
    if (mReader->isFailed()) {
        mFailed = 1;
        CO_RETURN();
    }
    mFileBuffer = mReader->getBuffer();
    mReader->releaseBuffer();
    // No room left for the terminating zero byte.
    if (!mFileBuffer || mFileBuffer->getSize() >= QorSharedBufferBase::kMaxSize) {
        mFailed = 1;
        mFileBuffer.reset();
        CO_RETURN();
    }
    coLocal.decoder = new QorJSONDecoder();
    // Terminates the text.
    mFileBuffer->resize(mFileBuffer->getSize() + 1);
    mFileBuffer->getData()[mFileBuffer->getSize() - 1] = 0;
    coLocal.decoder->decode(reinterpret_cast<const char*>(mFileBuffer->getData()), true);
    // The decoder has its own copy.
    mFileBuffer.reset();
    while (!coLocal.decoder->isIdle()) CO_SLEEP(0);
    if (coLocal.decoder->isSucceeded())
        mRes->setValue(coLocal.decoder->getRoot().get());
    else
        mFailed = 1;
    CO_END;
}
