#pragma once
// The capture scene object (kind 7): reads a rectangle of a named render
// target back into memory. The owner fills the rectangle and the target and
// sets the request; the frame that draws the object records the read-back,
// clears the request and leaves the buffer as the result. The bytes arrive
// when a back end executes the frame; one that does not read back leaves them
// as allocated (all zero).

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"

#include <cstdint>

class QorSOCapture : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOCapture>;
    class QorSORendererCapture;

    QorSOCapture();
    ~QorSOCapture() override;

    // Width x height x 4 bytes of the last capture; empty when its target was
    // not found.
    QorTSharedPointer<QorSharedBuffer> mResult;
    // x, y, width, height in pixels from the target's centre, y upwards.
    int32_t mRect[4] = {};
    // Name hash of the render-target resource ("RTarget" + its name).
    uint32_t mRenderTarget = 0;
    // Not 0 while a capture is wanted.
    int32_t mRequest = 0;
};

class QorSOCapture::QorSORendererCapture : public QorSceneGraph::QorSORenderer {
public:
    QorSORendererCapture() : QorSORenderer(7) {}
    ~QorSORendererCapture() override;

    void begin(QorSceneGraph::QorPassContext*) override {}
    // Only while the request is set; needs no pass.
    void draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) override;
    void end(QorSceneGraph::QorPassContext*) override {}
};
