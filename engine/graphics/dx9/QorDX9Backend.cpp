#include "engine/graphics/dx9/QorDX9Backend.h"

#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/dx9/QorDX9Resources.h"
#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/math/Matrix.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSFrameWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using namespace platform;

namespace {

void reportDeviceFailure(const std::string& reason) {
    std::string text = "The graphics device could not be created: " + reason;
    showErrorBox(kWindowTitle, text.c_str());
    if (QorSFrameWindow* frame = QorSFrameWindow::getInstance()) frame->postQuitMessage(1);
}

// Truncation towards zero of an f32 sum, kept within int range.
int32_t truncated(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

struct BlendFactors {
    BlendOp op;
    BlendFactor src, dst;
};

BlendFactors blendFactors(int32_t mode) {
    using F = BlendFactor;
    static const BlendFactors table[] = {
        {BlendOp::Add, F::One, F::Zero},
        {BlendOp::Add, F::SrcAlpha, F::InvSrcAlpha},
        {BlendOp::Add, F::SrcAlpha, F::InvSrcAlpha},
        {BlendOp::Add, F::SrcAlpha, F::One},
        {BlendOp::RevSubtract, F::SrcAlpha, F::One},
        {BlendOp::Add, F::Zero, F::SrcColor},
        {BlendOp::Add, F::DestColor, F::InvSrcAlpha},
        {BlendOp::Add, F::InvDestColor, F::One},
        {BlendOp::Add, F::InvDestColor, F::InvSrcColor},
        {BlendOp::Add, F::InvDestColor, F::Zero},
        {BlendOp::Add, F::Zero, F::One},
    };
    return table[mode];
}

constexpr CompareFunc kCompareFuncs[] = {
    CompareFunc::Never,        CompareFunc::Less,  CompareFunc::LessEqual, CompareFunc::Greater,
    CompareFunc::GreaterEqual, CompareFunc::Equal, CompareFunc::NotEqual,  CompareFunc::Always};
constexpr StencilOp kStencilOps[] = {StencilOp::Keep,    StencilOp::Zero,  StencilOp::Replace,
                                     StencilOp::IncrSat, StencilOp::Incr,  StencilOp::DecrSat,
                                     StencilOp::Decr,    StencilOp::Invert};

template <class E> uint32_t value(E e) {
    return static_cast<uint32_t>(e);
}

} // namespace

QorDX9Backend::QorDX9Backend() {
    readDisplaySettings = readEngineDisplaySettings;
    mainWindow = getFrameWindowHandle;
    lostDevicePass = [] {
        if (QorSResPool* pool = QorSResPool::getInstance()) pool->onLostDevice();
    };
    resetDevicePass = [] {
        if (QorSResPool* pool = QorSResPool::getInstance()) pool->onResetDevice();
    };
    onDeviceFailure = reportDeviceFailure;
    mPresentParams.backBufferWidth = 1920;
    mPresentParams.backBufferHeight = 1080;
}

QorDX9Backend* QorDX9Backend::getActive() {
    QorSGraEng* engine = QorSGraEng::getInstance();
    auto* impl = engine ? dynamic_cast<QorSGraEng::QorImplDX9*>(engine->getImpl()) : nullptr;
    return impl ? &impl->backend() : nullptr;
}

QorDX9Backend::~QorDX9Backend() {
    for (auto& s : mCurrentShaders) s.reset();
    mDepthStencil.reset();
    mBackBuffer.reset();
    mDevice.reset();
}

bool QorDX9Backend::isHighRefreshRate() const {
    DisplayMode mode;
    return mDevice && mDevice->currentDisplayMode(mode) && mode.refreshRate > 119;
}

void QorDX9Backend::init() {
    std::unique_ptr<GraphicsDevice> device = createGraphicsDevice();
    if (!device) {
        mFailed = true;
        onDeviceFailure("no graphics device");
        return;
    }
    mDevice = std::move(device);
    mAdapter = 0;
    mPresentParams = {};
    QorDX9DisplaySettings settings = readDisplaySettings();
    setupPresentParameters(settings);
    mPresentParams.depthStencilFormat =
        mDevice->supportsDepthStencilFormat(DeviceFormat::D24S8) ? DeviceFormat::D24S8 : DeviceFormat::D16;
    if (!mDevice->create(mPresentParams, VertexProcessing::Hardware) &&
        !mDevice->create(mPresentParams, VertexProcessing::Software)) {
        // Every handler needs the device: without one the program ends.
        std::string reason = mDevice->error();
        mDevice.reset();
        mFailed = true;
        onDeviceFailure(reason);
        return;
    }
    mDevice->setKeepPresentedFrame(mKeepPresented);
    mBackBuffer = mDevice->backBuffer();
    mDepthStencil = mDevice->depthStencilSurface();
    setViewport(settings.width, settings.height);
}

void QorDX9Backend::setupPresentParameters(const QorDX9DisplaySettings& settings) {
    PresentParams& p = mPresentParams;
    p.backBufferFormat = DeviceFormat::X8R8G8B8;
    p.backBufferCount = 1;
    p.window = mainWindow();
    p.autoDepthStencil = true;
    p.discardDepthStencil = true;
    p.windowed = (settings.flags & 2u) == 0;
    p.presentInterval = (settings.flags & 1u) ? 1 : 0;
    if (p.windowed) {
        p.backBufferWidth = settings.width;
        p.backBufferHeight = settings.height;
    } else {
        uint32_t minimum = (settings.flags & 4u) ? settings.minRefreshRate : 0;
        DisplayMode best;
        uint64_t bestArea = 0;
        bool found = false;
        uint32_t count = mDevice->displayModeCount(DeviceFormat::X8R8G8B8);
        for (uint32_t i = 0; i < count; ++i) {
            DisplayMode mode;
            if (!mDevice->displayMode(DeviceFormat::X8R8G8B8, i, mode)) continue;
            uint64_t area = static_cast<uint64_t>(mode.width) * mode.height;
            if (mode.refreshRate >= minimum && area > bestArea) {
                best = mode;
                bestArea = area;
                found = true;
            }
        }
        if (!found) mDevice->currentDisplayMode(best);
        p.backBufferWidth = best.width;
        p.backBufferHeight = best.height;
    }
    p.refreshRate = 0;
    mApplied = settings;
}

void QorDX9Backend::setViewport(uint32_t width, uint32_t height) {
    // The depth range is 0 to 0, as the original sets it.
    mDevice->setViewport({0, 0, width, height, 0.0f, 0.0f});
    mViewportWidth = width;
    mViewportHeight = height;
}

void QorDX9Backend::beginScene() {
    if (!mDevice) return;
    if (mDrawFilter) setDrawsSkipped(!mDrawFilter());
    mRenderTimer.restart();
    mDevice->beginScene();
    mDevice->setRenderState(RenderState::ZEnable, 0);
    mDevice->setRenderState(RenderState::ScissorTestEnable, 1);
    mDevice->setRenderState(RenderState::AlphaTestEnable, 1);
    mDevice->setRenderState(RenderState::AlphaFunc, value(CompareFunc::Greater));
    mDevice->setRenderState(RenderState::AlphaRef, 0);
    mDevice->setRenderState(RenderState::SeparateAlphaBlendEnable, 1);
    mDevice->setRenderState(RenderState::ZFunc, value(CompareFunc::LessEqual));
}

void QorDX9Backend::endScene() {
    if (mDevice) mDevice->endScene();
}

namespace {
uint32_t channelByte(float v) {
    // The float times 255, truncated, low 8 bits; out-of-range values wrap
    // as a 32-bit integer conversion would.
    float scaled = v * 255.0f;
    if (!(scaled == scaled)) return 0;
    int64_t whole = std::fabs(scaled) < 9.2e18f ? static_cast<int64_t>(scaled) : 0;
    return static_cast<uint32_t>(whole) & 0xFFu;
}
} // namespace

void QorDX9Backend::clear(float red, float green, float blue, float alpha, float depth, int32_t stencil,
                          uint32_t flags) {
    if (!mDevice || mDrawsSkipped) return;
    uint32_t argb =
        channelByte(alpha) << 24 | channelByte(red) << 16 | channelByte(green) << 8 | channelByte(blue);
    mDevice->clear(flags & 7u, argb, depth, static_cast<uint32_t>(stencil));
}

void QorDX9Backend::flip() {
    if (!mDevice) return;
    // A skipped frame has nothing new to show: the window keeps the last one.
    DeviceResult r = mDrawsSkipped ? DeviceResult::Ok : mDevice->present();
    bool readyForReset =
        r == DeviceResult::DeviceLost && mDevice->testCooperativeLevel() == DeviceResult::DeviceNotReset;
    mRenderTime = mRenderTimer.getElapsed();
    QorDX9DisplaySettings settings = readDisplaySettings();
    bool unchanged = settings.width == mApplied.width && settings.height == mApplied.height &&
                     settings.minRefreshRate == mApplied.minRefreshRate && settings.flags == mApplied.flags;
    if (!readyForReset && unchanged) return;
    if (settings.width != 0 && settings.height != 0) resetDevice(settings);
    resetStateCache();
}

void QorDX9Backend::resetDevice(const QorDX9DisplaySettings& settings) {
    mBackBuffer.reset();
    mDepthStencil.reset();
    lostDevicePass();
    setupPresentParameters(settings);
    if (!mDevice->reset(mPresentParams)) return;
    resetDevicePass();
    mBackBuffer = mDevice->backBuffer();
    mDepthStencil = mDevice->depthStencilSurface();
    setViewport(settings.width, settings.height);
}

void QorDX9Backend::resetStateCache() {
    mCache = BindingCache();
}

void QorDX9Backend::uploadStageConstants() {
    QorSGraEng* engine = QorSGraEng::getInstance();
    if (!engine) return;
    for (int32_t stage = 0; stage < 2; ++stage) {
        uint32_t size = std::min(engine->getStagingSize(stage), engine->getStagingCapacity(stage));
        uint32_t registers = size / 16;
        if (registers == 0) continue;
        std::vector<float> values(static_cast<size_t>(registers) * 4);
        std::memcpy(values.data(), engine->getStagingData(stage), values.size() * sizeof(float));
        mDevice->setShaderConstants(stage == 0 ? ShaderStage::Vertex : ShaderStage::Pixel, 0, values.data(),
                                    registers);
    }
}

void QorDX9Backend::draw(int32_t type, int32_t firstVertex, int32_t primitiveCount) {
    if (!mDevice || mDrawsSkipped) return;
    uploadStageConstants();
    if (type < 0 || type > 3 || primitiveCount <= 0 || firstVertex < 0) return;
    mDevice->drawPrimitive(static_cast<PrimitiveType>(type), static_cast<uint32_t>(firstVertex),
                           static_cast<uint32_t>(primitiveCount));
}

void QorDX9Backend::drawIndexed(int32_t type, int32_t firstIndex, int32_t indexCount) {
    if (!mDevice || mDrawsSkipped) return;
    uploadStageConstants();
    int32_t primitives = QorSGraEng::CmdDrawIndexed::getPrimitiveCount(type, indexCount);
    if (type < 0 || type > 3 || primitives <= 0 || firstIndex < 0) return;
    mDevice->drawIndexedPrimitive(static_cast<PrimitiveType>(type), 0, 0, mCurrentVertexCount,
                                  static_cast<uint32_t>(firstIndex), static_cast<uint32_t>(primitives));
}

void QorDX9Backend::writeFixedConstants(size_t offset, const float* values, size_t count) {
    // At the built-in layout's places whatever the current layout, and only
    // while the vertex staging is long enough for it.
    QorSGraEng* engine = QorSGraEng::getInstance();
    if (!engine || engine->getStagingCapacity(0) < QorSGraEng::kBuiltinStagingSize) return;
    std::memcpy(engine->getStagingData(0) + offset, values, count * sizeof(float));
}

void QorDX9Backend::writeMatrix(size_t offset, const math::Matrix& m) {
    math::Matrix t = math::transpose(m);
    writeFixedConstants(offset, t.data(), 16);
}

namespace {
QorSGraEng::QorHandleSeparateShader* vertexStageOf(QorSGraEng::QorHandleShader* shader) {
    auto* impl = shader ? static_cast<QorSGraEng::QorHandleShader::QorImplDX9*>(shader->getImpl()) : nullptr;
    QorSGraEng::QorResSeparateShader* stage = impl ? impl->getVertexStage() : nullptr;
    return stage ? stage->getHandle().get() : nullptr;
}
} // namespace

void QorDX9Backend::setViewProjMat(QorSGraEng::QorHandleShader* shader, const math::Matrix& model,
                                   const math::Matrix& viewProj) {
    if (!mDevice) return;
    setCurrentSeparateShader(vertexStageOf(shader));
    writeMatrix(0, viewProj);
    writeMatrix(64, model);
}

void QorDX9Backend::setModelMat(QorSGraEng::QorHandleShader* shader, const math::Matrix& model) {
    if (!mDevice) return;
    setCurrentSeparateShader(vertexStageOf(shader));
    writeMatrix(64, model);
}

void QorDX9Backend::setModColor(const float rgba[4]) {
    writeFixedConstants(128, rgba, 4);
}
void QorDX9Backend::setAddColor(const float rgba[4]) {
    writeFixedConstants(144, rgba, 4);
}

void QorDX9Backend::setScissorRect(float x, float y, float w, float h) {
    if (!mDevice) return;
    float W = static_cast<float>(mViewportWidth), H = static_cast<float>(mViewportHeight);
    float wOdd = static_cast<float>(mViewportWidth % 2), hOdd = static_cast<float>(mViewportHeight % 2);
    DeviceRect r;
    r.left = std::max(truncated(W * 0.5f + x + wOdd), 0);
    r.top = std::max(truncated(H * 0.5f - y - h), 0);
    r.right = std::min<int64_t>(truncated(W * 0.5f + x + wOdd + w), mViewportWidth);
    r.bottom = std::min<int64_t>(truncated(H * 0.5f - y - h + h + hOdd), mViewportHeight);
    // A rectangle wholly off one edge stays empty instead of turning inside out.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    mDevice->setScissorRect(r);
}

void QorDX9Backend::setBlendMode(int32_t colourMode, int32_t alphaMode) {
    if (!mDevice || colourMode < 0 || colourMode > 10 || alphaMode < 0 || alphaMode > 10) return;
    if (colourMode == 0 && alphaMode == 0) {
        mDevice->setRenderState(RenderState::AlphaBlendEnable, 0);
        mDevice->setRenderState(RenderState::ZWriteEnable, 1);
        return;
    }
    BlendFactors c = blendFactors(colourMode), a = blendFactors(alphaMode);
    mDevice->setRenderState(RenderState::AlphaBlendEnable, 1);
    mDevice->setRenderState(RenderState::ZWriteEnable, colourMode == 1 ? 1 : 0);
    mDevice->setRenderState(RenderState::BlendOp, value(c.op));
    mDevice->setRenderState(RenderState::SrcBlend, value(c.src));
    mDevice->setRenderState(RenderState::DestBlend, value(c.dst));
    mDevice->setRenderState(RenderState::BlendOpAlpha, value(a.op));
    mDevice->setRenderState(RenderState::SrcBlendAlpha, value(a.src));
    mDevice->setRenderState(RenderState::DestBlendAlpha, value(a.dst));
}

void QorDX9Backend::setSamplerState(uint32_t slot, int32_t setting, int32_t v) {
    if (!mDevice) return;
    switch (setting) {
    case 0:
    case 1:
        if (v == 0 || v == 1)
            mDevice->setSamplerState(slot, setting == 0 ? SamplerState::MinFilter : SamplerState::MagFilter,
                                     value(v ? TextureFilter::Linear : TextureFilter::Point));
        break;
    case 2:
    case 3:
        if (v >= 0 && v <= 2)
            mDevice->setSamplerState(slot, setting == 2 ? SamplerState::AddressU : SamplerState::AddressV,
                                     static_cast<uint32_t>(v));
        break;
    case 4:
        mDevice->setSamplerState(slot, SamplerState::MipLodBias, static_cast<uint32_t>(v));
        break;
    default:
        break;
    }
}

void QorDX9Backend::setCurrentRTarget(QorSGraEng::QorHandleRTarget* colour,
                                      QorSGraEng::QorHandleRTarget* depth, uint8_t colourEnable,
                                      uint8_t depthEnable) {
    if (!mDevice) return;
    using RTarget = QorSGraEng::QorHandleRTarget::QorImplDX9;
    using Texture = QorSGraEng::QorHandleTexture::QorImplDX9;
    std::shared_ptr<DeviceSurface> colourSurface = mBackBuffer;
    uint32_t width = mPresentParams.backBufferWidth, height = mPresentParams.backBufferHeight;
    if (colour) {
        auto* target = static_cast<RTarget*>(colour->getImpl());
        auto* texture =
            colour->mColorTexture ? static_cast<Texture*>(colour->mColorTexture->getImpl()) : nullptr;
        colourSurface = target ? target->getColorSurface() : nullptr;
        width = texture ? texture->getWidth() : 0;
        height = texture ? texture->getHeight() : 0;
    }
    std::shared_ptr<DeviceSurface> depthSurface = mDepthStencil;
    if (depth) {
        auto* target = static_cast<RTarget*>(depth->getImpl());
        depthSurface = target ? target->getDepthSurface() : nullptr;
    }
    mDevice->setRenderTarget(colourEnable ? colourSurface : nullptr);
    mDevice->setDepthStencilSurface(depthEnable ? depthSurface : nullptr);
    setViewport(width, height);
}

void QorDX9Backend::setFaceCullingMode(int32_t mode) {
    if (!mDevice || mode < 0 || mode > 2) return;
    static const CullMode modes[] = {CullMode::None, CullMode::Clockwise, CullMode::CounterClockwise};
    mDevice->setRenderState(RenderState::CullMode, value(modes[mode]));
}

void QorDX9Backend::setColorMask(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (!mDevice) return;
    uint32_t mask = (red ? kWriteRed : 0u) | (green ? kWriteGreen : 0u) | (blue ? kWriteBlue : 0u) |
                    (alpha ? kWriteAlpha : 0u);
    mDevice->setRenderState(RenderState::ColorWriteEnable, mask);
}

void QorDX9Backend::setRenderState(int32_t state, int32_t v) {
    if (!mDevice || (state != 0 && state != 1)) return;
    mDevice->setRenderState(state == 0 ? RenderState::StencilEnable : RenderState::ZEnable, v == 1 ? 1 : 0);
}

void QorDX9Backend::setStencilFunc(int32_t function, int32_t reference, int32_t mask) {
    if (!mDevice || function < 0 || function > 7) return;
    mDevice->setRenderState(RenderState::StencilFunc, value(kCompareFuncs[function]));
    mDevice->setRenderState(RenderState::StencilRef, static_cast<uint32_t>(reference));
    mDevice->setRenderState(RenderState::StencilMask, static_cast<uint32_t>(mask));
}

void QorDX9Backend::setStencilOp(int32_t fail, int32_t depthFail, int32_t pass) {
    auto valid = [](int32_t op) { return op >= 0 && op <= 7; };
    if (!mDevice || !valid(fail) || !valid(depthFail) || !valid(pass)) return;
    mDevice->setRenderState(RenderState::StencilFail, value(kStencilOps[fail]));
    mDevice->setRenderState(RenderState::StencilZFail, value(kStencilOps[depthFail]));
    mDevice->setRenderState(RenderState::StencilPass, value(kStencilOps[pass]));
}

void QorDX9Backend::setCurrentSeparateShader(QorSGraEng::QorHandleSeparateShader* handle) {
    auto* impl =
        handle ? static_cast<QorSGraEng::QorHandleSeparateShader::QorImplDX9*>(handle->getImpl()) : nullptr;
    if (!mDevice || !impl || (impl->mStage != 0 && impl->mStage != 1)) return;
    ShaderStage stage = impl->mStage == 0 ? ShaderStage::Vertex : ShaderStage::Pixel;
    uint32_t& cached = impl->mStage == 0 ? mCache.vertexShader : mCache.pixelShader;
    uint32_t serial = static_cast<uint32_t>(impl->mSerial);
    if (serial == cached) return;
    if (!mDevice->setShader(stage, impl->getShader())) return;
    cached = serial;
    if (QorSGraEng* engine = QorSGraEng::getInstance())
        engine->applyUniformLayout(impl->mStage, impl->mLayout.get());
    mCurrentShaders[static_cast<size_t>(impl->mStage)] = handle;
}

void QorDX9Backend::setCurrentShader(QorSGraEng::QorHandleShader* handle) {
    auto* impl = handle ? static_cast<QorSGraEng::QorHandleShader::QorImplDX9*>(handle->getImpl()) : nullptr;
    if (!impl) return;
    for (QorSGraEng::QorResSeparateShader* stage : {impl->getVertexStage(), impl->getPixelStage()})
        if (stage) setCurrentSeparateShader(stage->getHandle().get());
}

void QorDX9Backend::setKeepPresentedFrame(bool keep) {
    mKeepPresented = keep;
    if (mDevice) mDevice->setKeepPresentedFrame(keep && !mDrawsSkipped);
}

void QorDX9Backend::setDrawsSkipped(bool skip) {
    mDrawsSkipped = skip;
    if (mDevice) mDevice->setKeepPresentedFrame(mKeepPresented && !skip);
}

bool QorDX9Backend::writeScreenshot(const std::string& path, std::string& error) {
    Image image;
    if (!mDevice || !mDevice->readPresentedFrame(image)) {
        error = "no frame was presented";
        return false;
    }
    return writePng(path, image, error);
}
