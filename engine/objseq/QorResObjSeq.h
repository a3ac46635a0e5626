#pragma once
// One loaded object-sequence file: its sequence data, its geometry, the
// textures and shader sets its nodes draw with, and the render targets it
// declares. Players share the buffers and the resource itself, so the
// resource outlives every sequence still playing from it.
//
// Both data blocks are checked when they are set (QorObjSeqData) and refused
// when any offset or count leaves them; the players then read them in place.

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/resource/QorRes.h"

#include <cstdint>
#include <vector>

class QorSharedBuffer;

class QorResObjSeq : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResObjSeq>;

    explicit QorResObjSeq(uint32_t key);
    explicit QorResObjSeq(const char* name);
    ~QorResObjSeq() override;

    // Copies the block into a new buffer when it is well formed; otherwise
    // keeps the data it had and returns why not (null on success).
    const char* setSequenceData(const uint8_t* bytes, uint32_t length);
    // The same for the geometry block. No bytes give an empty geometry.
    const char* setGeometry(const uint8_t* bytes, uint32_t length);

    const QorTSharedPointer<QorSharedBuffer>& getSequenceData() const { return mSequenceData; }
    const QorTSharedPointer<QorSharedBuffer>& getGeometryData() const { return mGeometryData; }

    QorSGraEng::QorTextureSet* getTextureSet() const { return mTextureSet.get(); }
    void setTextureSet(QorSGraEng::QorTextureSet* textureSet);

    QorSceneGraph::QorResRenderingPass* getRenderingPass() const { return mRenderingPass.get(); }
    void setRenderingPass(QorSceneGraph::QorResRenderingPass* pass);
    // The shader set of the hash in the rendering pass; null without a pass
    // or such a set.
    QorSceneGraph::QorShaderSet* findShaderSet(uint32_t hash) const;

    void addRenderTarget(QorSGraEng::QorResRTarget* target);
    uint32_t getRenderTargetCount() const { return static_cast<uint32_t>(mRenderTargets.size()); }
    QorSGraEng::QorResRTarget* getRenderTarget(uint32_t index) const;

private:
    // Declared in the reverse of their release order.
    QorTSharedPointer<QorSharedBuffer> mSequenceData;
    QorTSharedPointer<QorSharedBuffer> mGeometryData;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    QorTSharedPointer<QorSceneGraph::QorResRenderingPass> mRenderingPass;
    std::vector<QorTSharedPointer<QorSGraEng::QorResRTarget>> mRenderTargets;
};
