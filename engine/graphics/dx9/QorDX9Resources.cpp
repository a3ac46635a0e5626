#include "engine/graphics/dx9/QorDX9Resources.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorResShaderSource.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/dx9/QorDX9Backend.h"
#include "engine/platform/GraphicsDevice.h"

#include <algorithm>
#include <cstring>

using namespace platform;
using G = QorSGraEng;
using IB = G::QorHandleIB::QorImplDX9;
using VB = G::QorHandleVB::QorImplDX9;
using Texture = G::QorHandleTexture::QorImplDX9;
using RTarget = G::QorHandleRTarget::QorImplDX9;
using SeparateShader = G::QorHandleSeparateShader::QorImplDX9;
using Shader = G::QorHandleShader::QorImplDX9;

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

bool deviceElements(const G::VertexElements& elements, std::vector<VertexElement>& out, uint32_t& stride) {
    static const VertexElementType types[] = {VertexElementType::Float1, VertexElementType::Float2,
                                              VertexElementType::Float3, VertexElementType::Float4,
                                              VertexElementType::UByte4};
    out.clear();
    stride = 0;
    for (const G::QorVertexElement& e : elements) {
        if (e.mFormat < 0 || e.mFormat > 4 || e.mUsage < 0 || e.mUsage > 6) return false;
        VertexElement d;
        d.offset = stride;
        d.type = types[e.mFormat];
        d.usage = static_cast<VertexUsage>(e.mUsage);
        d.usageIndex = e.mUsageIndex;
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

const uint8_t* qorDX9ViewData(const QorGraCmd::BufferView& view) {
    const QorSharedBuffer* buffer = view.mBuffer.get();
    if (!buffer || view.mOffset > buffer->getSize() || view.mCount > buffer->getSize() - view.mOffset)
        return nullptr;
    return buffer->getData() + view.mOffset;
}

uint32_t qorDX9BytesPerPixel(int32_t format) {
    return formatInfo(format).bytes;
}

// ---------------------------------------------------------------------------

void IB::create(QorDX9Backend& backend, int32_t dynamic, int32_t wideIndices, uint32_t indexCount,
                uint32_t flags) {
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
    mCount = indexCount;
    mFlags = flags;
    if (flags & 1u) mCpuCopy.resize(length);
}

void IB::write(const QorGraCmd::BufferView& source) {
    writeBuffer(mBuffer, mDynamic != 0, (mFlags & 1u) != 0, mCpuCopy, qorDX9ViewData(source), source.mCount);
}

void IB::release() {
    mBuffer.reset();
}

void IB::bind(QorDX9Backend& backend) {
    uint32_t serial = static_cast<uint32_t>(mSerial);
    if (!mBuffer || serial == backend.cache().indexBuffer || !backend.device()) return;
    if (backend.device()->setIndices(mBuffer)) backend.cache().indexBuffer = serial;
}

void IB::onLostDevice() {
    if (mDynamic == 1) mBuffer.reset();
}

void IB::onResetDevice(G::QorResIB*) {
    QorDX9Backend* backend = QorDX9Backend::getActive();
    if (mDynamic != 1 || !backend) return;
    create(*backend, 1, mWideIndices, mCount, mFlags);
    if (mFlags & 1u)
        writeBuffer(mBuffer, true, true, mCpuCopy, mCpuCopy.data(), static_cast<uint32_t>(mCpuCopy.size()));
}

// ---------------------------------------------------------------------------

void VB::create(QorDX9Backend& backend, int32_t dynamic, const G::VertexElements& elements,
                uint32_t vertexCount, uint32_t flags) {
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

void VB::write(const QorGraCmd::BufferView& source) {
    writeBuffer(mBuffer, mDynamic != 0, (mFlags & 1u) != 0, mCpuCopy, qorDX9ViewData(source), source.mCount);
}

void VB::release() {
    mBuffer.reset();
    mLayout.reset();
}

void VB::bind(QorDX9Backend& backend) {
    GraphicsDevice* device = backend.device();
    if (!device) return;
    QorDX9Backend::BindingCache& cache = backend.cache();
    uint32_t serial = static_cast<uint32_t>(mSerial);
    if (serial != cache.declaration) {
        device->setVertexLayout(mLayout);
        cache.declaration = serial;
    }
    if (serial != cache.vertexBuffer) {
        device->setStreamSource(mBuffer, 0, mStride);
        backend.setCurrentVertexCount(mVertexCount);
        cache.vertexBuffer = serial;
    }
}

void VB::onLostDevice() {
    if (mDynamic == 1) mBuffer.reset();
}

void VB::onResetDevice(G::QorResVB*) {
    QorDX9Backend* backend = QorDX9Backend::getActive();
    if (mDynamic != 1 || !backend) return;
    create(*backend, 1, mElements, mVertexCount, mFlags);
    if (mFlags & 1u)
        writeBuffer(mBuffer, true, true, mCpuCopy, mCpuCopy.data(), static_cast<uint32_t>(mCpuCopy.size()));
}

// ---------------------------------------------------------------------------

void Texture::create(QorDX9Backend& backend, int32_t dynamic, int32_t format, int32_t width, int32_t height,
                     uint32_t flags) {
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

// Level 0 of a mip-mapped texture container: the first section of the
// directory is the level table, whose first record gives the level's pixel
// offset (at 0) and row pitch (at 8), both from the section's start. Null when
// the container's words leave the view.
static const uint8_t* containerLevel0(const uint8_t* data, uint64_t size, uint64_t& available,
                                      uint32_t& pitch) {
    if (size < 12) return nullptr;
    const uint64_t directory = loadLE32(data);
    if (loadLE32(data + 8) == 0 || !isInside(directory, 4, size)) return nullptr;
    const uint64_t section = loadLE32(data + directory);
    if (!isInside(section, 12, size) || loadLE32(data + section + 8) == 0) return nullptr;
    const uint64_t record = section + loadLE32(data + section);
    if (!isInside(record, 12, size)) return nullptr;
    const uint64_t pixels = section + loadLE32(data + record);
    if (pixels > size) return nullptr;
    pitch = loadLE32(data + record + 8);
    available = size - pixels;
    return data + pixels;
}

void Texture::write(int32_t format, const QorGraCmd::BufferView& source, int32_t x, int32_t y, int32_t w,
                    int32_t h) {
    uint32_t b = qorDX9BytesPerPixel(mFormat);
    if (format != mFormat || b == 0 || w <= 0 || h <= 0) return;
    int64_t W = mWidth, H = mHeight;
    if (x <= -w || x >= W || y <= -h || y >= H) return;
    const uint8_t* start = qorDX9ViewData(source);
    if (!start) return;
    uint32_t sourcePixel = format == 1 ? 3 : b;
    uint64_t sourceRow = static_cast<uint64_t>(w) * sourcePixel;
    uint64_t available = source.mCount;
    // A container upload: one level here, taken from level 0 at its own pitch.
    if (mFlags & 8u) {
        uint32_t pitch = 0;
        start = containerLevel0(start, source.mCount, available, pitch);
        if (!start || pitch < sourceRow) return;
        sourceRow = pitch;
    }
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
    if (last > available) return;
    copyRows(start + skip, static_cast<uint32_t>(sourceRow), format == 1, static_cast<int32_t>(left),
             static_cast<int32_t>(top), static_cast<int32_t>(right), static_cast<int32_t>(bottom));
}

void Texture::copyRows(const uint8_t* source, uint32_t sourcePitch, bool widen, int32_t left, int32_t top,
                       int32_t right, int32_t bottom) {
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

void Texture::release() {
    mTexture.reset();
}

void Texture::bind(QorDX9Backend& backend, uint32_t slot) {
    uint32_t serial = static_cast<uint32_t>(mSerial);
    if (slot >= kSamplerCount || !backend.device() || serial == backend.cache().textures[slot]) return;
    backend.device()->setTexture(slot, mTexture);
    backend.cache().textures[slot] = serial;
}

void Texture::onLostDevice() {
    if (mDynamic == 1 || (mFlags & 2u)) mTexture.reset();
}

void Texture::onResetDevice(G::QorResTexture* owner) {
    QorDX9Backend* backend = QorDX9Backend::getActive();
    if (mDynamic != 1 || (mFlags & 2u) || !backend) return;
    create(*backend, 1, mFormat, static_cast<int32_t>(mWidth), static_cast<int32_t>(mHeight), mFlags);
    if (owner) {
        owner->mWidth = static_cast<int32_t>(mWidth);
        owner->mHeight = static_cast<int32_t>(mHeight);
    }
    // The copy holds device pixels (format 1 already widened): written back as they are.
    if ((mFlags & 1u) && !mCpuCopy.empty())
        copyRows(mCpuCopy.data(), mWidth * qorDX9BytesPerPixel(mFormat), false, 0, 0,
                 static_cast<int32_t>(mWidth), static_cast<int32_t>(mHeight));
}

// ---------------------------------------------------------------------------

void RTarget::create(QorDX9Backend& backend, G::QorHandleTexture* colour, int32_t format, int32_t depthMode,
                     int32_t width, int32_t height) {
    release();
    if (auto* texture = colour ? static_cast<Texture*>(colour->getImpl()) : nullptr) {
        texture->create(backend, 0, format, width, height, 2);
        if (texture->getTexture()) mColorSurface = texture->getTexture()->surface();
    }
    if (depthMode != 1 && backend.device() && width > 0 && height > 0)
        mDepthSurface = backend.device()->createDepthStencilSurface(
            static_cast<uint32_t>(width), static_cast<uint32_t>(height), DeviceFormat::D24S8, true);
}

void RTarget::release() {
    mColorSurface.reset();
    mDepthSurface.reset();
}

void RTarget::onLostDevice() {
    release();
}

void RTarget::onResetDevice(G::QorResRTarget* owner) {
    QorDX9Backend* backend = QorDX9Backend::getActive();
    if (!owner || !backend) return;
    // As the create record does: the colour texture learns its size again.
    if (G::QorResTexture* colour = owner->getColorTexture()) {
        colour->mWidth = owner->mWidth;
        colour->mHeight = owner->mHeight;
    }
    create(*backend, owner->getHandle()->mColorTexture.get(), owner->mFormat, owner->mDepthMode,
           owner->mWidth, owner->mHeight);
}

// ---------------------------------------------------------------------------

void SeparateShader::create(QorDX9Backend& backend, const QorGraCmd::BufferView& code) {
    if (mStage != 0 && mStage != 1) return;
    const uint8_t* bytes = qorDX9ViewData(code);
    GraphicsDevice* device = backend.device();
    std::string log;
    std::shared_ptr<DeviceShader> shader;
    if (device && bytes)
        shader = device->createShader(mStage == 0 ? ShaderStage::Vertex : ShaderStage::Pixel,
                                      std::span<const uint8_t>(bytes, code.mCount), log);
    if (!shader) {
        mFailed = true;
        mLog = log.empty() ? "the device refused the program" : log.c_str();
        return;
    }
    mShader = std::move(shader);
}

QorDX9Compiler::QorDX9Compiler(QorDX9Backend& backend) : mBackend(backend) {}

bool QorDX9Compiler::compile(const QorString& source, const QorString& profile, std::vector<uint8_t>& code,
                             QorString& message) {
    GraphicsDevice* device = mBackend.device();
    std::string messages;
    if (!device || !device->compileShader(source.getText(), profile.getText(), code, messages)) {
        message = messages.c_str();
        return false;
    }
    return true;
}

bool QorDX9Compiler::createShader(G::QorHandleSeparateShader& handle, const QorGraCmd::BufferView& code,
                                  QorString& log) {
    auto* impl = static_cast<SeparateShader*>(handle.getImpl());
    if (!impl) return false;
    impl->create(mBackend, code);
    log = impl->getLog();
    return !impl->isFailed();
}

Shader::~QorImplDX9() {
    mPixel.reset();
    mVertex.reset();
}

void Shader::create(QorDX9Backend& backend, const G::CmdCreateShader& cmd) {
    // Programs come from the texts here; the code half of the record is another back end's.
    QorDX9Compiler compiler(backend);
    G::QorResShaderSource::SPtr vertex(
        new G::QorResShaderSource(cmd.mVertexSource.getText(), cmd.mVertexProfile.getText(), 0, nullptr));
    G::QorResShaderSource::SPtr pixel(
        new G::QorResShaderSource(cmd.mPixelSource.getText(), cmd.mPixelProfile.getText(), 1, nullptr));
    vertex->setVertexElements(cmd.mElements);
    vertex->compile(compiler);
    mVertex = vertex->getSeparateShader();
    pixel->compile(compiler);
    mPixel = pixel->getSeparateShader();
}

G::QorResSeparateShader* Shader::getVertexStage() const {
    return mVertex.get();
}

G::QorResSeparateShader* Shader::getPixelStage() const {
    return mPixel.get();
}
