#include "engine/graphics/dx11/QorImplDX11.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorCmdHandlerTable.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSFrameWindow.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

using namespace platform;
using namespace QorDX11;

namespace {

using G = QorSGraEng;
using QorGraCmd::Cmd;

void reportDeviceFailure(const std::string& reason) {
    platform::debugPrint("The graphics device could not be created: %s\n", reason.c_str());
}

const uint8_t* viewData(const QorGraCmd::BufferView& view) {
    const QorSharedBuffer* buffer = view.mBuffer.get();
    if (!buffer || view.mOffset > buffer->getSize() || view.mCount > buffer->getSize() - view.mOffset)
        return nullptr;
    return buffer->getData() + view.mOffset;
}

int32_t truncated(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The device layer numbers its enumerations as Direct3D 11 does, less one.
template <class E> uint32_t fromD3D11(uint32_t value) {
    return value == 0 ? 0 : value - 1;
}

uint32_t cullToDevice(uint32_t cull) {
    // Front faces are clockwise on the target.
    switch (cull) {
    case kCullFront:
        return static_cast<uint32_t>(CullMode::Clockwise);
    case kCullBack:
        return static_cast<uint32_t>(CullMode::CounterClockwise);
    default:
        return static_cast<uint32_t>(CullMode::None);
    }
}

uint32_t addressToDevice(uint32_t address) {
    switch (address) {
    case kAddressWrap:
        return static_cast<uint32_t>(AddressMode::Wrap);
    case kAddressMirror:
        return static_cast<uint32_t>(AddressMode::Mirror);
    default:
        return static_cast<uint32_t>(AddressMode::Clamp);
    }
}

struct BlendRow {
    uint32_t op, src, dst, opAlpha, srcAlpha, dstAlpha;
};
constexpr BlendRow kBlendModes[] = {
    {kBlendOpAdd, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOne, kBlendZero},
    {kBlendOpAdd, kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd, kBlendSrcAlpha, kBlendInvSrcAlpha},
    {kBlendOpAdd, kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd, kBlendSrcAlpha, kBlendInvSrcAlpha},
    {kBlendOpAdd, kBlendSrcAlpha, kBlendOne, kBlendOpAdd, kBlendSrcAlpha, kBlendOne},
    {kBlendOpRevSubtract, kBlendSrcAlpha, kBlendOne, kBlendOpRevSubtract, kBlendSrcAlpha, kBlendOne},
    {kBlendOpAdd, kBlendZero, kBlendSrcColor, kBlendOpAdd, kBlendZero, kBlendSrcAlpha},
    {kBlendOpAdd, kBlendDestColor, kBlendInvSrcAlpha, kBlendOpAdd, kBlendDestAlpha, kBlendInvSrcAlpha},
    {kBlendOpAdd, kBlendInvDestColor, kBlendOne, kBlendOpAdd, kBlendInvDestAlpha, kBlendOne},
    {kBlendOpAdd, kBlendInvDestColor, kBlendInvSrcColor, kBlendOpAdd, kBlendInvDestAlpha, kBlendInvSrcAlpha},
    {kBlendOpAdd, kBlendInvDestColor, kBlendZero, kBlendOpAdd, kBlendInvDestAlpha, kBlendZero},
    {kBlendOpAdd, kBlendZero, kBlendOne, kBlendOpAdd, kBlendZero, kBlendOne},
};

// Vertex-element sizes by format; the structured-buffer flag is not built.
uint32_t elementSize(int32_t format) {
    static constexpr uint32_t sizes[] = {4, 8, 12, 16, 4};
    return format >= 0 && format < 5 ? sizes[format] : 0;
}

constexpr uint32_t kMaxInputs = 16;

template <class Handle> auto* dx11(const QorTSharedPointer<Handle>& handle) {
    return handle ? static_cast<typename Handle::QorImplDX11*>(handle->getImpl()) : nullptr;
}

void setVertexUniform(uint32_t hash, const void* source, uint32_t count) {
    if (QorSGraEng* engine = QorSGraEng::getInstance()) engine->setUniformData(0, hash, source, count, 0);
}

// Programs are GLSL on the device layer; the stage is chosen by the program's kind.
class Compiler : public G::QorResShaderSource::QorCompiler {
public:
    Compiler(G::QorImplDX11& owner, int32_t kind) : mOwner(owner), mKind(kind) {}
    bool compile(const QorString& source, const QorString&, std::vector<uint8_t>& code,
                 QorString& message) override {
        static const char* const profiles[] = {"vs_5_0", "ps_5_0", "cs_5_0"};
        GraphicsDevice* device = mOwner.device();
        mMessages.clear();
        bool ok = device && mKind >= 0 && mKind < 3 &&
                  device->compileShader(source.getText(), profiles[mKind], code, mMessages);
        message = mMessages.c_str();
        return ok;
    }
    bool createShader(G::QorHandleSeparateShader& handle, const QorGraCmd::BufferView& code,
                      QorString& log) override {
        auto* impl = static_cast<G::QorHandleSeparateShader::QorImplDX11*>(handle.getImpl());
        if (!impl) return false;
        impl->create(mOwner, code);
        // The compiler's messages stay in the log after a good compile too.
        log = mMessages.empty() ? impl->getLog() : QorString(mMessages.c_str());
        return true; // this back end never marks a program failed
    }

private:
    G::QorImplDX11& mOwner;
    int32_t mKind;
    std::string mMessages;
};

template <class T> void run(G::QorImplDX11&, T&) {}

template <> void run(G::QorImplDX11& b, G::CmdInit&) {
    b.init();
}
template <> void run(G::QorImplDX11& b, G::CmdBeginScene&) {
    b.resetFrameState();
}
template <> void run(G::QorImplDX11& b, G::CmdClear& c) {
    const float rgba[4] = {c.mRed, c.mGreen, c.mBlue, c.mAlpha};
    b.clearWithQuad(rgba, c.mDepth, c.mStencil, c.mFlags);
}
template <> void run(G::QorImplDX11& b, G::CmdFlip&) {
    b.flip();
}
template <> void run(G::QorImplDX11&, G::CmdCreateIB& c) {
    if (auto* ib = dx11(c.mHandle)) ib->create(c.mWide, c.mCount);
}
template <> void run(G::QorImplDX11& b, G::CmdWriteIB& c) {
    if (auto* ib = dx11(c.mHandle)) ib->write(b, c.mSource);
}
template <> void run(G::QorImplDX11&, G::CmdDeleteIB& c) {
    if (auto* ib = dx11(c.mHandle)) ib->release();
}
template <> void run(G::QorImplDX11& b, G::CmdSetCurrentIB& c) {
    b.setCurrentIB(c.mHandle);
}
template <> void run(G::QorImplDX11& b, G::CmdCreateVB& c) {
    if (auto* vb = dx11(c.mHandle)) vb->create(b, c.mElements, c.mCount, c.mFlags);
}
template <> void run(G::QorImplDX11& b, G::CmdWriteVB& c) {
    if (auto* vb = dx11(c.mHandle)) vb->write(b, c.mSource);
}
template <> void run(G::QorImplDX11&, G::CmdDeleteVB& c) {
    if (auto* vb = dx11(c.mHandle)) vb->release();
}
template <> void run(G::QorImplDX11& b, G::CmdSetCurrentVB& c) {
    b.setCurrentVB(c.mHandle, c.mSlot, c.mStage);
}
template <> void run(G::QorImplDX11& b, G::CmdDispatchCompute& c) {
    b.dispatchCompute(c.mX, c.mY, c.mZ);
}
template <> void run(G::QorImplDX11& b, G::CmdCreateShader& c) {
    if (auto* shader = dx11(c.mHandle)) shader->create(b, c);
}
template <> void run(G::QorImplDX11& b, G::CmdSetCurrentShader& c) {
    b.setCurrentShader(c.mHandle.get());
}
template <> void run(G::QorImplDX11& b, G::CmdDraw& c) {
    b.draw(c.mPrimitive, c.mFirst, c.mCount);
}
template <> void run(G::QorImplDX11& b, G::CmdDrawIndexed& c) {
    b.drawIndexed(c.mPrimitive, c.mFirst, c.mCount);
}
template <> void run(G::QorImplDX11&, G::CmdSetViewProjMat& c) {
    static const uint32_t viewProj = calcNameHash("VIEW_PROJ_MATRIX"), model = calcNameHash("MODEL_MATRIX");
    setVertexUniform(viewProj, c.mViewProj.data(), sizeof(c.mViewProj));
    setVertexUniform(model, c.mModel.data(), sizeof(c.mModel));
}
template <> void run(G::QorImplDX11&, G::CmdSetModelMat& c) {
    static const uint32_t model = calcNameHash("MODEL_MATRIX");
    setVertexUniform(model, c.mModel.data(), sizeof(c.mModel));
}
template <> void run(G::QorImplDX11&, G::CmdSetModColor& c) {
    static const uint32_t hash = calcNameHash("MOD_COLOR");
    setVertexUniform(hash, c.mColor, sizeof(c.mColor));
}
template <> void run(G::QorImplDX11&, G::CmdSetAddColor& c) {
    static const uint32_t hash = calcNameHash("ADD_COLOR");
    setVertexUniform(hash, c.mColor, sizeof(c.mColor));
}
template <> void run(G::QorImplDX11& b, G::CmdSetCissorRect& c) {
    b.setScissorRect(c.mX, c.mY, c.mWidth, c.mHeight);
}
template <> void run(G::QorImplDX11& b, G::CmdSetBlendMode& c) {
    b.setBlendMode(c.mColor, c.mAlpha);
}
template <> void run(G::QorImplDX11& b, G::CmdSetSamplerState& c) {
    b.setSamplerState(c.mStage, c.mSlot, c.mSetting, c.mValue);
}
template <> void run(G::QorImplDX11& b, G::CmdSetCurrentRTarget& c) {
    b.setCurrentRTarget(c.mColor.get(), c.mDepth.get(), c.mColorEnable, c.mDepthEnable);
}
template <> void run(G::QorImplDX11& b, G::CmdSetFaceCullingMode& c) {
    b.setFaceCullingMode(c.mMode);
}
template <> void run(G::QorImplDX11& b, G::CmdSetColorMask& c) {
    b.setColorMask(c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}
template <> void run(G::QorImplDX11& b, G::CmdSetRenderState& c) {
    b.setRenderState(c.mState, c.mValue);
}
template <> void run(G::QorImplDX11& b, G::CmdSetStencilFunc& c) {
    b.setStencilFunc(c.mFunc, c.mRef, c.mMask);
}
template <> void run(G::QorImplDX11& b, G::CmdSetStencilOp& c) {
    const int32_t front[3] = {c.mFrontFail, c.mFrontDepthFail, c.mFrontPass};
    const int32_t back[3] = {c.mBackFail, c.mBackDepthFail, c.mBackPass};
    b.setStencilOp(front, back);
}
template <> void run(G::QorImplDX11& b, G::CmdCompileShader& c) {
    if (!c.mSource) return;
    Compiler compiler(b, c.mSource->getStage());
    c.mSource->compile(compiler);
}
template <> void run(G::QorImplDX11& b, G::CmdCreateSeparateShader& c) {
    if (auto* shader = dx11(c.mHandle)) shader->create(b, c.mCode);
}
template <> void run(G::QorImplDX11& b, G::CmdSetCurrentSeparateShader& c) {
    b.setCurrentSeparateShader(c.mHandle);
}
template <> void run(G::QorImplDX11&, G::CmdSetUniformData& c) {
    if (QorSGraEng* engine = QorSGraEng::getInstance())
        engine->setUniformData(c.mStage, c.mNameHash, c.mPayload, c.mCount, c.mFirst);
}

template <> void run(G::QorImplDX11& b, G::CmdCreateTex& c) {
    if (auto* texture = dx11(c.mHandle))
        texture->create(b, c.mDynamic, c.mFormat, c.mWidth, c.mHeight, c.mFlags);
}
template <> void run(G::QorImplDX11&, G::CmdWriteTex& c) {
    if (auto* texture = dx11(c.mHandle))
        texture->write(c.mFormat, c.mPixels, c.mX, c.mY, c.mWidth, c.mHeight);
}
template <> void run(G::QorImplDX11&, G::CmdDeleteTex& c) {
    if (auto* texture = dx11(c.mHandle)) texture->release();
}
template <> void run(G::QorImplDX11& b, G::CmdExportTex& c) {
    if (auto* texture = dx11(c.mHandle))
        texture->exportTo(b, c.mDestination, c.mX, c.mY, c.mWidth, c.mHeight);
}
template <> void run(G::QorImplDX11& b, G::CmdSetCurrentTex& c) {
    b.setCurrentTex(c.mHandle.get(), c.mSlot, c.mStage);
}
template <> void run(G::QorImplDX11& b, G::CmdCreateRTarget& c) {
    if (!c.mTarget) return;
    if (auto* target = dx11(c.mTarget->getHandle()))
        target->create(b, *c.mTarget, c.mFormat, c.mDepthMode, c.mWidth, c.mHeight);
}
template <> void run(G::QorImplDX11&, G::CmdDeleteRTarget& c) {
    if (auto* target = dx11(c.mHandle)) target->release();
}

struct Handlers {
    template <class T> static void handle(G::QorImpl& impl, Cmd& cmd) {
        auto& self = static_cast<G::QorImplDX11&>(impl);
        // After a failed start every command is dropped unexecuted.
        if (self.hasFailed() && !std::is_same_v<T, G::CmdInit>) return;
        run(self, static_cast<T&>(cmd));
    }
    static void handleNone(G::QorImpl&, Cmd&) {}
};

const G::QorBackEnd kBackEnd =
    makeBackEnd<G::QorImplDX11, G::QorHandleIB::QorImplDX11, G::QorHandleVB::QorImplDX11,
                G::QorHandleShader::QorImplDX11, G::QorHandleSeparateShader::QorImplDX11,
                G::QorHandleTexture::QorImplDX11, G::QorHandleRTarget::QorImplDX11>();

const bool kRegistered = [] {
    G::registerBackEnd(1, &kBackEnd);
    return true;
}();

} // namespace

// ---- the back end ----

QorSGraEng::QorImplDX11::QorImplDX11(QorCmdQueue* queue) : QorImpl(queue) {
    readDisplaySettings = readEngineDisplaySettings;
    mainWindow = getFrameWindowHandle;
    onDeviceFailure = reportDeviceFailure;
}

QorSGraEng::QorImplDX11::~QorImplDX11() {
    if (mRenderThread) {
        mQueue->quit();
        mRenderThread->join();
    }
    releaseDevice();
    mRenderThread.reset();
}

void QorSGraEng::QorImplDX11::releaseDevice() {
    for (auto& s : mCurrentShaders) s.reset();
    mClearIB.reset();
    mClearVB.reset();
    mClearShader.reset();
    mCurrentIB.reset();
    mStreams.clear();
    mDepthBuffer.reset();
    mBackBuffer.reset();
    mDevice.reset();
}

void QorSGraEng::QorImplDX11::startRenderThread() {
    if (mRenderThread) return;
    // The device is made, used and released on this thread only: its context is current here.
    mRenderThread =
        new QorThread([](void* self) { return static_cast<QorImplDX11*>(self)->execute(); },
                      [](void* self) { static_cast<QorImplDX11*>(self)->releaseDevice(); }, this, 7);
    mRenderThread->start();
}

bool QorSGraEng::QorImplDX11::execute() {
    return executeCmds(QorCmdHandlerTable<Handlers>::get());
}

void QorSGraEng::QorImplDX11::init() {
    if (mDevice || mFailed) return;
    DisplaySettings settings = readDisplaySettings();
    PresentParams params;
    params.backBufferWidth = settings.width;
    params.backBufferHeight = settings.height;
    params.backBufferFormat = DeviceFormat::A8R8G8B8;
    params.backBufferCount = 1;
    params.windowed = true;
    params.autoDepthStencil = true;
    params.depthStencilFormat = DeviceFormat::D24S8;
    params.refreshRate = settings.minRefreshRate;
    params.presentInterval = settings.flags & 1u;
    params.window = mainWindow();
    std::unique_ptr<GraphicsDevice> device = createGraphicsDevice();
    std::string reason = "no graphics device";
    if (device && !device->create(params, VertexProcessing::Hardware)) {
        reason = device->error();
        device.reset();
    }
    if (!device) {
        mFailed = true;
        onDeviceFailure(reason);
        return;
    }
    mDevice = std::move(device);
    // Direct3D 11 puts pixel centres half a pixel in, as OpenGL does; its
    // programs read their own constant buffers.
    mDevice->setWholePixelCentres(false);
    mDevice->setConstantBufferPrograms(true);
    mWidth = settings.width;
    mHeight = settings.height;
    mVSync = settings.flags & 1u;
    createClearResources();
    mBackBuffer = mDevice->backBuffer();
    mDepthBuffer = mDevice->depthStencilSurface();
    resetFrameState();
    setCurrentRTarget(nullptr, nullptr, 1, 1);
    const float black[4] = {0, 0, 0, 0};
    clearWithQuad(black, 1.0f, 0, kClearTarget | kClearDepth);
}

void QorSGraEng::QorImplDX11::resetFrameState() {
    mRenderTimer.restart();
    mBoundPrograms = {};
    mUavSerials = {};
    mDepthStencil = DepthStencilDesc();
    mStencilRef = 0;
    mBlend = BlendDesc();
    mRasterizer = RasterizerDesc();
    for (auto& stage : mSamplers) stage.fill(SamplerDesc());
    for (auto& stage : mMinFilter) stage.fill(1);
    for (auto& stage : mMagFilter) stage.fill(1);
    mBoundIB = 0;
}

void QorSGraEng::QorImplDX11::setCurrentRTarget(QorHandleRTarget* colour, QorHandleRTarget* depth,
                                                uint8_t colourEnable, uint8_t depthEnable) {
    if (!mDevice) return;
    auto* colourTarget = colour ? static_cast<QorHandleRTarget::QorImplDX11*>(colour->getImpl()) : nullptr;
    auto* depthTarget = depth ? static_cast<QorHandleRTarget::QorImplDX11*>(depth->getImpl()) : nullptr;
    const bool toBackBuffer = !colourTarget || !colourTarget->colorView();
    std::shared_ptr<DeviceSurface> colourView = toBackBuffer ? mBackBuffer : colourTarget->colorView();
    // A depth target counts when it has a colour view. Without one the back
    // buffer's own depth buffer goes with the back buffer, so depth and
    // stencil work there.
    std::shared_ptr<DeviceSurface> depthView;
    if (depthTarget && depthTarget->colorView())
        depthView = depthTarget->depthView();
    else if (toBackBuffer)
        depthView = mDepthBuffer;
    mDevice->setRenderTarget(colourEnable ? colourView : nullptr);
    mDevice->setDepthStencilSurface(depthEnable ? depthView : nullptr);
    mViewportWidth = toBackBuffer ? mWidth : colourTarget->width();
    mViewportHeight = toBackBuffer ? mHeight : colourTarget->height();
    mDevice->setViewport({0, 0, mViewportWidth, mViewportHeight, 0.0f, 1.0f});
    mDevice->setScissorRect(
        {0, 0, static_cast<int32_t>(mViewportWidth), static_cast<int32_t>(mViewportHeight)});
}

void QorSGraEng::QorImplDX11::createClearResources() {
    static const char* const vertexSource =
        "in vec3 POSITION0; in vec4 COLOR0; out vec4 colour;\n"
        "void main() { gl_Position = vec4(POSITION0, 1.0); colour = COLOR0; }\n";
    static const char* const pixelSource = "in vec4 colour; void main() { PIXEL_COLOR = colour; }\n";
    VertexElements elements(2);
    elements[0] = {2, 0, 0, "position"};
    elements[1] = {3, 5, 0, "color"};
    mClearShader = new QorResShader;
    mClearVB = new QorResVB;
    mClearIB = new QorResIB;
    if (auto* shader = dx11(mClearShader->getHandle()))
        shader->create(*this, CmdCreateShader(mClearShader->getHandle(), vertexSource, pixelSource,
                                              static_cast<uint32_t>(std::strlen(vertexSource)),
                                              static_cast<uint32_t>(std::strlen(pixelSource)), "", "", "", "",
                                              elements));
    if (auto* vb = dx11(mClearVB->getHandle())) vb->create(*this, elements, 4, 0);
    if (auto* ib = dx11(mClearIB->getHandle())) {
        static const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        QorTSharedPointer<QorSharedBuffer> bytes(new QorSharedBuffer(sizeof(indices)));
        std::memcpy(bytes->getData(), indices, sizeof(indices));
        ib->create(0, 6);
        ib->write(*this, {bytes, 0, sizeof(indices)});
    }
}

void QorSGraEng::QorImplDX11::clearWithQuad(const float rgba[4], float depth, int32_t stencil,
                                            uint32_t flags) {
    if (!mDevice) return;
    // Clip-space corners at the record's depth, in the record's colour.
    float vertices[4][7];
    static constexpr float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const float v[7] = {corners[i][0], corners[i][1], depth, rgba[0], rgba[1], rgba[2], rgba[3]};
        std::memcpy(vertices[i], v, sizeof(v));
    }
    QorTSharedPointer<QorSharedBuffer> bytes(new QorSharedBuffer(sizeof(vertices)));
    std::memcpy(bytes->getData(), vertices, sizeof(vertices));
    if (auto* vb = dx11(mClearVB->getHandle())) vb->write(*this, {bytes, 0, sizeof(vertices)});
    setCurrentShader(mClearShader->getHandle().get());
    mCurrentIB = mClearIB->getHandle();
    setCurrentVB(mClearVB->getHandle());

    const DepthStencilDesc depthStencil = mDepthStencil;
    const BlendDesc blend = mBlend;
    const RasterizerDesc rasterizer = mRasterizer;
    const uint32_t reference = mStencilRef;
    mRasterizer.cull = kCullNone;
    mBlend.targets[0].blendEnable = false;
    mBlend.targets[0].writeMask = (flags & 1u) ? 0xF : 0;
    mDepthStencil.depthEnable = true;
    mDepthStencil.depthFunc = kCompareAlways;
    mDepthStencil.depthWrite = (flags & 2u) != 0;
    if (flags & 4u) {
        mDepthStencil.stencilEnable = true;
        mDepthStencil.readMask = mDepthStencil.writeMask = 0xFF;
        mDepthStencil.front = {kStencilReplace, kStencilReplace, kStencilReplace, kCompareAlways};
        mStencilRef = static_cast<uint32_t>(stencil);
    } else {
        mDepthStencil.stencilEnable = false;
    }
    mTopology = PrimitiveType::TriangleList;
    applyState();
    if (mBoundIB) mDevice->drawIndexedPrimitive(mTopology, 0, 0, 4, 0, 2);
    mDepthStencil = depthStencil;
    mBlend = blend;
    mRasterizer = rasterizer;
    mStencilRef = reference;
}

void QorSGraEng::QorImplDX11::flip() {
    mRenderTime = mRenderTimer.getElapsed();
    if (!mDevice) return;
    if (mCaptureFlips) mDevice->readSurface(*mBackBuffer, mLastFlip);
    mDevice->present();
    DisplaySettings settings = readDisplaySettings();
    mVSync = settings.flags & 1u;
    if ((settings.width != mWidth || settings.height != mHeight) && settings.width && settings.height) {
        PresentParams params;
        params.backBufferWidth = settings.width;
        params.backBufferHeight = settings.height;
        params.backBufferFormat = DeviceFormat::A8R8G8B8;
        params.backBufferCount = 1;
        params.windowed = true;
        params.autoDepthStencil = true;
        params.depthStencilFormat = DeviceFormat::D24S8;
        params.presentInterval = mVSync;
        params.window = mainWindow();
        QorSResPool* pool = QorSResPool::getInstance();
        if (pool) pool->onLostDevice();
        mBackBuffer.reset();
        mDepthBuffer.reset();
        if (mDevice->reset(params)) {
            mWidth = settings.width;
            mHeight = settings.height;
        }
        mBackBuffer = mDevice->backBuffer();
        mDepthBuffer = mDevice->depthStencilSurface();
        if (pool) pool->onResetDevice();
        mViewportWidth = mWidth;
        mViewportHeight = mHeight;
    }
}

void QorSGraEng::QorImplDX11::draw(int32_t type, int32_t first, int32_t primitives) {
    mLastVertexCount = 0;
    if (!mDevice || type < 0 || type > 3) return;
    const uint32_t n = static_cast<uint32_t>(std::max(primitives, 0));
    static constexpr uint32_t perPrimitive[] = {1, 2, 3, 1};
    mTopology = static_cast<PrimitiveType>(type);
    applyState();
    mLastVertexCount = type == 3 ? n + 2 : n * perPrimitive[type];
    if (n) mDevice->drawPrimitive(mTopology, static_cast<uint32_t>(std::max(first, 0)), n);
}

void QorSGraEng::QorImplDX11::drawIndexed(int32_t type, int32_t first, int32_t indices) {
    if (!mDevice) return;
    if (type >= 0 && type <= 3) mTopology = static_cast<PrimitiveType>(type);
    applyState();
    const uint32_t count = static_cast<uint32_t>(std::max(indices, 0));
    uint32_t primitives = 0;
    switch (mTopology) {
    case PrimitiveType::PointList:
        primitives = count;
        break;
    case PrimitiveType::LineList:
        primitives = count / 2;
        break;
    case PrimitiveType::TriangleList:
        primitives = count / 3;
        break;
    case PrimitiveType::TriangleStrip:
        primitives = count > 2 ? count - 2 : 0;
        break;
    }
    mLastVertexCount = count;
    if (primitives && mBoundIB)
        mDevice->drawIndexedPrimitive(mTopology, 0, 0, UINT32_MAX / 4,
                                      static_cast<uint32_t>(std::max(first, 0)), primitives);
}

void QorSGraEng::QorImplDX11::applyState() {
    GraphicsDevice& d = *mDevice;
    const RasterizerDesc& r = mRasterizer;
    d.setRenderState(RenderState::CullMode, cullToDevice(r.cull));
    d.setRenderState(RenderState::ScissorTestEnable, r.scissor ? 1 : 0);
    d.setRenderState(RenderState::AlphaTestEnable, 0);

    const TargetBlendDesc& t = mBlend.targets[0];
    d.setRenderState(RenderState::AlphaBlendEnable, t.blendEnable ? 1 : 0);
    d.setRenderState(RenderState::SeparateAlphaBlendEnable, 1);
    d.setRenderState(RenderState::BlendOp, fromD3D11<BlendOp>(t.op));
    d.setRenderState(RenderState::SrcBlend, fromD3D11<BlendFactor>(t.src));
    d.setRenderState(RenderState::DestBlend, fromD3D11<BlendFactor>(t.dst));
    d.setRenderState(RenderState::BlendOpAlpha, fromD3D11<BlendOp>(t.opAlpha));
    d.setRenderState(RenderState::SrcBlendAlpha, fromD3D11<BlendFactor>(t.srcAlpha));
    d.setRenderState(RenderState::DestBlendAlpha, fromD3D11<BlendFactor>(t.dstAlpha));
    d.setRenderState(RenderState::ColorWriteEnable, t.writeMask);

    const DepthStencilDesc& s = mDepthStencil;
    d.setRenderState(RenderState::ZEnable, s.depthEnable ? 1 : 0);
    d.setRenderState(RenderState::ZWriteEnable, s.depthWrite ? 1 : 0);
    d.setRenderState(RenderState::ZFunc, fromD3D11<CompareFunc>(s.depthFunc));
    d.setRenderState(RenderState::StencilEnable, s.stencilEnable ? 1 : 0);
    // Front faces are clockwise; the device's Ccw states are the back face's.
    d.setRenderState(RenderState::StencilRef, mStencilRef & 0xFF);
    d.setRenderState(RenderState::StencilMask, s.readMask);
    d.setRenderState(RenderState::StencilWriteMask, s.writeMask);
    d.setRenderState(RenderState::TwoSidedStencilMode, 1);
    d.setRenderState(RenderState::StencilFunc, fromD3D11<CompareFunc>(s.front.func));
    d.setRenderState(RenderState::StencilFail, fromD3D11<StencilOp>(s.front.failOp));
    d.setRenderState(RenderState::StencilZFail, fromD3D11<StencilOp>(s.front.depthFailOp));
    d.setRenderState(RenderState::StencilPass, fromD3D11<StencilOp>(s.front.passOp));
    d.setRenderState(RenderState::CcwStencilFunc, fromD3D11<CompareFunc>(s.back.func));
    d.setRenderState(RenderState::CcwStencilFail, fromD3D11<StencilOp>(s.back.failOp));
    d.setRenderState(RenderState::CcwStencilZFail, fromD3D11<StencilOp>(s.back.depthFailOp));
    d.setRenderState(RenderState::CcwStencilPass, fromD3D11<StencilOp>(s.back.passOp));

    // Without independent blending every target blends as the first.
    for (uint32_t i = 1; i < kMaxColorTargets; ++i) {
        const TargetBlendDesc& b = mBlend.targets[mBlend.independentBlend ? i : 0];
        TargetBlend target;
        target.enable = b.blendEnable;
        target.op = static_cast<BlendOp>(fromD3D11<BlendOp>(b.op));
        target.src = static_cast<BlendFactor>(fromD3D11<BlendFactor>(b.src));
        target.dst = static_cast<BlendFactor>(fromD3D11<BlendFactor>(b.dst));
        target.opAlpha = static_cast<BlendOp>(fromD3D11<BlendOp>(b.opAlpha));
        target.srcAlpha = static_cast<BlendFactor>(fromD3D11<BlendFactor>(b.srcAlpha));
        target.dstAlpha = static_cast<BlendFactor>(fromD3D11<BlendFactor>(b.dstAlpha));
        target.writeMask = b.writeMask;
        d.setTargetBlend(i, target);
    }

    // The vertex and pixel stages' samplers; the compute stage's go with its dispatch.
    static constexpr uint32_t firstSampler[] = {kVertexSamplerFirst, 0};
    for (int stage = 0; stage < 2; ++stage)
        for (uint32_t i = 0; i < kSlots; ++i) {
            const SamplerDesc& sampler = mSamplers[stage][i];
            const uint32_t unit = firstSampler[stage] + i;
            d.setSamplerState(unit, SamplerState::MinFilter, (sampler.filter >> 4) & 1u);
            d.setSamplerState(unit, SamplerState::MagFilter, (sampler.filter >> 2) & 1u);
            d.setSamplerState(unit, SamplerState::AddressU, addressToDevice(sampler.addressU));
            d.setSamplerState(unit, SamplerState::AddressV, addressToDevice(sampler.addressV));
            uint32_t bias;
            std::memcpy(&bias, &sampler.mipLodBias, 4);
            d.setSamplerState(unit, SamplerState::MipLodBias, bias);
        }

    bindInputs();

    if (mCurrentIB && static_cast<uint32_t>(mCurrentIB->getSerial()) != mBoundIB) {
        auto* ib = static_cast<QorHandleIB::QorImplDX11*>(mCurrentIB->getImpl());
        if (ib && ib->buffer() && d.setIndices(ib->buffer())) mBoundIB = static_cast<uint32_t>(ib->mSerial);
    }

    // Each stage's staging goes whole into its current program's own buffer.
    QorSGraEng* engine = QorSGraEng::getInstance();
    if (!engine) return;
    for (int stage = 0; stage < 2; ++stage) {
        const uint32_t size = engine->getStagingSize(stage);
        auto* program = dx11(mCurrentShaders[stage]);
        if (!size || !program || !program->constantBuffer()) continue;
        d.updateConstantBuffer(*program->constantBuffer(), engine->getStagingData(stage),
                               std::min(size, engine->getStagingCapacity(stage)));
        d.setConstantBuffer(stage == 0 ? ShaderStage::Vertex : ShaderStage::Pixel, program->constantBuffer());
    }
}

void QorSGraEng::QorImplDX11::bindInputs() {
    auto* program = dx11(mCurrentShaders[0]);
    if (!program) return;
    // One slot per input, fed by the stream map; an input no buffer provides
    // gets an empty slot.
    std::vector<InputSlot> slots;
    const VertexElements& inputs = program->mElements;
    const size_t count = std::min<size_t>({inputs.size(), program->inputHashes().size(), kMaxInputs});
    for (size_t i = 0; i < count; ++i) {
        const QorVertexElement& e = inputs[i];
        if (e.mFormat < 0 || e.mFormat > 4 || e.mUsage < 0 || e.mUsage > 6) continue;
        InputSlot slot;
        slot.type = static_cast<VertexElementType>(e.mFormat);
        slot.usage = static_cast<VertexUsage>(e.mUsage);
        slot.usageIndex = e.mUsageIndex;
        auto found = mStreams.find(program->inputHashes()[i]);
        if (auto* vb = found != mStreams.end() ? dx11(found->second.buffer) : nullptr; vb && vb->buffer()) {
            slot.buffer = vb->buffer();
            slot.offset = found->second.offset;
            slot.stride = found->second.stride;
        }
        slots.push_back(std::move(slot));
    }
    mDevice->setInputSlots(slots);
}

void QorSGraEng::QorImplDX11::setScissorRect(float x, float y, float w, float h) {
    if (!mDevice) return;
    const float W = static_cast<float>(mViewportWidth), H = static_cast<float>(mViewportHeight);
    const float wp = std::max(0.0f, w), hp = std::max(0.0f, h);
    const float oddW = wp > 0 ? static_cast<float>(mViewportWidth % 2) : 0.0f;
    const float oddH = hp > 0 ? static_cast<float>(mViewportHeight % 2) : 0.0f;
    const float leftSum = W * 0.5f + x + oddW;
    const float topSum = H * 0.5f - y - hp;
    auto clampTo = [](int32_t v, uint32_t limit) {
        return std::clamp<int32_t>(v, 0, static_cast<int32_t>(limit));
    };
    DeviceRect rect;
    rect.left = clampTo(truncated(leftSum), mViewportWidth);
    rect.right = clampTo(truncated(leftSum + wp), mViewportWidth);
    rect.top = clampTo(truncated(topSum), mViewportHeight);
    rect.bottom = clampTo(truncated(topSum + hp + oddH), mViewportHeight);
    mDevice->setScissorRect(rect);
}

void QorSGraEng::QorImplDX11::setBlendMode(int32_t colourMode, int32_t alphaMode) {
    if (colourMode < 0 || colourMode > 10 || alphaMode < 0 || alphaMode > 10) return;
    TargetBlendDesc& t = mBlend.targets[0];
    if (colourMode == 0 && alphaMode == 0) {
        t.blendEnable = false;
        mDepthStencil.depthWrite = true;
        return;
    }
    t.blendEnable = true;
    mDepthStencil.depthWrite = colourMode == 0 || colourMode == 1;
    const BlendRow& c = kBlendModes[colourMode];
    const BlendRow& a = kBlendModes[alphaMode];
    t.op = c.op;
    t.src = c.src;
    t.dst = c.dst;
    t.opAlpha = a.opAlpha;
    t.srcAlpha = a.srcAlpha;
    t.dstAlpha = a.dstAlpha;
}

void QorSGraEng::QorImplDX11::setSamplerState(int32_t stage, uint32_t slot, int32_t setting, int32_t value) {
    if (stage < 0 || stage >= kStages || slot >= kSlots) return;
    SamplerDesc& s = mSamplers[stage][slot];
    switch (setting) {
    case 0:
    case 1:
        if (value == 0 || value == 1)
            (setting == 0 ? mMinFilter : mMagFilter)[stage][slot] = static_cast<uint32_t>(value);
        s.filter = (mMinFilter[stage][slot] * 16) | (mMagFilter[stage][slot] * 4) | 1;
        break;
    case 2:
    case 3: {
        static constexpr uint32_t modes[] = {kAddressWrap, kAddressClamp, kAddressMirror};
        if (value < 0 || value > 2) return;
        (setting == 2 ? s.addressU : s.addressV) = modes[value];
        break;
    }
    case 4:
        std::memcpy(&s.mipLodBias, &value, 4);
        break;
    default:
        break;
    }
}

void QorSGraEng::QorImplDX11::setFaceCullingMode(int32_t mode) {
    static constexpr uint32_t modes[] = {kCullNone, kCullFront, kCullBack};
    if (mode >= 0 && mode <= 2) mRasterizer.cull = modes[mode];
}

void QorSGraEng::QorImplDX11::setColorMask(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    mBlend.targets[0].writeMask =
        static_cast<uint8_t>((red ? 1 : 0) | (green ? 2 : 0) | (blue ? 4 : 0) | (alpha ? 8 : 0));
}

void QorSGraEng::QorImplDX11::setRenderState(int32_t state, int32_t value) {
    if (state == 0) mDepthStencil.stencilEnable = value == 1;
    if (state == 1) mDepthStencil.depthEnable = value == 1;
}

void QorSGraEng::QorImplDX11::setStencilFunc(int32_t func, int32_t reference, int32_t mask) {
    // The compare table numbers functions 1 (never) to 8 (always), as Direct3D does.
    if (func < 1 || func > 8) return;
    mDepthStencil.front.func = mDepthStencil.back.func = static_cast<uint32_t>(func);
    mDepthStencil.readMask = static_cast<uint8_t>(mask & 0xFF);
    mDepthStencil.writeMask = 0xFF;
    mStencilRef = static_cast<uint32_t>(reference);
}

void QorSGraEng::QorImplDX11::setStencilOp(const int32_t front[3], const int32_t back[3]) {
    for (int i = 0; i < 3; ++i)
        if (front[i] < 1 || front[i] > 8 || back[i] < 1 || back[i] > 8) return;
    auto set = [](StencilFaceDesc& face, const int32_t ops[3]) {
        face.failOp = static_cast<uint32_t>(ops[0]);
        face.depthFailOp = static_cast<uint32_t>(ops[1]);
        face.passOp = static_cast<uint32_t>(ops[2]);
    };
    set(mDepthStencil.front, front);
    set(mDepthStencil.back, back);
}

void QorSGraEng::QorImplDX11::setCurrentVB(const QorTSharedPointer<QorHandleVB>& handle, uint32_t slot,
                                           int32_t stage) {
    auto* vb = dx11(handle);
    if (!vb) return;
    if (vb->isStructured()) {
        if (!mDevice || slot >= kSlots || stage < 0 || stage >= kStages) return;
        const auto serial = static_cast<uint32_t>(vb->mSerial);
        if (stage == 2) {
            mDevice->setShaderBuffer(2, slot, vb->buffer());
            vb->mUavSlot = static_cast<int32_t>(slot);
            mUavSerials[slot] = serial;
            return;
        }
        // A buffer still writable at a compute slot is taken from there first.
        if (vb->mUavSlot >= 0 && mUavSerials[static_cast<size_t>(vb->mUavSlot)] == serial) {
            mDevice->setShaderBuffer(2, static_cast<uint32_t>(vb->mUavSlot), nullptr);
            mUavSerials[static_cast<size_t>(vb->mUavSlot)] = 0;
        }
        vb->mUavSlot = -1;
        mDevice->setShaderBuffer(static_cast<uint32_t>(stage), slot, vb->buffer());
        return;
    }
    // One vertex buffer feeds every input until the next one is made current.
    mStreams.clear();
    for (const ElementRecord& r : vb->records()) mStreams[r.hash] = StreamEntry{handle, r.offset, r.stride};
}

void QorSGraEng::QorImplDX11::setCurrentSeparateShader(
    const QorTSharedPointer<QorHandleSeparateShader>& handle) {
    auto* program = dx11(handle);
    if (!program || program->mStage < 0 || program->mStage > 2) return;
    const auto stage = static_cast<size_t>(program->mStage);
    const auto serial = static_cast<uint32_t>(program->mSerial);
    if (serial != mBoundPrograms[stage]) {
        if (mDevice) mDevice->setShader(static_cast<ShaderStage>(stage), program->shader());
        mBoundPrograms[stage] = serial;
    }
    if (QorSGraEng* engine = QorSGraEng::getInstance())
        engine->applyUniformLayout(program->mStage, program->mLayout.get(), kBuiltinConstantSize);
    mCurrentShaders[stage] = handle;
}

void QorSGraEng::QorImplDX11::setCurrentTex(QorHandleTexture* handle, uint32_t slot, int32_t stage) {
    static constexpr uint32_t firstUnit[] = {kVertexSamplerFirst, 0, kComputeSamplerFirst};
    if (!mDevice || stage < 0 || stage >= kStages || slot >= kSlots) return;
    auto* texture = handle ? static_cast<QorHandleTexture::QorImplDX11*>(handle->getImpl()) : nullptr;
    mDevice->setTexture(firstUnit[stage] + slot, texture ? texture->texture() : nullptr);
}

void QorSGraEng::QorImplDX11::dispatchCompute(uint32_t x, uint32_t y, uint32_t z) {
    if (!mDevice) return;
    for (uint32_t i = 0; i < kSlots; ++i) {
        const SamplerDesc& sampler = mSamplers[2][i];
        const uint32_t unit = kComputeSamplerFirst + i;
        mDevice->setSamplerState(unit, SamplerState::MinFilter, (sampler.filter >> 4) & 1u);
        mDevice->setSamplerState(unit, SamplerState::MagFilter, (sampler.filter >> 2) & 1u);
        mDevice->setSamplerState(unit, SamplerState::AddressU, addressToDevice(sampler.addressU));
        mDevice->setSamplerState(unit, SamplerState::AddressV, addressToDevice(sampler.addressV));
    }
    QorSGraEng* engine = QorSGraEng::getInstance();
    auto* program = dx11(mCurrentShaders[2]);
    if (engine && program && program->constantBuffer() && engine->getStagingSize(2)) {
        mDevice->updateConstantBuffer(*program->constantBuffer(), engine->getStagingData(2),
                                      std::min(engine->getStagingSize(2), engine->getStagingCapacity(2)));
        mDevice->setConstantBuffer(ShaderStage::Compute, program->constantBuffer());
    }
    mDevice->dispatchCompute(x, y, z);
}

void QorSGraEng::QorImplDX11::setCurrentShader(QorHandleShader* handle) {
    auto* shader = handle ? static_cast<QorHandleShader::QorImplDX11*>(handle->getImpl()) : nullptr;
    if (!shader) return;
    if (shader->mVertex) setCurrentSeparateShader(shader->mVertex->getHandle());
    if (shader->mPixel) setCurrentSeparateShader(shader->mPixel->getHandle());
}

// ---- handle implementations ----

void QorSGraEng::QorHandleIB::QorImplDX11::create(int32_t wide, uint32_t count) {
    mCount = count;
    mWide = wide;
}

void QorSGraEng::QorHandleIB::QorImplDX11::write(QorSGraEng::QorImplDX11& owner,
                                                 const QorGraCmd::BufferView& source) {
    mBuffer.reset();
    const uint8_t* bytes = viewData(source);
    GraphicsDevice* device = owner.device();
    if (!bytes || !source.mCount || !device) return;
    mBuffer =
        device->createIndexBuffer(source.mCount, kUsageWriteOnly,
                                  mWide ? IndexFormat::Index32 : IndexFormat::Index16, ResourcePool::Managed);
    if (uint8_t* target = mBuffer ? mBuffer->lock(0, source.mCount, true) : nullptr) {
        std::memcpy(target, bytes, source.mCount);
        mBuffer->unlock();
    }
    if (static_cast<uint32_t>(mSerial) == owner.boundIBSerial()) owner.forgetBoundIB();
}

bool QorSGraEng::QorHandleVB::QorImplDX11::create(QorSGraEng::QorImplDX11& owner,
                                                  const VertexElements& elements, uint32_t count,
                                                  uint32_t flags) {
    mRecords.clear();
    mElements.clear();
    mByteSize = mStride = 0;
    if (elements.size() > kMaxInputs) return false;
    mElements = elements;
    mCount = count;
    mFlags = flags;
    uint32_t total = 0;
    for (const QorVertexElement& e : elements) total += elementSize(e.mFormat);
    uint32_t offset = 0;
    for (const QorVertexElement& e : elements) {
        const uint32_t size = elementSize(e.mFormat);
        const uint32_t hash = QorSGraEng::getVertexSemanticHash(e.mUsage, e.mUsageIndex);
        if (flags & kPlanar) {
            // Each element's values follow the previous element's array.
            mRecords.push_back({hash, offset, size});
            offset += size * count;
        } else {
            mRecords.push_back({hash, offset, total});
            offset += size;
        }
    }
    mStride = total;
    mByteSize = (flags & kPlanar) ? offset : total * count;
    // A structured buffer exists from its creation, without data.
    if ((flags & kStructured) && owner.device() && mByteSize)
        mBuffer = owner.device()->createVertexBuffer(mByteSize, 0, ResourcePool::Default);
    return true;
}

void QorSGraEng::QorHandleVB::QorImplDX11::write(QorSGraEng::QorImplDX11& owner,
                                                 const QorGraCmd::BufferView& source) {
    mBuffer.reset();
    const uint8_t* bytes = viewData(source);
    GraphicsDevice* device = owner.device();
    if (!bytes || !source.mCount || !device) return;
    mBuffer = device->createVertexBuffer(source.mCount, kUsageWriteOnly, ResourcePool::Managed);
    if (uint8_t* target = mBuffer ? mBuffer->lock(0, source.mCount, true) : nullptr) {
        std::memcpy(target, bytes, source.mCount);
        mBuffer->unlock();
    }
}

// ---- textures and render targets ----

namespace {

struct TextureFormat {
    DeviceFormat device = DeviceFormat::Unknown;
    uint32_t bits = 0;
};

TextureFormat textureFormat(int32_t code) {
    using F = DeviceFormat;
    static const TextureFormat table[34] = {{F::A8R8G8B8, 32},
                                            {F::A8R8G8B8, 24},
                                            {F::A1R5G5B5, 16},
                                            {F::R5G6B5, 16},
                                            {F::R5G6B5, 16},
                                            {F::A8, 8},
                                            {F::A8, 4},
                                            {F::BC1, 0},
                                            {F::BC2, 0},
                                            {F::BC3, 0},
                                            {F::BC4, 0},
                                            {F::BC5, 0},
                                            {F::BC6H, 0},
                                            {F::BC7, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::BC1, 0},
                                            {F::A2B10G10R10, 32},
                                            {F::R11G11B10F, 32},
                                            {F::A16B16G16R16F, 64},
                                            {F::A16B16G16R16I, 64},
                                            {F::R8, 0},
                                            {F::R8G8, 0}};
    return code >= 0 && code < 34 ? table[code] : TextureFormat{};
}

} // namespace

DeviceFormat QorDX11::getDxgiFormat(int32_t code) {
    return textureFormat(code).device;
}

uint32_t QorDX11::getBitsPerPixel(int32_t code) {
    return textureFormat(code).bits;
}

namespace {

// A little-endian word of a byte range, or false when it lies outside.
bool wordAt(const uint8_t* data, uint64_t size, uint64_t at, uint32_t& out) {
    if (at > size || size - at < 4) return false;
    std::memcpy(&out, data + at, 4);
    return true;
}

// A small unsigned or half float (5-bit exponent) as a byte: clamped to
// 0 ... 1, times 255, truncated; not-a-number reads 0.
uint8_t smallFloatByte(uint32_t bits, uint32_t mantissaBits, bool hasSign) {
    const uint32_t mantissa = bits & ((1u << mantissaBits) - 1u);
    const uint32_t exponent = (bits >> mantissaBits) & 31u;
    const bool negative = hasSign && (bits >> (mantissaBits + 5)) & 1u;
    float value;
    if (exponent == 31)
        value = mantissa ? 0.0f : 1.0f;
    else if (exponent == 0)
        value = std::ldexp(static_cast<float>(mantissa), -14 - static_cast<int>(mantissaBits));
    else
        value = std::ldexp(1.0f + std::ldexp(static_cast<float>(mantissa), -static_cast<int>(mantissaBits)),
                           static_cast<int>(exponent) - 15);
    if (negative) value = 0.0f;
    return static_cast<uint8_t>(std::min(value, 1.0f) * 255.0f);
}

} // namespace

void QorSGraEng::QorHandleTexture::QorImplDX11::create(QorSGraEng::QorImplDX11& owner, int32_t dynamic,
                                                       int32_t format, int32_t width, int32_t height,
                                                       uint32_t flags) {
    mTexture.reset();
    GraphicsDevice* device = owner.device();
    const DeviceFormat f = getDxgiFormat(format);
    if (!device || width <= 0 || height <= 0 || f == DeviceFormat::Unknown) return;
    uint32_t levels = 1;
    if (flags & kContainer)
        while (std::max(width, height) >> levels) ++levels;
    mTexture = device->createMipTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), levels,
                                        (flags & kRenderTarget) ? kUsageRenderTarget : 0u, f);
    mWidth = width;
    mHeight = height;
    mFormat = format;
    mDynamic = dynamic;
    mFlags = flags;
}

void QorSGraEng::QorHandleTexture::QorImplDX11::createDepth(QorSGraEng::QorImplDX11& owner, int32_t width,
                                                            int32_t height) {
    mTexture.reset();
    if (GraphicsDevice* device = owner.device(); device && width > 0 && height > 0)
        mTexture = device->createMipTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                            kUsageDepthStencil, DeviceFormat::D24S8);
    mWidth = width;
    mHeight = height;
}

void QorSGraEng::QorHandleTexture::QorImplDX11::write(int32_t format, const QorGraCmd::BufferView& source,
                                                      int32_t x, int32_t y, int32_t w, int32_t h) {
    const uint8_t* data = viewData(source);
    if (!mTexture || !data || format != mFormat) return;
    if (mFlags & kContainer) return writeContainer(data, source.mCount);
    const int64_t W = mWidth, H = mHeight;
    if (x <= -W || x >= W || y <= -H || y >= H || w <= 0 || h <= 0) return;
    const uint32_t bits = getBitsPerPixel(format);
    if (bits == 0) return; // written only through containers
    uint64_t row = static_cast<uint64_t>(w) * bits / 8;
    uint64_t available = source.mCount;
    // Rows above the texture are skipped; columns left of it copied out.
    if (y < 0) {
        const uint64_t skip = static_cast<uint64_t>(-static_cast<int64_t>(y)) * row;
        if (skip >= available) return;
        data += skip;
        available -= skip;
        h += y;
        y = 0;
    }
    std::vector<uint8_t> temporary;
    if (x < 0) {
        w += x;
        const uint64_t skip = static_cast<uint64_t>(-static_cast<int64_t>(x)) * bits / 8;
        const uint64_t kept = static_cast<uint64_t>(std::max(w, 0)) * bits / 8;
        if (w <= 0 || h <= 0 || (static_cast<uint64_t>(h) - 1) * row + skip + kept > available) return;
        temporary.resize(kept * static_cast<uint64_t>(h));
        for (int32_t r = 0; r < h; ++r)
            std::memcpy(temporary.data() + kept * static_cast<uint64_t>(r),
                        data + row * static_cast<uint64_t>(r) + skip, kept);
        data = temporary.data();
        available = temporary.size();
        row = kept;
        x = 0;
    }
    if (w <= 0 || h <= 0) return;
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(x) + w, W));
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(y) + h, H));
    // The rows read must lie inside the source: a shorter source writes nothing.
    const uint64_t sourcePixel = format == 1 ? 3 : formatBytesPerPixel(mTexture->format());
    const uint64_t rows = static_cast<uint64_t>(bottom - y), pixels = static_cast<uint64_t>(right - x);
    if (rows == 0 || (rows - 1) * row + pixels * sourcePixel > available) return;
    std::vector<uint8_t> widened;
    uint64_t pitch = row;
    if (format == 1) {
        // Three bytes a pixel, red first, become blue, green, red and alpha 255.
        widened.resize(rows * pixels * 4);
        for (uint64_t r = 0; r < rows; ++r)
            for (uint64_t i = 0; i < pixels; ++i) {
                const uint8_t* p = data + r * row + i * 3;
                uint8_t* q = widened.data() + (r * pixels + i) * 4;
                q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = 255;
            }
        data = widened.data();
        pitch = pixels * 4;
    }
    mTexture->writeLevel(0, {x, y, right, bottom}, data, static_cast<uint32_t>(pitch));
}

// The container: the directory's offset at 0 and its entry count at 8; the
// first entry's first word is the offset of the level table; byte 34 the
// level count. The level table: its first entry's offset, the entry stride
// and the entry count; entry i: the offset of level i's data (from the
// table) at 0 and its row pitch at 8.
void QorSGraEng::QorHandleTexture::QorImplDX11::writeContainer(const uint8_t* data, uint64_t size) {
    uint32_t directory = 0, entries = 0, table = 0;
    if (!wordAt(data, size, 0, directory) || !wordAt(data, size, 8, entries) || entries == 0 || size < 35 ||
        !wordAt(data, size, directory, table))
        return;
    const uint32_t count = data[34];
    uint32_t first = 0, stride = 0, tableEntries = 0;
    if (!wordAt(data, size, table, first) || !wordAt(data, size, uint64_t(table) + 4, stride) ||
        !wordAt(data, size, uint64_t(table) + 8, tableEntries))
        return;
    const uint32_t block = formatBlockBytes(mTexture->format());
    for (uint32_t i = 0; i < count && i < tableEntries && i < mTexture->levels(); ++i) {
        const uint64_t entry = uint64_t(table) + first + uint64_t(i) * stride;
        uint32_t offset = 0, pitch = 0;
        if (!wordAt(data, size, entry, offset) || !wordAt(data, size, entry + 8, pitch)) return;
        const uint32_t w = std::max(static_cast<uint32_t>(mWidth) >> i, 1u),
                       h = std::max(static_cast<uint32_t>(mHeight) >> i, 1u);
        const uint64_t rows = block ? (h + 3) / 4 : h;
        const uint64_t at = uint64_t(table) + offset;
        // A level whose rows leave the container is not written.
        if (at > size || rows * pitch > size - at) return;
        mTexture->writeLevel(i, {0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)}, data + at, pitch);
    }
}

void QorSGraEng::QorHandleTexture::QorImplDX11::exportTo(QorSGraEng::QorImplDX11& owner,
                                                         const QorGraCmd::BufferView& destination, int32_t x,
                                                         int32_t y, int32_t w, int32_t h) {
    GraphicsDevice* device = owner.device();
    const int64_t W = mWidth, H = mHeight;
    if (!device || !mTexture || w <= 0 || h <= 0 || x <= -W || x >= W || y <= -H || y >= H) return;
    const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
    QorSharedBuffer* target = destination.mBuffer.get();
    if (!target || destination.mCount < bytes || !viewData(destination)) return;
    if (mFormat != 0 && mFormat != 29 && mFormat != 30) return;
    std::vector<uint8_t> pixels;
    if (!device->readTexture(*mTexture, pixels)) return;
    const uint32_t size = formatBytesPerPixel(mTexture->format());
    uint8_t* out = target->getData() + destination.mOffset;
    // Pixels outside the texture leave the destination's bytes as they were.
    for (int32_t r = 0; r < h; ++r)
        for (int32_t i = 0; i < w; ++i) {
            const int64_t sx = static_cast<int64_t>(x) + i, sy = static_cast<int64_t>(y) + r;
            if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
            const uint8_t* p =
                pixels.data() +
                (static_cast<uint64_t>(sy) * static_cast<uint64_t>(W) + static_cast<uint64_t>(sx)) * size;
            uint8_t* q =
                out + (static_cast<uint64_t>(r) * static_cast<uint64_t>(w) + static_cast<uint64_t>(i)) * 4;
            if (mFormat == 0) {
                std::memcpy(q, p, 4);
            } else if (mFormat == 29) {
                uint32_t v;
                std::memcpy(&v, p, 4);
                q[0] = smallFloatByte(v >> 22, 5, false);
                q[1] = smallFloatByte((v >> 11) & 0x7FF, 6, false);
                q[2] = smallFloatByte(v & 0x7FF, 6, false);
                q[3] = 255;
            } else {
                uint16_t halves[4];
                std::memcpy(halves, p, 8);
                q[0] = smallFloatByte(halves[2], 10, true);
                q[1] = smallFloatByte(halves[1], 10, true);
                q[2] = smallFloatByte(halves[0], 10, true);
                q[3] = smallFloatByte(halves[3], 10, true);
            }
        }
}

void QorSGraEng::QorHandleRTarget::QorImplDX11::create(QorSGraEng::QorImplDX11& owner, QorResRTarget& target,
                                                       int32_t format, int32_t depthMode, int32_t width,
                                                       int32_t height) {
    release();
    if (width <= 0 || height <= 0) return;
    QorHandleRTarget* handle = target.getHandle().get();
    auto* colour = handle && handle->mColorTexture
                       ? static_cast<QorHandleTexture::QorImplDX11*>(handle->mColorTexture->getImpl())
                       : nullptr;
    if (!colour) return;
    colour->create(owner, 0, format, width, height, QorHandleTexture::QorImplDX11::kRenderTarget);
    if (!colour->texture()) return;
    mColorView = colour->texture()->surface();
    mWidth = static_cast<uint32_t>(width);
    mHeight = static_cast<uint32_t>(height);
    if (depthMode == 1) return;
    auto* depth = handle->mDepthTexture
                      ? static_cast<QorHandleTexture::QorImplDX11*>(handle->mDepthTexture->getImpl())
                      : nullptr;
    if (QorResTexture* resource = target.getDepthTexture()) {
        resource->mWidth = width;
        resource->mHeight = height;
    }
    if (!depth) return;
    depth->createDepth(owner, width, height);
    if (depth->texture()) mDepthView = depth->texture()->surface();
}

void QorSGraEng::QorHandleRTarget::QorImplDX11::release() {
    mDepthView.reset();
    mColorView.reset();
}

QorSGraEng::QorHandleShader::QorImplDX11::~QorImplDX11() {
    mPixel.reset();
    mVertex.reset();
}

void QorSGraEng::QorHandleShader::QorImplDX11::create(QorSGraEng::QorImplDX11& owner,
                                                      const CmdCreateShader& cmd) {
    // Programs come from the record's code (GLSL for our device layer); its
    // source texts and profiles are not read.
    mVertex = new QorResSeparateShader(0, nullptr);
    mPixel = new QorResSeparateShader(1, nullptr);
    mVertex->setVertexElements(cmd.mElements);
    const struct {
        QorResSeparateShader* shader;
        const void* code;
        uint32_t size;
    } stages[] = {{mVertex.get(), cmd.mVertexCode, cmd.mVertexCodeSize},
                  {mPixel.get(), cmd.mPixelCode, cmd.mPixelCodeSize}};
    for (const auto& stage : stages) {
        auto* program = dx11(stage.shader->getHandle());
        if (!program || !stage.code) continue;
        QorTSharedPointer<QorSharedBuffer> code(QorSharedBuffer::createCopy(stage.code, stage.size));
        program->create(owner, {code, 0, stage.size});
    }
}

void QorSGraEng::QorHandleSeparateShader::QorImplDX11::create(QorSGraEng::QorImplDX11& owner,
                                                              const QorGraCmd::BufferView& code) {
    mShader.reset();
    mConstants.reset();
    mInputHashes.clear();
    mConstantSize = 0;
    GraphicsDevice* device = owner.device();
    const uint8_t* bytes = viewData(code);
    if (mStage < 0 || mStage > 2) return;
    uint32_t layoutSize = 0;
    if (mLayout && mLayout->getSize() >= 16) std::memcpy(&layoutSize, mLayout->getData() + 12, 4);
    if (mStage == 0) {
        for (const QorVertexElement& e : mElements)
            mInputHashes.push_back(QorSGraEng::getVertexSemanticHash(e.mUsage, e.mUsageIndex));
        mConstantSize = mLayout ? layoutSize : QorSGraEng::QorImplDX11::kBuiltinConstantSize;
    } else {
        mConstantSize = layoutSize;
    }
    if (device && mConstantSize) mConstants = device->createConstantBuffer(mConstantSize);
    if (!device || !bytes) return;
    std::string log;
    mShader = device->createShader(static_cast<ShaderStage>(mStage),
                                   std::span<const uint8_t>(bytes, code.mCount), log);
    if (!log.empty()) mLog = log.c_str();
}
