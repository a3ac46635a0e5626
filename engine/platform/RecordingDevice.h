#pragma once
// A graphics device that draws nothing: it records every call as a line of
// text, keeps the bytes written into buffers and textures, and fails where a
// test tells it to. Like the real thing, a reset fails while objects of the
// default pool are still alive.

#include "engine/platform/GraphicsDevice.h"

namespace platform {

class RecordingDevice final : public GraphicsDevice {
public:
    struct Options {
        std::vector<DisplayMode> modes;
        DisplayMode current{1920, 1080, 60};
        bool depthStencilD24S8 = true;
        // Creation attempts that fail before one succeeds (2 fails both).
        int failCreations = 0;
        bool failReset = false;
        bool failLocks = false;
        bool failTextures = false;
    };

    RecordingDevice();
    explicit RecordingDevice(Options options);
    ~RecordingDevice() override;

    Options& options() { return mOptions; }
    // Every call so far, one line each ("setRenderState ZEnable 0").
    const std::vector<std::string>& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    // Calls whose line starts with prefix.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
    const PresentParams& presentParams() const { return mParams; }
    uint32_t renderState(RenderState state) const { return mStates[static_cast<size_t>(state)]; }
    const Viewport& viewport() const { return mViewport; }
    const DeviceRect& scissorRect() const { return mScissor; }
    std::shared_ptr<DeviceSurface> renderTarget() const { return mColorTarget; }
    std::shared_ptr<DeviceSurface> depthTarget() const { return mDepthTarget; }
    std::shared_ptr<DeviceTexture> texture(uint32_t sampler) const;
    // The four-float registers set so far.
    const std::vector<float>& constants(ShaderStage stage) const;
    // Objects of the default pool (dynamic buffers and textures, render
    // targets, depth-stencil surfaces) alive right now.
    int liveDefaultPoolObjects() const { return *mDefaultPoolCount; }
    // The contents of a buffer, as last written.
    static const std::vector<uint8_t>& bytes(const DeviceIndexBuffer& buffer);
    static const std::vector<uint8_t>& bytes(const DeviceVertexBuffer& buffer);

    uint32_t displayModeCount(DeviceFormat format) override;
    bool displayMode(DeviceFormat format, uint32_t index, DisplayMode& out) override;
    bool currentDisplayMode(DisplayMode& out) override;
    bool supportsDepthStencilFormat(DeviceFormat format) override;
    bool create(const PresentParams& params, VertexProcessing processing) override;
    bool reset(const PresentParams& params) override;
    DeviceResult present() override;
    DeviceResult testCooperativeLevel() override;
    const std::string& error() const override { return mError; }
    void forceDeviceLoss() override;
    std::shared_ptr<DeviceSurface> backBuffer() override { return mBackBuffer; }
    std::shared_ptr<DeviceSurface> depthStencilSurface() override { return mDepthStencil; }
    void setRenderTarget(std::shared_ptr<DeviceSurface> surface) override;
    void setDepthStencilSurface(std::shared_ptr<DeviceSurface> surface) override;
    void setViewport(const Viewport& viewport) override;
    void beginScene() override;
    void endScene() override;
    void clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) override;
    void setRenderState(RenderState state, uint32_t value) override;
    void setSamplerState(uint32_t sampler, SamplerState state, uint32_t value) override;
    void setScissorRect(const DeviceRect& rect) override;
    std::shared_ptr<DeviceIndexBuffer> createIndexBuffer(uint32_t length, uint32_t usage, IndexFormat format,
                                                         ResourcePool pool) override;
    std::shared_ptr<DeviceVertexBuffer> createVertexBuffer(uint32_t length, uint32_t usage,
                                                           ResourcePool pool) override;
    std::shared_ptr<DeviceVertexLayout> createVertexLayout(std::span<const VertexElement> elements) override;
    std::shared_ptr<DeviceTexture> createTexture(uint32_t width, uint32_t height, uint32_t usage,
                                                 DeviceFormat format, ResourcePool pool) override;
    std::shared_ptr<DeviceSurface> createDepthStencilSurface(uint32_t width, uint32_t height,
                                                             DeviceFormat format, bool discard) override;
    std::shared_ptr<DeviceTexture> createMipTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                    uint32_t usage, DeviceFormat format) override;
    bool setIndices(std::shared_ptr<DeviceIndexBuffer> buffer) override;
    bool setStreamSource(std::shared_ptr<DeviceVertexBuffer> buffer, uint32_t offset,
                         uint32_t stride) override;
    bool setVertexLayout(std::shared_ptr<DeviceVertexLayout> layout) override;
    bool setTexture(uint32_t sampler, std::shared_ptr<DeviceTexture> texture) override;
    bool compileShader(const std::string& source, const std::string& profile, std::vector<uint8_t>& code,
                       std::string& messages) override;
    std::shared_ptr<DeviceShader> createShader(ShaderStage stage, std::span<const uint8_t> code,
                                               std::string& log) override;
    bool setShader(ShaderStage stage, std::shared_ptr<DeviceShader> shader) override;
    bool setShaderConstants(ShaderStage stage, uint32_t first, const float* values, uint32_t count) override;
    void setConstantBufferPrograms(bool on) override;
    std::shared_ptr<DeviceConstantBuffer> createConstantBuffer(uint32_t size) override;
    bool updateConstantBuffer(DeviceConstantBuffer& buffer, const void* bytes, uint32_t size) override;
    bool setConstantBuffer(ShaderStage stage, std::shared_ptr<DeviceConstantBuffer> buffer) override;
    bool setInputSlots(std::span<const InputSlot> slots) override;
    bool setShaderBuffer(uint32_t stage, uint32_t slot, std::shared_ptr<DeviceVertexBuffer> buffer) override;
    void dispatchCompute(uint32_t x, uint32_t y, uint32_t z) override;
    void setTargetBlend(uint32_t target, const TargetBlend& blend) override;
    const TargetBlend& targetBlend(uint32_t target) const { return mTargetBlends[target % kMaxColorTargets]; }
    // The bytes of a constant buffer as last written.
    static const std::vector<uint8_t>& bytes(const DeviceConstantBuffer& buffer);
    void drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
    void drawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                              uint32_t startIndex, uint32_t primitiveCount) override;
    bool readSurface(const DeviceSurface& surface, Image& out) override;
    bool readTexture(const DeviceTexture& texture, std::vector<uint8_t>& bytes) override;
    void setKeepPresentedFrame(bool keep) override { mKeepPresented = keep; }
    bool readPresentedFrame(Image& out) override;
    // Stands in for the device whose rule the engine follows.
    bool hasWholePixelCentres() const override { return mWholePixelCentres; }
    void setWholePixelCentres(bool whole) override { mWholePixelCentres = whole; }

private:
    void record(std::string line);
    void makeSwapChain(const PresentParams& params);
    bool mWholePixelCentres = true;

    Options mOptions;
    std::vector<std::string> mCalls;
    std::string mError;
    bool mCreated = false;
    bool mLost = false;
    bool mKeepPresented = false;
    uint32_t mPresents = 0;
    PresentParams mParams;
    std::shared_ptr<int> mDefaultPoolCount;
    std::shared_ptr<DeviceSurface> mBackBuffer, mDepthStencil, mColorTarget, mDepthTarget;
    Viewport mViewport;
    DeviceRect mScissor;
    std::vector<uint32_t> mStates;
    std::vector<std::shared_ptr<DeviceTexture>> mTextures;
    std::vector<float> mVertexConstants, mPixelConstants;
    TargetBlend mTargetBlends[kMaxColorTargets];
};

} // namespace platform
