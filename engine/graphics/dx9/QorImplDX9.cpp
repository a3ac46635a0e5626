#include "engine/graphics/dx9/QorImplDX9.h"

#include "engine/graphics/QorCmdHandlerTable.h"
#include "engine/graphics/dx9/QorDX9Resources.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"

namespace {

using G = QorSGraEng;
using QorGraCmd::Cmd;

// The handle's implementation on this back end, or null for a null handle.
template <class Handle> auto* dx9(const QorTSharedPointer<Handle>& handle) {
    return handle ? static_cast<typename Handle::QorImplDX9*>(handle->getImpl()) : nullptr;
}

// What each record does; records without their own version do nothing here.
template <class T> void run(QorDX9Backend&, T&) {}

template <> void run(QorDX9Backend& b, G::CmdInit&) {
    b.init();
}
template <> void run(QorDX9Backend& b, G::CmdBeginScene&) {
    b.beginScene();
}
template <> void run(QorDX9Backend& b, G::CmdEndScene&) {
    b.endScene();
}
template <> void run(QorDX9Backend& b, G::CmdClear& c) {
    b.clear(c.mRed, c.mGreen, c.mBlue, c.mAlpha, c.mDepth, c.mStencil, c.mFlags);
}
template <> void run(QorDX9Backend& b, G::CmdFlip&) {
    b.flip();
}

template <> void run(QorDX9Backend& b, G::CmdCreateIB& c) {
    if (auto* ib = dx9(c.mHandle)) ib->create(b, c.mDynamic, c.mWide, c.mCount, c.mFlags);
}
template <> void run(QorDX9Backend&, G::CmdWriteIB& c) {
    if (auto* ib = dx9(c.mHandle)) ib->write(c.mSource);
}
template <> void run(QorDX9Backend&, G::CmdDeleteIB& c) {
    if (auto* ib = dx9(c.mHandle)) ib->release();
}
template <> void run(QorDX9Backend& b, G::CmdSetCurrentIB& c) {
    if (auto* ib = dx9(c.mHandle)) ib->bind(b);
}

template <> void run(QorDX9Backend& b, G::CmdCreateVB& c) {
    if (auto* vb = dx9(c.mHandle)) vb->create(b, c.mDynamic, c.mElements, c.mCount, c.mFlags);
}
template <> void run(QorDX9Backend&, G::CmdWriteVB& c) {
    if (auto* vb = dx9(c.mHandle)) vb->write(c.mSource);
}
template <> void run(QorDX9Backend&, G::CmdDeleteVB& c) {
    if (auto* vb = dx9(c.mHandle)) vb->release();
}
// The slot and the stage are not used: one vertex stream.
template <> void run(QorDX9Backend& b, G::CmdSetCurrentVB& c) {
    if (auto* vb = dx9(c.mHandle)) vb->bind(b);
}

template <> void run(QorDX9Backend& b, G::CmdCreateShader& c) {
    if (auto* shader = dx9(c.mHandle)) shader->create(b, c);
}
template <> void run(QorDX9Backend& b, G::CmdSetCurrentShader& c) {
    b.setCurrentShader(c.mHandle.get());
}

template <> void run(QorDX9Backend& b, G::CmdDraw& c) {
    b.draw(c.mPrimitive, c.mFirst, c.mCount);
}
template <> void run(QorDX9Backend& b, G::CmdDrawIndexed& c) {
    b.drawIndexed(c.mPrimitive, c.mFirst, c.mCount);
}

template <> void run(QorDX9Backend& b, G::CmdCreateTex& c) {
    if (auto* texture = dx9(c.mHandle))
        texture->create(b, c.mDynamic, c.mFormat, c.mWidth, c.mHeight, c.mFlags);
}
template <> void run(QorDX9Backend&, G::CmdWriteTex& c) {
    if (auto* texture = dx9(c.mHandle)) texture->write(c.mFormat, c.mPixels, c.mX, c.mY, c.mWidth, c.mHeight);
}
template <> void run(QorDX9Backend&, G::CmdDeleteTex& c) {
    if (auto* texture = dx9(c.mHandle)) texture->release();
}
// The shader stage is not used: sixteen samplers shared by both stages.
template <> void run(QorDX9Backend& b, G::CmdSetCurrentTex& c) {
    if (auto* texture = dx9(c.mHandle)) texture->bind(b, c.mSlot);
}

template <> void run(QorDX9Backend& b, G::CmdSetViewProjMat& c) {
    b.setViewProjMat(c.mShader.get(), c.mModel, c.mViewProj);
}
template <> void run(QorDX9Backend& b, G::CmdSetModelMat& c) {
    b.setModelMat(c.mShader.get(), c.mModel);
}
template <> void run(QorDX9Backend& b, G::CmdSetModColor& c) {
    b.setModColor(c.mColor);
}
template <> void run(QorDX9Backend& b, G::CmdSetAddColor& c) {
    b.setAddColor(c.mColor);
}

template <> void run(QorDX9Backend& b, G::CmdSetCissorRect& c) {
    b.setScissorRect(c.mX, c.mY, c.mWidth, c.mHeight);
}
template <> void run(QorDX9Backend& b, G::CmdSetBlendMode& c) {
    b.setBlendMode(c.mColor, c.mAlpha);
}
template <> void run(QorDX9Backend& b, G::CmdSetSamplerState& c) {
    b.setSamplerState(c.mSlot, c.mSetting, c.mValue);
}

template <> void run(QorDX9Backend& b, G::CmdCreateRTarget& c) {
    if (!c.mTarget) return;
    G::QorHandleRTarget* handle = c.mTarget->getHandle().get();
    if (G::QorResTexture* colour = c.mTarget->getColorTexture()) {
        colour->mWidth = c.mWidth;
        colour->mHeight = c.mHeight;
    }
    if (auto* target = dx9(c.mTarget->getHandle()))
        target->create(b, handle->mColorTexture.get(), c.mFormat, c.mDepthMode, c.mWidth, c.mHeight);
}
template <> void run(QorDX9Backend& b, G::CmdSetCurrentRTarget& c) {
    b.setCurrentRTarget(c.mColor.get(), c.mDepth.get(), c.mColorEnable, c.mDepthEnable);
}
template <> void run(QorDX9Backend&, G::CmdDeleteRTarget& c) {
    if (auto* target = dx9(c.mHandle)) target->release();
}

template <> void run(QorDX9Backend& b, G::CmdSetFaceCullingMode& c) {
    b.setFaceCullingMode(c.mMode);
}
template <> void run(QorDX9Backend& b, G::CmdSetColorMask& c) {
    b.setColorMask(c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}
template <> void run(QorDX9Backend& b, G::CmdSetRenderState& c) {
    b.setRenderState(c.mState, c.mValue);
}
template <> void run(QorDX9Backend& b, G::CmdSetStencilFunc& c) {
    b.setStencilFunc(c.mFunc, c.mRef, c.mMask);
}
// Two-sided stencil stays off: the back-face operations are not used.
template <> void run(QorDX9Backend& b, G::CmdSetStencilOp& c) {
    b.setStencilOp(c.mFrontFail, c.mFrontDepthFail, c.mFrontPass);
}

template <> void run(QorDX9Backend& b, G::CmdCompileShader& c) {
    QorDX9Compiler compiler(b);
    if (c.mSource) c.mSource->compile(compiler);
}
template <> void run(QorDX9Backend& b, G::CmdCreateSeparateShader& c) {
    if (auto* shader = dx9(c.mHandle)) shader->create(b, c.mCode);
}
template <> void run(QorDX9Backend& b, G::CmdSetCurrentSeparateShader& c) {
    b.setCurrentSeparateShader(c.mHandle.get());
}
template <> void run(QorDX9Backend&, G::CmdSetUniformData& c) {
    if (QorSGraEng* engine = QorSGraEng::getInstance())
        engine->setUniformData(c.mStage, c.mNameHash, c.mPayload, c.mCount, c.mFirst);
}

// Left empty on this back end: CmdExportTex, CmdSetCurrentDisplay,
// CmdTransferBuffer, CmdDispatchCompute, and the shader deletes, whose
// programs stay until the device goes.

struct Handlers {
    template <class T> static void handle(G::QorImpl& impl, Cmd& cmd) {
        run(static_cast<G::QorImplDX9&>(impl).backend(), static_cast<T&>(cmd));
    }
    static void handleNone(G::QorImpl&, Cmd&) {}
};

const G::QorBackEnd kBackEnd =
    makeBackEnd<G::QorImplDX9, G::QorHandleIB::QorImplDX9, G::QorHandleVB::QorImplDX9,
                G::QorHandleShader::QorImplDX9, G::QorHandleSeparateShader::QorImplDX9,
                G::QorHandleTexture::QorImplDX9, G::QorHandleRTarget::QorImplDX9>();

const bool kRegistered = [] {
    G::registerBackEnd(0, &kBackEnd);
    return true;
}();

} // namespace

bool QorSGraEng::QorImplDX9::execute() {
    return executeCmds(QorCmdHandlerTable<Handlers>::get());
}

QorSGraEng::QorImplDX9::QorImplDX9(QorCmdQueue* queue)
    : QorImpl(queue), mScreenshot(getCommandLine().screenshot) {
    mBackend.setKeepPresentedFrame(!mScreenshot.empty());
}

QorSGraEng::QorImplDX9::~QorImplDX9() {
    if (mScreenshot.empty()) return;
    std::string error = "the graphics device failed";
    if (!mBackend.hasFailed() && mBackend.writeScreenshot(mScreenshot, error)) {
        platform::debugPrint("screenshot written to %s\n", mScreenshot.c_str());
        return;
    }
    // Whoever asked for the file relies on the exit status.
    platform::showErrorBox(kWindowTitle, ("The screenshot was not written: " + error).c_str());
    markRunFailed();
}
