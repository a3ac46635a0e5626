#pragma once
// A rendering pass: its shaders by id, its pass descriptions and its shader
// sets by the name hash of each set.

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/resource/QorRes.h"

#include <cstdint>
#include <map>
#include <vector>

// One pass description as files store it; its fields are the scene graph's.
struct QorSceneGraph::QorPassDesc {
    static constexpr uint32_t kSize = 304;
    // Byte offsets of fields.
    enum Field : uint32_t {
        kNameHash = 0,
        kColorTarget = 4,
        kClearColor = 8,
        kClearDepth = 24,
        kClearStencil = 28,
        // Low four bits the shadow-map index, high four bits the count.
        kShadowMap = 29,
        kScissor = 32,
        kFlags = 48,
        kForceColorBlend = 52,
        kForceAlphaBlend = 56,
        kResultBlend = 60,
        kResultScale = 64,
        kResultRotation = 76,
        kResultTranslation = 88,
        kResultTexture = 100,
        kResultShaderSet = 104,
        // Entries of target hash, slot hash and flags (bit 0: the depth texture).
        kExtraTextures = 108,
        kExtraTextureCount = 16,
        kExtraTextureSize = 12,
        kDepthTarget = 300,
    };
    // All zero but the floats 1.0 at 20, 24, 64, 68, 72 and 256.0 at 40, 44.
    QorPassDesc();
    float getFloat(uint32_t offset) const;

    uint8_t mBytes[kSize];
};

class QorSceneGraph::QorResRenderingPass : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResRenderingPass>;

    explicit QorResRenderingPass(uint32_t key);
    explicit QorResRenderingPass(const char* name);
    ~QorResRenderingPass() override;

    // Replaces the set held under the hash; null removes it.
    void setShaderSet(uint32_t hash, QorShaderSet* shaderSet);
    // Fills the set of the hash (made when missing) from `count` shader-set
    // records `stride` bytes apart: each updates its pass's entry (a default
    // one when new) with the fields the stride holds. The caller has checked
    // that at least 16 bytes of every record lie in its data.
    void setShaderSet(uint32_t hash, uint32_t stride, const uint8_t* records, uint32_t count);
    // The set of the hash, or null.
    QorShaderSet* findShaderSet(uint32_t hash) const;

    // One shader per id; a new one releases the old.
    void setShader(uint32_t id, QorSGraEng::QorResSeparateShader* shader);
    void removeShader(uint32_t id);
    QorSGraEng::QorResSeparateShader* findShader(uint32_t id) const;

    // `count` descriptions from records `stride` bytes apart, each copied over
    // its description up to the description's size.
    void setPasses(const uint8_t* source, uint32_t stride, uint32_t count);
    const std::vector<QorPassDesc>& getPassDescs() const { return mPassDescs; }

private:
    std::map<uint32_t, QorTSharedPointer<QorSGraEng::QorResSeparateShader>> mShaders;
    std::vector<QorPassDesc> mPassDescs;
    std::map<uint32_t, QorShaderSet::SPtr> mShaderSets;
};
