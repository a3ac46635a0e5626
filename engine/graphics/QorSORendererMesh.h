#pragma once
// The mesh renderer: draws each mesh object with one indexed triangle strip,
// through the pass's shader-set entry when it has a vertex program, else with
// one of its two built-in programs (static or skinned). The built-in programs
// light the mesh in a fixed colour from a fixed direction and sample no
// texture. On back end 0 both use the static vertex text, so a skinned mesh
// shows its bind pose there.
//
// With a cull bone and no shadow map, a mesh is drawn only when the centre of
// its box, seen from the pass's camera moved back far enough to hold the
// whole box, falls inside the view volume; it is then drawn with the pass's
// view-projection. Without a cull bone it is drawn with the identity.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMesh.h"

class QorSOMesh::QorSORendererMesh : public QorSceneGraph::QorSORenderer {
public:
    using SPtr = QorTSharedPointer<QorSORendererMesh>;

    // Records the creation of both programs.
    QorSORendererMesh();
    ~QorSORendererMesh() override;

    void begin(QorSceneGraph::QorPassContext* pass) override;
    // Nothing outside a pass or without a mesh.
    void draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) override;
    void end(QorSceneGraph::QorPassContext* pass) override;

    QorSGraEng::QorResShader* getStaticProgram() const { return mStaticProgram.get(); }
    QorSGraEng::QorResShader* getSkinnedProgram() const { return mSkinnedProgram.get(); }

    // The programs' GLSL texts.
    static const char* getStaticVertexSource();
    static const char* getSkinnedVertexSource();
    static const char* getPixelSource();
    // "position", "normal", "tangent", "uv", then for skinned meshes
    // "blend_weight" and "blend_index".
    static QorSGraEng::VertexElements getVertexElements(bool skinned);

private:
    QorTSharedPointer<QorSGraEng::QorResShader> mStaticProgram;
    QorTSharedPointer<QorSGraEng::QorResShader> mSkinnedProgram;
};
