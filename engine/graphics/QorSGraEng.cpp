#include "engine/graphics/QorSGraEng.h"

#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngHandle.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorFrameRenderer.h"

#include <bit>
#include <cstring>
#include <thread>

namespace {

// The application frame's commands. The root view's pass list records the
// picture before the closing commands; with no view the frame still binds the
// back buffer and clears it, so no stale picture is shown.
class GraphicsFrameRenderer final : public QorFrameRenderer {
public:
    void beginFrame() override {
        QorSGraEng* graphics = QorSGraEng::getInstance();
        graphics->newCmdBuffer();
        graphics->pushCmd(QorSGraEng::CmdBeginScene());
        graphics->flushDeferredCmds();
    }
    void endFrame() override {
        QorSGraEng* graphics = QorSGraEng::getInstance();
        if (QorFrameRenderer::DrawFn draw = QorFrameRenderer::getViewDrawing()) {
            draw();
        } else {
            graphics->pushCmd(QorSGraEng::CmdSetCurrentRTarget(nullptr, nullptr, 1, 1));
            graphics->pushCmd(QorSGraEng::CmdClear(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0, 7));
        }
        graphics->pushCmd(QorSGraEng::CmdEndScene());
        graphics->pushCmd(QorSGraEng::CmdFlip());
    }
    void presentFrame() override {
        QorSGraEng* graphics = QorSGraEng::getInstance();
        const QorEngineSettings& settings = getEngineSettings();
        // Nothing was handed over while the graphics engine stops: executing
        // would wait for a hand-over that never comes.
        if (!graphics->submitCmdBuffer()) return;
        if (settings.graphicsBackEnd == 0) graphics->execute();
        if (settings.engineOptions & 1u) graphics->waitForExecution();
    }
    void waitForExecution() override { QorSGraEng::getInstance()->waitForExecution(); }
};

GraphicsFrameRenderer gFrameRenderer;

struct BackEndSlot {
    const QorSGraEng::QorBackEnd* backEnd = nullptr;
    bool standIn = false;
};

// Selector values 0 Direct3D 9, 1 Direct3D 11, 2 the Direct3D 12 stub.
constexpr int32_t kSelectorCount = 3;

BackEndSlot* backEndSlots() {
    static BackEndSlot slots[kSelectorCount];
    return slots;
}

} // namespace

// ---- the queue ----

QorSGraEng::QorCmdQueue::QorCmdQueue() {
    static_assert(sizeof(std::thread::id) == sizeof(mRecordingThread));
    mRecordingThread = std::bit_cast<uint64_t>(std::thread::id());
}

QorSGraEng::QorCmdQueue::~QorCmdQueue() {
    mFree.set();
    mReady.set();
    mSubmitted.reset();
    mCurrent.reset();
}

void QorSGraEng::QorCmdQueue::newCmdBuffer() {
    QorGraCmd::QorCmdBuffer::SPtr buffer(new QorGraCmd::QorCmdBuffer(mCapacity, kClosingRoom));
    mCurrent = buffer;
    mHandedOver = false;
    mRecordingThread = std::bit_cast<uint64_t>(std::this_thread::get_id());
}

bool QorSGraEng::QorCmdQueue::isRecordingThread() const {
    return std::this_thread::get_id() == std::bit_cast<std::thread::id>(mRecordingThread);
}

bool QorSGraEng::QorCmdQueue::submitCmdBuffer() {
    mFree.wait();
    if (mQuit.load()) return false;
    mFree.reset();
    mSubmitted = mCurrent;
    mHandedOver = true;
    mReady.set();
    return true;
}

void QorSGraEng::QorCmdQueue::waitReady() {
    mReady.wait();
    mReady.reset();
}

QorGraCmd::Cmd* QorSGraEng::QorCmdQueue::nextCmd() {
    // The recording side replaces the submitted buffer only after the free
    // event, so the executing side reads it without the lock.
    QorGraCmd::Cmd* cmd = mSubmitted ? mSubmitted->nextCmd() : nullptr;
    if (!cmd) mFree.set();
    return cmd;
}

void QorSGraEng::QorCmdQueue::quit() {
    mQuit.store(true);
    mFree.set();
    mReady.set();
}

// ---- back ends ----

QorSGraEng::QorImpl::~QorImpl() = default;

bool QorSGraEng::QorImpl::executeCmds(const CmdHandler* handlers) {
    mQueue->waitReady();
    if (mQueue->isQuitting()) return true;
    while (QorGraCmd::Cmd* cmd = mQueue->nextCmd()) {
        if (cmd->mCode < kCmdCodeCount && handlers[cmd->mCode]) handlers[cmd->mCode](*this, *cmd);
        cmd->~Cmd();
    }
    return false;
}

void QorSGraEng::registerBackEnd(int32_t selector, const QorBackEnd* backEnd, bool standIn) {
    if (selector < 0 || selector >= kSelectorCount) return;
    BackEndSlot& slot = backEndSlots()[selector];
    if (standIn && slot.backEnd && !slot.standIn) return;
    slot.backEnd = backEnd;
    slot.standIn = standIn;
}

const QorSGraEng::QorBackEnd* QorSGraEng::findBackEnd(int32_t selector) {
    if (selector < 0 || selector >= kSelectorCount) return nullptr;
    return backEndSlots()[selector].backEnd;
}

const QorSGraEng::QorBackEnd* QorSGraEng::getSelectedBackEnd() {
    return findBackEnd(getEngineSettings().graphicsBackEnd);
}

// ---- the engine ----

QorSGraEng::QorSGraEng() {
    // No device yet: executing the first buffer's CmdInit creates it.
    if (const QorBackEnd* backEnd = getSelectedBackEnd()) mImpl = backEnd->createImpl(&mQueue);
    QorFrameRenderer::setCurrent(&gFrameRenderer);
}

QorSGraEng::~QorSGraEng() {
    QorFrameRenderer::setCurrent(nullptr);
    mDeferred.clear();
    // A back end with a render thread stops and joins it here, before the
    // queue it reads goes away.
    delete mImpl;
    mImpl = nullptr;
    for (QorUniformStage& stage : mStages) stage = QorUniformStage();
}

bool QorSGraEng::pushCmd(const CmdSetUniformData& cmd) {
    QorGraCmd::QorCmdBuffer* buffer = mQueue.getRecordingBuffer();
    if (!buffer) return false;
    CmdSetUniformData* record = buffer->place(cmd, cmd.mCount);
    if (!record) return false;
    uint8_t* payload = reinterpret_cast<uint8_t*>(record) + sizeof(CmdSetUniformData);
    if (cmd.mCount) std::memcpy(payload, cmd.mPayload, cmd.mCount);
    record->mPayload = payload;
    return true;
}

void QorSGraEng::flushDeferredCmds() {
    if (mDeferred.empty() || !mQueue.getRecordingBuffer()) return;
    size_t done = 0;
    while (done < mDeferred.size() && mDeferred[done](*this)) ++done;
    mDeferred.erase(mDeferred.begin(), mDeferred.begin() + std::ptrdiff_t(done));
}

uint8_t* QorSGraEng::getCmdWritePointer() const {
    QorGraCmd::QorCmdBuffer* buffer = mQueue.getRecordingBuffer();
    return buffer ? buffer->getWritePointer() : nullptr;
}

void QorSGraEng::startRenderThread() {
    if (mImpl) mImpl->startRenderThread();
}

bool QorSGraEng::execute() {
    return mImpl ? mImpl->execute() : mQueue.isQuitting();
}

int32_t QorSGraEng::getScreenWidth() {
    return mImpl ? mImpl->getScreenWidth() : 0;
}

int32_t QorSGraEng::getScreenHeight() {
    return mImpl ? mImpl->getScreenHeight() : 0;
}

float QorSGraEng::getRenderTime() {
    return mImpl ? mImpl->getRenderTime() : 0.0f;
}

bool QorSGraEng::isHighRefreshRate() {
    return mImpl && mImpl->isHighRefreshRate();
}
