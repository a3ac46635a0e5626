#include "engine/scene/QorSceneObjSeq.h"

#include "engine/scene/QorSSceneContext.h"

QorObjSeq::SPtr createObjSeq(uint32_t resourceKey, QorObjParams* parentParams, uint32_t nodeType) {
    QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
    setUpSceneObjSeq(*seq, resourceKey, parentParams, nodeType, 0);
    return seq;
}

void setUpSceneObjSeq(QorObjSeq& seq, uint32_t resourceKey, QorObjParams* parentParams, uint32_t nodeType,
                      int32_t view) {
    seq.mNodeType = nodeType;
    seq.mParentParams = parentParams;
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    if (QorSSceneContext::QorContext* context = engine ? engine->getContext() : nullptr) {
        seq.setEmissionSpace(context->mParentParams);
        seq.setDrawList(context->mDrawList.get());
        seq.setLightList(context->mLightList.get());
    }
    seq.bindResource(resourceKey);
    seq.setSampler1(view);
    seq.setSampler2(view);
}
