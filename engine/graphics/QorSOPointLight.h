#pragma once
// The point-light scene object (kind 4) under its own parameter block.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorObjParams.h"

class QorSOPointLight : public QorSceneGraph::QorSO, public QorTSharedInstance<QorSOPointLight> {
public:
    using SPtr = QorTSharedPointer<QorSOPointLight>;

    QorSOPointLight();
    ~QorSOPointLight() override;

    int32_t getKind() const override { return 4; }

    QorObjParams mParams;
    float mRadius = 0.0f;
};
