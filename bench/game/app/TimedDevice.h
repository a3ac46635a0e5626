#pragma once
// The OpenGL device with its present timed apart: each present first waits
// for the frame's commands to finish (the end of executing them), then
// presents and waits again (the end of presenting). Everything else passes
// straight through to the device it wraps.

#include "engine/platform/GraphicsDevice.h"

#include <chrono>
#include <epoxy/gl.h>
#include <memory>

namespace bench {

using Clock = std::chrono::steady_clock;

class TimedDevice final : public platform::GraphicsDevice {
public:
    explicit TimedDevice(std::unique_ptr<platform::GraphicsDevice> inner) : mInner(std::move(inner)) {}

    // When the last present began (the frame's commands done) and ended.
    Clock::time_point executed() const { return mExecuted; }
    Clock::time_point presented() const { return mPresented; }
    // Waits until the device has done everything asked of it so far.
    static void finish() { glFinish(); }

    platform::DeviceResult present() override {
        finish();
        mExecuted = Clock::now();
        const platform::DeviceResult result = mInner->present();
        finish();
        mPresented = Clock::now();
        return result;
    }

    // ---- passed through ----
    using Format = platform::DeviceFormat;
    uint32_t displayModeCount(Format f) override { return mInner->displayModeCount(f); }
    bool displayMode(Format f, uint32_t i, platform::DisplayMode& out) override {
        return mInner->displayMode(f, i, out);
    }
    bool currentDisplayMode(platform::DisplayMode& out) override { return mInner->currentDisplayMode(out); }
    bool supportsDepthStencilFormat(Format f) override { return mInner->supportsDepthStencilFormat(f); }
    bool create(const platform::PresentParams& p, platform::VertexProcessing v) override {
        return mInner->create(p, v);
    }
    bool reset(const platform::PresentParams& p) override { return mInner->reset(p); }
    platform::DeviceResult testCooperativeLevel() override { return mInner->testCooperativeLevel(); }
    const std::string& error() const override { return mInner->error(); }
    void forceDeviceLoss() override { mInner->forceDeviceLoss(); }
    std::shared_ptr<platform::DeviceSurface> backBuffer() override { return mInner->backBuffer(); }
    std::shared_ptr<platform::DeviceSurface> depthStencilSurface() override {
        return mInner->depthStencilSurface();
    }
    void setRenderTarget(std::shared_ptr<platform::DeviceSurface> s) override {
        mInner->setRenderTarget(std::move(s));
    }
    void setDepthStencilSurface(std::shared_ptr<platform::DeviceSurface> s) override {
        mInner->setDepthStencilSurface(std::move(s));
    }
    void setViewport(const platform::Viewport& v) override { mInner->setViewport(v); }
    void beginScene() override { mInner->beginScene(); }
    void endScene() override { mInner->endScene(); }
    void clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) override {
        mInner->clear(flags, argb, depth, stencil);
    }
    void setRenderState(platform::RenderState s, uint32_t v) override { mInner->setRenderState(s, v); }
    void setSamplerState(uint32_t sampler, platform::SamplerState s, uint32_t v) override {
        mInner->setSamplerState(sampler, s, v);
    }
    void setScissorRect(const platform::DeviceRect& r) override { mInner->setScissorRect(r); }
    std::shared_ptr<platform::DeviceIndexBuffer> createIndexBuffer(uint32_t length, uint32_t usage,
                                                                   platform::IndexFormat f,
                                                                   platform::ResourcePool pool) override {
        return mInner->createIndexBuffer(length, usage, f, pool);
    }
    std::shared_ptr<platform::DeviceVertexBuffer> createVertexBuffer(uint32_t length, uint32_t usage,
                                                                     platform::ResourcePool pool) override {
        return mInner->createVertexBuffer(length, usage, pool);
    }
    std::shared_ptr<platform::DeviceVertexLayout>
    createVertexLayout(std::span<const platform::VertexElement> elements) override {
        return mInner->createVertexLayout(elements);
    }
    std::shared_ptr<platform::DeviceTexture> createTexture(uint32_t w, uint32_t h, uint32_t usage, Format f,
                                                           platform::ResourcePool pool) override {
        return mInner->createTexture(w, h, usage, f, pool);
    }
    std::shared_ptr<platform::DeviceSurface> createDepthStencilSurface(uint32_t w, uint32_t h, Format f,
                                                                       bool discard) override {
        return mInner->createDepthStencilSurface(w, h, f, discard);
    }
    std::shared_ptr<platform::DeviceTexture> createMipTexture(uint32_t w, uint32_t h, uint32_t levels,
                                                              uint32_t usage, Format f) override {
        return mInner->createMipTexture(w, h, levels, usage, f);
    }
    bool setIndices(std::shared_ptr<platform::DeviceIndexBuffer> b) override {
        return mInner->setIndices(std::move(b));
    }
    bool setStreamSource(std::shared_ptr<platform::DeviceVertexBuffer> b, uint32_t offset,
                         uint32_t stride) override {
        return mInner->setStreamSource(std::move(b), offset, stride);
    }
    bool setVertexLayout(std::shared_ptr<platform::DeviceVertexLayout> l) override {
        return mInner->setVertexLayout(std::move(l));
    }
    bool setTexture(uint32_t sampler, std::shared_ptr<platform::DeviceTexture> t) override {
        return mInner->setTexture(sampler, std::move(t));
    }
    bool compileShader(const std::string& source, const std::string& profile, std::vector<uint8_t>& code,
                       std::string& messages) override {
        return mInner->compileShader(source, profile, code, messages);
    }
    std::shared_ptr<platform::DeviceShader>
    createShader(platform::ShaderStage stage, std::span<const uint8_t> code, std::string& log) override {
        return mInner->createShader(stage, code, log);
    }
    bool setShader(platform::ShaderStage stage, std::shared_ptr<platform::DeviceShader> s) override {
        return mInner->setShader(stage, std::move(s));
    }
    bool setShaderConstants(platform::ShaderStage stage, uint32_t first, const float* values,
                            uint32_t count) override {
        return mInner->setShaderConstants(stage, first, values, count);
    }
    void setConstantBufferPrograms(bool on) override { mInner->setConstantBufferPrograms(on); }
    std::shared_ptr<platform::DeviceConstantBuffer> createConstantBuffer(uint32_t size) override {
        return mInner->createConstantBuffer(size);
    }
    bool updateConstantBuffer(platform::DeviceConstantBuffer& b, const void* bytes, uint32_t size) override {
        return mInner->updateConstantBuffer(b, bytes, size);
    }
    bool setConstantBuffer(platform::ShaderStage stage,
                           std::shared_ptr<platform::DeviceConstantBuffer> b) override {
        return mInner->setConstantBuffer(stage, std::move(b));
    }
    bool setShaderBuffer(uint32_t stage, uint32_t slot,
                         std::shared_ptr<platform::DeviceVertexBuffer> b) override {
        return mInner->setShaderBuffer(stage, slot, std::move(b));
    }
    void dispatchCompute(uint32_t x, uint32_t y, uint32_t z) override { mInner->dispatchCompute(x, y, z); }
    bool setInputSlots(std::span<const platform::InputSlot> slots) override {
        return mInner->setInputSlots(slots);
    }
    void setTargetBlend(uint32_t target, const platform::TargetBlend& blend) override {
        mInner->setTargetBlend(target, blend);
    }
    void drawPrimitive(platform::PrimitiveType type, uint32_t start, uint32_t count) override {
        mInner->drawPrimitive(type, start, count);
    }
    void drawIndexedPrimitive(platform::PrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                              uint32_t vertexCount, uint32_t startIndex, uint32_t count) override {
        mInner->drawIndexedPrimitive(type, baseVertex, minIndex, vertexCount, startIndex, count);
    }
    bool hasWholePixelCentres() const override { return mInner->hasWholePixelCentres(); }
    void setWholePixelCentres(bool whole) override { mInner->setWholePixelCentres(whole); }
    bool readSurface(const platform::DeviceSurface& s, platform::Image& out) override {
        return mInner->readSurface(s, out);
    }
    bool readTexture(const platform::DeviceTexture& t, std::vector<uint8_t>& bytes) override {
        return mInner->readTexture(t, bytes);
    }
    bool readTextureLevel(const platform::DeviceTexture& t, uint32_t level,
                          std::vector<uint8_t>& bytes) override {
        return mInner->readTextureLevel(t, level, bytes);
    }
    void setKeepPresentedFrame(bool keep) override { mInner->setKeepPresentedFrame(keep); }
    bool readPresentedFrame(platform::Image& out) override { return mInner->readPresentedFrame(out); }

private:
    std::unique_ptr<platform::GraphicsDevice> mInner;
    Clock::time_point mExecuted, mPresented;
};

} // namespace bench
