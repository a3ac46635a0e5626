#pragma once
// The graphics command records. Each is copied by value into the frame
// buffer; copying takes new references on the handles and buffers it holds,
// and destroying it after execution drops them.
//
// Shader stages: 0 vertex, 1 pixel, 2 compute. Primitive types: 0 points,
// 1 lines, 2 triangle list, 3 triangle strip. Clear flags: bit 0 colour, bit 1
// depth, bit 2 stencil. Sampler settings: 0 minification, 1 magnification
// (0 point, 1 linear), 2 and 3 address modes across and down (0 wrap, 1 clamp,
// 2 mirror), 4 mip bias (a float's bits).

#include "engine/graphics/QorSGraEngHandle.h"
#include "engine/math/Matrix.h"

#include <cstdint>

namespace QorGraCmd {

// Sets the code and the size of a record class.
template <uint32_t Code, class Self> struct QorTCmd : Cmd {
    static constexpr uint32_t kCode = Code;
    QorTCmd() : Cmd(Code, sizeof(Self)) {}
};

// A record whose only field is a handle.
template <uint32_t Code, class Self, class Handle> struct QorTHandleCmd : QorTCmd<Code, Self> {
    explicit QorTHandleCmd(const QorTSharedPointer<Handle>& handle) : mHandle(handle) {}
    QorTSharedPointer<Handle> mHandle;
};

// Bytes of a shared buffer: offset and count.
struct BufferView {
    QorTSharedPointer<QorSharedBuffer> mBuffer;
    uint32_t mOffset = 0;
    uint32_t mCount = 0;
};

} // namespace QorGraCmd

struct QorSGraEng::CmdInit : QorGraCmd::QorTCmd<0, CmdInit> {
    uint32_t mReserved = 0x20000000; // no back end reads it
};
struct QorSGraEng::CmdBeginScene : QorGraCmd::QorTCmd<1, CmdBeginScene> {};
struct QorSGraEng::CmdEndScene : QorGraCmd::QorTCmd<2, CmdEndScene> {
    static constexpr bool kClosesFrame = true;
};
struct QorSGraEng::CmdClear : QorGraCmd::QorTCmd<3, CmdClear> {
    CmdClear(float r, float g, float b, float a, float depth, int32_t stencil, uint32_t flags)
        : mRed(r), mGreen(g), mBlue(b), mAlpha(a), mDepth(depth), mStencil(stencil), mFlags(flags) {}
    float mRed, mGreen, mBlue, mAlpha, mDepth;
    int32_t mStencil;
    uint32_t mFlags;
};
struct QorSGraEng::CmdFlip : QorGraCmd::QorTCmd<4, CmdFlip> {
    static constexpr bool kClosesFrame = true;
};

struct QorSGraEng::CmdCreateIB : QorGraCmd::QorTCmd<6, CmdCreateIB> {
    CmdCreateIB(const QorHandleIB::SPtr& handle, int32_t dynamic, int32_t wide, uint32_t count,
                uint32_t flags)
        : mHandle(handle), mDynamic(dynamic), mWide(wide), mCount(count), mFlags(flags) {}
    CmdCreateIB(const QorResIB& ib, int32_t dynamic, int32_t wide, uint32_t count, uint32_t flags);
    QorHandleIB::SPtr mHandle;
    int32_t mDynamic, mWide;
    uint32_t mCount, mFlags;
};
struct QorSGraEng::CmdWriteIB : QorGraCmd::QorTCmd<7, CmdWriteIB> {
    CmdWriteIB(const QorHandleIB::SPtr& handle, const QorGraCmd::BufferView& source)
        : mHandle(handle), mSource(source) {}
    CmdWriteIB(const QorResIB& ib, const QorGraCmd::BufferView& source);
    QorHandleIB::SPtr mHandle;
    QorGraCmd::BufferView mSource;
};
struct QorSGraEng::CmdDeleteIB : QorGraCmd::QorTHandleCmd<8, CmdDeleteIB, QorHandleIB> {
    using QorTHandleCmd::QorTHandleCmd;
};
struct QorSGraEng::CmdSetCurrentIB : QorGraCmd::QorTHandleCmd<9, CmdSetCurrentIB, QorHandleIB> {
    using QorTHandleCmd::QorTHandleCmd;
    explicit CmdSetCurrentIB(const QorResIB& ib);
};

struct QorSGraEng::CmdCreateVB : QorGraCmd::QorTCmd<10, CmdCreateVB> {
    CmdCreateVB(const QorHandleVB::SPtr& handle, int32_t dynamic, const VertexElements& elements,
                uint32_t count, uint32_t flags)
        : mHandle(handle), mDynamic(dynamic), mElements(elements), mCount(count), mFlags(flags) {}
    CmdCreateVB(const QorResVB& vb, int32_t dynamic, const VertexElements& elements, uint32_t count,
                uint32_t flags);
    QorHandleVB::SPtr mHandle;
    int32_t mDynamic;
    VertexElements mElements;
    uint32_t mCount, mFlags;
};
struct QorSGraEng::CmdWriteVB : QorGraCmd::QorTCmd<11, CmdWriteVB> {
    CmdWriteVB(const QorHandleVB::SPtr& handle, const QorGraCmd::BufferView& source)
        : mHandle(handle), mSource(source) {}
    CmdWriteVB(const QorResVB& vb, const QorGraCmd::BufferView& source);
    QorHandleVB::SPtr mHandle;
    QorGraCmd::BufferView mSource;
};
struct QorSGraEng::CmdDeleteVB : QorGraCmd::QorTHandleCmd<12, CmdDeleteVB, QorHandleVB> {
    using QorTHandleCmd::QorTHandleCmd;
};
struct QorSGraEng::CmdSetCurrentVB : QorGraCmd::QorTCmd<13, CmdSetCurrentVB> {
    CmdSetCurrentVB(const QorHandleVB::SPtr& handle, uint32_t slot, int32_t stage)
        : mHandle(handle), mSlot(slot), mStage(stage) {}
    CmdSetCurrentVB(const QorResVB& vb, uint32_t slot, int32_t stage);
    QorHandleVB::SPtr mHandle;
    uint32_t mSlot;
    int32_t mStage;
};

// Both halves are filled for a shader meant to run on either back end: one
// back end compiles the texts, the other creates the stages from the code.
struct QorSGraEng::CmdCreateShader : QorGraCmd::QorTCmd<14, CmdCreateShader> {
    CmdCreateShader(const QorHandleShader::SPtr& handle, const void* vertexCode, const void* pixelCode,
                    uint32_t vertexCodeSize, uint32_t pixelCodeSize, const QorString& vertexSource,
                    const QorString& vertexProfile, const QorString& pixelSource,
                    const QorString& pixelProfile, const VertexElements& elements)
        : mHandle(handle), mVertexCode(vertexCode), mPixelCode(pixelCode), mVertexCodeSize(vertexCodeSize),
          mPixelCodeSize(pixelCodeSize), mVertexSource(vertexSource), mVertexProfile(vertexProfile),
          mPixelSource(pixelSource), mPixelProfile(pixelProfile), mElements(elements) {}
    QorHandleShader::SPtr mHandle;
    const void* mVertexCode;
    const void* mPixelCode;
    uint32_t mVertexCodeSize, mPixelCodeSize;
    QorString mVertexSource, mVertexProfile, mPixelSource, mPixelProfile;
    VertexElements mElements;
};
struct QorSGraEng::CmdDeleteShader : QorGraCmd::QorTHandleCmd<15, CmdDeleteShader, QorHandleShader> {
    using QorTHandleCmd::QorTHandleCmd;
};
struct QorSGraEng::CmdSetCurrentShader : QorGraCmd::QorTHandleCmd<16, CmdSetCurrentShader, QorHandleShader> {
    using QorTHandleCmd::QorTHandleCmd;
    explicit CmdSetCurrentShader(const QorResShader& shader);
};

struct QorSGraEng::CmdDraw : QorGraCmd::QorTCmd<17, CmdDraw> {
    CmdDraw(int32_t primitive, int32_t count) : mPrimitive(primitive), mCount(count) {}
    int32_t mPrimitive;
    int32_t mFirst = 0;
    int32_t mCount; // primitives
};
struct QorSGraEng::CmdDrawIndexed : QorGraCmd::QorTCmd<18, CmdDrawIndexed> {
    CmdDrawIndexed(int32_t primitive, int32_t count) : mPrimitive(primitive), mCount(count) {}
    int32_t mPrimitive;
    int32_t mFirst = 0;
    int32_t mCount; // indices
    // Primitives drawn from `count` indices of the type.
    static int32_t getPrimitiveCount(int32_t primitive, int32_t count);
};

// Texture flags: bit 0 keep a CPU copy, bit 1 render target, bit 3 mip chain.
struct QorSGraEng::CmdCreateTex : QorGraCmd::QorTCmd<19, CmdCreateTex> {
    CmdCreateTex(const QorHandleTexture::SPtr& handle, int32_t dynamic, int32_t format, int32_t width,
                 int32_t height, uint32_t flags, uint64_t word)
        : mHandle(handle), mDynamic(dynamic), mFormat(format), mWidth(width), mHeight(height), mFlags(flags),
          mWord(word) {}
    // Also gives the texture its size at once; the device object comes later.
    CmdCreateTex(QorResTexture& texture, int32_t dynamic, int32_t format, int32_t width, int32_t height,
                 uint32_t flags, uint64_t word);
    QorHandleTexture::SPtr mHandle;
    int32_t mDynamic, mFormat, mWidth, mHeight;
    uint32_t mFlags;
    uint64_t mWord; // passed through; no back end reads it
};
struct QorSGraEng::CmdWriteTex : QorGraCmd::QorTCmd<20, CmdWriteTex> {
    CmdWriteTex(const QorHandleTexture::SPtr& handle, const QorGraCmd::BufferView& pixels, int32_t format,
                int32_t x, int32_t y, int32_t width, int32_t height)
        : mHandle(handle), mPixels(pixels), mFormat(format), mX(x), mY(y), mWidth(width), mHeight(height) {}
    CmdWriteTex(const QorResTexture& texture, const QorGraCmd::BufferView& pixels, int32_t format, int32_t x,
                int32_t y, int32_t width, int32_t height);
    QorHandleTexture::SPtr mHandle;
    QorGraCmd::BufferView mPixels;
    int32_t mFormat, mX, mY, mWidth, mHeight;
};
struct QorSGraEng::CmdDeleteTex : QorGraCmd::QorTHandleCmd<21, CmdDeleteTex, QorHandleTexture> {
    using QorTHandleCmd::QorTHandleCmd;
};
struct QorSGraEng::CmdExportTex : QorGraCmd::QorTCmd<22, CmdExportTex> {
    CmdExportTex(const QorGraCmd::BufferView& destination, const QorHandleTexture::SPtr& handle, int32_t x,
                 int32_t y, int32_t width, int32_t height)
        : mDestination(destination), mHandle(handle), mX(x), mY(y), mWidth(width), mHeight(height) {}
    QorGraCmd::BufferView mDestination;
    QorHandleTexture::SPtr mHandle;
    int32_t mX, mY, mWidth, mHeight;
};
struct QorSGraEng::CmdSetCurrentTex : QorGraCmd::QorTCmd<23, CmdSetCurrentTex> {
    CmdSetCurrentTex(const QorHandleTexture::SPtr& handle, uint32_t slot, int32_t stage)
        : mHandle(handle), mSlot(slot), mStage(stage) {}
    CmdSetCurrentTex(const QorResTexture& texture, uint32_t slot, int32_t stage);
    QorHandleTexture::SPtr mHandle;
    uint32_t mSlot;
    int32_t mStage;
};
struct QorSGraEng::CmdSetViewProjMat : QorGraCmd::QorTCmd<24, CmdSetViewProjMat> {
    CmdSetViewProjMat(const QorHandleShader::SPtr& shader, const math::Matrix& model,
                      const math::Matrix& viewProj)
        : mShader(shader), mModel(model), mViewProj(viewProj) {}
    QorHandleShader::SPtr mShader;
    math::Matrix mModel, mViewProj;
};
// In view units: origin at the viewport's centre, y upward, x and y the lower-left corner.
struct QorSGraEng::CmdSetCissorRect : QorGraCmd::QorTCmd<25, CmdSetCissorRect> {
    CmdSetCissorRect(float x, float y, float width, float height)
        : mX(x), mY(y), mWidth(width), mHeight(height) {}
    float mX, mY, mWidth, mHeight;
};
struct QorSGraEng::CmdSetBlendMode : QorGraCmd::QorTCmd<26, CmdSetBlendMode> {
    CmdSetBlendMode(int32_t color, int32_t alpha) : mColor(color), mAlpha(alpha) {}
    int32_t mColor, mAlpha;
};
struct QorSGraEng::CmdSetSamplerState : QorGraCmd::QorTCmd<27, CmdSetSamplerState> {
    CmdSetSamplerState(uint32_t slot, int32_t setting, int32_t value, int32_t stage)
        : mSlot(slot), mSetting(setting), mValue(value), mStage(stage) {}
    uint32_t mSlot;
    int32_t mSetting, mValue, mStage;
};
struct QorSGraEng::CmdSetCurrentRTarget : QorGraCmd::QorTCmd<29, CmdSetCurrentRTarget> {
    // Null handles: the back buffer, the device's own depth surface.
    CmdSetCurrentRTarget(const QorHandleRTarget::SPtr& color, const QorHandleRTarget::SPtr& depth,
                         uint8_t colorEnable, uint8_t depthEnable)
        : mColor(color), mDepth(depth), mColorEnable(colorEnable), mDepthEnable(depthEnable) {}
    CmdSetCurrentRTarget(const QorResRTarget* color, const QorResRTarget* depth, uint8_t colorEnable,
                         uint8_t depthEnable);
    QorHandleRTarget::SPtr mColor, mDepth;
    uint8_t mColorEnable, mDepthEnable;
};
struct QorSGraEng::CmdDeleteRTarget : QorGraCmd::QorTHandleCmd<30, CmdDeleteRTarget, QorHandleRTarget> {
    using QorTHandleCmd::QorTHandleCmd;
};
// 0 none, 1 clockwise faces, 2 counter-clockwise faces.
struct QorSGraEng::CmdSetFaceCullingMode : QorGraCmd::QorTCmd<31, CmdSetFaceCullingMode> {
    explicit CmdSetFaceCullingMode(int32_t mode) : mMode(mode) {}
    int32_t mMode;
};
struct QorSGraEng::CmdSetCurrentDisplay : QorGraCmd::QorTCmd<32, CmdSetCurrentDisplay> {
    explicit CmdSetCurrentDisplay(int32_t display) : mDisplay(display) {}
    int32_t mDisplay;
};
struct QorSGraEng::CmdTransferBuffer : QorGraCmd::QorTCmd<33, CmdTransferBuffer> {};
struct QorSGraEng::CmdSetModColor : QorGraCmd::QorTCmd<34, CmdSetModColor> {
    CmdSetModColor(float r, float g, float b, float a) : mColor{r, g, b, a} {}
    float mColor[4];
};
struct QorSGraEng::CmdSetAddColor : QorGraCmd::QorTCmd<35, CmdSetAddColor> {
    CmdSetAddColor(float r, float g, float b, float a) : mColor{r, g, b, a} {}
    float mColor[4];
};
struct QorSGraEng::CmdSetModelMat : QorGraCmd::QorTCmd<36, CmdSetModelMat> {
    CmdSetModelMat(const QorHandleShader::SPtr& shader, const math::Matrix& model)
        : mShader(shader), mModel(model) {}
    QorHandleShader::SPtr mShader;
    math::Matrix mModel;
};
struct QorSGraEng::CmdSetColorMask : QorGraCmd::QorTCmd<37, CmdSetColorMask> {
    CmdSetColorMask(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : mRed(r), mGreen(g), mBlue(b), mAlpha(a) {}
    uint8_t mRed, mGreen, mBlue, mAlpha;
};
// States: 0 stencil test, 1 depth test; value 1 enables.
struct QorSGraEng::CmdSetRenderState : QorGraCmd::QorTCmd<38, CmdSetRenderState> {
    CmdSetRenderState(int32_t state, int32_t value) : mState(state), mValue(value) {}
    int32_t mState, mValue;
};
struct QorSGraEng::CmdSetStencilFunc : QorGraCmd::QorTCmd<39, CmdSetStencilFunc> {
    CmdSetStencilFunc(int32_t func, int32_t reference, int32_t mask)
        : mFunc(func), mRef(reference), mMask(mask) {}
    int32_t mFunc, mRef, mMask;
};
struct QorSGraEng::CmdSetStencilOp : QorGraCmd::QorTCmd<40, CmdSetStencilOp> {
    CmdSetStencilOp(int32_t frontFail, int32_t frontDepthFail, int32_t frontPass, int32_t backFail,
                    int32_t backDepthFail, int32_t backPass)
        : mFrontFail(frontFail), mFrontDepthFail(frontDepthFail), mFrontPass(frontPass), mBackFail(backFail),
          mBackDepthFail(backDepthFail), mBackPass(backPass) {}
    int32_t mFrontFail, mFrontDepthFail, mFrontPass, mBackFail, mBackDepthFail, mBackPass;
};
struct QorSGraEng::CmdCreateSeparateShader : QorGraCmd::QorTCmd<42, CmdCreateSeparateShader> {
    CmdCreateSeparateShader(const QorHandleSeparateShader::SPtr& handle, const QorGraCmd::BufferView& code)
        : mHandle(handle), mCode(code) {}
    CmdCreateSeparateShader(const QorResSeparateShader& shader, const QorGraCmd::BufferView& code);
    QorHandleSeparateShader::SPtr mHandle;
    QorGraCmd::BufferView mCode;
};
struct QorSGraEng::CmdSetCurrentSeparateShader
    : QorGraCmd::QorTHandleCmd<43, CmdSetCurrentSeparateShader, QorHandleSeparateShader> {
    using QorTHandleCmd::QorTHandleCmd;
    explicit CmdSetCurrentSeparateShader(const QorResSeparateShader& shader);
};
struct QorSGraEng::CmdDeleteSeparateShader
    : QorGraCmd::QorTHandleCmd<44, CmdDeleteSeparateShader, QorHandleSeparateShader> {
    using QorTHandleCmd::QorTHandleCmd;
};
// The payload lies right behind the record in the buffer; until the record is
// recorded it points at the caller's bytes (QorSGraEng::pushCmd).
struct QorSGraEng::CmdSetUniformData : QorGraCmd::QorTCmd<45, CmdSetUniformData> {
    CmdSetUniformData(int32_t stage, uint32_t nameHash, const void* source, uint32_t count, uint32_t first)
        : mStage(stage), mNameHash(nameHash), mPayload(static_cast<const uint8_t*>(source)), mCount(count),
          mFirst(first) {}
    int32_t mStage;
    uint32_t mNameHash;
    const uint8_t* mPayload;
    uint32_t mCount, mFirst;
};
struct QorSGraEng::CmdDispatchCompute : QorGraCmd::QorTCmd<46, CmdDispatchCompute> {
    CmdDispatchCompute(uint32_t x, uint32_t y, uint32_t z) : mX(x), mY(y), mZ(z) {}
    uint32_t mX, mY, mZ;
};

static_assert(QorGraCmd::alignRecordOffset(sizeof(QorSGraEng::CmdEndScene)) +
                      QorGraCmd::alignRecordOffset(sizeof(QorSGraEng::CmdFlip)) <=
                  QorSGraEng::kClosingRoom,
              "the closing room holds one end-scene and flip pair");
