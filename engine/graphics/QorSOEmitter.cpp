#include "engine/graphics/QorSOEmitter.h"

#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSSceneGraphEng.h"

QorSOEmitter::QorSOEmitter() : QorSO(8) {}
QorSOEmitter::~QorSOEmitter() = default;

QorSOEmitter::QorSORendererEmitter::~QorSORendererEmitter() = default;

void QorSOEmitter::QorSORendererEmitter::begin(QorSceneGraph::QorPassContext*) {
    QorSGraEng::pushToInstance(QorSGraEng::CmdSetFaceCullingMode(2));
}

void QorSOEmitter::QorSORendererEmitter::draw(QorSceneGraph::QorPassContext* pass,
                                              QorSceneGraph::QorSO* object) {
    if (!pass || !object) return;
    if (QorSSceneGraphEng* engine = QorSSceneGraphEng::getInstance())
        engine->applyShaderSetVertexPixel(pass, pass->mShaderSetEntry, object->mTextureSet.get(),
                                          object->getUniformMap());
    // A point list: the primitive count is the point count.
    QorSGraEng::pushToInstance(QorSGraEng::CmdDraw(0, kPointCount));
}
