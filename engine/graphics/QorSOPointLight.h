#pragma once
// The point-light scene object (kind 4): object sequences attach one to a node
// with a light radius. No renderer is registered for the kind, so the graph
// carries point lights but never draws them.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"

#include <cstdint>

class QorSOPointLight : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOPointLight>;

    QorSOPointLight();
    ~QorSOPointLight() override;

    float mRadius = 0.0f;
    uint8_t mPixelSnap = 0;
};
