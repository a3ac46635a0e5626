#include "game/effect/cTaskShaderEffect.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"

QOR_DEFINE_DTI(cTaskShaderEffect, QorTask)

cTaskShaderEffect::cTaskShaderEffect() = default;

cTaskShaderEffect::~cTaskShaderEffect() {
    for (auto& sequence : mSequences) {
        if (sequence) sequence->mEnded = 1;
    }
}

void cTaskShaderEffect::setup(QorObjParams* parent) {
    const QorSSceneContext* context = QorSSceneContext::getInstance();
    if (!context) return;
    for (auto& slot : mSequences) {
        QorTSharedPointer<QorObjSeq> sequence(new QorObjSeq);
        sequence->mParentParams = parent;
        sequence->setEmissionParent(this);
        sequence->setDrawList(context->getDrawList());
        sequence->bindResource(kFilterResource);
        sequence->setDrawPriority(0);
        addChild(sequence.get());
        if (slot) slot->mEnded = 1;
        slot = sequence;
    }
    for (Filter& filter : mFilters) filter = {};
    mInitialised = true;
}

QorObjSeq* cTaskShaderEffect::getSlotSequence(int32_t slot) const {
    return slot >= 0 && slot < kSlotCount ? mSequences[slot].get() : nullptr;
}

bool cTaskShaderEffect::startFilter(int32_t index, float value) {
    if (!mInitialised || index < 0 || index >= kFilterCount) return false;
    mFilters[index] = {true, value};
    return true;
}

bool cTaskShaderEffect::stopFilter(int32_t index) {
    if (!mInitialised || index < 0 || index >= kFilterCount) return false;
    mFilters[index].active = false;
    return true;
}

const cTaskShaderEffect::Filter* cTaskShaderEffect::getFilter(int32_t index) const {
    return index >= 0 && index < kFilterCount ? &mFilters[index] : nullptr;
}
