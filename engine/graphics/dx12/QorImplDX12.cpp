#include "engine/graphics/dx12/QorImplDX12.h"

namespace {

using G = QorSGraEng;

const QorSGraEng::QorBackEnd kBackEnd =
    makeBackEnd<G::QorImplDX12, G::QorHandleIB::QorImplDX12, G::QorHandleVB::QorImplDX12,
                G::QorHandleShader::QorImplDX12, G::QorHandleSeparateShader::QorImplDX12,
                G::QorHandleTexture::QorImplDX12, G::QorHandleRTarget::QorImplDX12>();

const bool kRegistered = [] {
    QorSGraEng::registerBackEnd(2, &kBackEnd);
    return true;
}();

// No record has a handler: draining destroys them.
const QorSGraEng::QorImpl::CmdHandler kNoHandlers[QorSGraEng::kCmdCodeCount] = {};

} // namespace

QorSGraEng::QorImplDX12::QorImplDX12(QorCmdQueue* queue) : QorImpl(queue) {}

QorSGraEng::QorImplDX12::~QorImplDX12() {
    if (!mRenderThread) return;
    mQueue->quit();
    mRenderThread->join();
}

void QorSGraEng::QorImplDX12::startRenderThread() {
    if (mRenderThread) return;
    // Normal priority; no device objects to release at its end.
    mRenderThread = new QorThread([](void* self) { return static_cast<QorImplDX12*>(self)->execute(); },
                                  nullptr, this, 7);
    mRenderThread->start();
}

bool QorSGraEng::QorImplDX12::execute() {
    return executeCmds(kNoHandlers);
}
