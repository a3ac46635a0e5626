#pragma once
// The Direct3D 12 back end, a stub: no device, nothing drawn. Its render thread
// drains each handed-over buffer (destroying the records unexecuted) and frees
// the queue, so frames keep flowing when it is selected.

#include "engine/core/QorThread.h"
#include "engine/graphics/QorSGraEngHandle.h"

class QorSGraEng::QorImplDX12 : public QorSGraEng::QorImpl {
public:
    explicit QorImplDX12(QorCmdQueue* queue);
    // Stops and joins the render thread when it runs.
    ~QorImplDX12() override;

    void startRenderThread() override;
    bool execute() override;
    int32_t getScreenWidth() override { return 0; }
    int32_t getScreenHeight() override { return 0; }
    float getRenderTime() override { return 0.0f; }
    bool isHighRefreshRate() override { return false; }

private:
    QorThread::SPtr mRenderThread;
};

// Handle implementations: the owner's serial only (and for a separate shader
// the fields every implementation has).
class QorSGraEng::QorHandleIB::QorImplDX12 : public QorTNoDeviceHandleImpl<QorHandleIB::QorImpl, QorResIB> {
public:
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
};
class QorSGraEng::QorHandleVB::QorImplDX12 : public QorTNoDeviceHandleImpl<QorHandleVB::QorImpl, QorResVB> {
public:
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
};
class QorSGraEng::QorHandleShader::QorImplDX12 : public QorHandleShader::QorImpl {
public:
    using QorHandleShader::QorImpl::QorImpl;
};
class QorSGraEng::QorHandleSeparateShader::QorImplDX12 : public QorHandleSeparateShader::QorImpl {
public:
    using QorHandleSeparateShader::QorImpl::QorImpl;
};
class QorSGraEng::QorHandleTexture::QorImplDX12
    : public QorTNoDeviceHandleImpl<QorHandleTexture::QorImpl, QorResTexture> {
public:
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
};
class QorSGraEng::QorHandleRTarget::QorImplDX12
    : public QorTNoDeviceHandleImpl<QorHandleRTarget::QorImpl, QorResRTarget> {
public:
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
};
