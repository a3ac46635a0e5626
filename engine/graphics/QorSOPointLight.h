#pragma once
// The point-light scene object (kind 4).

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"

class QorSOPointLight : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOPointLight>;

    QorSOPointLight();
    ~QorSOPointLight() override;

    float mRadius = 0.0f;
};
