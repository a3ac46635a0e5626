#include "game/app/cScrollSprite.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cRenderingInfo.h"

cScrollSprite::cScrollSprite() {
    cRenderingInfo* info = getCurrentRenderingInfo();
    QorSSceneContext* scene = QorSSceneContext::getInstance();
    QorSceneGraph* graph = scene ? scene->getDrawList() : nullptr;

    QorSceneGraph::QorShaderSet* shaderSet = nullptr;
    QorSResPool* pool = QorSResPool::getInstance();
    if (auto* passes =
            dynamic_cast<QorResObjSeq*>(pool ? pool->find(cRenderingInfo::kWorldPassesHash) : nullptr))
        shaderSet = passes->findShaderSet(calcNameHash("UnlitObj"));

    mSprite = new QorSOSprite;
    mSprite->mColorBlendMode = 1;
    mSprite->mAlphaBlendMode = 10;
    mSprite->mParentParams = this;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (info) {
        QorTSharedPointer<QorSGraEng::QorTextureSet> target =
            info->getPassTextureSet(cRenderingInfo::kScrollFar);
        mSprite->setWholeTexture(white, target.get());
    }
    mSprite->mMinFilter = 0;
    mSprite->mMagFilter = 0;
    mSprite->mShaderSet.assign(shaderSet);
    if (graph) graph->addSOByPriority(mSprite.get(), 0);
}

cScrollSprite::~cScrollSprite() {
    if (mSprite) {
        mSprite->unlink();
        mSprite->mParentParams = nullptr;
        mSprite.reset();
    }
}
