#pragma once
// A scene graph and its scene objects.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>

class QorSceneGraph {
public:
    class QorSO;
    class QorShaderSet;
    class QorResRenderingPass;
};

// Base of every scene object.
class QorSceneGraph::QorSO {
public:
    QorSO();
    virtual ~QorSO();
    QorSO(const QorSO&) = delete;
    QorSO& operator=(const QorSO&) = delete;

    // Takes the set (releasing the one held, under the shared-instance lock)
    // and clears the texture-set flag.
    void setTextureSet(QorSGraEng::QorTextureSet* textureSet);

    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    // Cleared by every change of the texture set.
    uint8_t mTextureSetFlag = 0;
};
