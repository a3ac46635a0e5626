#include "engine/graphics/QorPassGenerator.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/script/bindings/QorOVKCallThunk.h"

#include <cstring>
#include <initializer_list>
#include <iterator>

using PassDesc = QorSceneGraph::QorPassDesc;
using PassContext = QorSceneGraph::QorPassContext;
using ShaderSetDesc = QorSceneGraph::QorShaderSetDesc;
using PassGenerator = QorSceneGraph::QorPassGenerator;
using ShaderSetGenerator = QorSceneGraph::QorShaderSetGenerator;

namespace {

constexpr const char* kBlendModeNames[] = {"Normal",    "Alpha",    "AlphaNoZWrite", "Add",
                                           "Sub",       "Modulate", "ModulateAlpha", "Lighten",
                                           "Exclusion", "Invert",   "Keep"};

// The name hash of the render-target resource "RTarget" + name.
uint32_t targetHash(const char* name) {
    static constexpr char kPrefix[] = "RTarget";
    const uint32_t prefix = calcNameHashAppend(kNameHashSeed, kPrefix, sizeof kPrefix - 1);
    return calcNameHashAppend(prefix, name, std::strlen(name));
}

bool isEmptyName(const char* name) {
    return !name || !*name;
}

const char* orEmpty(const char* name) {
    return name ? name : "";
}

void putFloats(uint8_t* bytes, std::initializer_list<float> values) {
    for (float value : values) {
        storeUnaligned(bytes, value);
        bytes += 4;
    }
}

} // namespace

int32_t parseBlendMode(const char* name) {
    if (!name) return 0;
    for (int32_t code = 0; code < int32_t(std::size(kBlendModeNames)); ++code)
        if (std::strcmp(name, kBlendModeNames[code]) == 0) return code;
    return 0;
}

// ---- the pass generator ----

uint32_t PassGenerator::getFlags() const {
    return loadLE32(mDesc.mBytes + PassDesc::kFlags);
}

void PassGenerator::addFlags(uint32_t bits) {
    storeUnaligned(mDesc.mBytes + PassDesc::kFlags, getFlags() | bits);
}

void PassGenerator::setRenderTarget(const char* targetName) {
    setRenderTargetEx(0, targetName, targetName);
}

void PassGenerator::setRenderTargetEx(int32_t, const char* colorTargetName, const char* depthTargetName) {
    if (!isEmptyName(colorTargetName)) {
        mColorTargetName = colorTargetName;
        storeUnaligned(mDesc.mBytes + PassDesc::kColorTarget, targetHash(colorTargetName));
        addFlags(PassContext::kColorOutput);
    }
    if (!isEmptyName(depthTargetName)) {
        mDepthTargetName = depthTargetName;
        storeUnaligned(mDesc.mBytes + PassDesc::kDepthTarget, targetHash(depthTargetName));
        addFlags(PassContext::kDepthSurface);
    }
}

void PassGenerator::clearColor(float r, float g, float b, float a) {
    putFloats(mDesc.mBytes + PassDesc::kClearColor, {r, g, b, a});
    addFlags(PassContext::kClearColor);
}

void PassGenerator::clearDepth(float depth) {
    storeUnaligned(mDesc.mBytes + PassDesc::kClearDepth, depth);
    addFlags(PassContext::kClearDepth);
}

void PassGenerator::clearStencil(int32_t stencil) {
    mDesc.mBytes[PassDesc::kClearStencil] = uint8_t(stencil);
    addFlags(PassContext::kClearStencil);
}

void PassGenerator::setScissorRect(float x, float y, float w, float h) {
    putFloats(mDesc.mBytes + PassDesc::kScissor, {x, y, w, h});
    addFlags(PassContext::kOwnScissor);
}

void PassGenerator::setForceColorBlendMode(const char* blendMode) {
    storeUnaligned(mDesc.mBytes + PassDesc::kForceColorBlend, parseBlendMode(blendMode));
    addFlags(PassContext::kForceColorBlend);
}

void PassGenerator::setForceAlphaBlendMode(const char* blendMode) {
    storeUnaligned(mDesc.mBytes + PassDesc::kForceAlphaBlend, parseBlendMode(blendMode));
    addFlags(PassContext::kForceAlphaBlend);
}

void PassGenerator::createSprite(const char* blendMode) {
    storeUnaligned(mDesc.mBytes + PassDesc::kResultBlend, parseBlendMode(blendMode));
    addFlags(PassContext::kResultSprite);
}

void PassGenerator::setSpriteScale(float sx, float sy, float sz) {
    putFloats(mDesc.mBytes + PassDesc::kResultScale, {sx, sy, sz});
}

void PassGenerator::setSpriteRotate(float rx, float ry, float rz) {
    putFloats(mDesc.mBytes + PassDesc::kResultRotation, {rx, ry, rz});
}

void PassGenerator::setSpriteTranslate(float tx, float ty, float tz) {
    putFloats(mDesc.mBytes + PassDesc::kResultTranslation, {tx, ty, tz});
}

void PassGenerator::setSpriteTexture(const char* targetName) {
    mSpriteTextureName = targetName;
    storeUnaligned(mDesc.mBytes + PassDesc::kResultTexture, targetHash(orEmpty(targetName)));
    addFlags(PassContext::kFilter);
}

void PassGenerator::setSpriteTextureEx(const char* targetName, const char* semanticsName, bool depth) {
    for (uint32_t i = 0; i < PassDesc::kExtraTextureCount; ++i) {
        uint8_t* entry = mDesc.mBytes + PassDesc::kExtraTextures + i * PassDesc::kExtraTextureSize;
        if (loadLE32(entry) != 0) continue;
        storeUnaligned(entry, targetHash(orEmpty(targetName)));
        storeUnaligned(entry + 4, calcNameHash(orEmpty(semanticsName)));
        if (depth) storeUnaligned(entry + 8, loadLE32(entry + 8) | 1u);
        addFlags(PassContext::kFilter);
        return;
    }
}

void PassGenerator::setSpriteDepthTexture(const char* targetName) {
    setSpriteTexture(targetName);
    addFlags(PassContext::kResultDepth);
}

void PassGenerator::setSpriteShaderSet(const char* shaderSetName) {
    mSpriteShaderSetName = shaderSetName;
    storeUnaligned(mDesc.mBytes + PassDesc::kResultShaderSet, calcNameHash(orEmpty(shaderSetName)));
}

void PassGenerator::setShadowMap(int32_t index, int32_t num) {
    mDesc.mBytes[PassDesc::kShadowMap] = uint8_t((index & 15) + 16 * (num & 15));
}

void PassGenerator::setEditorBGColor() {
    addFlags(PassContext::kEditorBackground);
}

// ---- the shader-set generator ----

QorSceneGraph::GeneratedShaderSetInfo::GeneratedShaderSetInfo() {
    ShaderSetDesc::writeDefaults(mRecord);
}

void ShaderSetGenerator::setComputeShader(const char* shaderName) {
    mComputeShaderName = shaderName;
}

void ShaderSetGenerator::setVertexShader(const char* shaderName) {
    mVertexShaderName = shaderName;
}

void ShaderSetGenerator::setPixelShader(const char* shaderName) {
    mPixelShaderName = shaderName;
}

void ShaderSetGenerator::setFullScreen() {
    const uint32_t flags = loadLE32(mRecord + ShaderSetDesc::kFlags);
    storeUnaligned(mRecord + ShaderSetDesc::kFlags, flags | QorSceneGraph::QorShaderSetEntry::kFullScreen);
}

// ---- what scripts call: each entry takes its arguments from the script
// values and runs the member operation ----

namespace {

using Args = QorOVKVariable*;

template <class Generator, class Call> bool callOn(void* object, Call call) {
    if (!object) return false;
    call(*static_cast<Generator*>(object));
    return true;
}

const char* text(Args args, uint32_t i) {
    return readOVKTextArg(args, i);
}

float number(Args args, uint32_t i) {
    return readOVKArg<float>(args, i);
}

int32_t integer(Args args, uint32_t i) {
    return readOVKArg<int32_t>(args, i);
}

// "bool" arguments travel as one byte.
bool flag(Args args, uint32_t i) {
    return readOVKArg<uint8_t>(args, i) != 0;
}

} // namespace

class QorSceneGraph::GeneratedPassInfo::QorOVKTypeInfoImpl final
    : public QorTOVKTypeInfoImpl<QorSceneGraph::GeneratedPassInfo> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorSceneGraph::GeneratedPassInfo") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorSceneGraph::GeneratedPassInfo)

class QorSceneGraph::QorPassGenerator::QorOVKTypeInfoImpl final
    : public QorTOVKTypeInfoImpl<QorSceneGraph::QorPassGenerator> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorSceneGraph::QorPassGenerator") {}
    void registerOperators() override {
        registerFunction("setRenderTarget", "void", "sint8& rTargetName", false, [](void* o, void*, Args a) {
            return callOn<PassGenerator>(o, [a](PassGenerator& g) { g.setRenderTarget(text(a, 0)); });
        });
        registerFunction("setRenderTargetEx", "void",
                         "sint32 id, sint8& rColorTargetName, sint8& rDepthTargetName", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(o, [a](PassGenerator& g) {
                                 g.setRenderTargetEx(integer(a, 0), text(a, 1), text(a, 2));
                             });
                         });
        registerFunction("clearColor", "void", "float32 r, float32 g, float32 b, float32 a", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(o, [a](PassGenerator& g) {
                                 g.clearColor(number(a, 0), number(a, 1), number(a, 2), number(a, 3));
                             });
                         });
        registerFunction("clearDepth", "void", "float32 depth", false, [](void* o, void*, Args a) {
            return callOn<PassGenerator>(o, [a](PassGenerator& g) { g.clearDepth(number(a, 0)); });
        });
        registerFunction("clearStencil", "void", "sint32 stencil", false, [](void* o, void*, Args a) {
            return callOn<PassGenerator>(o, [a](PassGenerator& g) { g.clearStencil(integer(a, 0)); });
        });
        registerFunction("setScissorRect", "void", "float32 x, float32 y, float32 w, float32 h", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(o, [a](PassGenerator& g) {
                                 g.setScissorRect(number(a, 0), number(a, 1), number(a, 2), number(a, 3));
                             });
                         });
        registerFunction("setForceColorBlendMode", "void", "sint8& rBlendMode", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(
                                 o, [a](PassGenerator& g) { g.setForceColorBlendMode(text(a, 0)); });
                         });
        registerFunction("setForceAlphaBlendMode", "void", "sint8& rBlendMode", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(
                                 o, [a](PassGenerator& g) { g.setForceAlphaBlendMode(text(a, 0)); });
                         });
        registerFunction("createSprite", "void", "sint8& rBlendMode", false, [](void* o, void*, Args a) {
            return callOn<PassGenerator>(o, [a](PassGenerator& g) { g.createSprite(text(a, 0)); });
        });
        registerFunction("setSpriteScale", "void", "float32 sx, float32 sy, float32 sz", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(o, [a](PassGenerator& g) {
                                 g.setSpriteScale(number(a, 0), number(a, 1), number(a, 2));
                             });
                         });
        registerFunction("setSpriteRotate", "void", "float32 rx, float32 ry, float32 rz", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(o, [a](PassGenerator& g) {
                                 g.setSpriteRotate(number(a, 0), number(a, 1), number(a, 2));
                             });
                         });
        registerFunction("setSpriteTranslate", "void", "float32 tx, float32 ty, float32 tz", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(o, [a](PassGenerator& g) {
                                 g.setSpriteTranslate(number(a, 0), number(a, 1), number(a, 2));
                             });
                         });
        registerFunction("setSpriteTexture", "void", "sint8& rTargetName", false, [](void* o, void*, Args a) {
            return callOn<PassGenerator>(o, [a](PassGenerator& g) { g.setSpriteTexture(text(a, 0)); });
        });
        registerFunction("setSpriteTextureEx", "void",
                         "sint8& rTargetName, sint8& rSemanticsName, bool bDepth", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(o, [a](PassGenerator& g) {
                                 g.setSpriteTextureEx(text(a, 0), text(a, 1), flag(a, 2));
                             });
                         });
        registerFunction("setSpriteDepthTexture", "void", "sint8& rTargetName", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(
                                 o, [a](PassGenerator& g) { g.setSpriteDepthTexture(text(a, 0)); });
                         });
        registerFunction(
            "setSpriteShaderSet", "void", "sint8& rShaderSetName", false, [](void* o, void*, Args a) {
                return callOn<PassGenerator>(o, [a](PassGenerator& g) { g.setSpriteShaderSet(text(a, 0)); });
            });
        registerFunction("setShadowMap", "void", "sint32 index, sint32 num", false,
                         [](void* o, void*, Args a) {
                             return callOn<PassGenerator>(
                                 o, [a](PassGenerator& g) { g.setShadowMap(integer(a, 0), integer(a, 1)); });
                         });
        registerFunction("setEditorBGColor", "void", "", false, [](void* o, void*, Args) {
            return callOn<PassGenerator>(o, [](PassGenerator& g) { g.setEditorBGColor(); });
        });
        // Results by their types' registered names: a script's native call
        // finds the result type through this text's hash.
        registerFunction(
            "getPassInfo", "QorSceneGraph::GeneratedPassInfo", "", false, [](void* o, void* result, Args) {
                return callOn<PassGenerator>(o, [result](PassGenerator& g) {
                    if (result) *static_cast<QorSceneGraph::GeneratedPassInfo*>(result) = g.getPassInfo();
                });
            });
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorSceneGraph::QorPassGenerator)

class QorSceneGraph::GeneratedShaderSetInfo::QorOVKTypeInfoImpl final
    : public QorTOVKTypeInfoImpl<QorSceneGraph::GeneratedShaderSetInfo> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorSceneGraph::GeneratedShaderSetInfo") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorSceneGraph::GeneratedShaderSetInfo)

class QorSceneGraph::QorShaderSetGenerator::QorOVKTypeInfoImpl final
    : public QorTOVKTypeInfoImpl<QorSceneGraph::QorShaderSetGenerator> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorSceneGraph::QorShaderSetGenerator") {}
    void registerOperators() override {
        registerFunction("setComputeShader", "void", "sint8& rShaderName", false, [](void* o, void*, Args a) {
            return callOn<ShaderSetGenerator>(o,
                                              [a](ShaderSetGenerator& g) { g.setComputeShader(text(a, 0)); });
        });
        registerFunction("setVertexShader", "void", "sint8& rShaderName", false, [](void* o, void*, Args a) {
            return callOn<ShaderSetGenerator>(o,
                                              [a](ShaderSetGenerator& g) { g.setVertexShader(text(a, 0)); });
        });
        registerFunction("setPixelShader", "void", "sint8& rShaderName", false, [](void* o, void*, Args a) {
            return callOn<ShaderSetGenerator>(o,
                                              [a](ShaderSetGenerator& g) { g.setPixelShader(text(a, 0)); });
        });
        registerFunction("setFullScreen", "void", "", false, [](void* o, void*, Args) {
            return callOn<ShaderSetGenerator>(o, [](ShaderSetGenerator& g) { g.setFullScreen(); });
        });
        registerFunction("getShaderSetInfo", "QorSceneGraph::GeneratedShaderSetInfo", "", false,
                         [](void* o, void* result, Args) {
                             return callOn<ShaderSetGenerator>(o, [result](ShaderSetGenerator& g) {
                                 if (result)
                                     *static_cast<QorSceneGraph::GeneratedShaderSetInfo*>(result) =
                                         g.getShaderSetInfo();
                             });
                         });
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorSceneGraph::QorShaderSetGenerator)
