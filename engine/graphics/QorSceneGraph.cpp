#include "engine/graphics/QorSceneGraph.h"

#include "engine/graphics/QorTextureSet.h"

QorSceneGraph::QorSO::QorSO() = default;
QorSceneGraph::QorSO::~QorSO() = default;

void QorSceneGraph::QorSO::setTextureSet(QorSGraEng::QorTextureSet* textureSet) {
    mTextureSet = textureSet;
    mTextureSetFlag = 0;
}
