#pragma once
// Shader sets: for each pass name, the separate shaders and render settings a
// scene object draws with in that pass. Loaders build them on their threads,
// so they are counted under the shared-instance lock.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"

#include <cstdint>
#include <map>

struct QorSceneGraph::QorShaderSetEntry {
    QorShaderSetEntry();
    QorShaderSetEntry(const QorShaderSetEntry&);
    // Takes each shader before dropping the one it replaces.
    QorShaderSetEntry& operator=(const QorShaderSetEntry&);
    ~QorShaderSetEntry();

    // Bits of mFlags.
    enum : uint32_t {
        kFullScreen = 0x1,
        kStencilTest = 0x2,
    };

    // Vertex, pixel and compute stage.
    QorTSharedPointer<QorSGraEng::QorResSeparateShader> mShaders[3];
    uint32_t mFlags = 0;
    int32_t mFaceCullingMode = 2;
    int32_t mColorBlendMode = 0;
    int32_t mAlphaBlendMode = 0;
    // Front fail, depth-fail and pass, then the same for the back.
    int32_t mStencilOps[6] = {};
    int32_t mStencilFunc = 7;
    uint8_t mStencilRef = 0;
    uint8_t mStencilMask = 0xFF;
};

// Byte offsets of the shader-set record of the rendering-pass data; a record
// may stop after any of its groups (16, 28, 32 or 64 bytes).
struct QorSceneGraph::QorShaderSetDesc {
    enum : uint32_t {
        kPassName = 0,
        kVertexShader = 4,
        kPixelShader = 8,
        kFlags = 12,
        kFaceCullingMode = 16,
        kColorBlendMode = 20,
        kAlphaBlendMode = 24,
        kComputeShader = 28,
        kStencilOps = 32,
        kStencilFunc = 56,
        kStencilRef = 60,
        kStencilMask = 61,
        kSize = 64,
    };
    // A whole record that draws with no shaders: culling 2, alpha blend 7,
    // compare function 7 and stencil mask 0xFF; every other byte 0.
    static void writeDefaults(uint8_t* record);
};

class QorSceneGraph::QorShaderSet : public QorTSharedInstanceAtomic<QorShaderSet> {
public:
    using SPtr = QorTSharedPointer<QorShaderSet>;

    QorShaderSet();
    ~QorShaderSet() override;
    QorShaderSet(const QorShaderSet&) = delete;
    QorShaderSet& operator=(const QorShaderSet&) = delete;

    // The entry of the pass, or null.
    const QorShaderSetEntry* findEntry(uint32_t passNameHash) const;
    // The entry of the pass, a default one inserted when missing.
    QorShaderSetEntry& getOrCreateEntry(uint32_t passNameHash) { return mEntries[passNameHash]; }
    const std::map<uint32_t, QorShaderSetEntry>& getEntries() const { return mEntries; }

private:
    std::map<uint32_t, QorShaderSetEntry> mEntries;
};
