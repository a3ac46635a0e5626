#include "engine/graphics/QorSORendererSprite.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResShaderSource.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorEngineSettings.h"

#include <cmath>
#include <cstring>

namespace {

using G = QorSGraEng;
using SpriteRenderer = QorSOSprite::QorSORendererSprite;

const uint32_t sViewProjHash = calcNameHash("VIEW_PROJ_MATRIX");

// GLSL on the device's prelude: view_proj_mat in c0 to c3, applied to the
// position as a row vector.
const char* const kSpriteVertexSource = R"(in vec3 POSITION0;
in vec2 TEX_COORD0;
in vec4 COLOR0;
in vec4 COLOR1;
out vec2 texCoord;
out vec4 modColor;
out vec4 addColor;
void main() {
    mat4 view_proj_mat = constantMatrix(0);
    gl_Position = vec4(POSITION0, 1.0) * view_proj_mat;
    texCoord = TEX_COORD0;
    modColor = COLOR0;
    addColor = COLOR1;
}
)";

// tex through texSampler (s0): sample x modulate + add; nearly clear pixels go.
const char* const kSpritePixelSource = R"(in vec2 texCoord;
in vec4 modColor;
in vec4 addColor;
#define texSampler samplers[0]
void main() {
    vec4 color = texture(texSampler, texCoord) * modColor + addColor;
    if (color.a < 1.0 / 256.0) discard;
    PIXEL_COLOR = color;
}
)";

G::VertexElements batchElements() {
    G::VertexElements elements(6);
    const struct {
        const char* name;
        int32_t format;
        int32_t usage;
        uint32_t index;
    } table[6] = {{"position", 2, 0, 0}, {"uv", 1, 4, 0},     {"modColor", 3, 5, 0},
                  {"addColor", 3, 5, 1}, {"color2", 3, 5, 2}, {"color3", 3, 5, 3}};
    for (int i = 0; i < 6; ++i) {
        elements[i].mName = table[i].name;
        elements[i].mFormat = table[i].format;
        elements[i].mUsage = table[i].usage;
        elements[i].mUsageIndex = table[i].index;
    }
    return elements;
}

// One 4 x 4 matrix "VIEW_PROJ_MATRIX" at staging offset 0.
QorSharedBuffer* newLayoutBlock() {
    auto* block = new QorSharedBuffer(SpriteRenderer::kLayoutSize);
    const uint32_t words[19] = {
        36, 24, 0,  64, 1, 36, 52, 0, 76, sViewProjHash, 0xFFFFFFFF, 0xFFFFFFFF, 52, sViewProjHash,
        0,  0,  64, 64, 1};
    for (uint32_t i = 0; i < 19; ++i) storeUnaligned(block->getData() + 4 * i, words[i]);
    return block;
}

QorSharedBuffer* copyOfText(const char* text) {
    return QorSharedBuffer::createCopy(text, uint32_t(std::strlen(text)));
}

bool sameShaders(const QorSceneGraph::QorShaderSetEntry& a, const QorSceneGraph::QorShaderSetEntry& b) {
    return a.mShaders[0].get() == b.mShaders[0].get() && a.mShaders[1].get() == b.mShaders[1].get();
}

bool isFullScreen(const QorSceneGraph::QorShaderSetEntry& entry) {
    return (entry.mFlags & QorSceneGraph::QorShaderSetEntry::kFullScreen) != 0;
}

} // namespace

const char* SpriteRenderer::getVertexSource() {
    return kSpriteVertexSource;
}

const char* SpriteRenderer::getPixelSource() {
    return kSpritePixelSource;
}

SpriteRenderer::QorSORendererSprite() : QorSORenderer(2) {
    const G::VertexElements elements = batchElements();
    mVertexBuffer = new G::QorResVB;
    // Dynamic, with a CPU copy.
    G::pushToInstance(G::CmdCreateVB(*mVertexBuffer, 1, elements, kCapacity, 1));
    mStaging.assign(kCapacity, BatchVertex{});
    mLayout = newLayoutBlock();
    mVertexShader = new G::QorResSeparateShader(0, mLayout.get());
    mVertexShader->setVertexElements(elements);
    mPixelShader = new G::QorResSeparateShader(1, nullptr);
    if (getEngineSettings().graphicsBackEnd == 0) {
        G::QorResShaderSource::SPtr vertex(
            new G::QorResShaderSource(kSpriteVertexSource, "vs_2_0", 0, mVertexShader.get()));
        G::pushToInstance(G::CmdCompileShader(*vertex));
        G::QorResShaderSource::SPtr pixel(
            new G::QorResShaderSource(kSpritePixelSource, "ps_2_0", 1, mPixelShader.get()));
        G::pushToInstance(G::CmdCompileShader(*pixel));
    } else {
        // The other back ends take the pair as code; the view-projection is the
        // first 64 bytes of the vertex stage's constants, as the layout says.
        QorTSharedPointer<QorSharedBuffer> vertexCode(copyOfText(kSpriteVertexSource));
        QorTSharedPointer<QorSharedBuffer> pixelCode(copyOfText(kSpritePixelSource));
        G::pushToInstance(G::CmdCreateSeparateShader(*mVertexShader, {vertexCode, 0, vertexCode->getSize()}));
        G::pushToInstance(G::CmdCreateSeparateShader(*mPixelShader, {pixelCode, 0, pixelCode->getSize()}));
    }
}

SpriteRenderer::~QorSORendererSprite() {
    QorSharedInstanceLock lock;
    mTextureSet.reset();
    mLayout.reset();
    mPixelShader.reset();
    mVertexShader.reset();
    mVertexBuffer.reset();
}

void SpriteRenderer::begin(QorSceneGraph::QorPassContext*) {
    mCount = 0;
    {
        QorSharedInstanceLock lock;
        mTextureSet.reset();
        mShaderSetEntry.mShaders[0].reset();
        mShaderSetEntry.mShaders[1].reset();
    }
    mColorBlendMode = 0;
    mAlphaBlendMode = 0;
    mStencilFunc = 7;
    mStencilRef = 0;
    mStencilMask = 255;
    mStencilFailOp = mStencilDepthFailOp = mStencilPassOp = 0;
    mUniformMap = nullptr;
    std::fill(std::begin(mScissorRect), std::end(mScissorRect), 0.0f);
    mStencilTest = 0;
    mViewProjPending = 1;
    mColorWriteMask = 0;
    G::pushToInstance(G::CmdSetFaceCullingMode(0));
}

void SpriteRenderer::draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) {
    if (!pass || !object) return;
    auto* sprite = static_cast<QorSOSprite*>(object);
    append(pass, sprite, sprite->getMeshRecord(), sprite->mTextureSet.get());
}

void SpriteRenderer::end(QorSceneGraph::QorPassContext* pass) {
    if (pass) flush(pass);
}

void SpriteRenderer::appendVertex(const float position[3], const float uv[2], const float modColor[4],
                                  const float addColor[4], const float color2[4], const float color3[4]) {
    BatchVertex& v = mStaging[mCount++];
    std::memcpy(v.position, position, sizeof v.position);
    std::memcpy(v.uv, uv, sizeof v.uv);
    std::memcpy(v.modColor, modColor, sizeof v.modColor);
    std::memcpy(v.addColor, addColor, sizeof v.addColor);
    std::memcpy(v.color2, color2, sizeof v.color2);
    std::memcpy(v.color3, color3, sizeof v.color3);
}

void SpriteRenderer::append(QorSceneGraph::QorPassContext* pass, QorSOSprite* sprite,
                            const uint8_t* meshRecord, QorSGraEng::QorTextureSet* textureSet) {
    using Pass = QorSceneGraph::QorPassContext;
    if (sprite->mClearStencil) {
        flush(pass);
        G::pushToInstance(G::CmdClear(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 4));
    }
    const QorObjSeqData::MeshRecord mesh =
        meshRecord ? QorObjSeqData::readMesh(meshRecord) : QorObjSeqData::MeshRecord{};
    const uint32_t n = mesh.indexCount;
    const int32_t colorBlend =
        (pass->mFlags & Pass::kForceColorBlend) ? pass->mForceColorBlendMode : sprite->mColorBlendMode;
    const int32_t alphaBlend =
        (pass->mFlags & Pass::kForceAlphaBlend) ? pass->mForceAlphaBlendMode : sprite->mAlphaBlendMode;
    const QorSceneGraph::QorUniformValueMap* uniforms = sprite->getUniformMap();
    const bool ownUniforms = uniforms && !uniforms->getValues().empty();
    const bool continues =
        textureSet == mTextureSet.get() && uint64_t(mCount) + n <= mCapacity &&
        colorBlend == mColorBlendMode && alphaBlend == mAlphaBlendMode && sprite->mMinFilter == mMinFilter &&
        sprite->mMagFilter == mMagFilter && sprite->mStencilFunc == mStencilFunc &&
        sprite->mStencilRef == mStencilRef && sprite->mStencilMask == mStencilMask &&
        sprite->mStencilFailOp == mStencilFailOp && sprite->mStencilDepthFailOp == mStencilDepthFailOp &&
        sprite->mStencilPassOp == mStencilPassOp && sameShaders(pass->mShaderSetEntry, mShaderSetEntry) &&
        std::equal(std::begin(sprite->mScissorRect), std::end(sprite->mScissorRect), mScissorRect) &&
        !ownUniforms && sprite->mStencilTest == mStencilTest && sprite->mColorWriteMask == mColorWriteMask &&
        !isFullScreen(pass->mShaderSetEntry);
    if (!continues) {
        flush(pass);
        {
            QorSharedInstanceLock lock;
            mTextureSet = textureSet;
            mShaderSetEntry = pass->mShaderSetEntry;
        }
        mColorBlendMode = colorBlend;
        mAlphaBlendMode = alphaBlend;
        mMinFilter = sprite->mMinFilter;
        mMagFilter = sprite->mMagFilter;
        mStencilFunc = sprite->mStencilFunc;
        mStencilRef = sprite->mStencilRef;
        mStencilMask = sprite->mStencilMask;
        mStencilFailOp = sprite->mStencilFailOp;
        mStencilDepthFailOp = sprite->mStencilDepthFailOp;
        mStencilPassOp = sprite->mStencilPassOp;
        mUniformMap = uniforms;
        std::copy(std::begin(sprite->mScissorRect), std::end(sprite->mScissorRect), mScissorRect);
        mStencilTest = sprite->mStencilTest;
        mColorWriteMask = sprite->mColorWriteMask;
    }
    const QorColor& mod = sprite->getWorldModColor();
    const QorColor& add = sprite->getWorldAddColor();
    const float modColor[4] = {mod.r, mod.g, mod.b, mod.a};
    const float addColor[4] = {add.r, add.g, add.b, add.a};

    if (isFullScreen(mShaderSetEntry)) {
        appendFullScreen(pass, sprite, modColor, addColor);
        return;
    }
    if (!meshRecord) return;

    QorMatrix world = sprite->getWorldMatrix();
    if (sprite->mSnap) {
        // Whole units toward zero; the copy stops counting as the identity.
        math::Vector3 at = world.getRow(3);
        at.x = std::trunc(at.x);
        at.y = std::trunc(at.y);
        world.setRow(3, at);
    }
    const uint32_t stride = mesh.vertexStride();
    // Records are read only inside the buffer the sprite holds.
    const QorSharedBuffer* geometry = sprite->getGeometry();
    const uint8_t* end = geometry ? geometry->getData() + geometry->getSize() : meshRecord;
    const uint64_t room = uint64_t(end - meshRecord);
    if (stride != 0 && isInside(mesh.indexOffset, 2 * uint64_t(n), room) &&
        isInside(mesh.vertexOffset, uint64_t(stride) * mesh.vertexCount, room)) {
        const uint8_t* vertices = meshRecord + mesh.vertexOffset;
        const uint8_t* indices = meshRecord + mesh.indexOffset;
        for (uint32_t i = 0; i < n; ++i) {
            const uint16_t index = loadLE16(indices + 2 * i);
            if (index >= mesh.vertexCount) continue;
            const uint8_t* v = vertices + uint32_t(stride) * index;
            const math::Vector3 p = math::transformCoord(
                math::Vector3{loadLEF32(v), loadLEF32(v + 4), loadLEF32(v + 8)}, world.getMatrix());
            const float position[3] = {p.x, p.y, p.z};
            const float uv[2] = {loadLEF32(v + 12), loadLEF32(v + 16)};
            float vertexMod[4] = {modColor[0], modColor[1], modColor[2], modColor[3]};
            if (mesh.kind == 1)
                for (int c = 0; c < 4; ++c) vertexMod[c] = loadLEF32(v + 20 + 4 * c) * modColor[c];
            appendVertex(position, uv, vertexMod, addColor, sprite->mColor2, sprite->mColor3);
            if (mCount >= mCapacity) flush(pass);
        }
    }
    if (ownUniforms) {
        flush(pass);
        mUniformMap = nullptr;
    }
}

void SpriteRenderer::appendFullScreen(QorSceneGraph::QorPassContext* pass, QorSOSprite* sprite,
                                      const float modColor[4], const float addColor[4]) {
    float W = 0.0f, H = 0.0f, du = 0.0f, dv = 0.0f;
    if (const G::QorResRTarget* target = pass->mColorTarget.get()) {
        W = float(target->mWidth);
        H = float(target->mHeight);
        du = 0.5f / W;
        dv = 0.5f / H;
    } else if (G* graphics = G::getInstance()) {
        W = float(graphics->getScreenWidth());
        H = float(graphics->getScreenHeight());
    }
    const float* s = pass->getScissorRect();
    const float L = s[0] / (W * 0.5f), R = (s[0] + s[2]) / (W * 0.5f);
    const float B = s[1] / (H * 0.5f), U = (s[1] + s[3]) / (H * 0.5f);
    if (mCapacity - mCount < 6) flush(pass);
    const struct {
        float x, y, cx, cy;
    } corners[6] = {{L, B, -1, -1}, {L, U, -1, 1}, {R, U, 1, 1}, {L, B, -1, -1}, {R, U, 1, 1}, {R, B, 1, -1}};
    for (const auto& c : corners) {
        const float position[3] = {c.x, c.y, 0.0f};
        const float uv[2] = {(c.x + 1.0f) * 0.5f + du, (1.0f - c.y) * 0.5f + dv};
        const float corner[4] = {c.cx, c.cy, 0.0f, 0.0f};
        appendVertex(position, uv, modColor, addColor, corner, sprite->mColor3);
    }
    flush(pass);
    mUniformMap = nullptr;
}

void SpriteRenderer::flush(QorSceneGraph::QorPassContext* pass) {
    if (mCount == 0) return;
    if (mShaderSetEntry.mShaders[0]) {
        if (QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance())
            engine->applyShaderSetVertexPixel(pass, mShaderSetEntry, mTextureSet.get(), mUniformMap);
        mViewProjPending = 1;
    } else {
        if (!mTextureSet) {
            mCount = 0;
            return;
        }
        G::pushToInstance(G::CmdSetCurrentSeparateShader(*mVertexShader));
        G::pushToInstance(G::CmdSetCurrentSeparateShader(*mPixelShader));
        if (mViewProjPending) {
            // The matrix's 16 floats and the words behind them.
            uint8_t block[76] = {};
            const QorMatrix& viewProj = pass->getViewProjMatrix();
            std::memcpy(block, &viewProj.getMatrix(), 64);
            storeUnaligned(block + 64, viewProj.getIdentityRevision());
            storeUnaligned(block + 68, viewProj.getRevision());
            G::pushToInstance(G::CmdSetUniformData(0, sViewProjHash, block, sizeof block, 0));
            mViewProjPending = 0;
        }
        // A set without a "diffuse" texture binds none: the slot keeps what it had.
        if (G::QorResTexture* texture = mTextureSet->findTexture(QorSOSprite::getDiffuseKey()))
            G::pushToInstance(G::CmdSetCurrentTex(*texture, 0, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 0, mMinFilter, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 1, mMagFilter, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 2, 1, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 3, 1, 1));
    }
    const float* scissor = mScissorRect[2] != 0.0f ? mScissorRect : pass->getScissorRect();
    G::pushToInstance(G::CmdSetCissorRect(scissor[0], scissor[1], scissor[2], scissor[3]));
    G::pushToInstance(G::CmdSetBlendMode(mColorBlendMode, mAlphaBlendMode));
    G::pushToInstance(G::CmdSetColorMask(uint8_t((mColorWriteMask >> 3) & 1),
                                         uint8_t((mColorWriteMask >> 2) & 1),
                                         uint8_t((mColorWriteMask >> 1) & 1), uint8_t(mColorWriteMask & 1)));
    G::pushToInstance(G::CmdSetRenderState(0, mStencilTest ? 1 : 0));
    G::pushToInstance(G::CmdSetStencilFunc(mStencilFunc, mStencilRef, mStencilMask));
    G::pushToInstance(G::CmdSetStencilOp(mStencilFailOp, mStencilDepthFailOp, mStencilPassOp, mStencilFailOp,
                                         mStencilDepthFailOp, mStencilPassOp));
    G::pushToInstance(G::CmdSetCurrentVB(*mVertexBuffer, 0, 0));
    QorTSharedPointer<QorSharedBuffer> vertices(
        QorSharedBuffer::createCopy(mStaging.data(), mCount * uint32_t(sizeof(BatchVertex))));
    G::pushToInstance(G::CmdWriteVB(*mVertexBuffer, {vertices, 0, vertices->getSize()}));
    G::pushToInstance(G::CmdDraw(2, int32_t(mCount / 3)));
    mCount = 0;
}
