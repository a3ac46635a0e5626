#pragma once
// Builders with which scripts author rendering passes and shader sets. A
// script makes a generator by class name, calls its methods and reads the
// result: a pass description ready to store, or a shader-set record, each with
// the names behind its hashes. Render targets are named by the name t of the
// target: descriptions hold the name hash of the resource "RTarget" + t.
//
//   QorSceneGraph::QorPassGenerator g;
//   g.setRenderTarget("Main");        // colour and depth: hash of "RTargetMain"
//   g.clearColor(0, 0, 0, 1);         // flag bit 0
//   g.createSprite("Alpha");          // a result sprite blended with code 1
//   QorSceneGraph::GeneratedPassInfo info = g.getPassInfo();
//
// The generators never name the pass (or, for shader sets, fill the hashes):
// whoever stores the result does.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorString.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"

#include <cstdint>

// The blend-mode code of a name ("Normal" 0 to "Keep" 10), compared exactly;
// any other name, and null, give 0.
int32_t parseBlendMode(const char* name);

struct QorSceneGraph::GeneratedPassInfo {
    QOR_DECLARE_OVK_TYPE_INFO

    QorString mColorTargetName;
    QorString mDepthTargetName;
    QorString mSpriteTextureName;
    QorString mSpriteShaderSetName;
    // The defaults until a method changes them.
    QorPassDesc mDesc;
};

// Laid out as the info it builds; getPassInfo hands out a copy.
class QorSceneGraph::QorPassGenerator : public GeneratedPassInfo {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    // Both names, colour and depth.
    void setRenderTarget(const char* targetName);
    // An empty name leaves that target as it was; the id is not stored.
    void setRenderTargetEx(int32_t id, const char* colorTargetName, const char* depthTargetName);
    void clearColor(float r, float g, float b, float a);
    void clearDepth(float depth);
    // The low 8 bits.
    void clearStencil(int32_t stencil);
    void setScissorRect(float x, float y, float w, float h);
    void setForceColorBlendMode(const char* blendMode);
    void setForceAlphaBlendMode(const char* blendMode);
    // A result sprite drawn with the blend mode.
    void createSprite(const char* blendMode);
    void setSpriteScale(float sx, float sy, float sz);
    void setSpriteRotate(float rx, float ry, float rz);
    void setSpriteTranslate(float tx, float ty, float tz);
    // Makes the pass a filter over the target's texture.
    void setSpriteTexture(const char* targetName);
    // Fills the first free one of the 16 extra texture entries; with none
    // free, nothing changes.
    void setSpriteTextureEx(const char* targetName, const char* semanticsName, bool depth);
    // As setSpriteTexture, reading the target's depth texture.
    void setSpriteDepthTexture(const char* targetName);
    void setSpriteShaderSet(const char* shaderSetName);
    // Index and count, four bits each.
    void setShadowMap(int32_t index, int32_t num);
    void setEditorBGColor();
    GeneratedPassInfo getPassInfo() const { return *this; }

private:
    uint32_t getFlags() const;
    void addFlags(uint32_t bits);
};

struct QorSceneGraph::GeneratedShaderSetInfo {
    QOR_DECLARE_OVK_TYPE_INFO

    // Empty names and the default record (QorShaderSetDesc::writeDefaults).
    GeneratedShaderSetInfo();

    QorString mComputeShaderName;
    QorString mVertexShaderName;
    QorString mPixelShaderName;
    // A shader-set record (QorShaderSetDesc offsets).
    uint8_t mRecord[QorShaderSetDesc::kSize];
};

// Laid out as the info it builds; getShaderSetInfo hands out a copy.
class QorSceneGraph::QorShaderSetGenerator : public GeneratedShaderSetInfo {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    void setComputeShader(const char* shaderName);
    void setVertexShader(const char* shaderName);
    void setPixelShader(const char* shaderName);
    // The entry's full-screen flag.
    void setFullScreen();
    GeneratedShaderSetInfo getShaderSetInfo() const { return *this; }
};
