#include "engine/graphics/dx9/QorDX9Resources.h"

#include "engine/graphics/dx9/QorDX9Backend.h"
#include "engine/platform/GraphicsDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace platform;

namespace {

struct FormatInfo {
    DeviceFormat format;
    uint32_t bytes;
};

// Codes 0 to 6, 28, 30 and 31 have a device format. Code 29 would be a
// four-byte format written one byte a pixel, so it is refused with the rest.
FormatInfo formatInfo(int32_t code) {
    switch (code) {
    case 0:
    case 1:
        return {DeviceFormat::A8R8G8B8, 4};
    case 2:
        return {DeviceFormat::A1R5G5B5, 2};
    case 3:
        return {DeviceFormat::R5G6B5, 2};
    case 4:
        return {DeviceFormat::A4R4G4B4, 2};
    case 5:
    case 6:
        return {DeviceFormat::A8, 1};
    case 28:
        return {DeviceFormat::A2R10G10B10, 4};
    case 30:
    case 31:
        return {DeviceFormat::A16B16G16R16, 8};
    default:
        return {DeviceFormat::Unknown, 0};
    }
}

bool deviceElements(const std::vector<QorDX9VertexElement>& elements, std::vector<VertexElement>& out,
                    uint32_t& stride) {
    static const VertexElementType types[] = {VertexElementType::Float1, VertexElementType::Float2,
                                              VertexElementType::Float3, VertexElementType::Float4,
                                              VertexElementType::UByte4};
    out.clear();
    stride = 0;
    for (const QorDX9VertexElement& e : elements) {
        if (e.format < 0 || e.format > 4 || e.usage < 0 || e.usage > 6) return false;
        VertexElement d;
        d.offset = stride;
        d.type = types[e.format];
        d.usage = static_cast<VertexUsage>(e.usage);
        d.usageIndex = e.usageIndex;
        out.push_back(d);
        stride += vertexElementSize(d.type);
    }
    return true;
}

// Locks bytes 0..count of a device buffer, copies source into it (and into the
// CPU copy unless that is the source), and unlocks.
template <class Buffer>
void writeBuffer(Buffer& buffer, bool dynamic, bool keepCopy, std::vector<uint8_t>& copy,
                 const uint8_t* source, uint32_t count) {
    if (!buffer || !source || count > buffer->length()) return;
    bool toCopy = keepCopy && source != copy.data();
    if (toCopy && count > copy.size()) return;
    uint8_t* dst = buffer->lock(0, count, dynamic);
    if (!dst) return;
    std::memcpy(dst, source, count);
    if (toCopy) std::memcpy(copy.data(), source, count);
    buffer->unlock();
}

} // namespace

const uint8_t* QorDX9BytesView::data() const {
    if (!bytes || offset > bytes->size() || count > bytes->size() - offset) return nullptr;
    return bytes->data() + offset;
}

uint32_t qorDX9BytesPerPixel(int32_t format) {
    return formatInfo(format).bytes;
}

uint32_t qorDX9NextSerial() {
    static std::atomic<uint32_t> next{0x80000000u};
    return next++;
}

// ---------------------------------------------------------------------------

void QorDX9IndexBuffer::create(QorDX9Backend& backend, int32_t dynamic, int32_t wideIndices,
                               uint32_t indexCount, uint32_t flags) {
    mBuffer.reset();
    GraphicsDevice* device = backend.device();
    uint64_t length = static_cast<uint64_t>(indexCount) * (wideIndices ? 4 : 2);
    if (!device || length > UINT32_MAX) return;
    auto buffer = device->createIndexBuffer(static_cast<uint32_t>(length),
                                            dynamic ? kUsageDynamic | kUsageWriteOnly : 0,
                                            wideIndices ? IndexFormat::Index32 : IndexFormat::Index16,
                                            dynamic ? ResourcePool::Default : ResourcePool::Managed);
    if (!buffer) return;
    mBuffer = std::move(buffer);
    mDynamic = dynamic;
    mWideIndices = wideIndices;
    mIndexCount = indexCount;
    mFlags = flags;
    if (flags & 1u) mCpuCopy.resize(length);
}

void QorDX9IndexBuffer::write(const QorDX9BytesView& source) {
    writeBuffer(mBuffer, mDynamic != 0, (mFlags & 1u) != 0, mCpuCopy, source.data(), source.count);
}

void QorDX9IndexBuffer::release() {
    mBuffer.reset();
}

void QorDX9IndexBuffer::bind(QorDX9Backend& backend) {
    if (!mBuffer || mSerial == backend.cache().indexBuffer || !backend.device()) return;
    if (backend.device()->setIndices(mBuffer)) backend.cache().indexBuffer = mSerial;
}

void QorDX9IndexBuffer::onLostDevice() {
    if (mDynamic == 1) mBuffer.reset();
}

void QorDX9IndexBuffer::onResetDevice(QorDX9Backend& backend) {
    if (mDynamic != 1) return;
    create(backend, 1, mWideIndices, mIndexCount, mFlags);
    if (mFlags & 1u)
        writeBuffer(mBuffer, true, true, mCpuCopy, mCpuCopy.data(), static_cast<uint32_t>(mCpuCopy.size()));
}

// ---------------------------------------------------------------------------

void QorDX9VertexBuffer::create(QorDX9Backend& backend, int32_t dynamic,
                                const std::vector<QorDX9VertexElement>& elements, uint32_t vertexCount,
                                uint32_t flags) {
    mBuffer.reset();
    mLayout.reset();
    GraphicsDevice* device = backend.device();
    std::vector<VertexElement> declaration;
    uint32_t stride = 0;
    if (!device || !deviceElements(elements, declaration, stride)) return;
    mLayout = device->createVertexLayout(declaration);
    if (!mLayout) return;
    uint64_t length = static_cast<uint64_t>(stride) * vertexCount;
    if (length > UINT32_MAX) return;
    auto buffer = device->createVertexBuffer(static_cast<uint32_t>(length),
                                             dynamic ? kUsageDynamic | kUsageWriteOnly : 0,
                                             dynamic ? ResourcePool::Default : ResourcePool::Managed);
    if (!buffer) return;
    mBuffer = std::move(buffer);
    mDynamic = dynamic;
    if (&elements != &mElements) mElements = elements;
    mVertexCount = vertexCount;
    mStride = stride;
    mFlags = flags;
    if (flags & 1u) mCpuCopy.resize(length);
}

void QorDX9VertexBuffer::write(const QorDX9BytesView& source) {
    writeBuffer(mBuffer, mDynamic != 0, (mFlags & 1u) != 0, mCpuCopy, source.data(), source.count);
}

void QorDX9VertexBuffer::release() {
    mBuffer.reset();
    mLayout.reset();
}

void QorDX9VertexBuffer::bind(QorDX9Backend& backend) {
    GraphicsDevice* device = backend.device();
    if (!device) return;
    QorDX9Backend::BindingCache& cache = backend.cache();
    if (mSerial != cache.declaration) {
        device->setVertexLayout(mLayout);
        cache.declaration = mSerial;
    }
    if (mSerial != cache.vertexBuffer) {
        device->setStreamSource(mBuffer, 0, mStride);
        backend.setCurrentVertexCount(mVertexCount);
        cache.vertexBuffer = mSerial;
    }
}

void QorDX9VertexBuffer::onLostDevice() {
    if (mDynamic == 1) mBuffer.reset();
}

void QorDX9VertexBuffer::onResetDevice(QorDX9Backend& backend) {
    if (mDynamic != 1) return;
    create(backend, 1, mElements, mVertexCount, mFlags);
    if (mFlags & 1u)
        writeBuffer(mBuffer, true, true, mCpuCopy, mCpuCopy.data(), static_cast<uint32_t>(mCpuCopy.size()));
}

// ---------------------------------------------------------------------------

void QorDX9Texture::create(QorDX9Backend& backend, int32_t dynamic, int32_t format, int32_t width,
                           int32_t height, uint32_t flags) {
    mTexture.reset();
    mWidth = width > 0 ? static_cast<uint32_t>(width) : 0;
    mHeight = height > 0 ? static_cast<uint32_t>(height) : 0;
    mFormat = format;
    mDynamic = dynamic;
    mFlags = flags;
    FormatInfo info = formatInfo(format);
    GraphicsDevice* device = backend.device();
    if (info.bytes == 0 || mWidth == 0 || mHeight == 0) {
        mCpuCopy.clear();
        return;
    }
    if (device) {
        bool renderTarget = (flags & 2u) != 0;
        uint32_t usage = (dynamic ? kUsageDynamic : 0u) | (renderTarget ? kUsageRenderTarget : 0u);
        mTexture =
            device->createTexture(mWidth, mHeight, usage, info.format,
                                  dynamic || renderTarget ? ResourcePool::Default : ResourcePool::Managed);
    }
    if (flags & 1u) mCpuCopy.resize(static_cast<size_t>(mWidth) * mHeight * info.bytes);
}

void QorDX9Texture::write(int32_t format, const QorDX9BytesView& source, int32_t x, int32_t y, int32_t w,
                          int32_t h) {
    uint32_t b = qorDX9BytesPerPixel(mFormat);
    if (format != mFormat || b == 0 || w <= 0 || h <= 0) return;
    int64_t W = mWidth, H = mHeight;
    if (x <= -w || x >= W || y <= -h || y >= H) return;
    const uint8_t* start = source.data();
    if (!start) return;
    uint32_t sourcePixel = format == 1 ? 3 : b;
    uint64_t sourceRow = static_cast<uint64_t>(w) * sourcePixel;
    int64_t left = x, top = y, right = static_cast<int64_t>(x) + w, bottom = static_cast<int64_t>(y) + h;
    uint64_t skip = 0;
    if (x < 0) {
        left = 0;
        skip += static_cast<uint64_t>(-static_cast<int64_t>(x)) * sourcePixel;
    }
    if (y < 0) {
        top = 0;
        skip += static_cast<uint64_t>(-static_cast<int64_t>(y)) * sourceRow;
    }
    right = std::min(right, W);
    bottom = std::min(bottom, H);
    // The rows read must lie inside the source view.
    uint64_t last = skip + static_cast<uint64_t>(bottom - top - 1) * sourceRow +
                    static_cast<uint64_t>(right - left) * sourcePixel;
    if (last > source.count) return;
    copyRows(start + skip, static_cast<uint32_t>(sourceRow), format == 1, static_cast<int32_t>(left),
             static_cast<int32_t>(top), static_cast<int32_t>(right), static_cast<int32_t>(bottom));
}

void QorDX9Texture::copyRows(const uint8_t* source, uint32_t sourcePitch, bool widen, int32_t left,
                             int32_t top, int32_t right, int32_t bottom) {
    if (!mTexture) return;
    LockedRect locked;
    if (!mTexture->lockRect({left, top, right, bottom}, locked)) return;
    uint32_t b = qorDX9BytesPerPixel(mFormat);
    bool toCopy = (mFlags & 1u) && source != mCpuCopy.data() && !mCpuCopy.empty();
    size_t rowBytes = static_cast<size_t>(right - left) * b;
    for (int32_t row = 0; row < bottom - top; ++row) {
        const uint8_t* src = source + static_cast<size_t>(row) * sourcePitch;
        uint8_t* dst = locked.bits + static_cast<size_t>(row) * locked.pitch;
        if (widen) {
            for (int32_t i = 0; i < right - left; ++i) {
                const uint8_t* p = src + static_cast<size_t>(i) * 3;
                uint8_t* q = dst + static_cast<size_t>(i) * 4;
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                q[3] = 255;
            }
        } else {
            std::memcpy(dst, src, rowBytes);
        }
        if (toCopy) {
            size_t at = (static_cast<size_t>(top + row) * mWidth + static_cast<size_t>(left)) * b;
            std::memcpy(mCpuCopy.data() + at, dst, rowBytes);
        }
    }
    mTexture->unlockRect();
}

void QorDX9Texture::release() {
    mTexture.reset();
}

void QorDX9Texture::bind(QorDX9Backend& backend, uint32_t slot) {
    if (slot >= kSamplerCount || !backend.device() || mSerial == backend.cache().textures[slot]) return;
    backend.device()->setTexture(slot, mTexture);
    backend.cache().textures[slot] = mSerial;
}

void QorDX9Texture::onLostDevice() {
    if (mDynamic == 1 || (mFlags & 2u)) mTexture.reset();
}

void QorDX9Texture::onResetDevice(QorDX9Backend& backend) {
    if (mDynamic != 1 || (mFlags & 2u)) return;
    create(backend, 1, mFormat, static_cast<int32_t>(mWidth), static_cast<int32_t>(mHeight), mFlags);
    // The copy holds device pixels (format 1 already widened): written back as they are.
    if ((mFlags & 1u) && !mCpuCopy.empty())
        copyRows(mCpuCopy.data(), mWidth * qorDX9BytesPerPixel(mFormat), false, 0, 0,
                 static_cast<int32_t>(mWidth), static_cast<int32_t>(mHeight));
}

// ---------------------------------------------------------------------------

void QorDX9RTarget::create(QorDX9Backend& backend, int32_t format, int32_t depthMode, int32_t width,
                           int32_t height) {
    mFormat = format;
    mDepthMode = depthMode;
    mWidth = width;
    mHeight = height;
    release();
    if (mColourTexture) {
        mColourTexture->create(backend, 0, format, width, height, 2);
        if (mColourTexture->texture()) mColourSurface = mColourTexture->texture()->surface();
    }
    if (depthMode != 1 && backend.device() && width > 0 && height > 0)
        mDepthSurface = backend.device()->createDepthStencilSurface(
            static_cast<uint32_t>(width), static_cast<uint32_t>(height), DeviceFormat::D24S8, true);
}

void QorDX9RTarget::release() {
    mColourSurface.reset();
    mDepthSurface.reset();
}

void QorDX9RTarget::onLostDevice() {
    release();
}

void QorDX9RTarget::onResetDevice(QorDX9Backend& backend) {
    create(backend, mFormat, mDepthMode, mWidth, mHeight);
}

// ---------------------------------------------------------------------------

void QorDX9SeparateShader::create(QorDX9Backend& backend, const QorDX9BytesView& code) {
    if (mKind != 0 && mKind != 1) return;
    const uint8_t* bytes = code.data();
    GraphicsDevice* device = backend.device();
    std::string log;
    std::shared_ptr<DeviceShader> shader;
    if (device && bytes)
        shader = device->createShader(mKind == 0 ? ShaderStage::Vertex : ShaderStage::Pixel,
                                      std::span<const uint8_t>(bytes, code.count), log);
    if (!shader) {
        mFailed = true;
        mLog = log.empty() ? "the device refused the program" : log;
        return;
    }
    mShader = std::move(shader);
}

void QorDX9SeparateShader::bind(QorDX9Backend& backend) {
    GraphicsDevice* device = backend.device();
    if (!device || (mKind != 0 && mKind != 1)) return;
    uint32_t& cached = mKind == 0 ? backend.cache().vertexShader : backend.cache().pixelShader;
    if (mSerial == cached) return;
    if (!device->setShader(mKind == 0 ? ShaderStage::Vertex : ShaderStage::Pixel, mShader)) return;
    cached = mSerial;
    applyStageUniformLayout(backend);
    backend.setCurrentSeparateShader(mKind, weak_from_this().lock());
}

void QorDX9SeparateShader::applyStageUniformLayout(QorDX9Backend& backend) {
    backend.setUniformLayout(mKind, mLayout);
    if (mLayout) return;
    QorDX9StageStaging& staging = backend.staging(mKind);
    if (mKind == 0) {
        staging.size = QorDX9Backend::kFixedStagingSize;
        if (staging.bytes.size() < QorDX9Backend::kFixedStagingSize)
            staging.bytes.resize(QorDX9Backend::kFixedStagingSize, 0);
    } else {
        staging.size = 0;
    }
}

// ---------------------------------------------------------------------------

void QorDX9ShaderSource::compile(QorDX9Backend& backend) {
    if (!separateShader) {
        separateShader = std::make_shared<QorDX9SeparateShader>(qorDX9NextSerial(), stage, layout);
        separateShader->setVertexElements(vertexElements);
    }
    std::vector<uint8_t> bytes;
    std::string messages;
    bool ok = backend.device() && backend.device()->compileShader(source, profile, bytes, messages);
    if (!ok && !messages.empty()) {
        log = messages;
        failed = true;
    } else if (ok && !bytes.empty()) {
        code = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
        separateShader->create(backend, {code.get(), 0, static_cast<uint32_t>(code->size())});
        log = separateShader->log();
        failed = separateShader->failed();
    } else {
        failed = true;
    }
    compiled = true;
}

void QorDX9Shader::create(QorDX9Backend& backend, const std::string& vertexSource,
                          const std::string& vertexProfile, const std::string& pixelSource,
                          const std::string& pixelProfile, const std::vector<QorDX9VertexElement>& elements) {
    QorDX9ShaderSource vertex;
    vertex.source = vertexSource;
    vertex.profile = vertexProfile;
    vertex.stage = 0;
    QorDX9ShaderSource pixel;
    pixel.source = pixelSource;
    pixel.profile = pixelProfile;
    pixel.stage = 1;
    vertex.vertexElements = elements;
    vertex.compile(backend);
    mVertex = vertex.separateShader;
    pixel.compile(backend);
    mPixel = pixel.separateShader;
}

void QorDX9Shader::bind(QorDX9Backend& backend) {
    if (mVertex) mVertex->bind(backend);
    if (mPixel) mPixel->bind(backend);
}
