#pragma once
// The graphics device the first back end draws with: one adapter, one device,
// its swap chain, buffers, textures, surfaces, shaders and fixed render states.
// Objects are shared: dropping the last reference releases the device object.
// Two implementations: OpenGL (GLDevice) and a recording fake (RecordingDevice).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Window;

enum class DeviceFormat : uint8_t {
    Unknown,
    X8R8G8B8,
    A8R8G8B8,
    A1R5G5B5,
    R5G6B5,
    A4R4G4B4,
    A8,
    A2R10G10B10,
    A16B16G16R16,
    D24S8,
    D16,
    // The second back end's: packed floats, half floats, 16-bit integers,
    // one and two 8-bit channels, and 4x4 block-compressed formats.
    A2B10G10R10,
    R11G11B10F,
    A16B16G16R16F,
    A16B16G16R16I,
    R8,
    R8G8,
    BC1,
    BC2,
    BC3,
    BC4,
    BC5,
    BC6H,
    BC7,
};

// Bytes a pixel of the format takes in memory; 0 for Unknown and block formats.
uint32_t formatBytesPerPixel(DeviceFormat format);
// Bytes of one 4x4 block of a block-compressed format; 0 for the others.
uint32_t formatBlockBytes(DeviceFormat format);

enum class DeviceResult : uint8_t { Ok, Failed, DeviceLost, DeviceNotReset };

enum class VertexProcessing : uint8_t { Hardware, Software };

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
};

struct PresentParams {
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    DeviceFormat backBufferFormat = DeviceFormat::Unknown;
    uint32_t backBufferCount = 0;
    bool windowed = false;
    bool autoDepthStencil = false;
    DeviceFormat depthStencilFormat = DeviceFormat::Unknown;
    bool discardDepthStencil = false;
    uint32_t refreshRate = 0;
    uint32_t presentInterval = 0; // 1 waits for one vertical blank, 0 presents at once
    Window* window = nullptr;
};

enum class ResourcePool : uint8_t { Default, Managed };

enum UsageFlags : uint32_t {
    kUsageDynamic = 1,
    kUsageWriteOnly = 2,
    kUsageRenderTarget = 4,
    // A depth-stencil texture that shaders can also sample.
    kUsageDepthStencil = 8,
};

enum ClearFlags : uint32_t {
    kClearTarget = 1,
    kClearDepth = 2,
    kClearStencil = 4,
};

struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

// Rows grow downwards from the top of the target; right and bottom are exclusive.
struct DeviceRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

enum class RenderState : uint8_t {
    ZEnable,
    ZWriteEnable,
    ZFunc,
    ScissorTestEnable,
    AlphaTestEnable,
    AlphaFunc,
    AlphaRef,
    AlphaBlendEnable,
    SeparateAlphaBlendEnable,
    BlendOp,
    SrcBlend,
    DestBlend,
    BlendOpAlpha,
    SrcBlendAlpha,
    DestBlendAlpha,
    CullMode,
    ColorWriteEnable,
    StencilEnable,
    StencilFunc,
    StencilRef,
    StencilMask,
    StencilFail,
    StencilZFail,
    StencilPass,
    // The bits a stencil write may change (low eight bits).
    StencilWriteMask,
    // When 1, faces wound counter-clockwise on the target take the Ccw
    // function and operations; the ones above apply to clockwise faces.
    TwoSidedStencilMode,
    CcwStencilFunc,
    CcwStencilFail,
    CcwStencilZFail,
    CcwStencilPass,
    Count
};

enum class CompareFunc : uint32_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class BlendFactor : uint32_t {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};
enum class BlendOp : uint32_t { Add, Subtract, RevSubtract, Min, Max };
// Faces wound clockwise or counter-clockwise on the target (rows downwards).
enum class CullMode : uint32_t { None, Clockwise, CounterClockwise };
enum class StencilOp : uint32_t { Keep, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr };

// Colour-write bits of RenderState::ColorWriteEnable.
enum ColorWriteBits : uint32_t { kWriteRed = 1, kWriteGreen = 2, kWriteBlue = 4, kWriteAlpha = 8 };

enum class SamplerState : uint8_t { MinFilter, MagFilter, AddressU, AddressV, MipLodBias, Count };
enum class TextureFilter : uint32_t { Point, Linear };
enum class AddressMode : uint32_t { Wrap, Clamp, Mirror };
// The pixel stage's samplers, which the first back end uses.
inline constexpr uint32_t kSamplerCount = 16;
// Samplers and textures of the other stages follow: the vertex stage's 16
// ("vertexSamplers" in the constant-buffer prelude), then the compute stage's.
inline constexpr uint32_t kVertexSamplerFirst = 16;
inline constexpr uint32_t kComputeSamplerFirst = 32;
inline constexpr uint32_t kDeviceSamplerCount = 48;

enum class PrimitiveType : uint8_t { PointList, LineList, TriangleList, TriangleStrip };
enum class IndexFormat : uint8_t { Index16, Index32 };

enum class VertexElementType : uint8_t { Float1, Float2, Float3, Float4, UByte4 };
enum class VertexUsage : uint8_t { Position, BlendWeight, BlendIndices, Normal, TexCoord, Color, Tangent };

struct VertexElement {
    uint32_t offset = 0;
    VertexElementType type = VertexElementType::Float1;
    VertexUsage usage = VertexUsage::Position;
    uint32_t usageIndex = 0;
};

// Size of one element of the type in bytes.
uint32_t vertexElementSize(VertexElementType type);

// One program input of setInputSlots, fed from a buffer of its own; without
// a buffer the input reads the empty slot's constant.
struct InputSlot {
    std::shared_ptr<class DeviceVertexBuffer> buffer;
    uint32_t offset = 0; // of the input's first value
    uint32_t stride = 0;
    VertexElementType type = VertexElementType::Float1;
    VertexUsage usage = VertexUsage::Position;
    uint32_t usageIndex = 0;
};

// Blending of one colour target beyond the first (which the render states set).
inline constexpr uint32_t kMaxColorTargets = 8;
struct TargetBlend {
    bool enable = false;
    BlendOp op = BlendOp::Add;
    BlendFactor src = BlendFactor::One, dst = BlendFactor::Zero;
    BlendOp opAlpha = BlendOp::Add;
    BlendFactor srcAlpha = BlendFactor::One, dstAlpha = BlendFactor::Zero;
    uint32_t writeMask = kWriteRed | kWriteGreen | kWriteBlue | kWriteAlpha;
    bool operator==(const TargetBlend&) const = default;
};

// Compute shaders exist only under the constant-buffer preludes.
enum class ShaderStage : uint8_t { Vertex, Pixel, Compute };
// Constant registers (four floats each) of the two stages.
inline constexpr uint32_t kVertexConstantCount = 256;
inline constexpr uint32_t kPixelConstantCount = 224;
// Registers a program reads from its stage's constant buffer ("vc" and "pc"
// in the constant-buffer prelude): 16544 bytes.
inline constexpr uint32_t kConstantBufferRegisters = 1034;

// A CPU image, four bytes a pixel (red, green, blue, alpha), rows from the top.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

class DeviceIndexBuffer {
public:
    virtual ~DeviceIndexBuffer();
    virtual uint32_t length() const = 0;
    // Bytes [offset, offset + size) for writing; null when out of range. A
    // discarding lock gives up the old contents.
    virtual uint8_t* lock(uint32_t offset, uint32_t size, bool discard) = 0;
    virtual void unlock() = 0;
};

class DeviceVertexBuffer {
public:
    virtual ~DeviceVertexBuffer();
    virtual uint32_t length() const = 0;
    virtual uint8_t* lock(uint32_t offset, uint32_t size, bool discard) = 0;
    virtual void unlock() = 0;
};

class DeviceVertexLayout {
public:
    virtual ~DeviceVertexLayout();
    virtual const std::vector<VertexElement>& elements() const = 0;
};

class DeviceSurface {
public:
    virtual ~DeviceSurface();
    virtual uint32_t width() const = 0;
    virtual uint32_t height() const = 0;
    virtual DeviceFormat format() const = 0;
};

struct LockedRect {
    uint8_t* bits = nullptr;
    uint32_t pitch = 0; // bytes from one row to the next
};

class DeviceTexture {
public:
    virtual ~DeviceTexture();
    virtual uint32_t width() const = 0;
    virtual uint32_t height() const = 0;
    virtual DeviceFormat format() const = 0;
    // Locks a rectangle of the only level for writing (its previous contents
    // are not read back). False when the rectangle lies outside the texture.
    virtual bool lockRect(const DeviceRect& rect, LockedRect& out) = 0;
    virtual void unlockRect() = 0;
    virtual std::shared_ptr<DeviceSurface> surface() = 0;
    virtual uint32_t levels() const { return 1; }
    // Writes a rectangle of a level from rows rowPitch bytes apart (block rows
    // for block formats, whose rectangles start on whole blocks). False when
    // the rectangle lies outside the level.
    virtual bool writeLevel(uint32_t, const DeviceRect&, const uint8_t*, uint32_t) { return false; }
};

class DeviceShader {
public:
    virtual ~DeviceShader();
    virtual ShaderStage stage() const = 0;
};

// A program's own constants, filled whole and bound to its stage.
class DeviceConstantBuffer {
public:
    virtual ~DeviceConstantBuffer();
    virtual uint32_t size() const = 0;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice();

    // Adapter: display modes of a back-buffer format, the current mode and
    // whether a depth-stencil format can be used.
    virtual uint32_t displayModeCount(DeviceFormat format) = 0;
    virtual bool displayMode(DeviceFormat format, uint32_t index, DisplayMode& out) = 0;
    virtual bool currentDisplayMode(DisplayMode& out) = 0;
    virtual bool supportsDepthStencilFormat(DeviceFormat format) = 0;

    // Device and swap chain. error() says why the last create or reset failed.
    virtual bool create(const PresentParams& params, VertexProcessing processing) = 0;
    virtual bool reset(const PresentParams& params) = 0;
    virtual DeviceResult present() = 0;
    virtual DeviceResult testCooperativeLevel() = 0;
    virtual const std::string& error() const = 0;
    // Test hook: the next present reports a lost device and the device waits
    // for a reset until reset() succeeds.
    virtual void forceDeviceLoss() = 0;

    virtual std::shared_ptr<DeviceSurface> backBuffer() = 0;
    virtual std::shared_ptr<DeviceSurface> depthStencilSurface() = 0;
    virtual void setRenderTarget(std::shared_ptr<DeviceSurface> surface) = 0;
    virtual void setDepthStencilSurface(std::shared_ptr<DeviceSurface> surface) = 0;
    virtual void setViewport(const Viewport& viewport) = 0;

    virtual void beginScene() = 0;
    virtual void endScene() = 0;
    // Clears the viewport (and the scissor rectangle when that test is on).
    virtual void clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) = 0;

    virtual void setRenderState(RenderState state, uint32_t value) = 0;
    virtual void setSamplerState(uint32_t sampler, SamplerState state, uint32_t value) = 0;
    virtual void setScissorRect(const DeviceRect& rect) = 0;

    virtual std::shared_ptr<DeviceIndexBuffer> createIndexBuffer(uint32_t length, uint32_t usage,
                                                                 IndexFormat format, ResourcePool pool) = 0;
    virtual std::shared_ptr<DeviceVertexBuffer> createVertexBuffer(uint32_t length, uint32_t usage,
                                                                   ResourcePool pool) = 0;
    virtual std::shared_ptr<DeviceVertexLayout>
    createVertexLayout(std::span<const VertexElement> elements) = 0;
    // One level; Unknown and depth formats are refused (null).
    virtual std::shared_ptr<DeviceTexture> createTexture(uint32_t width, uint32_t height, uint32_t usage,
                                                         DeviceFormat format, ResourcePool pool) = 0;
    virtual std::shared_ptr<DeviceSurface> createDepthStencilSurface(uint32_t width, uint32_t height,
                                                                     DeviceFormat format, bool discard) = 0;
    // A texture of `levels` levels; with kUsageDepthStencil a depth format,
    // whose surface is a depth-stencil target and whose samples read depth.
    virtual std::shared_ptr<DeviceTexture> createMipTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                            uint32_t usage, DeviceFormat format) = 0;

    virtual bool setIndices(std::shared_ptr<DeviceIndexBuffer> buffer) = 0;
    virtual bool setStreamSource(std::shared_ptr<DeviceVertexBuffer> buffer, uint32_t offset,
                                 uint32_t stride) = 0;
    virtual bool setVertexLayout(std::shared_ptr<DeviceVertexLayout> layout) = 0;
    virtual bool setTexture(uint32_t sampler, std::shared_ptr<DeviceTexture> texture) = 0;

    // Shader text is GLSL 330 placed behind our prelude; the profile
    // ("vs_..." or "ps_...") selects the stage. On success code holds what
    // createShader takes; on failure messages holds the compiler's log.
    virtual bool compileShader(const std::string& source, const std::string& profile,
                               std::vector<uint8_t>& code, std::string& messages) = 0;
    virtual std::shared_ptr<DeviceShader> createShader(ShaderStage stage, std::span<const uint8_t> code,
                                                       std::string& log) = 0;
    virtual bool setShader(ShaderStage stage, std::shared_ptr<DeviceShader> shader) = 0;
    // Sets count four-float registers from the first one.
    virtual bool setShaderConstants(ShaderStage stage, uint32_t first, const float* values,
                                    uint32_t count) = 0;

    // Shaders compiled while on read their constants from the constant buffer
    // bound to their stage, and vertex shaders also have "vertexSamplers".
    // Off (the default) they read the registers of setShaderConstants.
    virtual void setConstantBufferPrograms(bool on) = 0;
    virtual std::shared_ptr<DeviceConstantBuffer> createConstantBuffer(uint32_t size) = 0;
    // Writes size bytes from the start (at most the buffer's size).
    virtual bool updateConstantBuffer(DeviceConstantBuffer& buffer, const void* bytes, uint32_t size) = 0;
    virtual bool setConstantBuffer(ShaderStage stage, std::shared_ptr<DeviceConstantBuffer> buffer) = 0;

    // A buffer shaders read (stages 0 vertex, 1 pixel) or read and write (2
    // compute) as the storage block of binding stage * 16 + slot; null unbinds.
    virtual bool setShaderBuffer(uint32_t stage, uint32_t slot,
                                 std::shared_ptr<DeviceVertexBuffer> buffer) = 0;
    // Runs the current compute shader over x * y * z work groups.
    virtual void dispatchCompute(uint32_t x, uint32_t y, uint32_t z) = 0;

    // Each program input from its own buffer, offset and stride; the layout
    // and stream source are not used until one of them is set again.
    virtual bool setInputSlots(std::span<const InputSlot> slots) = 0;
    // Blending and write mask of colour target 1 to kMaxColorTargets - 1.
    virtual void setTargetBlend(uint32_t target, const TargetBlend& blend) = 0;

    virtual void drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    virtual void drawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                      uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) = 0;

    // True when pixel centres lie on whole window coordinates, as under
    // Direct3D 9, rather than half a pixel in.
    virtual bool hasWholePixelCentres() const = 0;
    // Chooses the rule: whole coordinates (the default) or half a pixel in,
    // as under Direct3D 11.
    virtual void setWholePixelCentres(bool whole) = 0;

    // Read-back for tests and screenshots.
    virtual bool readSurface(const DeviceSurface& surface, Image& out) = 0;
    virtual bool readTexture(const DeviceTexture& texture, std::vector<uint8_t>& bytes) = 0;
    virtual bool readTextureLevel(const DeviceTexture& texture, uint32_t level, std::vector<uint8_t>& bytes) {
        return level == 0 && readTexture(texture, bytes);
    }
    // While on, each present keeps a copy of the frame at the window's size.
    virtual void setKeepPresentedFrame(bool keep) = 0;
    virtual bool readPresentedFrame(Image& out) = 0;
};

// The value a state has on a new or reset device.
uint32_t defaultRenderState(RenderState state);
uint32_t defaultSamplerState(SamplerState state);

// Makes the device the back end uses (OpenGL unless a factory is set).
std::unique_ptr<GraphicsDevice> createGraphicsDevice();
// The OpenGL device: 4.5 core, or 3.3 core with clip control.
std::unique_ptr<GraphicsDevice> createGLDevice();
// Test hook: replaces the device createGraphicsDevice makes; null restores it.
using GraphicsDeviceFactory = std::unique_ptr<GraphicsDevice> (*)();
void setGraphicsDeviceFactory(GraphicsDeviceFactory factory);

// Writes an image as an 8-bit RGBA PNG; false with a message on failure.
bool writePng(const std::string& path, const Image& image, std::string& error);

} // namespace platform
