#pragma once
// The scene-graph engine: the renderer of every scene-object kind, the default
// rendering pass and shader set, and the arena that holds uniform values.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTimer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <vector>

class QorSharedBuffer;

class QorSSceneGraphEng : public QorTSingleton<QorSSceneGraphEng> {
public:
    static constexpr uint32_t kArenaSize = 0x100000;

    QorSSceneGraphEng();
    ~QorSSceneGraphEng() override;

    // Registers the renderers of the scene-object kinds and builds the default
    // rendering pass "RenderingPassKRVEDefault" with its one pass "Diffuse"
    // and its shader set "Default", the default set. The engine start calls
    // it once.
    void init();

    // Stores the renderer in the slot of its kind, releasing the one there;
    // kinds outside 0 to 15 are ignored.
    void registerRenderer(QorSceneGraph::QorSORenderer* renderer);
    // The renderer of the kind, or null.
    QorSceneGraph::QorSORenderer* getRenderer(int32_t kind) const;
    // Draws the object outside any pass with the renderer of its kind.
    void drawObject(QorSceneGraph::QorSO* object);

    // The pass every rendering pass falls back on; stand-alone shader files
    // put their shaders into it. Null while there is none.
    QorSceneGraph::QorResRenderingPass* getDefaultRenderingPass() const;
    void setDefaultRenderingPass(QorSceneGraph::QorResRenderingPass* pass);
    // The set of objects that have none; null until the defaults are built.
    QorSceneGraph::QorShaderSet* getDefaultShaderSet() const;

    // A value block with reference count 0 and uninitialised values, or null
    // when the arena has no free block large enough.
    QorSceneGraph::QorUniformValueBlock* allocValueBlock(uint32_t elementSize, uint32_t elementCount);
    // Returns the block to the arena, merging it with free neighbours.
    void freeValueBlock(QorSceneGraph::QorUniformValueBlock* block);
    // Byte sizes of the free blocks in free-list order.
    std::vector<uint32_t> getFreeBlockSizes() const;

    // Records one stage (0 vertex, 1 pixel, 2 compute) of the entry: its
    // shader, the uniforms its layout names (the engine's constants from the
    // pass, others from the object's values) and its textures with their
    // sampler settings. Nothing when the entry has no shader for the stage.
    void applyShaderSet(QorSceneGraph::QorPassContext* pass, const QorSceneGraph::QorShaderSetEntry& entry,
                        QorSGraEng::QorTextureSet* textures, const QorSceneGraph::QorUniformValueMap* values,
                        int32_t stage);
    // The vertex stage, then the pixel stage.
    void applyShaderSetVertexPixel(QorSceneGraph::QorPassContext* pass,
                                   const QorSceneGraph::QorShaderSetEntry& entry,
                                   QorSGraEng::QorTextureSet* textures,
                                   const QorSceneGraph::QorUniformValueMap* values);
    // Runs the compute shader of the pass's current entry, when it has one,
    // with the object's textures, values and dispatch counts.
    void dispatchCompute(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object);

    float getTimerSeconds() const { return mTimer.getElapsed(); }

private:
    struct ArenaBlock;
    void unlinkFree(ArenaBlock* block);
    void linkFree(ArenaBlock* block);

    QorTSharedPointer<QorSceneGraph::QorSORenderer> mRenderers[QorSceneGraph::kKindCount];
    QorTSharedPointer<QorSceneGraph::QorResRenderingPass> mDefaultRenderingPass;
    QorTSharedPointer<QorSceneGraph::QorShaderSet> mDefaultShaderSet;
    QorTSharedPointer<QorSharedBuffer> mArena;
    ArenaBlock* mArenaHead = nullptr;
    ArenaBlock* mArenaTail = nullptr;
    QorTimer mTimer;
};
