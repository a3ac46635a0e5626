#pragma once
// The first back end's handle implementations: index and vertex buffers,
// textures, render targets, shaders and separate shaders. Each starts with the
// serial of the resource that owns it (the binding cache compares serials),
// holds its device objects and what it needs to rebuild them around a device
// reset. The command handlers of QorImplDX9 call the operations below.

#include "engine/graphics/QorResShaderSource.h"

#include <cstdint>
#include <memory>
#include <vector>

class QorDX9Backend;

namespace QorGraCmd {
struct BufferView;
}

namespace platform {
class DeviceIndexBuffer;
class DeviceVertexBuffer;
class DeviceVertexLayout;
class DeviceTexture;
class DeviceSurface;
class DeviceShader;
} // namespace platform

// Bytes per pixel of a pixel-format code (0 for codes this back end refuses).
uint32_t qorDX9BytesPerPixel(int32_t format);

// The viewed bytes of a record's buffer view, or null when the view reaches
// past its buffer.
const uint8_t* qorDX9ViewData(const QorGraCmd::BufferView& view);

class QorSGraEng::QorHandleIB::QorImplDX9 : public QorSGraEng::QorHandleIB::QorImpl {
public:
    using QorHandleIB::QorImpl::QorImpl;
    // Releases the buffer the handle holds first; the index count is mCount.
    void create(QorDX9Backend& backend, int32_t dynamic, int32_t wideIndices, uint32_t indexCount,
                uint32_t flags);
    void write(const QorGraCmd::BufferView& source);
    void release();
    void bind(QorDX9Backend& backend);
    void onLostDevice() override;
    void onResetDevice(QorResIB* owner) override;

    const std::shared_ptr<platform::DeviceIndexBuffer>& getBuffer() const { return mBuffer; }
    const std::vector<uint8_t>& getCpuCopy() const { return mCpuCopy; }

private:
    std::shared_ptr<platform::DeviceIndexBuffer> mBuffer;
    int32_t mDynamic = 0;
    int32_t mWideIndices = 0;
    uint32_t mFlags = 0;
    std::vector<uint8_t> mCpuCopy;
};

class QorSGraEng::QorHandleVB::QorImplDX9 : public QorSGraEng::QorHandleVB::QorImpl {
public:
    using QorHandleVB::QorImpl::QorImpl;
    // Releases the buffer and the declaration first.
    void create(QorDX9Backend& backend, int32_t dynamic, const VertexElements& elements, uint32_t vertexCount,
                uint32_t flags);
    void write(const QorGraCmd::BufferView& source);
    void release();
    void bind(QorDX9Backend& backend);
    void onLostDevice() override;
    void onResetDevice(QorResVB* owner) override;

    uint32_t getStride() const { return mStride; }
    const std::shared_ptr<platform::DeviceVertexBuffer>& getBuffer() const { return mBuffer; }

private:
    std::shared_ptr<platform::DeviceVertexBuffer> mBuffer;
    std::shared_ptr<platform::DeviceVertexLayout> mLayout;
    int32_t mDynamic = 0;
    VertexElements mElements;
    uint32_t mVertexCount = 0;
    uint32_t mStride = 0;
    uint32_t mFlags = 0;
    std::vector<uint8_t> mCpuCopy;
};

class QorSGraEng::QorHandleTexture::QorImplDX9 : public QorSGraEng::QorHandleTexture::QorImpl {
public:
    using QorHandleTexture::QorImpl::QorImpl;
    // Releases a texture the handle already holds first. Format codes with
    // no device format here (and 29, whose size contradicts its format) are
    // refused: no texture, no CPU copy.
    void create(QorDX9Backend& backend, int32_t dynamic, int32_t format, int32_t width, int32_t height,
                uint32_t flags);
    void write(int32_t format, const QorGraCmd::BufferView& source, int32_t x, int32_t y, int32_t width,
               int32_t height);
    void release();
    void bind(QorDX9Backend& backend, uint32_t slot);
    void onLostDevice() override;
    void onResetDevice(QorResTexture* owner) override;

    uint32_t getWidth() const { return mWidth; }
    uint32_t getHeight() const { return mHeight; }
    int32_t getFormat() const { return mFormat; }
    const std::shared_ptr<platform::DeviceTexture>& getTexture() const { return mTexture; }
    // Rows of width pixels; format 1 keeps its pixels widened to four bytes.
    const std::vector<uint8_t>& getCpuCopy() const { return mCpuCopy; }

private:
    void copyRows(const uint8_t* source, uint32_t sourcePitch, bool widen, int32_t left, int32_t top,
                  int32_t right, int32_t bottom);

    std::shared_ptr<platform::DeviceTexture> mTexture;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    int32_t mFormat = 0;
    int32_t mDynamic = 0;
    uint32_t mFlags = 0;
    std::vector<uint8_t> mCpuCopy;
};

// The colour texture belongs to the render target's first texture resource;
// the handle holds its handle.
class QorSGraEng::QorHandleRTarget::QorImplDX9 : public QorSGraEng::QorHandleRTarget::QorImpl {
public:
    using QorHandleRTarget::QorImpl::QorImpl;
    // Depth mode 1: no depth surface.
    void create(QorDX9Backend& backend, QorHandleTexture* colour, int32_t format, int32_t depthMode,
                int32_t width, int32_t height);
    void release();
    void onLostDevice() override;
    void onResetDevice(QorResRTarget* owner) override;

    const std::shared_ptr<platform::DeviceSurface>& getColorSurface() const { return mColorSurface; }
    const std::shared_ptr<platform::DeviceSurface>& getDepthSurface() const { return mDepthSurface; }

private:
    std::shared_ptr<platform::DeviceSurface> mColorSurface;
    std::shared_ptr<platform::DeviceSurface> mDepthSurface;
};

class QorSGraEng::QorHandleSeparateShader::QorImplDX9 : public QorSGraEng::QorHandleSeparateShader::QorImpl {
public:
    using QorHandleSeparateShader::QorImpl::QorImpl;
    // Vertex and pixel stages; a compute stage creates nothing here.
    void create(QorDX9Backend& backend, const QorGraCmd::BufferView& code);

    bool isFailed() const { return mFailed; }
    const QorString& getLog() const { return mLog; }
    bool hasProgram() const { return mShader != nullptr; }
    const std::shared_ptr<platform::DeviceShader>& getShader() const { return mShader; }

private:
    std::shared_ptr<platform::DeviceShader> mShader;
    QorString mLog;
    bool mFailed = false;
};

class QorSGraEng::QorHandleShader::QorImplDX9 : public QorSGraEng::QorHandleShader::QorImpl {
public:
    using QorHandleShader::QorImpl::QorImpl;
    // Drops the pixel stage, then the vertex stage.
    ~QorImplDX9() override;
    // Compiles both texts; the vertex stage takes the element list.
    void create(QorDX9Backend& backend, const CmdCreateShader& cmd);

    QorResSeparateShader* getVertexStage() const;
    QorResSeparateShader* getPixelStage() const;

private:
    QorTSharedPointer<QorResSeparateShader> mVertex;
    QorTSharedPointer<QorResSeparateShader> mPixel;
};

// Compiles shader sources on the device (GLSL behind the device's prelude) and
// creates their programs, for CmdCompileShader and CmdCreateShader.
class QorDX9Compiler : public QorSGraEng::QorResShaderSource::QorCompiler {
public:
    explicit QorDX9Compiler(QorDX9Backend& backend);
    bool compile(const QorString& source, const QorString& profile, std::vector<uint8_t>& code,
                 QorString& message) override;
    bool createShader(QorSGraEng::QorHandleSeparateShader& handle, const QorGraCmd::BufferView& code,
                      QorString& log) override;

private:
    QorDX9Backend& mBackend;
};
