#pragma once
// The second back end: Direct3D 11's model on our OpenGL device layer. It runs
// on a render thread of its own (the device's context is current there). Render
// state lives in descriptions that commands edit and every draw applies; vertex
// buffers reach a program's inputs by semantic hash through the stream map.

#include "engine/core/QorFunction.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/graphics/QorDisplaySettings.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngHandle.h"
#include "engine/platform/GraphicsDevice.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace QorDX11 {

// Direct3D 11's own numbers, so the tables read as that interface has them.
enum : uint32_t {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10
};
enum : uint32_t { kBlendOpAdd = 1, kBlendOpSubtract = 2, kBlendOpRevSubtract = 3 };
enum : uint32_t { kCullNone = 1, kCullFront = 2, kCullBack = 3 };
enum : uint32_t { kCompareNever = 1, kCompareLessEqual = 4, kCompareAlways = 8 };
enum : uint32_t { kStencilKeep = 1, kStencilReplace = 3 };
enum : uint32_t { kAddressWrap = 1, kAddressMirror = 2, kAddressClamp = 3 };
enum : uint32_t { kFilterMinMagMipLinear = 0x15 };

struct StencilFaceDesc {
    uint32_t failOp = kStencilKeep, depthFailOp = kStencilKeep, passOp = kStencilKeep, func = kCompareAlways;
};
struct DepthStencilDesc {
    bool depthEnable = false;
    bool depthWrite = true;
    uint32_t depthFunc = kCompareLessEqual;
    bool stencilEnable = false;
    uint8_t readMask = 0xFF, writeMask = 0xFF;
    StencilFaceDesc front, back;
};
struct TargetBlendDesc {
    bool blendEnable = false;
    uint32_t src = kBlendOne, dst = kBlendZero, op = kBlendOpAdd;
    uint32_t srcAlpha = kBlendOne, dstAlpha = kBlendZero, opAlpha = kBlendOpAdd;
    uint8_t writeMask = 0xF;
};
struct BlendDesc {
    bool alphaToCoverage = false, independentBlend = false;
    std::array<TargetBlendDesc, 8> targets{};
};
struct RasterizerDesc {
    uint32_t cull = kCullBack;
    bool frontCounterClockwise = false, depthClip = true, scissor = true;
};
struct SamplerDesc {
    uint32_t filter = kFilterMinMagMipLinear;
    uint32_t addressU = kAddressClamp, addressV = kAddressClamp, addressW = kAddressClamp;
    float mipLodBias = 0.0f;
    uint32_t maxAnisotropy = 1, comparison = kCompareNever;
};

using DisplaySettings = QorDisplaySettings;

// One element of a vertex buffer as the inputs find it.
struct ElementRecord {
    uint32_t hash = 0, offset = 0, stride = 0;
    bool operator==(const ElementRecord&) const = default;
};

// The device format of a pixel-format code (Unknown outside the 34 codes),
// and the bits a pixel of its writes takes (0: written only through a packed
// container).
platform::DeviceFormat getDxgiFormat(int32_t code);
uint32_t getBitsPerPixel(int32_t code);

struct StreamEntry {
    QorTSharedPointer<QorSGraEng::QorHandleVB> buffer;
    uint32_t offset = 0, stride = 0;
};

} // namespace QorDX11

class QorSGraEng::QorImplDX11 : public QorSGraEng::QorImpl {
public:
    static constexpr int kStages = 3, kSlots = 16;
    // A program without a uniform layout reads the built-in vertex layout:
    // its four uniforms in 160 bytes, then 256 bone matrices.
    static constexpr uint32_t kBuiltinConstantSize = 160 + 256 * 64;

    explicit QorImplDX11(QorCmdQueue* queue);
    ~QorImplDX11() override;

    void startRenderThread() override;
    bool execute() override;
    int32_t getScreenWidth() override { return static_cast<int32_t>(mWidth); }
    int32_t getScreenHeight() override { return static_cast<int32_t>(mHeight); }
    float getRenderTime() override { return mRenderTime; }
    bool isHighRefreshRate() override { return true; }

    // Where the back end meets the rest of the engine; each has a default.
    std::function<QorDX11::DisplaySettings()> readDisplaySettings;
    std::function<platform::Window*()> mainWindow;
    // A failed CmdInit is reported here once; every handler then does nothing.
    std::function<void(const std::string& reason)> onDeviceFailure;

    platform::GraphicsDevice* device() const { return mDevice.get(); }
    bool hasFailed() const { return mFailed; }
    // While on, each flip reads the frame back (on the render thread).
    void setCaptureFlips(bool capture) { mCaptureFlips = capture; }
    const platform::Image& lastFlip() const { return mLastFlip; }

    // Frame commands.
    void init();
    void resetFrameState();
    void clearWithQuad(const float rgba[4], float depth, int32_t stencil, uint32_t flags);
    void flip();

    // Draws; the vertex count of the last draw (0 when it drew nothing).
    void draw(int32_t type, int32_t first, int32_t primitives);
    void drawIndexed(int32_t type, int32_t first, int32_t indices);
    uint32_t lastVertexCount() const { return mLastVertexCount; }

    // State commands: they edit descriptions the next draw applies.
    void setCurrentRTarget(QorHandleRTarget* colour, QorHandleRTarget* depth, uint8_t colourEnable,
                           uint8_t depthEnable);
    void setScissorRect(float x, float y, float width, float height);
    void setBlendMode(int32_t colourMode, int32_t alphaMode);
    void setSamplerState(int32_t stage, uint32_t slot, int32_t setting, int32_t value);
    void setFaceCullingMode(int32_t mode);
    void setColorMask(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void setRenderState(int32_t state, int32_t value);
    void setStencilFunc(int32_t func, int32_t reference, int32_t mask);
    void setStencilOp(const int32_t front[3], const int32_t back[3]);

    // Buffers and programs.
    void setCurrentIB(const QorTSharedPointer<QorHandleIB>& handle) { mCurrentIB = handle; }
    // A plain buffer feeds the inputs; a structured one is bound as a shader
    // resource of stage 0 or 1, or for reading and writing at a compute slot.
    void setCurrentVB(const QorTSharedPointer<QorHandleVB>& handle, uint32_t slot = 0, int32_t stage = 0);
    void dispatchCompute(uint32_t x, uint32_t y, uint32_t z);
    // The serial of the structured buffer bound at a compute slot, 0 for none.
    uint32_t computeSlotSerial(uint32_t slot) const { return slot < kSlots ? mUavSerials[slot] : 0; }
    void setCurrentSeparateShader(const QorTSharedPointer<QorHandleSeparateShader>& handle);
    void setCurrentShader(QorHandleShader* handle);
    void setCurrentTex(QorHandleTexture* handle, uint32_t slot, int32_t stage);
    uint32_t boundIBSerial() const { return mBoundIB; }
    void forgetBoundIB() { mBoundIB = 0; }

    const QorDX11::DepthStencilDesc& depthStencilDesc() const { return mDepthStencil; }
    const QorDX11::BlendDesc& blendDesc() const { return mBlend; }
    const QorDX11::RasterizerDesc& rasterizerDesc() const { return mRasterizer; }
    const QorDX11::SamplerDesc& samplerDesc(int stage, uint32_t slot) const { return mSamplers[stage][slot]; }
    uint32_t stencilReference() const { return mStencilRef; }
    const std::map<uint32_t, QorDX11::StreamEntry>& streamMap() const { return mStreams; }

private:
    void applyState();
    void bindInputs();
    void createClearResources();
    void releaseDevice();

    QorThread::SPtr mRenderThread;
    std::unique_ptr<platform::GraphicsDevice> mDevice;
    std::shared_ptr<platform::DeviceSurface> mBackBuffer;
    std::shared_ptr<platform::DeviceSurface> mDepthBuffer;
    QorDX11::DepthStencilDesc mDepthStencil;
    QorDX11::BlendDesc mBlend;
    QorDX11::RasterizerDesc mRasterizer;
    std::array<std::array<QorDX11::SamplerDesc, kSlots>, kStages> mSamplers{};
    std::map<uint32_t, QorDX11::StreamEntry> mStreams;
    QorTSharedPointer<QorHandleIB> mCurrentIB;
    uint32_t mBoundIB = 0;
    std::array<uint32_t, kStages> mBoundPrograms{};
    std::array<uint32_t, kSlots> mUavSerials{};
    QorTimer mRenderTimer;
    float mRenderTime = 0.0f;
    uint32_t mWidth = 1920, mHeight = 1080;
    uint32_t mViewportWidth = 0, mViewportHeight = 0;
    uint32_t mStencilRef = 0;
    std::array<std::array<uint32_t, kSlots>, kStages> mMinFilter{}, mMagFilter{};
    std::array<QorTSharedPointer<QorHandleSeparateShader>, kStages> mCurrentShaders;
    // The built-in clear: a program, four vertices and six indices.
    QorTSharedPointer<QorResShader> mClearShader;
    QorTSharedPointer<QorResVB> mClearVB;
    QorTSharedPointer<QorResIB> mClearIB;
    uint32_t mVSync = 0;
    platform::PrimitiveType mTopology = platform::PrimitiveType::TriangleList;
    uint32_t mLastVertexCount = 0;
    bool mFailed = false;
    bool mCaptureFlips = false;
    platform::Image mLastFlip;
};

// Handle implementations. Buffers are immutable: every write makes a new one.
class QorSGraEng::QorHandleIB::QorImplDX11 : public QorTNoDeviceHandleImpl<QorHandleIB::QorImpl, QorResIB> {
public:
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
    void create(int32_t wide, uint32_t count);
    void write(QorSGraEng::QorImplDX11& owner, const QorGraCmd::BufferView& source);
    void release() { mBuffer.reset(); }
    bool isWide() const { return mWide != 0; }
    const std::shared_ptr<platform::DeviceIndexBuffer>& buffer() const { return mBuffer; }

private:
    std::shared_ptr<platform::DeviceIndexBuffer> mBuffer;
    int32_t mWide = 0;
};

class QorSGraEng::QorHandleVB::QorImplDX11 : public QorTNoDeviceHandleImpl<QorHandleVB::QorImpl, QorResVB> {
public:
    static constexpr uint32_t kPlanar = 4, kStructured = 16;
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
    // False when the list has more elements than this back end has inputs.
    bool create(QorSGraEng::QorImplDX11& owner, const VertexElements& elements, uint32_t count,
                uint32_t flags);
    void write(QorSGraEng::QorImplDX11& owner, const QorGraCmd::BufferView& source);
    void release() { mBuffer.reset(); }
    bool isStructured() const { return (mFlags & kStructured) != 0; }
    // The compute slot it is bound at for writing, -1 for none.
    int32_t mUavSlot = -1;
    const std::vector<QorDX11::ElementRecord>& records() const { return mRecords; }
    const VertexElements& elements() const { return mElements; }
    uint32_t byteSize() const { return mByteSize; }
    uint32_t stride() const { return mStride; }
    const std::shared_ptr<platform::DeviceVertexBuffer>& buffer() const { return mBuffer; }

private:
    std::shared_ptr<platform::DeviceVertexBuffer> mBuffer;
    VertexElements mElements;
    uint32_t mCount = 0, mFlags = 0, mByteSize = 0, mStride = 0;
    std::vector<QorDX11::ElementRecord> mRecords;
};

class QorSGraEng::QorHandleShader::QorImplDX11 : public QorHandleShader::QorImpl {
public:
    using QorHandleShader::QorImpl::QorImpl;
    ~QorImplDX11() override;
    void create(QorSGraEng::QorImplDX11& owner, const CmdCreateShader& cmd);
    QorTSharedPointer<QorResSeparateShader> mVertex, mPixel;
};

class QorSGraEng::QorHandleSeparateShader::QorImplDX11 : public QorHandleSeparateShader::QorImpl {
public:
    using QorHandleSeparateShader::QorImpl::QorImpl;
    // Makes the program from code the device layer compiled.
    void create(QorSGraEng::QorImplDX11& owner, const QorGraCmd::BufferView& code);
    const std::shared_ptr<platform::DeviceShader>& shader() const { return mShader; }
    const std::vector<uint32_t>& inputHashes() const { return mInputHashes; }
    const QorString& getLog() const { return mLog; }
    uint32_t constantBufferSize() const { return mConstantSize; }
    // The program's own constants; null when it has none.
    const std::shared_ptr<platform::DeviceConstantBuffer>& constantBuffer() const { return mConstants; }

private:
    std::shared_ptr<platform::DeviceShader> mShader;
    std::shared_ptr<platform::DeviceConstantBuffer> mConstants;
    std::vector<uint32_t> mInputHashes;
    uint32_t mConstantSize = 0;
    QorString mLog;
};

class QorSGraEng::QorHandleTexture::QorImplDX11
    : public QorTNoDeviceHandleImpl<QorHandleTexture::QorImpl, QorResTexture> {
public:
    static constexpr uint32_t kRenderTarget = 2, kContainer = 8;
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
    // Flag bit 3 gives the full chain of levels, filled from packed containers.
    void create(QorSGraEng::QorImplDX11& owner, int32_t dynamic, int32_t format, int32_t width,
                int32_t height, uint32_t flags);
    // A render target's depth, which shaders sample.
    void createDepth(QorSGraEng::QorImplDX11& owner, int32_t width, int32_t height);
    void write(int32_t format, const QorGraCmd::BufferView& source, int32_t x, int32_t y, int32_t width,
               int32_t height);
    // Reads a rectangle back as blue, green, red, alpha bytes (formats 0, 29, 30).
    void exportTo(QorSGraEng::QorImplDX11& owner, const QorGraCmd::BufferView& destination, int32_t x,
                  int32_t y, int32_t width, int32_t height);
    void release() { mTexture.reset(); }
    const std::shared_ptr<platform::DeviceTexture>& texture() const { return mTexture; }
    uint32_t levels() const { return mTexture ? mTexture->levels() : 0; }

private:
    void writeContainer(const uint8_t* data, uint64_t size);

    std::shared_ptr<platform::DeviceTexture> mTexture;
    int32_t mWidth = 0, mHeight = 0, mFormat = 0, mDynamic = 0;
    uint32_t mFlags = 0;
};
class QorSGraEng::QorHandleRTarget::QorImplDX11
    : public QorTNoDeviceHandleImpl<QorHandleRTarget::QorImpl, QorResRTarget> {
public:
    using QorTNoDeviceHandleImpl::QorTNoDeviceHandleImpl;
    // Depth mode 1: no depth texture.
    void create(QorSGraEng::QorImplDX11& owner, QorResRTarget& target, int32_t format, int32_t depthMode,
                int32_t width, int32_t height);
    void release();
    const std::shared_ptr<platform::DeviceSurface>& colorView() const { return mColorView; }
    const std::shared_ptr<platform::DeviceSurface>& depthView() const { return mDepthView; }
    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }

private:
    std::shared_ptr<platform::DeviceSurface> mColorView, mDepthView;
    uint32_t mWidth = 0, mHeight = 0;
};
