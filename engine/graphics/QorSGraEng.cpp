#include "engine/graphics/QorSGraEng.h"

#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/runtime/QorEngineSettings.h"

QorSGraEng::QorImpl::~QorImpl() = default;

QorSGraEng::QorSGraEng() {
    // The back-end selector: 0 is the only back end that exists.
    if (getEngineSettings().graphicsBackEnd == 0) mImpl = std::make_unique<QorImplDX9>();
}

QorSGraEng::~QorSGraEng() {
    // Nobody may wait on a frame that will never be executed.
    mStop = true;
    mSubmitted.set();
    mExecuted.set();
}

void QorSGraEng::beginCommandBuffer() {
    auto buffer = std::make_shared<QorGraCmd::QorCmdBuffer>(mBufferCapacity, kClosingRoom);
    QorScopedLock lock(&mBufferLock);
    mCurrentBuffer.swap(buffer);
}

bool QorSGraEng::submitCommandBuffer() {
    mExecuted.wait();
    if (mStop) return false;
    mExecuted.reset();
    {
        QorScopedLock lock(&mBufferLock);
        mExecuteBuffer = mCurrentBuffer;
    }
    mSubmitted.set();
    return true;
}

void QorSGraEng::executeCommands() {
    mSubmitted.wait();
    mSubmitted.reset();
    if (mStop) return;
    BufferRef buffer;
    {
        QorScopedLock lock(&mBufferLock);
        buffer = mExecuteBuffer;
    }
    if (buffer) {
        buffer->execute([this](QorGraCmd::Cmd& cmd) {
            if (mImpl) mImpl->runCommand(cmd);
        });
    }
    mExecuted.set();
}

void QorSGraEng::waitForExecution() {
    mExecuted.wait();
}

QorSGraEng::BufferRef QorSGraEng::getCurrentBuffer() const {
    QorScopedLock lock(&mBufferLock);
    return mCurrentBuffer;
}

void QorSGraEng::setImplementation(std::unique_ptr<QorImpl> impl) {
    mImpl = std::move(impl);
}
