#pragma once
// The emitter scene object (kind 8): a fixed count of points with no vertex
// buffer, placed entirely by the shaders of the pass's shader-set entry.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"

#include <cstdint>

class QorSOEmitter : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOEmitter>;
    class QorSORendererEmitter;

    // Points drawn per emitter.
    static constexpr int32_t kPointCount = 65536;

    QorSOEmitter();
    ~QorSOEmitter() override;
};

class QorSOEmitter::QorSORendererEmitter : public QorSceneGraph::QorSORenderer {
public:
    QorSORendererEmitter() : QorSORenderer(8) {}
    ~QorSORendererEmitter() override;

    // Culling mode 2 for the run of emitters.
    void begin(QorSceneGraph::QorPassContext* pass) override;
    // The entry's vertex and pixel stages with the object's textures and
    // values, then the point list. Outside any pass nothing is drawn.
    void draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) override;
    void end(QorSceneGraph::QorPassContext*) override {}
};
