#include "engine/graphics/QorSORendererMapChip.h"

#include "engine/core/QorMatrix.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSORendererSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/runtime/QorEngineSettings.h"

#include <cmath>
#include <cstring>

namespace {

using G = QorSGraEng;
using MapChipRenderer = QorSOMapChip::QorSORendererMapChip;

const uint32_t sModelHash = calcNameHash("MODEL_MATRIX");
const uint32_t sModColorHash = calcNameHash("MOD_COLOR");
const uint32_t sAddColorHash = calcNameHash("ADD_COLOR");

// GLSL on the device's prelude: viewProjMat in c0 to c3, viewMat (the
// model matrix) in c4 to c7, modColor in c8, addColor in c9.
const char* const kVertexSource = R"(in vec3 POSITION0;
in vec2 TEX_COORD0;
out vec2 texCoord;
out vec4 modColor;
out vec4 addColor;
void main() {
    mat4 viewProjMat = constantMatrix(0);
    mat4 viewMat = constantMatrix(4);
    gl_Position = vec4(POSITION0, 1.0) * viewMat * viewProjMat;
    texCoord = TEX_COORD0;
    modColor = vc[8];
    addColor = vc[9];
}
)";

template <class T> void storeWords(QorSceneGraph::QorSO& object, uint32_t nameHash, const T& value) {
    static_assert(sizeof(T) % 4 == 0);
    uint32_t words[sizeof(T) / 4];
    std::memcpy(words, &value, sizeof words);
    object.setUniform(nameHash, words, uint32_t(sizeof(T) / 4), 0);
}

} // namespace

const char* MapChipRenderer::getVertexSource() {
    return kVertexSource;
}

// The sprites' pixel program: the texture in slot 0 times modColor plus
// addColor, nearly clear pixels discarded.
const char* MapChipRenderer::getPixelSource() {
    return QorSOSprite::QorSORendererSprite::getPixelSource();
}

MapChipRenderer::QorSORendererMapChip() : QorSORenderer(QorSOMapChip::kKind), mProgram(new G::QorResShader) {
    const G::VertexElements elements = QorSOMapChip::getVertexElements();
    if (getEngineSettings().graphicsBackEnd == 0) {
        G::pushToInstance(G::CmdCreateShader(mProgram->getHandle(), nullptr, nullptr, 0, 0, kVertexSource,
                                             "vs_2_0", getPixelSource(), "ps_2_0", elements));
    } else {
        // The other back ends take the program as code: the same texts.
        G::pushToInstance(G::CmdCreateShader(
            mProgram->getHandle(), kVertexSource, getPixelSource(), uint32_t(std::strlen(kVertexSource)),
            uint32_t(std::strlen(getPixelSource())), "", "", "", "", elements));
    }
}

MapChipRenderer::~QorSORendererMapChip() {
    QorSharedInstanceLock lock;
    mProgram.reset();
}

void MapChipRenderer::begin(QorSceneGraph::QorPassContext*) {
    G::pushToInstance(G::CmdSetFaceCullingMode(0));
}

void MapChipRenderer::end(QorSceneGraph::QorPassContext*) {}

void MapChipRenderer::draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) {
    using Pass = QorSceneGraph::QorPassContext;
    if (!pass || !object) return;
    auto& chip = static_cast<QorSOMapChip&>(*object);

    QorMatrix model = chip.getWorldMatrix();
    if (chip.mSnap) {
        math::Vector3 at = model.getRow(3);
        at.x = std::trunc(at.x);
        at.y = std::trunc(at.y);
        model.setRow(3, at);
    }
    const QorColor& mod = chip.getWorldModColor();
    const QorColor& add = chip.getWorldAddColor();

    if (pass->mShaderSetEntry.mShaders[0]) {
        storeWords(chip, sModelHash, model.getMatrix());
        storeWords(chip, sModColorHash, mod);
        storeWords(chip, sAddColorHash, add);
        if (QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance())
            engine->applyShaderSetVertexPixel(pass, pass->mShaderSetEntry, chip.mTextureSet.get(),
                                              chip.getUniformMap());
    } else {
        G::QorResTexture* texture =
            chip.mTextureSet ? chip.mTextureSet->findTexture(QorSOSprite::getDiffuseKey()) : nullptr;
        // Without its chip texture a layer has nothing to show.
        if (!texture) return;
        G::pushToInstance(G::CmdSetCurrentShader(*mProgram));
        G::pushToInstance(
            G::CmdSetViewProjMat(mProgram->getHandle(), pass->getViewMatrix(), pass->getViewProjMatrix()));
        G::pushToInstance(G::CmdSetCurrentTex(*texture, 0, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 0, chip.mMinFilter, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 1, chip.mMagFilter, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 2, 1, 1));
        G::pushToInstance(G::CmdSetSamplerState(0, 3, 1, 1));
        G::pushToInstance(G::CmdSetModelMat(mProgram->getHandle(), model));
        G::pushToInstance(G::CmdSetModColor(mod.r, mod.g, mod.b, mod.a));
        G::pushToInstance(G::CmdSetAddColor(add.r, add.g, add.b, add.a));
    }

    const float* scissor = chip.mScissorRect[2] != 0.0f ? chip.mScissorRect : pass->getScissorRect();
    G::pushToInstance(G::CmdSetCissorRect(scissor[0], scissor[1], scissor[2], scissor[3]));
    const int32_t colorBlend =
        (pass->mFlags & Pass::kForceColorBlend) ? pass->mForceColorBlendMode : chip.mColorBlendMode;
    const int32_t alphaBlend =
        (pass->mFlags & Pass::kForceAlphaBlend) ? pass->mForceAlphaBlendMode : chip.mAlphaBlendMode;
    G::pushToInstance(G::CmdSetBlendMode(colorBlend, alphaBlend));
    const uint8_t mask = chip.mColorWriteMask;
    G::pushToInstance(G::CmdSetColorMask(uint8_t((mask >> 3) & 1), uint8_t((mask >> 2) & 1),
                                         uint8_t((mask >> 1) & 1), uint8_t(mask & 1)));
    G::pushToInstance(G::CmdSetRenderState(0, chip.mStencilTest ? 1 : 0));
    G::pushToInstance(G::CmdSetStencilFunc(chip.mStencilFunc, chip.mStencilRef, chip.mStencilMask));
    G::pushToInstance(G::CmdSetStencilOp(chip.mStencilFailOp, chip.mStencilDepthFailOp, chip.mStencilPassOp,
                                         chip.mStencilFailOp, chip.mStencilDepthFailOp, chip.mStencilPassOp));

    const QorSharedBuffer& data = *chip.getVertexData();
    QorTSharedPointer<QorSharedBuffer> snapshot(QorSharedBuffer::createCopy(data.getData(), data.getSize()));
    G::pushToInstance(G::CmdSetCurrentVB(*chip.getVertexBuffer(), 0, 0));
    G::pushToInstance(G::CmdWriteVB(*chip.getVertexBuffer(), {snapshot, 0, snapshot->getSize()}));
    G::pushToInstance(G::CmdSetCurrentIB(*chip.getIndexBuffer()));
    G::pushToInstance(G::CmdDrawIndexed(2, int32_t(chip.getIndexCount())));
}
