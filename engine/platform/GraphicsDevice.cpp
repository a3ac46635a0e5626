#include "engine/platform/GraphicsDevice.h"

#include "engine/platform/Platform.h"

#include <png.h>

#include <cerrno>
#include <cstring>

namespace platform {

uint32_t formatBytesPerPixel(DeviceFormat format) {
    switch (format) {
    case DeviceFormat::X8R8G8B8:
    case DeviceFormat::A8R8G8B8:
    case DeviceFormat::A2R10G10B10:
    case DeviceFormat::D24S8:
    case DeviceFormat::A2B10G10R10:
    case DeviceFormat::R11G11B10F:
        return 4;
    case DeviceFormat::R8G8:
        return 2;
    case DeviceFormat::R8:
        return 1;
    case DeviceFormat::A16B16G16R16F:
    case DeviceFormat::A16B16G16R16I:
        return 8;
    case DeviceFormat::A1R5G5B5:
    case DeviceFormat::R5G6B5:
    case DeviceFormat::A4R4G4B4:
    case DeviceFormat::D16:
        return 2;
    case DeviceFormat::A8:
        return 1;
    case DeviceFormat::A16B16G16R16:
        return 8;
    default:
        break;
    }
    return 0;
}

uint32_t formatBlockBytes(DeviceFormat format) {
    switch (format) {
    case DeviceFormat::BC1:
    case DeviceFormat::BC4:
        return 8;
    case DeviceFormat::BC2:
    case DeviceFormat::BC3:
    case DeviceFormat::BC5:
    case DeviceFormat::BC6H:
    case DeviceFormat::BC7:
        return 16;
    default:
        return 0;
    }
}

uint32_t vertexElementSize(VertexElementType type) {
    switch (type) {
    case VertexElementType::Float1:
        return 4;
    case VertexElementType::Float2:
        return 8;
    case VertexElementType::Float3:
        return 12;
    case VertexElementType::Float4:
        return 16;
    case VertexElementType::UByte4:
        return 4;
    }
    return 0;
}

DeviceIndexBuffer::~DeviceIndexBuffer() = default;
DeviceVertexBuffer::~DeviceVertexBuffer() = default;
DeviceVertexLayout::~DeviceVertexLayout() = default;
DeviceSurface::~DeviceSurface() = default;
DeviceTexture::~DeviceTexture() = default;
DeviceShader::~DeviceShader() = default;
DeviceConstantBuffer::~DeviceConstantBuffer() = default;
GraphicsDevice::~GraphicsDevice() = default;

uint32_t defaultRenderState(RenderState state) {
    switch (state) {
    case RenderState::ZEnable:
    case RenderState::ZWriteEnable:
        return 1;
    case RenderState::ZFunc:
        return static_cast<uint32_t>(CompareFunc::LessEqual);
    case RenderState::AlphaFunc:
    case RenderState::StencilFunc:
    case RenderState::CcwStencilFunc:
        return static_cast<uint32_t>(CompareFunc::Always);
    case RenderState::SrcBlend:
    case RenderState::SrcBlendAlpha:
        return static_cast<uint32_t>(BlendFactor::One);
    case RenderState::DestBlend:
    case RenderState::DestBlendAlpha:
        return static_cast<uint32_t>(BlendFactor::Zero);
    case RenderState::CullMode:
        return static_cast<uint32_t>(CullMode::CounterClockwise);
    case RenderState::ColorWriteEnable:
        return kWriteRed | kWriteGreen | kWriteBlue | kWriteAlpha;
    case RenderState::StencilMask:
    case RenderState::StencilWriteMask:
        return 0xFFFFFFFFu;
    default:
        return 0;
    }
}

uint32_t defaultSamplerState(SamplerState) {
    return 0;
}

namespace {
GraphicsDeviceFactory gFactory = nullptr;
} // namespace

std::unique_ptr<GraphicsDevice> createGraphicsDevice() {
    if (gFactory) return gFactory();
    return createGLDevice();
}

void setGraphicsDeviceFactory(GraphicsDeviceFactory factory) {
    gFactory = factory;
}

namespace {
void appendPngBytes(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void flushPngBytes(png_structp) {}

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool encodePng(std::string* out, const Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, out, appendPngBytes, flushPngBytes);
        png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (uint32_t y = 0; y < image.height; ++y)
            png_write_row(png, image.rgba.data() + static_cast<size_t>(y) * image.width * 4);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}
} // namespace

bool writePng(const std::string& path, const Image& image, std::string& error) {
    if (image.width == 0 || image.height == 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "no image to write";
        return false;
    }
    std::string bytes;
    if (!encodePng(&bytes, image)) {
        error = "the image could not be encoded";
        return false;
    }
    if (!writeFileAtomic(path, bytes)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace platform
