#include "engine/graphics/QorSSceneGraphEng.h"

#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorResRenderingPass.h"

QorSSceneGraphEng::QorSSceneGraphEng() = default;
QorSSceneGraphEng::~QorSSceneGraphEng() = default;

void QorSSceneGraphEng::setDefaultPass(QorSceneGraph::QorResRenderingPass* pass) {
    QorSharedInstanceLock lock;
    mDefaultPass = pass;
}
