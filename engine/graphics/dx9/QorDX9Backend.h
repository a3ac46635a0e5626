#pragma once
// The first back end's device side: device creation and presentation, the
// frame commands, lost devices and display changes, draws with their constant
// upload, and every command that sets device state. The command handlers
// unpack their records and call these operations, one per command. Uniform
// staging is the graphics engine's: the draws upload it, the fixed constants
// are written into it.

#include "engine/core/QorFunction.h"
#include "engine/core/QorTimer.h"
#include "engine/graphics/QorDisplaySettings.h"
#include "engine/graphics/QorSGraEngHandle.h"
#include "engine/platform/GraphicsDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace math {
struct Matrix;
}

using QorDX9DisplaySettings = QorDisplaySettings;

class QorDX9Backend {
public:
    QorDX9Backend();
    ~QorDX9Backend();
    QorDX9Backend(const QorDX9Backend&) = delete;
    QorDX9Backend& operator=(const QorDX9Backend&) = delete;

    // Where the back end meets the rest of the engine; each has a default.
    std::function<QorDX9DisplaySettings()> readDisplaySettings; // the engine settings
    std::function<platform::Window*()> mainWindow;              // the frame window's
    std::function<void()> lostDevicePass;                       // every pooled resource, before a reset
    std::function<void()> resetDevicePass;                      // ... and after it
    // No device could be created: reports it and ends the program.
    std::function<void(const std::string& reason)> onDeviceFailure;

    // The back end of the running graphics engine, when that is this one.
    static QorDX9Backend* getActive();

    platform::GraphicsDevice* device() const { return mDevice.get(); }

    // Back-end slots.
    int32_t getScreenWidth() const { return static_cast<int32_t>(mPresentParams.backBufferWidth); }
    int32_t getScreenHeight() const { return static_cast<int32_t>(mPresentParams.backBufferHeight); }
    float getRenderTime() const { return mRenderTime; }
    bool isHighRefreshRate() const;

    // Frame commands.
    void init();
    bool hasFailed() const { return mFailed; }
    void beginScene();
    void endScene();
    void clear(float red, float green, float blue, float alpha, float depth, int32_t stencil, uint32_t flags);
    void flip();
    void resetStateCache();

    // Draws: primitive counts for draw, index counts for drawIndexed.
    void draw(int32_t type, int32_t firstVertex, int32_t primitiveCount);
    void drawIndexed(int32_t type, int32_t firstIndex, int32_t indexCount);

    // Constants of the fixed vertex layout.
    void setViewProjMat(QorSGraEng::QorHandleShader* shader, const math::Matrix& model,
                        const math::Matrix& viewProj);
    void setModelMat(QorSGraEng::QorHandleShader* shader, const math::Matrix& model);
    void setModColor(const float rgba[4]);
    void setAddColor(const float rgba[4]);

    // State commands.
    void setScissorRect(float x, float y, float width, float height);
    void setBlendMode(int32_t colourMode, int32_t alphaMode);
    void setSamplerState(uint32_t slot, int32_t setting, int32_t value);
    void setCurrentRTarget(QorSGraEng::QorHandleRTarget* colour, QorSGraEng::QorHandleRTarget* depth,
                           uint8_t colourEnable, uint8_t depthEnable);
    void setFaceCullingMode(int32_t mode);
    void setColorMask(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void setRenderState(int32_t state, int32_t value);
    void setStencilFunc(int32_t function, int32_t reference, int32_t mask);
    void setStencilOp(int32_t fail, int32_t depthFail, int32_t pass);

    // Binding cache: serials of the bound objects' owners, 0 for none.
    struct BindingCache {
        uint32_t indexBuffer = 0;
        uint32_t vertexBuffer = 0;
        uint32_t declaration = 0;
        uint32_t vertexShader = 0;
        uint32_t pixelShader = 0;
        std::array<uint32_t, platform::kSamplerCount> textures{};
    };
    BindingCache& cache() { return mCache; }
    uint32_t currentVertexCount() const { return mCurrentVertexCount; }
    void setCurrentVertexCount(uint32_t count) { mCurrentVertexCount = count; }
    uint32_t viewportWidth() const { return mViewportWidth; }
    uint32_t viewportHeight() const { return mViewportHeight; }
    const platform::PresentParams& presentParams() const { return mPresentParams; }
    // Binds the stage's program unless it is bound already, then lays the
    // stage's uniform staging out by its layout and makes it the current one.
    void setCurrentSeparateShader(QorSGraEng::QorHandleSeparateShader* handle);
    // Both stages of a program, vertex first.
    void setCurrentShader(QorSGraEng::QorHandleShader* handle);
    const QorSGraEng::QorHandleSeparateShader::SPtr& currentSeparateShader(int stage) const {
        return mCurrentShaders[static_cast<size_t>(stage)];
    }

    // The last presented frame, as written by --screenshot.
    bool writeScreenshot(const std::string& path, std::string& error);
    void setKeepPresentedFrame(bool keep);
    bool isKeepingPresentedFrame() const { return mKeepPresented; }
    // For drivers that look at only some frames: while set, clears, draws
    // and presents do nothing, so the frames between the ones compared cost
    // no rasterising.
    void setDrawsSkipped(bool skip);
    // While set, each frame asks it as its commands start executing (its
    // updates done) and is drawn only when it answers true.
    void setDrawFilter(std::function<bool()> drawn) { mDrawFilter = std::move(drawn); }

private:
    void setupPresentParameters(const QorDX9DisplaySettings& settings);
    void resetDevice(const QorDX9DisplaySettings& settings);
    void setViewport(uint32_t width, uint32_t height);
    void uploadStageConstants();
    void writeFixedConstants(size_t offset, const float* values, size_t count);
    void writeMatrix(size_t offset, const math::Matrix& m);

    std::unique_ptr<platform::GraphicsDevice> mDevice;
    platform::PresentParams mPresentParams;
    std::shared_ptr<platform::DeviceSurface> mBackBuffer;
    std::shared_ptr<platform::DeviceSurface> mDepthStencil;
    uint32_t mCurrentVertexCount = 0;
    BindingCache mCache;
    QorTimer mRenderTimer;
    float mRenderTime = 0.0f;
    uint32_t mViewportWidth = 0;
    uint32_t mViewportHeight = 0;
    std::array<QorSGraEng::QorHandleSeparateShader::SPtr, 3> mCurrentShaders;
    uint32_t mAdapter = 0;
    QorDX9DisplaySettings mApplied;
    bool mFailed = false;
    bool mKeepPresented = false;
    bool mDrawsSkipped = false;
    std::function<bool()> mDrawFilter;
};
