#include "engine/graphics/QorSceneGraph.h"

#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"

#include <algorithm>

QorSceneGraph::QorSO::QorSO() = default;
QorSceneGraph::QorSO::~QorSO() {
    removeSO(this);
}

QorSceneGraph::QorDrawList::~QorDrawList() {
    for (QorSO* object : mObjects) object->mDrawList = nullptr;
}

bool QorSceneGraph::QorDrawList::contains(const QorSO* object) const {
    return object && object->mDrawList == this;
}

void QorSceneGraph::addSOByPriority(QorDrawList* list, QorSO* object, int32_t priority) {
    if (!object) return;
    if (object->mDrawList == list && object->mDrawPriority == priority) return;
    removeSO(object);
    if (!list) return;
    auto at = std::find_if(list->mObjects.begin(), list->mObjects.end(),
                           [&](const QorSO* other) { return other->mDrawPriority > priority; });
    object->mDrawEntry = list->mObjects.insert(at, object);
    object->mDrawList = list;
    object->mDrawPriority = priority;
}

void QorSceneGraph::removeSO(QorSO* object) {
    if (!object || !object->mDrawList) return;
    object->mDrawList->mObjects.erase(object->mDrawEntry);
    object->mDrawList = nullptr;
}

QorSceneGraph::QorShaderSet* QorSceneGraph::getDefaultShaderSet() {
    static const QorShaderSet::SPtr sDefault(new QorShaderSet);
    return sDefault.get();
}

void QorSceneGraph::QorSO::setTextureSet(QorSGraEng::QorTextureSet* textureSet) {
    mTextureSet = textureSet;
    mTextureSetFlag = 0;
}
