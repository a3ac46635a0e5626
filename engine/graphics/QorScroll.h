#pragma once
// A scroll map as a task: built from a scroll-map resource's map data and
// texture set, drawn under its parameter block into a scene graph.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/resource/QorRes.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTaskNode.h"

#include <cstdint>

class QorSharedBuffer;

// The resource kind of a scroll map.
class QorResScroll : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResScroll>;

    explicit QorResScroll(uint32_t key);
    explicit QorResScroll(const char* name);
    ~QorResScroll() override;

    QorTSharedPointer<QorSharedBuffer> mMapData;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
};

class QorScroll : public QorTaskNode {
public:
    QorScroll(QorSharedBuffer* mapData, QorSGraEng::QorTextureSet* textureSet, int32_t cellLimit,
              int32_t layerMode, int32_t option1, int32_t option2);
    ~QorScroll() override;

    bool update() override { return false; }
    // Starts (or rewinds) the map sequence with that id.
    void playSequence(uint32_t id) { mSequenceId = id; }

    QorSharedBuffer* getMapData() const { return mMapData.get(); }

    QorObjParams mParams;
    QorTWeakPointer<QorSceneGraph> mDrawList;

private:
    QorTSharedPointer<QorSharedBuffer> mMapData;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    uint32_t mSequenceId = 0;
};
