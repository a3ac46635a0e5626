// The graphics device on OpenGL. Everything renders into an offscreen
// framebuffer whose row 0 is the top row: clip control with an upper-left
// origin makes clip space, viewports and scissors agree with that, and present
// blits the frame to the window upside down.

#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>

namespace platform {

namespace {

// What lives as long as the context; objects that outlive the device see
// alive == false and leave their GL names alone.
struct GLContextState {
    bool alive = true;
    // Counts draws and dispatches: a buffer no draw has read since its last
    // write needs no fresh storage to be written again without a stall.
    uint64_t draws = 0;
    // Linked programs by the ids of their vertex and pixel shader.
    struct Program {
        GLuint name = 0;
        GLint vertexConstants = -1;
        GLint pixelConstants = -1;
        GLint alphaTest = -1;
        GLint pixelShift = -1;
        GLuint vertexBlock = GL_INVALID_INDEX;
        GLuint pixelBlock = GL_INVALID_INDEX;
        bool linked = false;
    };
    std::map<std::pair<uint64_t, uint64_t>, Program> programs;
    uint64_t nextShaderId = 1;

    void forgetShader(uint64_t id) {
        for (auto it = programs.begin(); it != programs.end();) {
            if (it->first.first == id || it->first.second == id) {
                glDeleteProgram(it->second.name);
                it = programs.erase(it);
            } else {
                ++it;
            }
        }
    }
};
using StateRef = std::shared_ptr<GLContextState>;

struct GLFormat {
    GLenum internal = 0, format = 0, type = 0;
    bool alphaOnly = false;
    bool opaque = false;
};

GLFormat glFormat(DeviceFormat format) {
    switch (format) {
    case DeviceFormat::X8R8G8B8:
        return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, false, true};
    case DeviceFormat::A8R8G8B8:
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    case DeviceFormat::A1R5G5B5:
        return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case DeviceFormat::R5G6B5:
        return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case DeviceFormat::A4R4G4B4:
        return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    case DeviceFormat::A8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, true};
    case DeviceFormat::A2R10G10B10:
        return {GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV};
    case DeviceFormat::A16B16G16R16:
        return {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT};
    case DeviceFormat::D24S8:
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    case DeviceFormat::D16:
        return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
    case DeviceFormat::A2B10G10R10:
        return {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
    case DeviceFormat::R11G11B10F:
        return {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV};
    case DeviceFormat::A16B16G16R16F:
        return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case DeviceFormat::A16B16G16R16I:
        return {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT};
    case DeviceFormat::R8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case DeviceFormat::R8G8:
        return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
    case DeviceFormat::BC1:
        return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0};
    case DeviceFormat::BC2:
        return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0};
    case DeviceFormat::BC3:
        return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0};
    case DeviceFormat::BC4:
        return {GL_COMPRESSED_RED_RGTC1, 0, 0};
    case DeviceFormat::BC5:
        return {GL_COMPRESSED_RG_RGTC2, 0, 0};
    case DeviceFormat::BC6H:
        return {GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, 0, 0};
    case DeviceFormat::BC7:
        return {GL_COMPRESSED_RGBA_BPTC_UNORM, 0, 0};
    case DeviceFormat::Unknown:
        break;
    }
    return {};
}

bool isDepthFormat(DeviceFormat f) {
    return f == DeviceFormat::D24S8 || f == DeviceFormat::D16;
}

// Attribute locations by usage and usage index; the names are those the
// engine's vertex elements go by. Sixteen locations in all: sprites carry
// four colours, so texture coordinates stop at six.
struct AttributeSlot {
    const char* name;
    uint32_t maxIndex;
    int first;
};
constexpr AttributeSlot kAttributeSlots[] = {
    {"POSITION", 1, 0},  {"BLEND_WEIGHT", 1, 1}, {"BLEND_INDEX", 1, 2}, {"NORMAL", 1, 3},
    {"TEX_COORD", 6, 4}, {"COLOR", 4, 10},       {"TANGENT", 1, 14},
};

int attributeLocation(VertexUsage usage, uint32_t index) {
    const AttributeSlot& slot = kAttributeSlots[static_cast<size_t>(usage)];
    return index < slot.maxIndex ? slot.first + static_cast<int>(index) : -1;
}

const char* kVertexPrelude = R"(#version 330 core
// Constant registers c0..c255. Matrices arrive transposed, four registers
// each: v * constantMatrix(r) is the engine's row-vector transform.
uniform vec4 vc[256];
uniform vec2 oz_pixelShift;
mat4 constantMatrix(int first) { return mat4(vc[first], vc[first + 1], vc[first + 2], vc[first + 3]); }
#define main oz_main
#line 1
)";

// Direct3D 9 puts pixel centres on whole coordinates, OpenGL half a pixel in:
// moving every vertex half a pixel right and down keeps the picture where
// Direct3D 9 would draw it.
const char* kVertexEpilogue = R"(
#undef main
void main() {
    oz_main();
    gl_Position.xy += oz_pixelShift * gl_Position.w;
}
)";

const char* kPixelPrelude = R"(#version 330 core
// Constant registers c0..c223, samplers s0..s15; write PIXEL_COLOR.
uniform vec4 pc[224];
uniform sampler2D samplers[16];
)";

// Both pixel preludes end with the alpha test the epilogue applies after the
// shader's own main.
const char* kPixelAlphaTest = R"(uniform ivec2 oz_alphaTest;
layout(location = 0) out vec4 PIXEL_COLOR;
bool oz_alphaPasses(float alpha) {
    float a = floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    float r = float(oz_alphaTest.y);
    switch (oz_alphaTest.x) {
    case 0: return false;
    case 1: return a < r;
    case 2: return a == r;
    case 3: return a <= r;
    case 4: return a > r;
    case 5: return a != r;
    case 6: return a >= r;
    default: return true;
    }
}
#define main oz_main
#line 1
)";

const char* kPixelEpilogue = R"(
#undef main
void main() {
    oz_main();
    if (!oz_alphaPasses(PIXEL_COLOR.a)) discard;
}
)";

// The constant-buffer preludes: each stage reads its program's constant
// buffer, 1034 registers, and vertex shaders have samplers of their own
// (units 16 to 31); GLSL 430 for storage blocks.
const char* kVertexBufferPrelude = R"(#version 430 core
layout(std140) uniform oz_VertexConstants { vec4 vc[1034]; };
uniform sampler2D vertexSamplers[16];
uniform vec2 oz_pixelShift;
mat4 constantMatrix(int first) { return mat4(vc[first], vc[first + 1], vc[first + 2], vc[first + 3]); }
#define main oz_main
#line 1
)";

const char* kPixelBufferPrelude = R"(#version 430 core
layout(std140) uniform oz_PixelConstants { vec4 pc[1034]; };
uniform sampler2D samplers[16];
)";

// Compute shaders: the constant buffer "cc", samplers on units 32 to 47, and
// storage blocks the shader declares at binding 32 + slot.
const char* kComputePrelude = R"(#version 430 core
layout(std140) uniform oz_ComputeConstants { vec4 cc[1034]; };
uniform sampler2D computeSamplers[16];
#line 1
)";

std::string fullShaderText(ShaderStage stage, std::string_view source, bool constantBuffers) {
    if (stage == ShaderStage::Compute) return kComputePrelude + std::string(source);
    std::string text = stage == ShaderStage::Vertex
                           ? (constantBuffers ? kVertexBufferPrelude : kVertexPrelude)
                           : (constantBuffers ? kPixelBufferPrelude : kPixelPrelude);
    if (stage == ShaderStage::Pixel) text += kPixelAlphaTest;
    text.append(source);
    text += stage == ShaderStage::Pixel ? kPixelEpilogue : kVertexEpilogue;
    return text;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

// Compiles a stage; 0 with the driver's log on failure.
GLuint compileStage(ShaderStage stage, std::string_view source, std::string& log, bool constantBuffers) {
    std::string text = fullShaderText(stage, source, constantBuffers);
    GLuint shader = glCreateShader(stage == ShaderStage::Vertex  ? GL_VERTEX_SHADER
                                   : stage == ShaderStage::Pixel ? GL_FRAGMENT_SHADER
                                                                 : GL_COMPUTE_SHADER);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    log = shaderLog(shader);
    if (ok == GL_TRUE) return shader;
    if (log.empty()) log = "the shader did not compile";
    glDeleteShader(shader);
    return 0;
}

// The driver's libraries stay mapped once loaded: a run loads them once anyway,
// and leak reports at exit can then name their frames (and be suppressed).
void keepDriverLoaded() {
    static bool done = false;
    if (done) return;
    done = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            for (const char* part : {"dri", "mesa", "gallium", "LLVM", "libGL", "libEGL", "glapi"}) {
                if (std::strstr(name, part)) {
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

// ---------------------------------------------------------------------------

class GLBuffer {
public:
    GLBuffer(StateRef state, uint32_t length, bool dynamic) : mState(std::move(state)), mShadow(length) {
        glGenBuffers(1, &mName);
        glBindBuffer(GL_COPY_WRITE_BUFFER, mName);
        glBufferData(GL_COPY_WRITE_BUFFER, length, nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        mUsage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    }
    ~GLBuffer() {
        if (mState->alive) glDeleteBuffers(1, &mName);
    }
    uint32_t size() const { return static_cast<uint32_t>(mShadow.size()); }
    uint8_t* lock(uint32_t offset, uint32_t size, bool discard) {
        if (mLocked || offset > mShadow.size() || size > mShadow.size() - offset) return nullptr;
        if (size == 0) size = static_cast<uint32_t>(mShadow.size()) - offset;
        mLocked = true;
        mLockOffset = offset;
        mLockSize = size;
        mDiscard = discard;
        return mShadow.data() + offset;
    }
    void unlock() {
        if (!mLocked) return;
        mLocked = false;
        glBindBuffer(GL_COPY_WRITE_BUFFER, mName);
        // Fresh storage spares waiting for the draws that read the old one;
        // a software rasteriser clears it, so only when a draw may have.
        if (mDiscard && mWrittenAt != mState->draws)
            glBufferData(GL_COPY_WRITE_BUFFER, mShadow.size(), nullptr, mUsage);
        glBufferSubData(GL_COPY_WRITE_BUFFER, mLockOffset, mLockSize, mShadow.data() + mLockOffset);
        mWrittenAt = mState->draws;
    }
    GLuint name() const { return mName; }

private:
    StateRef mState;
    GLuint mName = 0;
    GLenum mUsage = GL_STATIC_DRAW;
    std::vector<uint8_t> mShadow;
    bool mLocked = false;
    bool mDiscard = false;
    uint32_t mLockOffset = 0, mLockSize = 0;
    uint64_t mWrittenAt = ~uint64_t(0);
};

class GLIndexBuffer final : public DeviceIndexBuffer {
public:
    GLIndexBuffer(StateRef state, uint32_t length, bool dynamic, IndexFormat format)
        : mBuffer(std::move(state), length, dynamic), mFormat(format) {}
    uint32_t length() const override { return mBuffer.size(); }
    uint8_t* lock(uint32_t offset, uint32_t size, bool discard) override {
        return mBuffer.lock(offset, size, discard);
    }
    void unlock() override { mBuffer.unlock(); }
    GLBuffer mBuffer;
    IndexFormat mFormat;
};

class GLVertexBuffer final : public DeviceVertexBuffer {
public:
    GLVertexBuffer(StateRef state, uint32_t length, bool dynamic)
        : mBuffer(std::move(state), length, dynamic) {}
    uint32_t length() const override { return mBuffer.size(); }
    uint8_t* lock(uint32_t offset, uint32_t size, bool discard) override {
        return mBuffer.lock(offset, size, discard);
    }
    void unlock() override { mBuffer.unlock(); }
    GLBuffer mBuffer;
};

// At least as long as the prelude's block, which reads kConstantBufferRegisters.
class GLConstantBuffer final : public DeviceConstantBuffer {
public:
    GLConstantBuffer(StateRef state, uint32_t size)
        : mBuffer(std::move(state), std::max(size, kConstantBufferRegisters * 16), true), mSize(size) {}
    uint32_t size() const override { return mSize; }
    GLBuffer mBuffer;
    uint32_t mSize;
};

class GLVertexLayout final : public DeviceVertexLayout {
public:
    explicit GLVertexLayout(std::vector<VertexElement> elements) : mElements(std::move(elements)) {}
    const std::vector<VertexElement>& elements() const override { return mElements; }

private:
    std::vector<VertexElement> mElements;
};

class GLTexture;

// A colour or depth surface: a renderbuffer of its own, or level 0 of a texture.
class GLSurface final : public DeviceSurface {
public:
    GLSurface(StateRef state, uint32_t width, uint32_t height, DeviceFormat format)
        : mState(std::move(state)), mWidth(width), mHeight(height), mFormat(format) {
        glGenRenderbuffers(1, &mRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, mRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, glFormat(format).internal, static_cast<GLsizei>(width),
                              static_cast<GLsizei>(height));
    }
    GLSurface(std::shared_ptr<GLTexture> texture, GLuint textureName, uint32_t width, uint32_t height,
              DeviceFormat format)
        : mTexture(std::move(texture)), mTextureName(textureName), mWidth(width), mHeight(height),
          mFormat(format) {}
    ~GLSurface() override {
        if (mRenderbuffer && mState->alive) glDeleteRenderbuffers(1, &mRenderbuffer);
    }
    uint32_t width() const override { return mWidth; }
    uint32_t height() const override { return mHeight; }
    DeviceFormat format() const override { return mFormat; }

    void attach(GLenum attachment) const {
        if (mRenderbuffer)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, mRenderbuffer);
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, mTextureName, 0);
    }

private:
    StateRef mState;
    std::shared_ptr<GLTexture> mTexture; // a texture's level keeps the texture
    GLuint mTextureName = 0;
    GLuint mRenderbuffer = 0;
    uint32_t mWidth, mHeight;
    DeviceFormat mFormat;
};

class GLTexture final : public DeviceTexture, public std::enable_shared_from_this<GLTexture> {
public:
    GLTexture(StateRef state, uint32_t width, uint32_t height, DeviceFormat format)
        : mState(std::move(state)), mWidth(width), mHeight(height), mFormat(format) {
        GLFormat f = glFormat(format);
        glGenTextures(1, &mName);
        glBindTexture(GL_TEXTURE_2D, mName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        if (f.alphaOnly) {
            const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else if (f.opaque) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internal), static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), 0, f.format, f.type, nullptr);
    }
    // A texture with its whole chain of levels in immutable storage.
    GLTexture(StateRef state, uint32_t width, uint32_t height, uint32_t levels, DeviceFormat format)
        : mState(std::move(state)), mWidth(width), mHeight(height), mFormat(format), mLevels(levels) {
        GLFormat f = glFormat(format);
        glGenTextures(1, &mName);
        glBindTexture(GL_TEXTURE_2D, mName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
        if (f.alphaOnly) {
            const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels), f.internal, static_cast<GLsizei>(width),
                       static_cast<GLsizei>(height));
    }
    ~GLTexture() override {
        if (mState->alive) glDeleteTextures(1, &mName);
    }
    uint32_t levels() const override { return mLevels; }
    bool writeLevel(uint32_t level, const DeviceRect& rect, const uint8_t* bytes,
                    uint32_t rowPitch) override {
        const uint32_t w = std::max(mWidth >> std::min(level, 31u), 1u),
                       h = std::max(mHeight >> std::min(level, 31u), 1u);
        if (level >= mLevels || !bytes || rect.left < 0 || rect.top < 0 || rect.left >= rect.right ||
            rect.top >= rect.bottom || static_cast<uint32_t>(rect.right) > w ||
            static_cast<uint32_t>(rect.bottom) > h)
            return false;
        const auto width = static_cast<uint32_t>(rect.right - rect.left),
                   height = static_cast<uint32_t>(rect.bottom - rect.top);
        const uint32_t block = formatBlockBytes(mFormat);
        // Rows (or rows of blocks) packed tight, as GL reads them.
        const uint32_t rows = block ? (height + 3) / 4 : height;
        const uint32_t row = block ? (width + 3) / 4 * block : width * formatBytesPerPixel(mFormat);
        if (row == 0 || rowPitch < row || (block && (rect.left % 4 || rect.top % 4))) return false;
        std::vector<uint8_t> tight(static_cast<size_t>(row) * rows);
        for (uint32_t r = 0; r < rows; ++r)
            std::memcpy(tight.data() + static_cast<size_t>(r) * row,
                        bytes + static_cast<size_t>(r) * rowPitch, row);
        GLFormat f = glFormat(mFormat);
        glBindTexture(GL_TEXTURE_2D, mName);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (block)
            glCompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), rect.left, rect.top,
                                      static_cast<GLsizei>(width), static_cast<GLsizei>(height), f.internal,
                                      static_cast<GLsizei>(tight.size()), tight.data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), rect.left, rect.top,
                            static_cast<GLsizei>(width), static_cast<GLsizei>(height), f.format, f.type,
                            tight.data());
        return true;
    }
    uint32_t width() const override { return mWidth; }
    uint32_t height() const override { return mHeight; }
    DeviceFormat format() const override { return mFormat; }

    bool lockRect(const DeviceRect& rect, LockedRect& out) override {
        if (mLocked || rect.left < 0 || rect.top < 0 || rect.left >= rect.right || rect.top >= rect.bottom ||
            static_cast<uint32_t>(rect.right) > mWidth || static_cast<uint32_t>(rect.bottom) > mHeight)
            return false;
        mLocked = true;
        mLockRect = rect;
        uint32_t pitch = static_cast<uint32_t>(rect.right - rect.left) * formatBytesPerPixel(mFormat);
        mStaging.assign(static_cast<size_t>(pitch) * static_cast<uint32_t>(rect.bottom - rect.top), 0);
        out.bits = mStaging.data();
        out.pitch = pitch;
        return true;
    }
    void unlockRect() override {
        if (!mLocked) return;
        mLocked = false;
        GLFormat f = glFormat(mFormat);
        glBindTexture(GL_TEXTURE_2D, mName);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, mLockRect.left, mLockRect.top, mLockRect.right - mLockRect.left,
                        mLockRect.bottom - mLockRect.top, f.format, f.type, mStaging.data());
        mStaging.clear();
        mStaging.shrink_to_fit();
    }
    std::shared_ptr<DeviceSurface> surface() override {
        return std::make_shared<GLSurface>(shared_from_this(), mName, mWidth, mHeight, mFormat);
    }
    GLuint name() const { return mName; }

private:
    StateRef mState;
    GLuint mName = 0;
    uint32_t mWidth, mHeight;
    DeviceFormat mFormat;
    uint32_t mLevels = 1;
    bool mLocked = false;
    DeviceRect mLockRect;
    std::vector<uint8_t> mStaging;
};

class GLShader final : public DeviceShader {
public:
    GLShader(StateRef state, ShaderStage stage, GLuint name)
        : mState(std::move(state)), mStage(stage), mName(name), mId(mState->nextShaderId++) {}
    ~GLShader() override {
        // At shutdown the window may have let go of the context already.
        if (!mState->alive || !SDL_GL_GetCurrentContext()) return;
        mState->forgetShader(mId);
        glDeleteShader(mName);
    }
    ShaderStage stage() const override { return mStage; }
    GLuint name() const { return mName; }
    uint64_t id() const { return mId; }

private:
    StateRef mState;
    ShaderStage mStage;
    GLuint mName;
    uint64_t mId;
};

// ---------------------------------------------------------------------------

class GLDevice final : public GraphicsDevice {
public:
    GLDevice() = default;
    ~GLDevice() override { destroy(); }

    uint32_t displayModeCount(DeviceFormat format) override {
        if (format != DeviceFormat::X8R8G8B8 || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
        int n = SDL_GetNumDisplayModes(displayIndex());
        return n > 0 ? static_cast<uint32_t>(n) : 0;
    }
    bool displayMode(DeviceFormat format, uint32_t index, DisplayMode& out) override {
        if (index >= displayModeCount(format)) return false;
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(displayIndex(), static_cast<int>(index), &mode) != 0) return false;
        out = toMode(mode);
        return true;
    }
    bool currentDisplayMode(DisplayMode& out) override {
        SDL_DisplayMode mode;
        if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(displayIndex(), &mode) != 0)
            return false;
        out = toMode(mode);
        return true;
    }
    bool supportsDepthStencilFormat(DeviceFormat format) override { return isDepthFormat(format); }

    bool create(const PresentParams& params, VertexProcessing) override {
        if (mContext) {
            mError = "the device exists already";
            return false;
        }
        if (!params.window || !params.window->handle()) {
            mError = "no window to draw into";
            return false;
        }
        mWindow = params.window->handle();
        if (!createContext()) return false;
        mState = std::make_shared<GLContextState>();
        glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
        glGenFramebuffers(1, &mFramebuffer);
        glGenFramebuffers(1, &mReadFramebuffer);
        glGenVertexArrays(1, &mVertexArray);
        glBindVertexArray(mVertexArray);
        GLint units = 0;
        glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
        mSamplerUnits = std::min<uint32_t>(kDeviceSamplerCount, static_cast<uint32_t>(std::max(units, 0)));
        glGenSamplers(static_cast<GLsizei>(mSamplerUnits), mSamplers.data());
        for (uint32_t i = 0; i < mSamplerUnits; ++i) glBindSampler(i, mSamplers[i]);
        if (!applyParams(params)) {
            destroy();
            return false;
        }
        return true;
    }

    bool reset(const PresentParams& params) override {
        if (!mContext) {
            mError = "no device to reset";
            return false;
        }
        if (!applyParams(params)) return false;
        mLost = false;
        return true;
    }

    DeviceResult present() override {
        if (!mContext) return DeviceResult::Failed;
        if (mLost) return DeviceResult::DeviceLost;
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(mWindow, &width, &height);
        if (mBackBuffer && width > 0 && height > 0) {
            bindReadSurface(*mBackBuffer);
            if (mKeepPresented) keepPresentedFrame(width, height);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, mReadFramebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glDisable(GL_SCISSOR_TEST);
            glBlitFramebuffer(0, 0, static_cast<GLint>(mBackBuffer->width()),
                              static_cast<GLint>(mBackBuffer->height()), 0, height, width, 0,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            mStateDirty = true;
        }
        SDL_GL_SwapWindow(mWindow);
        return DeviceResult::Ok;
    }

    DeviceResult testCooperativeLevel() override {
        if (!mContext) return DeviceResult::Failed;
        return mLost ? DeviceResult::DeviceNotReset : DeviceResult::Ok;
    }
    const std::string& error() const override { return mError; }
    void forceDeviceLoss() override { mLost = true; }

    std::shared_ptr<DeviceSurface> backBuffer() override { return mBackBuffer; }
    std::shared_ptr<DeviceSurface> depthStencilSurface() override { return mDepthStencil; }
    void setRenderTarget(std::shared_ptr<DeviceSurface> surface) override {
        mColorTarget = std::static_pointer_cast<GLSurface>(std::move(surface));
        mTargetsDirty = true;
    }
    void setDepthStencilSurface(std::shared_ptr<DeviceSurface> surface) override {
        mDepthTarget = std::static_pointer_cast<GLSurface>(std::move(surface));
        mTargetsDirty = true;
    }
    void setViewport(const Viewport& viewport) override {
        mViewport = viewport;
        mStateDirty = true;
    }

    void beginScene() override {}
    void endScene() override {}

    void clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) override {
        if (!mContext) return;
        bindTargets();
        applyState();
        DeviceRect area{static_cast<int32_t>(mViewport.x), static_cast<int32_t>(mViewport.y),
                        static_cast<int32_t>(mViewport.x + mViewport.width),
                        static_cast<int32_t>(mViewport.y + mViewport.height)};
        if (state(RenderState::ScissorTestEnable)) {
            area.left = std::max(area.left, mScissor.left);
            area.top = std::max(area.top, mScissor.top);
            area.right = std::min(area.right, mScissor.right);
            area.bottom = std::min(area.bottom, mScissor.bottom);
        }
        if (area.right <= area.left || area.bottom <= area.top) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
        GLbitfield mask = 0;
        if (flags & kClearTarget) {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (flags & kClearDepth) {
            glDepthMask(GL_TRUE);
            glClearDepth(depth);
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        if (flags & kClearStencil) {
            glStencilMask(0xFF);
            glClearStencil(static_cast<GLint>(stencil & 0xFF));
            mask |= GL_STENCIL_BUFFER_BIT;
        }
        if (mask) glClear(mask);
        mStateDirty = true;
    }

    void setRenderState(RenderState state, uint32_t value) override {
        if (state >= RenderState::Count) return;
        mStates[static_cast<size_t>(state)] = value;
        mStateDirty = true;
    }
    void setSamplerState(uint32_t sampler, SamplerState state, uint32_t value) override {
        if (!mContext || sampler >= mSamplerUnits) return;
        GLuint s = mSamplers[sampler];
        switch (state) {
        case SamplerState::MinFilter:
        case SamplerState::MagFilter:
            glSamplerParameteri(
                s, state == SamplerState::MinFilter ? GL_TEXTURE_MIN_FILTER : GL_TEXTURE_MAG_FILTER,
                value == static_cast<uint32_t>(TextureFilter::Linear) ? GL_LINEAR : GL_NEAREST);
            break;
        case SamplerState::AddressU:
        case SamplerState::AddressV: {
            GLint mode = value == static_cast<uint32_t>(AddressMode::Clamp)    ? GL_CLAMP_TO_EDGE
                         : value == static_cast<uint32_t>(AddressMode::Mirror) ? GL_MIRRORED_REPEAT
                                                                               : GL_REPEAT;
            glSamplerParameteri(s, state == SamplerState::AddressU ? GL_TEXTURE_WRAP_S : GL_TEXTURE_WRAP_T,
                                mode);
            break;
        }
        case SamplerState::MipLodBias: {
            float bias;
            std::memcpy(&bias, &value, sizeof bias);
            glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, bias);
            break;
        }
        case SamplerState::Count:
            break;
        }
    }
    void setScissorRect(const DeviceRect& rect) override {
        mScissor = rect;
        mStateDirty = true;
    }

    std::shared_ptr<DeviceIndexBuffer> createIndexBuffer(uint32_t length, uint32_t usage, IndexFormat format,
                                                         ResourcePool) override {
        if (!mContext || length == 0) return nullptr;
        return std::make_shared<GLIndexBuffer>(mState, length, (usage & kUsageDynamic) != 0, format);
    }
    std::shared_ptr<DeviceVertexBuffer> createVertexBuffer(uint32_t length, uint32_t usage,
                                                           ResourcePool) override {
        if (!mContext || length == 0) return nullptr;
        return std::make_shared<GLVertexBuffer>(mState, length, (usage & kUsageDynamic) != 0);
    }
    std::shared_ptr<DeviceVertexLayout> createVertexLayout(std::span<const VertexElement> elements) override {
        if (!mContext || elements.empty()) return nullptr;
        uint32_t used = 0;
        for (const VertexElement& e : elements) {
            int location = attributeLocation(e.usage, e.usageIndex);
            if (location < 0 || (used & (1u << location))) return nullptr;
            used |= 1u << location;
        }
        return std::make_shared<GLVertexLayout>(std::vector<VertexElement>(elements.begin(), elements.end()));
    }
    std::shared_ptr<DeviceTexture> createTexture(uint32_t width, uint32_t height, uint32_t,
                                                 DeviceFormat format, ResourcePool) override {
        if (!mContext || width == 0 || height == 0 || format == DeviceFormat::Unknown ||
            isDepthFormat(format) || !fitsTexture(width, height))
            return nullptr;
        return std::make_shared<GLTexture>(mState, width, height, format);
    }
    std::shared_ptr<DeviceTexture> createMipTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                    uint32_t usage, DeviceFormat format) override {
        const bool depth = (usage & kUsageDepthStencil) != 0;
        if (!mContext || width == 0 || height == 0 || levels == 0 || format == DeviceFormat::Unknown ||
            isDepthFormat(format) != depth || !fitsTexture(width, height) ||
            (formatBlockBytes(format) && !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") &&
             format <= DeviceFormat::BC3))
            return nullptr;
        uint32_t most = 1;
        while ((std::max(width, height) >> most) != 0) ++most;
        return std::make_shared<GLTexture>(mState, width, height, std::min(levels, most), format);
    }
    std::shared_ptr<DeviceSurface> createDepthStencilSurface(uint32_t width, uint32_t height,
                                                             DeviceFormat format, bool) override {
        if (!mContext || width == 0 || height == 0 || !isDepthFormat(format) || !fitsTexture(width, height))
            return nullptr;
        return std::make_shared<GLSurface>(mState, width, height, format);
    }

    bool setIndices(std::shared_ptr<DeviceIndexBuffer> buffer) override {
        mIndices = std::static_pointer_cast<GLIndexBuffer>(std::move(buffer));
        return true;
    }
    bool setStreamSource(std::shared_ptr<DeviceVertexBuffer> buffer, uint32_t offset,
                         uint32_t stride) override {
        mStream = std::static_pointer_cast<GLVertexBuffer>(std::move(buffer));
        mStreamOffset = offset;
        mStreamStride = stride;
        mSlotsInUse = false;
        mAttributesDirty = true;
        return true;
    }
    bool setVertexLayout(std::shared_ptr<DeviceVertexLayout> layout) override {
        mLayout = std::static_pointer_cast<GLVertexLayout>(std::move(layout));
        mSlotsInUse = false;
        mAttributesDirty = true;
        return true;
    }
    bool setTexture(uint32_t sampler, std::shared_ptr<DeviceTexture> texture) override {
        if (sampler >= kDeviceSamplerCount) return false;
        mTextures[sampler] = std::static_pointer_cast<GLTexture>(std::move(texture));
        return true;
    }

    bool compileShader(const std::string& source, const std::string& profile, std::vector<uint8_t>& code,
                       std::string& messages) override {
        code.clear();
        messages.clear();
        ShaderStage stage;
        if (!stageOfProfile(profile, stage)) {
            messages = "unknown shader profile \"" + profile + "\"";
            return false;
        }
        if (!mContext) {
            messages = "no device";
            return false;
        }
        GLuint shader = compileStage(stage, source, messages, mConstantBufferPrograms);
        if (!shader) return false;
        glDeleteShader(shader);
        code.assign(source.begin(), source.end());
        return true;
    }
    std::shared_ptr<DeviceShader> createShader(ShaderStage stage, std::span<const uint8_t> code,
                                               std::string& log) override {
        log.clear();
        if (!mContext) return nullptr;
        GLuint shader =
            compileStage(stage, std::string_view(reinterpret_cast<const char*>(code.data()), code.size()),
                         log, mConstantBufferPrograms);
        if (!shader) return nullptr;
        return std::make_shared<GLShader>(mState, stage, shader);
    }
    bool setShader(ShaderStage stage, std::shared_ptr<DeviceShader> shader) override {
        if (shader && shader->stage() != stage) return false;
        if (stage == ShaderStage::Compute) {
            mComputeShader = std::static_pointer_cast<GLShader>(std::move(shader));
            return true;
        }
        (stage == ShaderStage::Vertex ? mVertexShader : mPixelShader) =
            std::static_pointer_cast<GLShader>(std::move(shader));
        return true;
    }
    bool setShaderConstants(ShaderStage stage, uint32_t first, const float* values, uint32_t count) override {
        bool vertex = stage == ShaderStage::Vertex;
        uint32_t limit = vertex ? kVertexConstantCount : kPixelConstantCount;
        if (first > limit || count > limit - first) return false;
        float* registers = vertex ? mVertexConstants.data() : mPixelConstants.data();
        std::memcpy(registers + first * 4, values, static_cast<size_t>(count) * 16);
        uint32_t& used = vertex ? mVertexConstantsUsed : mPixelConstantsUsed;
        used = std::max(used, first + count);
        return true;
    }

    void setConstantBufferPrograms(bool on) override { mConstantBufferPrograms = on; }
    std::shared_ptr<DeviceConstantBuffer> createConstantBuffer(uint32_t size) override {
        if (!mContext || size == 0) return nullptr;
        return std::make_shared<GLConstantBuffer>(mState, size);
    }
    bool updateConstantBuffer(DeviceConstantBuffer& buffer, const void* bytes, uint32_t size) override {
        auto& target = static_cast<GLConstantBuffer&>(buffer);
        size = std::min(size, target.mSize);
        if (!mContext || !bytes || size == 0) return false;
        uint8_t* at = target.mBuffer.lock(0, size, false);
        if (!at) return false;
        std::memcpy(at, bytes, size);
        target.mBuffer.unlock();
        return true;
    }
    bool setConstantBuffer(ShaderStage stage, std::shared_ptr<DeviceConstantBuffer> buffer) override {
        (stage == ShaderStage::Vertex  ? mVertexBuffer
         : stage == ShaderStage::Pixel ? mPixelBuffer
                                       : mComputeBuffer) =
            std::static_pointer_cast<GLConstantBuffer>(std::move(buffer));
        return true;
    }
    bool setShaderBuffer(uint32_t stage, uint32_t slot, std::shared_ptr<DeviceVertexBuffer> buffer) override {
        GLint bindings = 0;
        if (mContext) glGetIntegerv(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS, &bindings);
        const uint32_t binding = stage * kSamplerCount + slot;
        if (!mContext || stage > 2 || slot >= kSamplerCount ||
            binding >= static_cast<uint32_t>(std::max(bindings, 0)))
            return false;
        auto* gl = static_cast<GLVertexBuffer*>(buffer.get());
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, gl ? gl->mBuffer.name() : 0);
        mShaderBuffers[binding] = std::move(buffer);
        return true;
    }
    void dispatchCompute(uint32_t x, uint32_t y, uint32_t z) override {
        if (!mContext || !mComputeShader || x == 0 || y == 0 || z == 0) return;
        auto found = mComputePrograms.find(mComputeShader->id());
        if (found == mComputePrograms.end()) {
            GLuint name = glCreateProgram();
            glAttachShader(name, mComputeShader->name());
            glLinkProgram(name);
            GLint ok = GL_FALSE;
            glGetProgramiv(name, GL_LINK_STATUS, &ok);
            if (ok != GL_TRUE) {
                glDeleteProgram(name);
                name = 0;
            } else {
                const GLuint block = glGetUniformBlockIndex(name, "oz_ComputeConstants");
                if (block != GL_INVALID_INDEX) glUniformBlockBinding(name, block, 2);
                glUseProgram(name);
                GLint units[kSamplerCount];
                for (uint32_t i = 0; i < kSamplerCount; ++i)
                    units[i] = static_cast<GLint>(kComputeSamplerFirst + i);
                GLint samplers = glGetUniformLocation(name, "computeSamplers");
                if (samplers >= 0 && mSamplerUnits >= kDeviceSamplerCount)
                    glUniform1iv(samplers, kSamplerCount, units);
            }
            found = mComputePrograms.emplace(mComputeShader->id(), name).first;
        }
        if (!found->second) return;
        glUseProgram(found->second);
        glBindBufferBase(GL_UNIFORM_BUFFER, 2, mComputeBuffer ? mComputeBuffer->mBuffer.name() : 0);
        for (uint32_t i = kComputeSamplerFirst; i < mSamplerUnits; ++i) {
            glActiveTexture(GL_TEXTURE0 + i);
            glBindTexture(GL_TEXTURE_2D, mTextures[i] ? mTextures[i]->name() : 0);
        }
        glActiveTexture(GL_TEXTURE0);
        ++mState->draws;
        glDispatchCompute(x, y, z);
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
    }
    bool setInputSlots(std::span<const InputSlot> slots) override {
        mSlots.clear();
        for (const InputSlot& slot : slots) {
            if (attributeLocation(slot.usage, slot.usageIndex) < 0) return false;
            mSlots.push_back(slot);
        }
        mSlotsInUse = true;
        mAttributesDirty = true;
        return true;
    }
    void setTargetBlend(uint32_t target, const TargetBlend& blend) override {
        if (target == 0 || target >= kMaxColorTargets) return;
        mTargetBlends[target] = blend;
        mTargetBlendsSet = true;
        mStateDirty = true;
    }

    void drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override {
        GLsizei count = vertexCount(type, primitiveCount);
        if (count == 0 || !prepareDraw()) return;
        ++mState->draws;
        glDrawArrays(glPrimitive(type), static_cast<GLint>(startVertex), count);
    }
    void drawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t, uint32_t, uint32_t startIndex,
                              uint32_t primitiveCount) override {
        GLsizei count = vertexCount(type, primitiveCount);
        if (count == 0 || !mIndices || !prepareDraw()) return;
        bool wide = mIndices->mFormat == IndexFormat::Index32;
        uint64_t end = (static_cast<uint64_t>(startIndex) + static_cast<uint64_t>(count)) * (wide ? 4 : 2);
        if (end > mIndices->length()) return;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices->mBuffer.name());
        ++mState->draws;
        glDrawElementsBaseVertex(
            glPrimitive(type), count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * (wide ? 4 : 2)), baseVertex);
    }

    bool readSurface(const DeviceSurface& surface, Image& out) override {
        if (!mContext || isDepthFormat(surface.format())) return false;
        bindReadSurface(static_cast<const GLSurface&>(surface));
        readPixels(surface.width(), surface.height(), out);
        return true;
    }
    bool readTexture(const DeviceTexture& texture, std::vector<uint8_t>& bytes) override {
        return readTextureLevel(texture, 0, bytes);
    }
    bool readTextureLevel(const DeviceTexture& texture, uint32_t level,
                          std::vector<uint8_t>& bytes) override {
        if (!mContext) return false;
        const auto& t = static_cast<const GLTexture&>(texture);
        GLFormat f = glFormat(t.format());
        if (formatBytesPerPixel(t.format()) == 0 || isDepthFormat(t.format()) || level >= t.levels())
            return false;
        const uint32_t w = std::max(t.width() >> level, 1u), h = std::max(t.height() >> level, 1u);
        bytes.assign(static_cast<size_t>(w) * h * formatBytesPerPixel(t.format()), 0);
        glBindTexture(GL_TEXTURE_2D, t.name());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), f.format, f.type, bytes.data());
        return true;
    }
    void setKeepPresentedFrame(bool keep) override { mKeepPresented = keep; }
    bool hasWholePixelCentres() const override { return mWholePixelCentres; }
    void setWholePixelCentres(bool whole) override { mWholePixelCentres = whole; }

    bool readPresentedFrame(Image& out) override {
        if (mPresentedImage.rgba.empty()) return false;
        out = mPresentedImage;
        return true;
    }

private:
    static DisplayMode toMode(const SDL_DisplayMode& mode) {
        return {static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                static_cast<uint32_t>(std::max(mode.refresh_rate, 0))};
    }
    int displayIndex() const {
        int index = mWindow ? SDL_GetWindowDisplayIndex(mWindow) : 0;
        return index < 0 ? 0 : index;
    }
    static bool stageOfProfile(const std::string& profile, ShaderStage& stage) {
        if (profile.rfind("vs", 0) == 0)
            stage = ShaderStage::Vertex;
        else if (profile.rfind("ps", 0) == 0)
            stage = ShaderStage::Pixel;
        else if (profile.rfind("cs", 0) == 0)
            stage = ShaderStage::Compute;
        else
            return false;
        return true;
    }
    bool fitsTexture(uint32_t width, uint32_t height) const {
        GLint max = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
        return width <= static_cast<uint32_t>(max) && height <= static_cast<uint32_t>(max);
    }
    uint32_t state(RenderState s) const { return mStates[static_cast<size_t>(s)]; }

    bool createContext() {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
        mContext = SDL_GL_CreateContext(mWindow);
        if (!mContext) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            mContext = SDL_GL_CreateContext(mWindow);
        }
        if (!mContext) {
            mError = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(mWindow, mContext);
        keepDriverLoaded();
        if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control")) {
            mError = "OpenGL 4.5 or clip control is needed";
            SDL_GL_DeleteContext(mContext);
            mContext = nullptr;
            return false;
        }
        return true;
    }

    bool applyParams(const PresentParams& params) {
        if (params.backBufferWidth == 0 || params.backBufferHeight == 0 ||
            !fitsTexture(params.backBufferWidth, params.backBufferHeight)) {
            mError = "the back buffer cannot be " + std::to_string(params.backBufferWidth) + "x" +
                     std::to_string(params.backBufferHeight);
            return false;
        }
        DeviceFormat colour = params.backBufferFormat == DeviceFormat::Unknown ? DeviceFormat::X8R8G8B8
                                                                               : params.backBufferFormat;
        if (isDepthFormat(colour) || (params.autoDepthStencil && !isDepthFormat(params.depthStencilFormat))) {
            mError = "unusable back-buffer or depth format";
            return false;
        }
        mBackBuffer =
            std::make_shared<GLSurface>(mState, params.backBufferWidth, params.backBufferHeight, colour);
        mDepthStencil.reset();
        if (params.autoDepthStencil)
            mDepthStencil = std::make_shared<GLSurface>(mState, params.backBufferWidth,
                                                        params.backBufferHeight, params.depthStencilFormat);
        SDL_GL_SetSwapInterval(params.presentInterval ? 1 : 0);
        // A reset device starts over: its own targets, full viewport, default states.
        mColorTarget = mBackBuffer;
        mDepthTarget = mDepthStencil;
        mTargetsDirty = true;
        mViewport = {0, 0, params.backBufferWidth, params.backBufferHeight, 0.0f, 1.0f};
        mScissor = {0, 0, static_cast<int32_t>(params.backBufferWidth),
                    static_cast<int32_t>(params.backBufferHeight)};
        for (size_t i = 0; i < mStates.size(); ++i)
            mStates[i] = defaultRenderState(static_cast<RenderState>(i));
        for (uint32_t i = 0; i < mSamplerUnits; ++i) {
            const GLuint s = mSamplers[i];
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, 0.0f);
        }
        mStateDirty = true;
        GLenum status = bindTargets();
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            mError = "the back buffer is not usable";
            return false;
        }
        return true;
    }

    void destroy() {
        if (!mContext) return;
        // Once the window is gone SDL has released the context; its objects go
        // with it and no GL call may be made.
        bool current = SDL_GL_GetCurrentContext() == mContext;
        if (!current) mState->alive = false;
        mIndices.reset();
        mStream.reset();
        mLayout.reset();
        mSlots.clear();
        mVertexBuffer.reset();
        mPixelBuffer.reset();
        mComputeBuffer.reset();
        mComputeShader.reset();
        for (auto& b : mShaderBuffers) b.reset();
        for (auto& t : mTextures) t.reset();
        mVertexShader.reset();
        mPixelShader.reset();
        mColorTarget.reset();
        mDepthTarget.reset();
        mBackBuffer.reset();
        mDepthStencil.reset();
        if (current) {
            for (auto& [key, program] : mState->programs) glDeleteProgram(program.name);
            for (auto& [id, program] : mComputePrograms)
                if (program) glDeleteProgram(program);
            if (mPresented) glDeleteRenderbuffers(1, &mPresented);
            glDeleteSamplers(static_cast<GLsizei>(mSamplerUnits), mSamplers.data());
            glDeleteVertexArrays(1, &mVertexArray);
            glDeleteFramebuffers(1, &mFramebuffer);
            glDeleteFramebuffers(1, &mReadFramebuffer);
            SDL_GL_MakeCurrent(nullptr, nullptr);
        }
        mState->programs.clear();
        mComputePrograms.clear();
        mState->alive = false;
        SDL_GL_DeleteContext(mContext);
        mContext = nullptr;
    }

    GLenum bindTargets() {
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        if (!mTargetsDirty) return GL_FRAMEBUFFER_COMPLETE;
        mTargetsDirty = false;
        if (mColorTarget) {
            mColorTarget->attach(GL_COLOR_ATTACHMENT0);
            glDrawBuffer(GL_COLOR_ATTACHMENT0);
        } else {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
            glDrawBuffer(GL_NONE);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (mDepthTarget)
            mDepthTarget->attach(mDepthTarget->format() == DeviceFormat::D24S8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                                               : GL_DEPTH_ATTACHMENT);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }

    void bindReadSurface(const GLSurface& surface) {
        glBindFramebuffer(GL_FRAMEBUFFER, mReadFramebuffer);
        surface.attach(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mReadFramebuffer);
    }

    void readPixels(uint32_t width, uint32_t height, Image& out) {
        out.width = width;
        out.height = height;
        out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                     GL_UNSIGNED_BYTE, out.rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    }

    // Copies the back buffer (bound for reading) into the kept frame.
    void keepPresentedFrame(int width, int height) {
        if (!mPresented || mPresentedWidth != static_cast<uint32_t>(width) ||
            mPresentedHeight != static_cast<uint32_t>(height)) {
            if (!mPresented) glGenRenderbuffers(1, &mPresented);
            glBindRenderbuffer(GL_RENDERBUFFER, mPresented);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            mPresentedWidth = static_cast<uint32_t>(width);
            mPresentedHeight = static_cast<uint32_t>(height);
        }
        GLuint target = 0;
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mPresented);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, static_cast<GLint>(mBackBuffer->width()),
                          static_cast<GLint>(mBackBuffer->height()), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        // Read at once: the window (and with it the context) may be gone by
        // the time the frame is asked for.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        readPixels(mPresentedWidth, mPresentedHeight, mPresentedImage);
        glDeleteFramebuffers(1, &target);
        bindReadSurface(*mBackBuffer);
    }

    static GLenum glCompare(uint32_t v) { return GL_NEVER + std::min<uint32_t>(v, 7); }
    static GLenum glBlend(uint32_t v) {
        static const GLenum table[] = {GL_ZERO,      GL_ONE,
                                       GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                       GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                       GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                       GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
        return v < std::size(table) ? table[v] : GL_ONE;
    }
    static GLenum glBlendEquation(uint32_t v) {
        static const GLenum table[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                                       GL_MAX};
        return v < std::size(table) ? table[v] : GL_FUNC_ADD;
    }
    static GLenum glStencil(uint32_t v) {
        static const GLenum table[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                       GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
        return v < std::size(table) ? table[v] : GL_KEEP;
    }
    static GLenum glPrimitive(PrimitiveType type) {
        switch (type) {
        case PrimitiveType::PointList:
            return GL_POINTS;
        case PrimitiveType::LineList:
            return GL_LINES;
        case PrimitiveType::TriangleList:
            return GL_TRIANGLES;
        case PrimitiveType::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        }
        return GL_POINTS;
    }
    static GLsizei vertexCount(PrimitiveType type, uint32_t primitives) {
        uint64_t n = primitives;
        switch (type) {
        case PrimitiveType::PointList:
            break;
        case PrimitiveType::LineList:
            n *= 2;
            break;
        case PrimitiveType::TriangleList:
            n *= 3;
            break;
        case PrimitiveType::TriangleStrip:
            n = primitives ? n + 2 : 0;
            break;
        }
        return n > 0x7FFFFFFF ? 0 : static_cast<GLsizei>(n);
    }

    void applyState() {
        if (!mStateDirty) return;
        mStateDirty = false;
        glViewport(static_cast<GLint>(mViewport.x), static_cast<GLint>(mViewport.y),
                   static_cast<GLsizei>(mViewport.width), static_cast<GLsizei>(mViewport.height));
        glDepthRange(mViewport.minZ, mViewport.maxZ);
        auto enable = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
        enable(GL_DEPTH_TEST, state(RenderState::ZEnable) != 0);
        glDepthMask(state(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
        glDepthFunc(glCompare(state(RenderState::ZFunc)));
        enable(GL_SCISSOR_TEST, state(RenderState::ScissorTestEnable) != 0);
        glScissor(mScissor.left, mScissor.top, std::max(mScissor.right - mScissor.left, 0),
                  std::max(mScissor.bottom - mScissor.top, 0));
        enable(GL_BLEND, state(RenderState::AlphaBlendEnable) != 0);
        bool separate = state(RenderState::SeparateAlphaBlendEnable) != 0;
        uint32_t op = state(RenderState::BlendOp), src = state(RenderState::SrcBlend),
                 dst = state(RenderState::DestBlend);
        uint32_t opAlpha = separate ? state(RenderState::BlendOpAlpha) : op;
        uint32_t srcAlpha = separate ? state(RenderState::SrcBlendAlpha) : src;
        uint32_t dstAlpha = separate ? state(RenderState::DestBlendAlpha) : dst;
        glBlendEquationSeparate(glBlendEquation(op), glBlendEquation(opAlpha));
        glBlendFuncSeparate(glBlend(src), glBlend(dst), glBlend(srcAlpha), glBlend(dstAlpha));
        // Upper-left clip control also turns the facing rule over, so winding
        // is judged as on the target with rows growing downwards.
        uint32_t cull = state(RenderState::CullMode);
        enable(GL_CULL_FACE, cull != static_cast<uint32_t>(CullMode::None));
        glFrontFace(GL_CCW);
        glCullFace(cull == static_cast<uint32_t>(CullMode::Clockwise) ? GL_BACK : GL_FRONT);
        uint32_t mask = state(RenderState::ColorWriteEnable);
        glColorMask((mask & kWriteRed) != 0, (mask & kWriteGreen) != 0, (mask & kWriteBlue) != 0,
                    (mask & kWriteAlpha) != 0);
        enable(GL_STENCIL_TEST, state(RenderState::StencilEnable) != 0);
        // Clockwise faces on the target are GL's back faces here (see the culling above).
        const bool twoSided = state(RenderState::TwoSidedStencilMode) != 0;
        const GLint reference = static_cast<GLint>(state(RenderState::StencilRef));
        const GLuint readMask = state(RenderState::StencilMask);
        glStencilFuncSeparate(GL_BACK, glCompare(state(RenderState::StencilFunc)), reference, readMask);
        glStencilOpSeparate(GL_BACK, glStencil(state(RenderState::StencilFail)),
                            glStencil(state(RenderState::StencilZFail)),
                            glStencil(state(RenderState::StencilPass)));
        glStencilFuncSeparate(
            GL_FRONT, glCompare(state(twoSided ? RenderState::CcwStencilFunc : RenderState::StencilFunc)),
            reference, readMask);
        glStencilOpSeparate(
            GL_FRONT, glStencil(state(twoSided ? RenderState::CcwStencilFail : RenderState::StencilFail)),
            glStencil(state(twoSided ? RenderState::CcwStencilZFail : RenderState::StencilZFail)),
            glStencil(state(twoSided ? RenderState::CcwStencilPass : RenderState::StencilPass)));
        glStencilMask(state(RenderState::StencilWriteMask) & 0xFF);
        // Targets past the first, once someone has set them.
        for (uint32_t i = 1; mTargetBlendsSet && i < kMaxColorTargets; ++i) {
            const TargetBlend& t = mTargetBlends[i];
            t.enable ? glEnablei(GL_BLEND, i) : glDisablei(GL_BLEND, i);
            glBlendEquationSeparatei(i, glBlendEquation(static_cast<uint32_t>(t.op)),
                                     glBlendEquation(static_cast<uint32_t>(t.opAlpha)));
            glBlendFuncSeparatei(
                i, glBlend(static_cast<uint32_t>(t.src)), glBlend(static_cast<uint32_t>(t.dst)),
                glBlend(static_cast<uint32_t>(t.srcAlpha)), glBlend(static_cast<uint32_t>(t.dstAlpha)));
            glColorMaski(i, (t.writeMask & kWriteRed) != 0, (t.writeMask & kWriteGreen) != 0,
                         (t.writeMask & kWriteBlue) != 0, (t.writeMask & kWriteAlpha) != 0);
        }
    }

    GLContextState::Program* program() {
        if (!mVertexShader || !mPixelShader) return nullptr;
        auto key = std::make_pair(mVertexShader->id(), mPixelShader->id());
        auto found = mState->programs.find(key);
        if (found != mState->programs.end()) return found->second.linked ? &found->second : nullptr;
        GLContextState::Program& p = mState->programs[key];
        p.name = glCreateProgram();
        glAttachShader(p.name, mVertexShader->name());
        glAttachShader(p.name, mPixelShader->name());
        for (const AttributeSlot& slot : kAttributeSlots)
            for (uint32_t i = 0; i < slot.maxIndex; ++i)
                glBindAttribLocation(p.name, static_cast<GLuint>(slot.first) + i,
                                     (slot.name + std::to_string(i)).c_str());
        glLinkProgram(p.name);
        GLint ok = GL_FALSE;
        glGetProgramiv(p.name, GL_LINK_STATUS, &ok);
        p.linked = ok == GL_TRUE;
        if (!p.linked) return nullptr;
        p.vertexConstants = glGetUniformLocation(p.name, "vc");
        p.pixelConstants = glGetUniformLocation(p.name, "pc");
        p.alphaTest = glGetUniformLocation(p.name, "oz_alphaTest");
        p.pixelShift = glGetUniformLocation(p.name, "oz_pixelShift");
        p.vertexBlock = glGetUniformBlockIndex(p.name, "oz_VertexConstants");
        p.pixelBlock = glGetUniformBlockIndex(p.name, "oz_PixelConstants");
        if (p.vertexBlock != GL_INVALID_INDEX) glUniformBlockBinding(p.name, p.vertexBlock, 0);
        if (p.pixelBlock != GL_INVALID_INDEX) glUniformBlockBinding(p.name, p.pixelBlock, 1);
        glUseProgram(p.name);
        GLint units[kSamplerCount];
        for (uint32_t i = 0; i < kSamplerCount; ++i) units[i] = static_cast<GLint>(i);
        GLint samplers = glGetUniformLocation(p.name, "samplers");
        if (samplers >= 0) glUniform1iv(samplers, kSamplerCount, units);
        for (uint32_t i = 0; i < kSamplerCount; ++i) units[i] = static_cast<GLint>(kVertexSamplerFirst + i);
        GLint vertexSamplers = glGetUniformLocation(p.name, "vertexSamplers");
        if (vertexSamplers >= 0 && mSamplerUnits >= kComputeSamplerFirst)
            glUniform1iv(vertexSamplers, kSamplerCount, units);
        return &p;
    }

    bool prepareDraw() {
        if (!mContext || (!mSlotsInUse && (!mStream || !mLayout))) return false;
        GLContextState::Program* p = program();
        if (!p) return false;
        if (bindTargets() != GL_FRAMEBUFFER_COMPLETE) return false;
        applyState();
        glUseProgram(p->name);
        if (p->vertexConstants >= 0 && mVertexConstantsUsed)
            glUniform4fv(p->vertexConstants, static_cast<GLsizei>(mVertexConstantsUsed),
                         mVertexConstants.data());
        if (p->pixelConstants >= 0 && mPixelConstantsUsed)
            glUniform4fv(p->pixelConstants, static_cast<GLsizei>(mPixelConstantsUsed),
                         mPixelConstants.data());
        if (p->pixelShift >= 0 && mViewport.width > 0 && mViewport.height > 0) {
            const float shift = mWholePixelCentres ? 1.0f : 0.0f;
            glUniform2f(p->pixelShift, shift / static_cast<float>(mViewport.width),
                        -shift / static_cast<float>(mViewport.height));
        }
        if (p->alphaTest >= 0) {
            bool on = state(RenderState::AlphaTestEnable) != 0;
            glUniform2i(p->alphaTest,
                        on ? static_cast<GLint>(std::min<uint32_t>(state(RenderState::AlphaFunc), 7)) : 7,
                        static_cast<GLint>(state(RenderState::AlphaRef) & 0xFF));
        }
        if (p->vertexBlock != GL_INVALID_INDEX)
            glBindBufferBase(GL_UNIFORM_BUFFER, 0, mVertexBuffer ? mVertexBuffer->mBuffer.name() : 0);
        if (p->pixelBlock != GL_INVALID_INDEX)
            glBindBufferBase(GL_UNIFORM_BUFFER, 1, mPixelBuffer ? mPixelBuffer->mBuffer.name() : 0);
        // The pixel and vertex stages' units; the compute stage's are bound by its dispatch.
        for (uint32_t i = 0; i < std::min(mSamplerUnits, kComputeSamplerFirst); ++i) {
            glActiveTexture(GL_TEXTURE0 + i);
            glBindTexture(GL_TEXTURE_2D, mTextures[i] ? mTextures[i]->name() : 0);
        }
        glActiveTexture(GL_TEXTURE0);
        if (mAttributesDirty && mSlotsInUse) {
            mAttributesDirty = false;
            for (GLuint i = 0; i < 16; ++i) glDisableVertexAttribArray(i);
            for (const InputSlot& slot : mSlots) {
                // An input without a buffer reads the attribute's constant (0, 0, 0, 1).
                auto* buffer = static_cast<GLVertexBuffer*>(slot.buffer.get());
                if (!buffer) continue;
                const auto location = static_cast<GLuint>(attributeLocation(slot.usage, slot.usageIndex));
                glBindBuffer(GL_ARRAY_BUFFER, buffer->mBuffer.name());
                GLint components =
                    slot.type == VertexElementType::UByte4 ? 4 : static_cast<GLint>(slot.type) + 1;
                GLenum type = slot.type == VertexElementType::UByte4 ? GL_UNSIGNED_BYTE : GL_FLOAT;
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, components, type, GL_FALSE, static_cast<GLsizei>(slot.stride),
                                      reinterpret_cast<const void*>(static_cast<uintptr_t>(slot.offset)));
            }
        }
        if (mAttributesDirty) {
            mAttributesDirty = false;
            for (GLuint i = 0; i < 16; ++i) glDisableVertexAttribArray(i);
            glBindBuffer(GL_ARRAY_BUFFER, mStream->mBuffer.name());
            for (const VertexElement& e : mLayout->elements()) {
                int location = attributeLocation(e.usage, e.usageIndex);
                if (location < 0) continue;
                auto offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(mStreamOffset + e.offset));
                GLint components = e.type == VertexElementType::UByte4 ? 4 : static_cast<GLint>(e.type) + 1;
                GLenum type = e.type == VertexElementType::UByte4 ? GL_UNSIGNED_BYTE : GL_FLOAT;
                glEnableVertexAttribArray(static_cast<GLuint>(location));
                glVertexAttribPointer(static_cast<GLuint>(location), components, type, GL_FALSE,
                                      static_cast<GLsizei>(mStreamStride), offset);
            }
        }
        return true;
    }

    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    StateRef mState;
    std::string mError;
    bool mLost = false;
    bool mWholePixelCentres = true;
    GLuint mFramebuffer = 0, mReadFramebuffer = 0, mVertexArray = 0;
    std::array<GLuint, kDeviceSamplerCount> mSamplers{};
    uint32_t mSamplerUnits = 0;
    std::shared_ptr<GLSurface> mBackBuffer, mDepthStencil, mColorTarget, mDepthTarget;
    bool mTargetsDirty = true;
    Viewport mViewport;
    DeviceRect mScissor;
    std::array<uint32_t, static_cast<size_t>(RenderState::Count)> mStates{};
    bool mStateDirty = true;
    std::shared_ptr<GLIndexBuffer> mIndices;
    std::shared_ptr<GLVertexBuffer> mStream;
    uint32_t mStreamOffset = 0, mStreamStride = 0;
    std::shared_ptr<GLVertexLayout> mLayout;
    bool mAttributesDirty = true;
    std::array<std::shared_ptr<GLTexture>, kDeviceSamplerCount> mTextures;
    std::vector<InputSlot> mSlots;
    bool mSlotsInUse = false;
    std::array<TargetBlend, kMaxColorTargets> mTargetBlends{};
    bool mTargetBlendsSet = false;
    bool mConstantBufferPrograms = false;
    std::shared_ptr<GLConstantBuffer> mVertexBuffer, mPixelBuffer, mComputeBuffer;
    std::shared_ptr<GLShader> mComputeShader;
    std::map<uint64_t, GLuint> mComputePrograms;
    std::array<std::shared_ptr<DeviceVertexBuffer>, 3 * kSamplerCount> mShaderBuffers;
    std::shared_ptr<GLShader> mVertexShader, mPixelShader;
    std::array<float, kVertexConstantCount * 4> mVertexConstants{};
    std::array<float, kPixelConstantCount * 4> mPixelConstants{};
    uint32_t mVertexConstantsUsed = 0, mPixelConstantsUsed = 0;
    bool mKeepPresented = false;
    GLuint mPresented = 0;
    uint32_t mPresentedWidth = 0, mPresentedHeight = 0;
    Image mPresentedImage;
};

} // namespace

std::unique_ptr<GraphicsDevice> createGLDevice() {
    return std::make_unique<GLDevice>();
}

} // namespace platform
