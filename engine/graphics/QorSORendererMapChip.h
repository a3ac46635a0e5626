#pragma once
// The map-chip renderer: one vertex-buffer write and one indexed draw per
// object, with the built-in program or the pass's shader set.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMapChip.h"

class QorSOMapChip::QorSORendererMapChip : public QorSceneGraph::QorSORenderer {
public:
    using SPtr = QorTSharedPointer<QorSORendererMapChip>;

    // Records the built-in program's creation.
    QorSORendererMapChip();
    ~QorSORendererMapChip() override;

    void begin(QorSceneGraph::QorPassContext* pass) override;
    // Outside any pass, or on the built-in path without a "diffuse" texture,
    // nothing is drawn.
    void draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) override;
    void end(QorSceneGraph::QorPassContext* pass) override;

    QorSGraEng::QorResShader* getProgram() const { return mProgram.get(); }
    // The built-in program's GLSL texts.
    static const char* getVertexSource();
    static const char* getPixelSource();

private:
    QorTSharedPointer<QorSGraEng::QorResShader> mProgram;
};
