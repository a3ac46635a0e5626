#pragma once
// The first back end's GPU objects: index and vertex buffers, textures,
// render targets and shaders. Each starts with the serial of the resource
// that owns it (the binding cache compares serials), holds its device objects
// and what it needs to rebuild them around a device reset.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QorDX9Backend;

namespace platform {
class DeviceIndexBuffer;
class DeviceVertexBuffer;
class DeviceVertexLayout;
class DeviceTexture;
class DeviceSurface;
class DeviceShader;
} // namespace platform

// One element of a vertex-element list.
struct QorDX9VertexElement {
    int32_t format = 0; // 0..3 one to four floats, 4 four unsigned bytes
    int32_t usage = 0;  // position, blend weight, blend indices, normal, texture coordinate, colour, tangent
    uint32_t usageIndex = 0;
    std::string name;
};

// A view of source bytes: the buffer, an offset into it and a byte count.
struct QorDX9BytesView {
    const std::vector<uint8_t>* bytes = nullptr;
    uint32_t offset = 0;
    uint32_t count = 0;
    // The viewed bytes, or null when the view reaches past its buffer.
    const uint8_t* data() const;
};

// Bytes per pixel of a pixel-format code (0 for codes this back end refuses).
uint32_t qorDX9BytesPerPixel(int32_t format);

class QorDX9IndexBuffer {
public:
    explicit QorDX9IndexBuffer(uint32_t serial) : mSerial(serial) {}
    void create(QorDX9Backend& backend, int32_t dynamic, int32_t wideIndices, uint32_t indexCount,
                uint32_t flags);
    void write(const QorDX9BytesView& source);
    void release();
    void bind(QorDX9Backend& backend);
    void onLostDevice();
    void onResetDevice(QorDX9Backend& backend);

    uint32_t serial() const { return mSerial; }
    const std::shared_ptr<platform::DeviceIndexBuffer>& buffer() const { return mBuffer; }
    const std::vector<uint8_t>& cpuCopy() const { return mCpuCopy; }

private:
    uint32_t mSerial;
    uint32_t mIndexCount = 0;
    std::shared_ptr<platform::DeviceIndexBuffer> mBuffer;
    int32_t mDynamic = 0;
    int32_t mWideIndices = 0;
    uint32_t mFlags = 0;
    std::vector<uint8_t> mCpuCopy;
};

class QorDX9VertexBuffer {
public:
    explicit QorDX9VertexBuffer(uint32_t serial) : mSerial(serial) {}
    void create(QorDX9Backend& backend, int32_t dynamic, const std::vector<QorDX9VertexElement>& elements,
                uint32_t vertexCount, uint32_t flags);
    void write(const QorDX9BytesView& source);
    void release();
    void bind(QorDX9Backend& backend);
    void onLostDevice();
    void onResetDevice(QorDX9Backend& backend);

    uint32_t serial() const { return mSerial; }
    uint32_t stride() const { return mStride; }
    const std::shared_ptr<platform::DeviceVertexBuffer>& buffer() const { return mBuffer; }
    const std::shared_ptr<platform::DeviceVertexLayout>& layout() const { return mLayout; }

private:
    uint32_t mSerial;
    std::shared_ptr<platform::DeviceVertexBuffer> mBuffer;
    std::shared_ptr<platform::DeviceVertexLayout> mLayout;
    int32_t mDynamic = 0;
    std::vector<QorDX9VertexElement> mElements;
    uint32_t mVertexCount = 0;
    uint32_t mStride = 0;
    uint32_t mFlags = 0;
    std::vector<uint8_t> mCpuCopy;
};

class QorDX9Texture {
public:
    explicit QorDX9Texture(uint32_t serial) : mSerial(serial) {}
    // Releases a texture the handle already holds first. Format codes with
    // no device format here (and 29, whose size contradicts its format) are
    // refused: no texture, no CPU copy.
    void create(QorDX9Backend& backend, int32_t dynamic, int32_t format, int32_t width, int32_t height,
                uint32_t flags);
    void write(int32_t format, const QorDX9BytesView& source, int32_t x, int32_t y, int32_t width,
               int32_t height);
    void release();
    void bind(QorDX9Backend& backend, uint32_t slot);
    void onLostDevice();
    void onResetDevice(QorDX9Backend& backend);

    uint32_t serial() const { return mSerial; }
    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }
    int32_t format() const { return mFormat; }
    const std::shared_ptr<platform::DeviceTexture>& texture() const { return mTexture; }
    // Rows of width pixels; format 1 keeps its pixels widened to four bytes.
    const std::vector<uint8_t>& cpuCopy() const { return mCpuCopy; }

private:
    void copyRows(const uint8_t* source, uint32_t sourcePitch, bool widen, int32_t left, int32_t top,
                  int32_t right, int32_t bottom);

    uint32_t mSerial;
    std::shared_ptr<platform::DeviceTexture> mTexture;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    int32_t mFormat = 0;
    int32_t mDynamic = 0;
    uint32_t mFlags = 0;
    std::vector<uint8_t> mCpuCopy;
};

class QorDX9RTarget {
public:
    QorDX9RTarget(uint32_t serial, std::shared_ptr<QorDX9Texture> colourTexture)
        : mSerial(serial), mColourTexture(std::move(colourTexture)) {}
    // Depth mode 1: no depth surface.
    void create(QorDX9Backend& backend, int32_t format, int32_t depthMode, int32_t width, int32_t height);
    void release();
    void onLostDevice();
    void onResetDevice(QorDX9Backend& backend);

    uint32_t serial() const { return mSerial; }
    const std::shared_ptr<platform::DeviceSurface>& colourSurface() const { return mColourSurface; }
    const std::shared_ptr<platform::DeviceSurface>& depthSurface() const { return mDepthSurface; }
    QorDX9Texture* colourTexture() const { return mColourTexture.get(); }

private:
    uint32_t mSerial;
    std::shared_ptr<platform::DeviceSurface> mColourSurface;
    std::shared_ptr<platform::DeviceSurface> mDepthSurface;
    std::shared_ptr<QorDX9Texture> mColourTexture;
    // What the owning render target records, kept to rebuild after a reset.
    int32_t mFormat = 0, mDepthMode = 0, mWidth = 0, mHeight = 0;
};

class QorDX9SeparateShader : public std::enable_shared_from_this<QorDX9SeparateShader> {
public:
    QorDX9SeparateShader(uint32_t serial, int32_t kind, std::shared_ptr<std::vector<uint8_t>> layout)
        : mSerial(serial), mKind(kind), mLayout(std::move(layout)) {}
    void create(QorDX9Backend& backend, const QorDX9BytesView& code);
    void bind(QorDX9Backend& backend);
    void setVertexElements(const std::vector<QorDX9VertexElement>& elements) { mElements = elements; }

    uint32_t serial() const { return mSerial; }
    int32_t kind() const { return mKind; }
    bool failed() const { return mFailed; }
    const std::string& log() const { return mLog; }
    bool hasProgram() const { return mShader != nullptr; }

private:
    void applyStageUniformLayout(QorDX9Backend& backend);

    uint32_t mSerial;
    int32_t mKind;
    std::shared_ptr<std::vector<uint8_t>> mLayout;
    std::vector<QorDX9VertexElement> mElements;
    std::shared_ptr<platform::DeviceShader> mShader;
    std::string mLog;
    bool mFailed = false;
};

// One stage's shader text and what compiling it gave.
struct QorDX9ShaderSource {
    std::string source;
    std::string profile;
    std::string log;
    int32_t stage = 0;
    std::shared_ptr<QorDX9SeparateShader> separateShader;
    std::shared_ptr<std::vector<uint8_t>> layout;
    std::shared_ptr<std::vector<uint8_t>> code;
    std::vector<QorDX9VertexElement> vertexElements;
    bool failed = false;
    bool compiled = false;

    void compile(QorDX9Backend& backend);
};

class QorDX9Shader {
public:
    explicit QorDX9Shader(uint32_t serial) : mSerial(serial) {}
    void create(QorDX9Backend& backend, const std::string& vertexSource, const std::string& vertexProfile,
                const std::string& pixelSource, const std::string& pixelProfile,
                const std::vector<QorDX9VertexElement>& elements);
    void bind(QorDX9Backend& backend);

    uint32_t serial() const { return mSerial; }
    QorDX9SeparateShader* vertexStage() const { return mVertex.get(); }
    QorDX9SeparateShader* pixelStage() const { return mPixel.get(); }

private:
    uint32_t mSerial;
    std::shared_ptr<QorDX9SeparateShader> mVertex;
    std::shared_ptr<QorDX9SeparateShader> mPixel;
};

// Serials for objects the back end makes itself (the stages of compiled
// sources), from a range of their own.
uint32_t qorDX9NextSerial();
