#include "engine/platform/RecordingDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

const char* const kStateNames[] = {
    "ZEnable",
    "ZWriteEnable",
    "ZFunc",
    "ScissorTestEnable",
    "AlphaTestEnable",
    "AlphaFunc",
    "AlphaRef",
    "AlphaBlendEnable",
    "SeparateAlphaBlendEnable",
    "BlendOp",
    "SrcBlend",
    "DestBlend",
    "BlendOpAlpha",
    "SrcBlendAlpha",
    "DestBlendAlpha",
    "CullMode",
    "ColorWriteEnable",
    "StencilEnable",
    "StencilFunc",
    "StencilRef",
    "StencilMask",
    "StencilFail",
    "StencilZFail",
    "StencilPass",
    "StencilWriteMask",
    "TwoSidedStencilMode",
    "CcwStencilFunc",
    "CcwStencilFail",
    "CcwStencilZFail",
    "CcwStencilPass",
};
static_assert(std::size(kStateNames) == static_cast<size_t>(RenderState::Count));

const char* const kSamplerNames[] = {"MinFilter", "MagFilter", "AddressU", "AddressV", "MipLodBias"};
const char* const kPrimitiveNames[] = {"PointList", "LineList", "TriangleList", "TriangleStrip"};
const char* const kFormatNames[] = {
    "Unknown",    "X8R8G8B8",      "A8R8G8B8",      "A1R5G5B5", "R5G6B5", "A4R4G4B4",
    "A8",         "A2R10G10B10",   "A16B16G16R16",  "D24S8",    "D16",    "A2B10G10R10",
    "R11G11B10F", "A16B16G16R16F", "A16B16G16R16I", "R8",       "R8G8",   "BC1",
    "BC2",        "BC3",           "BC4",           "BC5",      "BC6H",   "BC7"};

std::string formatName(DeviceFormat f) {
    return kFormatNames[static_cast<size_t>(f)];
}

// Counts itself among the default pool's objects while it lives.
class PoolMember {
public:
    PoolMember(std::shared_ptr<int> count, bool inDefaultPool)
        : mCount(inDefaultPool ? std::move(count) : nullptr) {
        if (mCount) ++*mCount;
    }
    ~PoolMember() {
        if (mCount) --*mCount;
    }
    PoolMember(const PoolMember&) = delete;
    PoolMember& operator=(const PoolMember&) = delete;

private:
    std::shared_ptr<int> mCount;
};

struct FakeBuffer {
    FakeBuffer(uint32_t length, const RecordingDevice::Options& options) : bytes(length), options(&options) {}
    uint8_t* lock(uint32_t offset, uint32_t size) {
        if (options->failLocks || offset > bytes.size() || size > bytes.size() - offset) return nullptr;
        return bytes.data() + offset;
    }
    std::vector<uint8_t> bytes;
    const RecordingDevice::Options* options;
};

// Index and vertex buffers behave alike on the fake: one class serves both.
template <class Interface> class FakeDeviceBuffer final : public Interface {
public:
    FakeDeviceBuffer(std::shared_ptr<int> count, bool defaultPool, uint32_t length,
                     const RecordingDevice::Options& options)
        : mMember(std::move(count), defaultPool), mBuffer(length, options) {}
    uint32_t length() const override { return static_cast<uint32_t>(mBuffer.bytes.size()); }
    uint8_t* lock(uint32_t offset, uint32_t size, bool) override { return mBuffer.lock(offset, size); }
    void unlock() override {}
    PoolMember mMember;
    FakeBuffer mBuffer;
};
using FakeIndexBuffer = FakeDeviceBuffer<DeviceIndexBuffer>;
using FakeVertexBuffer = FakeDeviceBuffer<DeviceVertexBuffer>;

class FakeVertexLayout final : public DeviceVertexLayout {
public:
    explicit FakeVertexLayout(std::vector<VertexElement> elements) : mElements(std::move(elements)) {}
    const std::vector<VertexElement>& elements() const override { return mElements; }

private:
    std::vector<VertexElement> mElements;
};

class FakeSurface final : public DeviceSurface {
public:
    FakeSurface(std::shared_ptr<int> count, bool defaultPool, uint32_t width, uint32_t height,
                DeviceFormat format, std::shared_ptr<DeviceTexture> owner = nullptr)
        : mMember(std::move(count), defaultPool), mOwner(std::move(owner)), mWidth(width), mHeight(height),
          mFormat(format) {}
    uint32_t width() const override { return mWidth; }
    uint32_t height() const override { return mHeight; }
    DeviceFormat format() const override { return mFormat; }

private:
    PoolMember mMember;
    std::shared_ptr<DeviceTexture> mOwner;
    uint32_t mWidth, mHeight;
    DeviceFormat mFormat;
};

class FakeTexture final : public DeviceTexture, public std::enable_shared_from_this<FakeTexture> {
public:
    FakeTexture(std::shared_ptr<int> count, bool defaultPool, uint32_t width, uint32_t height,
                DeviceFormat format, const RecordingDevice::Options& options)
        : mMember(std::move(count), defaultPool), mWidth(width), mHeight(height), mFormat(format),
          mBytes(static_cast<size_t>(width) * height * formatBytesPerPixel(format)), mOptions(&options) {}
    uint32_t width() const override { return mWidth; }
    uint32_t height() const override { return mHeight; }
    DeviceFormat format() const override { return mFormat; }
    bool lockRect(const DeviceRect& r, LockedRect& out) override {
        if (mOptions->failLocks || r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
            static_cast<uint32_t>(r.right) > mWidth || static_cast<uint32_t>(r.bottom) > mHeight)
            return false;
        uint32_t bpp = formatBytesPerPixel(mFormat);
        out.pitch = mWidth * bpp;
        out.bits = mBytes.data() + static_cast<size_t>(r.top) * out.pitch + static_cast<size_t>(r.left) * bpp;
        return true;
    }
    void unlockRect() override {}
    std::shared_ptr<DeviceSurface> surface() override {
        return std::make_shared<FakeSurface>(nullptr, false, mWidth, mHeight, mFormat, shared_from_this());
    }
    const std::vector<uint8_t>& bytes() const { return mBytes; }

private:
    PoolMember mMember;
    uint32_t mWidth, mHeight;
    DeviceFormat mFormat;
    std::vector<uint8_t> mBytes;
    const RecordingDevice::Options* mOptions;
};

class FakeShader final : public DeviceShader {
public:
    FakeShader(ShaderStage stage, std::string text) : mStage(stage), mText(std::move(text)) {}
    ShaderStage stage() const override { return mStage; }
    const std::string& text() const { return mText; }

private:
    ShaderStage mStage;
    std::string mText;
};

std::string pointerName(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return p ? text : "null";
}

} // namespace

RecordingDevice::RecordingDevice() : RecordingDevice(Options()) {}

RecordingDevice::RecordingDevice(Options options)
    : mOptions(std::move(options)), mDefaultPoolCount(std::make_shared<int>(0)),
      mStates(static_cast<size_t>(RenderState::Count)), mTextures(kSamplerCount),
      mVertexConstants(kVertexConstantCount * 4), mPixelConstants(kPixelConstantCount * 4) {
    for (size_t i = 0; i < mStates.size(); ++i) mStates[i] = defaultRenderState(static_cast<RenderState>(i));
}

RecordingDevice::~RecordingDevice() = default;

void RecordingDevice::record(std::string line) {
    mCalls.push_back(std::move(line));
}

std::vector<std::string> RecordingDevice::callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : mCalls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

std::shared_ptr<DeviceTexture> RecordingDevice::texture(uint32_t sampler) const {
    return sampler < mTextures.size() ? mTextures[sampler] : nullptr;
}

const std::vector<float>& RecordingDevice::constants(ShaderStage stage) const {
    return stage == ShaderStage::Vertex ? mVertexConstants : mPixelConstants;
}

const std::vector<uint8_t>& RecordingDevice::bytes(const DeviceIndexBuffer& buffer) {
    return static_cast<const FakeIndexBuffer&>(buffer).mBuffer.bytes;
}

const std::vector<uint8_t>& RecordingDevice::bytes(const DeviceVertexBuffer& buffer) {
    return static_cast<const FakeVertexBuffer&>(buffer).mBuffer.bytes;
}

uint32_t RecordingDevice::displayModeCount(DeviceFormat format) {
    return format == DeviceFormat::X8R8G8B8 ? static_cast<uint32_t>(mOptions.modes.size()) : 0;
}

bool RecordingDevice::displayMode(DeviceFormat format, uint32_t index, DisplayMode& out) {
    if (index >= displayModeCount(format)) return false;
    out = mOptions.modes[index];
    return true;
}

bool RecordingDevice::currentDisplayMode(DisplayMode& out) {
    out = mOptions.current;
    return true;
}

bool RecordingDevice::supportsDepthStencilFormat(DeviceFormat format) {
    return format == DeviceFormat::D16 || (format == DeviceFormat::D24S8 && mOptions.depthStencilD24S8);
}

void RecordingDevice::makeSwapChain(const PresentParams& params) {
    mParams = params;
    mBackBuffer = std::make_shared<FakeSurface>(nullptr, false, params.backBufferWidth,
                                                params.backBufferHeight, params.backBufferFormat);
    mDepthStencil.reset();
    if (params.autoDepthStencil)
        mDepthStencil = std::make_shared<FakeSurface>(nullptr, false, params.backBufferWidth,
                                                      params.backBufferHeight, params.depthStencilFormat);
    mColorTarget = mBackBuffer;
    mDepthTarget = mDepthStencil;
    mViewport = {0, 0, params.backBufferWidth, params.backBufferHeight, 0.0f, 1.0f};
    for (size_t i = 0; i < mStates.size(); ++i) mStates[i] = defaultRenderState(static_cast<RenderState>(i));
}

bool RecordingDevice::create(const PresentParams& params, VertexProcessing processing) {
    record(std::string("create ") + (processing == VertexProcessing::Hardware ? "hardware " : "software ") +
           std::to_string(params.backBufferWidth) + "x" + std::to_string(params.backBufferHeight) +
           " interval " + std::to_string(params.presentInterval) + " depth " +
           formatName(params.depthStencilFormat));
    if (mOptions.failCreations > 0) {
        --mOptions.failCreations;
        mError = "creation refused";
        return false;
    }
    mCreated = true;
    makeSwapChain(params);
    return true;
}

bool RecordingDevice::reset(const PresentParams& params) {
    record("reset " + std::to_string(params.backBufferWidth) + "x" + std::to_string(params.backBufferHeight) +
           " interval " + std::to_string(params.presentInterval) +
           (params.windowed ? " windowed" : " fullscreen"));
    // A reset lets go of the device's own bindings before it looks for objects left alive.
    mColorTarget.reset();
    mDepthTarget.reset();
    for (auto& t : mTextures) t.reset();
    if (mOptions.failReset || *mDefaultPoolCount > 0) {
        mError = *mDefaultPoolCount > 0 ? "default-pool objects are still alive" : "reset refused";
        return false;
    }
    makeSwapChain(params);
    mLost = false;
    return true;
}

DeviceResult RecordingDevice::present() {
    record("present");
    if (mLost) return DeviceResult::DeviceLost;
    ++mPresents;
    return DeviceResult::Ok;
}

DeviceResult RecordingDevice::testCooperativeLevel() {
    record("testCooperativeLevel");
    return mLost ? DeviceResult::DeviceNotReset : DeviceResult::Ok;
}

void RecordingDevice::forceDeviceLoss() {
    mLost = true;
}

void RecordingDevice::setRenderTarget(std::shared_ptr<DeviceSurface> surface) {
    record("setRenderTarget " +
           std::string(surface ? (surface == mBackBuffer ? "backBuffer" : "surface") : "null"));
    mColorTarget = std::move(surface);
}

void RecordingDevice::setDepthStencilSurface(std::shared_ptr<DeviceSurface> surface) {
    record("setDepthStencilSurface " +
           std::string(surface ? (surface == mDepthStencil ? "depthStencil" : "surface") : "null"));
    mDepthTarget = std::move(surface);
}

void RecordingDevice::setViewport(const Viewport& v) {
    char text[96];
    std::snprintf(text, sizeof text, "setViewport %u %u %u %u %g %g", v.x, v.y, v.width, v.height,
                  static_cast<double>(v.minZ), static_cast<double>(v.maxZ));
    record(text);
    mViewport = v;
}

void RecordingDevice::beginScene() {
    record("beginScene");
}
void RecordingDevice::endScene() {
    record("endScene");
}

void RecordingDevice::clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) {
    char text[96];
    std::snprintf(text, sizeof text, "clear %u %08X %g %u", flags, argb, static_cast<double>(depth), stencil);
    record(text);
}

void RecordingDevice::setRenderState(RenderState state, uint32_t value) {
    if (state >= RenderState::Count) return;
    record(std::string("setRenderState ") + kStateNames[static_cast<size_t>(state)] + " " +
           std::to_string(value));
    mStates[static_cast<size_t>(state)] = value;
}

void RecordingDevice::setSamplerState(uint32_t sampler, SamplerState state, uint32_t value) {
    if (state >= SamplerState::Count) return;
    record("setSamplerState " + std::to_string(sampler) + " " + kSamplerNames[static_cast<size_t>(state)] +
           " " + std::to_string(value));
}

void RecordingDevice::setScissorRect(const DeviceRect& r) {
    record("setScissorRect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right) + " " + std::to_string(r.bottom));
    mScissor = r;
}

std::shared_ptr<DeviceIndexBuffer> RecordingDevice::createIndexBuffer(uint32_t length, uint32_t usage,
                                                                      IndexFormat format, ResourcePool pool) {
    record("createIndexBuffer " + std::to_string(length) + " usage " + std::to_string(usage) +
           (format == IndexFormat::Index32 ? " Index32" : " Index16") +
           (pool == ResourcePool::Default ? " default" : " managed"));
    if (!mCreated || length == 0) return nullptr;
    return std::make_shared<FakeIndexBuffer>(mDefaultPoolCount, pool == ResourcePool::Default, length,
                                             mOptions);
}

std::shared_ptr<DeviceVertexBuffer> RecordingDevice::createVertexBuffer(uint32_t length, uint32_t usage,
                                                                        ResourcePool pool) {
    record("createVertexBuffer " + std::to_string(length) + " usage " + std::to_string(usage) +
           (pool == ResourcePool::Default ? " default" : " managed"));
    if (!mCreated || length == 0) return nullptr;
    return std::make_shared<FakeVertexBuffer>(mDefaultPoolCount, pool == ResourcePool::Default, length,
                                              mOptions);
}

std::shared_ptr<DeviceVertexLayout>
RecordingDevice::createVertexLayout(std::span<const VertexElement> elements) {
    std::string line = "createVertexLayout";
    for (const VertexElement& e : elements)
        line += " " + std::to_string(e.offset) + ":" + std::to_string(static_cast<int>(e.type)) + ":" +
                std::to_string(static_cast<int>(e.usage)) + ":" + std::to_string(e.usageIndex);
    record(line);
    if (!mCreated || elements.empty()) return nullptr;
    return std::make_shared<FakeVertexLayout>(std::vector<VertexElement>(elements.begin(), elements.end()));
}

std::shared_ptr<DeviceTexture> RecordingDevice::createTexture(uint32_t width, uint32_t height, uint32_t usage,
                                                              DeviceFormat format, ResourcePool pool) {
    record("createTexture " + std::to_string(width) + "x" + std::to_string(height) + " usage " +
           std::to_string(usage) + " " + formatName(format) +
           (pool == ResourcePool::Default ? " default" : " managed"));
    if (!mCreated || mOptions.failTextures || width == 0 || height == 0 || format == DeviceFormat::Unknown ||
        format == DeviceFormat::D24S8 || format == DeviceFormat::D16)
        return nullptr;
    return std::make_shared<FakeTexture>(mDefaultPoolCount, pool == ResourcePool::Default, width, height,
                                         format, mOptions);
}

std::shared_ptr<DeviceTexture> RecordingDevice::createMipTexture(uint32_t width, uint32_t height,
                                                                 uint32_t levels, uint32_t usage,
                                                                 DeviceFormat format) {
    record("createMipTexture " + std::to_string(width) + "x" + std::to_string(height) + " levels " +
           std::to_string(levels) + " usage " + std::to_string(usage) + " " + formatName(format));
    if (!mCreated || mOptions.failTextures || width == 0 || height == 0 || format == DeviceFormat::Unknown)
        return nullptr;
    return std::make_shared<FakeTexture>(mDefaultPoolCount, false, width, height, format, mOptions);
}

std::shared_ptr<DeviceSurface> RecordingDevice::createDepthStencilSurface(uint32_t width, uint32_t height,
                                                                          DeviceFormat format, bool discard) {
    record("createDepthStencilSurface " + std::to_string(width) + "x" + std::to_string(height) + " " +
           formatName(format) + (discard ? " discard" : ""));
    if (!mCreated || width == 0 || height == 0) return nullptr;
    return std::make_shared<FakeSurface>(mDefaultPoolCount, true, width, height, format);
}

bool RecordingDevice::setIndices(std::shared_ptr<DeviceIndexBuffer> buffer) {
    record("setIndices " + pointerName(buffer.get()));
    return true;
}

bool RecordingDevice::setStreamSource(std::shared_ptr<DeviceVertexBuffer> buffer, uint32_t offset,
                                      uint32_t stride) {
    record("setStreamSource " + pointerName(buffer.get()) + " " + std::to_string(offset) + " " +
           std::to_string(stride));
    return true;
}

bool RecordingDevice::setVertexLayout(std::shared_ptr<DeviceVertexLayout> layout) {
    record("setVertexLayout " + pointerName(layout.get()));
    return true;
}

bool RecordingDevice::setTexture(uint32_t sampler, std::shared_ptr<DeviceTexture> texture) {
    record("setTexture " + std::to_string(sampler) + " " + pointerName(texture.get()));
    if (sampler >= kSamplerCount) return false;
    mTextures[sampler] = std::move(texture);
    return true;
}

bool RecordingDevice::compileShader(const std::string& source, const std::string& profile,
                                    std::vector<uint8_t>& code, std::string& messages) {
    record("compileShader " + profile);
    code.clear();
    messages.clear();
    if (profile.rfind("vs", 0) != 0 && profile.rfind("ps", 0) != 0 && profile.rfind("cs", 0) != 0) {
        messages = "unknown shader profile \"" + profile + "\"";
        return false;
    }
    if (source.find("#error") != std::string::npos) {
        messages = "0:1(1): error: " + source;
        return false;
    }
    code.assign(source.begin(), source.end());
    return true;
}

std::shared_ptr<DeviceShader> RecordingDevice::createShader(ShaderStage stage, std::span<const uint8_t> code,
                                                            std::string& log) {
    std::string text(reinterpret_cast<const char*>(code.data()), code.size());
    static const char* const stages[] = {"vertex ", "pixel ", "compute "};
    record(std::string("createShader ") + stages[static_cast<size_t>(stage) % 3] +
           std::to_string(code.size()));
    log.clear();
    if (!mCreated || text.find("#reject") != std::string::npos) {
        log = "the device refused the program";
        return nullptr;
    }
    return std::make_shared<FakeShader>(stage, std::move(text));
}

bool RecordingDevice::setShader(ShaderStage stage, std::shared_ptr<DeviceShader> shader) {
    record(std::string(stage == ShaderStage::Vertex ? "setVertexShader " : "setPixelShader ") +
           (shader ? static_cast<const FakeShader&>(*shader).text() : std::string("null")));
    return !shader || shader->stage() == stage;
}

bool RecordingDevice::setShaderConstants(ShaderStage stage, uint32_t first, const float* values,
                                         uint32_t count) {
    bool vertex = stage == ShaderStage::Vertex;
    record(std::string(vertex ? "setVertexConstants " : "setPixelConstants ") + std::to_string(first) + " " +
           std::to_string(count));
    std::vector<float>& registers = vertex ? mVertexConstants : mPixelConstants;
    if (first * 4 > registers.size() || count * 4 > registers.size() - first * 4) return false;
    std::memcpy(registers.data() + first * 4, values, static_cast<size_t>(count) * 16);
    return true;
}

namespace {

class RecordedConstantBuffer final : public DeviceConstantBuffer {
public:
    explicit RecordedConstantBuffer(uint32_t size) : mBytes(size, 0) {}
    uint32_t size() const override { return static_cast<uint32_t>(mBytes.size()); }
    std::vector<uint8_t> mBytes;
};

} // namespace

void RecordingDevice::setConstantBufferPrograms(bool on) {
    record(std::string("setConstantBufferPrograms ") + (on ? "1" : "0"));
}

std::shared_ptr<DeviceConstantBuffer> RecordingDevice::createConstantBuffer(uint32_t size) {
    record("createConstantBuffer " + std::to_string(size));
    return size ? std::make_shared<RecordedConstantBuffer>(size) : nullptr;
}

bool RecordingDevice::updateConstantBuffer(DeviceConstantBuffer& buffer, const void* bytes, uint32_t size) {
    auto& target = static_cast<RecordedConstantBuffer&>(buffer).mBytes;
    record("updateConstantBuffer " + pointerName(&buffer) + " " + std::to_string(size));
    std::memcpy(target.data(), bytes, std::min<size_t>(size, target.size()));
    return true;
}

const std::vector<uint8_t>& RecordingDevice::bytes(const DeviceConstantBuffer& buffer) {
    return static_cast<const RecordedConstantBuffer&>(buffer).mBytes;
}

bool RecordingDevice::setConstantBuffer(ShaderStage stage, std::shared_ptr<DeviceConstantBuffer> buffer) {
    record(
        std::string(stage == ShaderStage::Vertex ? "setVertexConstantBuffer " : "setPixelConstantBuffer ") +
        pointerName(buffer.get()));
    return true;
}

bool RecordingDevice::setInputSlots(std::span<const InputSlot> slots) {
    std::string line = "setInputSlots";
    for (const InputSlot& s : slots)
        line += " " + pointerName(s.buffer.get()) + ":" + std::to_string(s.offset) + ":" +
                std::to_string(s.stride);
    record(line);
    return true;
}

bool RecordingDevice::setShaderBuffer(uint32_t stage, uint32_t slot,
                                      std::shared_ptr<DeviceVertexBuffer> buffer) {
    record("setShaderBuffer " + std::to_string(stage) + " " + std::to_string(slot) + " " +
           pointerName(buffer.get()));
    return true;
}

void RecordingDevice::dispatchCompute(uint32_t x, uint32_t y, uint32_t z) {
    record("dispatchCompute " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
}

void RecordingDevice::setTargetBlend(uint32_t target, const TargetBlend& blend) {
    record("setTargetBlend " + std::to_string(target) + " " + std::to_string(blend.enable) + " " +
           std::to_string(static_cast<uint32_t>(blend.src)) + " " +
           std::to_string(static_cast<uint32_t>(blend.dst)) + " " + std::to_string(blend.writeMask));
    if (target < kMaxColorTargets) mTargetBlends[target] = blend;
}

void RecordingDevice::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    record(std::string("drawPrimitive ") + kPrimitiveNames[static_cast<size_t>(type)] + " " +
           std::to_string(startVertex) + " " + std::to_string(primitiveCount));
}

void RecordingDevice::drawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                           uint32_t vertexCount, uint32_t startIndex,
                                           uint32_t primitiveCount) {
    record(std::string("drawIndexedPrimitive ") + kPrimitiveNames[static_cast<size_t>(type)] + " " +
           std::to_string(baseVertex) + " " + std::to_string(minIndex) + " " + std::to_string(vertexCount) +
           " " + std::to_string(startIndex) + " " + std::to_string(primitiveCount));
}

bool RecordingDevice::readSurface(const DeviceSurface& surface, Image& out) {
    out.width = surface.width();
    out.height = surface.height();
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    return true;
}

bool RecordingDevice::readTexture(const DeviceTexture& texture, std::vector<uint8_t>& bytes) {
    bytes = static_cast<const FakeTexture&>(texture).bytes();
    return true;
}

bool RecordingDevice::readPresentedFrame(Image& out) {
    if (!mKeepPresented || mPresents == 0 || !mBackBuffer) return false;
    return readSurface(*mBackBuffer, out);
}

} // namespace platform
