#include "game/effect/cTaskShaderEffect.h"

#include "engine/core/QorNameHash.h"
#include "engine/math/QorVector.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSceneObjSeq.h"
#include "game/effect/ShaderEffectUniformParam.h"

namespace ShaderEffect {

const uint32_t filterNameHashes[kFilterCount] = {
    calcNameHash("RGBShiftFilter"),
    calcNameHash("BlockGlitchFilter"),
    calcNameHash("NoiseAndScanlineFilter"),
    calcNameHash("JitterGlitchFilter"),
    calcNameHash("BlockFadeFilter"),
    calcNameHash("TimeLeapFilter"),
    calcNameHash("LensDistortionNoiseFilter"),
};

} // namespace ShaderEffect

namespace {

constexpr uint32_t kTimeLeap = 5;

int32_t slotOf(uint32_t index) {
    return index == 6 ? 2 : 1;
}

} // namespace

QOR_DEFINE_DTI(cTaskShaderEffect, QorTask)

cTaskShaderEffect::cTaskShaderEffect() = default;

cTaskShaderEffect::~cTaskShaderEffect() {
    if (!mInitialised) return;
    mMapTarget = nullptr;
    for (auto& sequence : mSequences)
        if (sequence) sequence->mEnded = 1;
    for (Slot& slot : mSlots) slot.param.reset();
}

void cTaskShaderEffect::setup(QorObjParams* parent) {
    if (!QorSSceneContext::getInstance()) return;
    for (auto& slot : mSequences) {
        QorTSharedPointer<QorObjSeq> sequence(new QorObjSeq);
        setUpSceneObjSeq(*sequence, kFilterResource, parent, mNodeType, 0);
        sequence->setEmissionParent(this);
        sequence->setDrawPriority(0);
        addChild(sequence.get());
        // A sequence of an earlier setup would otherwise stay on as a child.
        if (slot) slot->mEnded = 1;
        slot = sequence;
    }
    for (Slot& slot : mSlots) slot = {};
    startCoroutine(&cTaskShaderEffect::co_update, new QorCoArgsco_update, 0);
    mInitialised = true;
}

QorObjSeq* cTaskShaderEffect::getSlotSequence(int32_t slot) const {
    return slot >= 0 && slot < kSlotCount ? mSequences[slot].get() : nullptr;
}

bool cTaskShaderEffect::startFilter(uint32_t index, float duration) {
    if (!mInitialised || index >= ShaderEffect::kFilterCount) return false;
    const uint32_t hash = ShaderEffect::filterNameHashes[index];
    Slot& slot = mSlots[slotOf(index)];
    QorObjSeq* sequence = mSequences[slotOf(index)].get();
    if (!sequence || !sequence->hasSequence(hash)) return false;
    slot.state = kStartRequested;
    slot.sequenceHash = hash;
    slot.param = ShaderEffect::createUniformParam(index);
    slot.param->start(duration);
    return true;
}

void cTaskShaderEffect::stopFilter(uint32_t index) {
    if (!mInitialised || index >= ShaderEffect::kFilterCount) return;
    Slot& slot = mSlots[slotOf(index)];
    QorObjSeq* sequence = mSequences[slotOf(index)].get();
    // Only the filter the slot runs, and only once its sequence has played it:
    // a start not yet stepped keeps its request.
    const uint32_t hash = ShaderEffect::filterNameHashes[index];
    if (!sequence || slot.sequenceHash != hash || sequence->getSequenceId() != hash || slot.state == kIdle)
        return;
    sequence->mVisible = 0;
    slot = {};
}

bool cTaskShaderEffect::startTimeLeapFilter(const ShaderEffect::UniformParam::StartRecord& record) {
    const uint32_t hash = ShaderEffect::filterNameHashes[kTimeLeap];
    QorObjSeq* sequence = mSequences[1].get();
    if (!mInitialised || !sequence || !sequence->hasSequence(hash)) return false;
    ShaderEffect::UniformParam::StartRecord placed = record;
    if (const QorSSceneContext* engine = QorSSceneContext::getInstance()) {
        QorVector3 screen;
        if (engine->getContext()) screen = engine->toView(QorVector3(record.x, record.y, record.z));
        placed.x = screen.x / 480.0f;
        placed.y = -screen.y / 270.0f;
        placed.z = 0.0f;
    }
    Slot& slot = mSlots[1];
    slot.state = kStartRequested;
    slot.sequenceHash = hash;
    slot.param = ShaderEffect::createUniformParam(kTimeLeap);
    slot.param->startPhases(placed);
    return true;
}

void cTaskShaderEffect::setFilterPaused(bool paused) {
    Slot& slot = mSlots[1];
    if (slot.state != kRunning || !slot.param) return;
    slot.param->setActive(!paused);
    mSequences[1]->mVisible = 1;
}

float cTaskShaderEffect::getTimeScale() {
    const QorSApplication* app = QorSApplication::getInstance();
    return getWorldTimeScale() * (app ? app->speed : 1.0f);
}

CO_FUNC(cTaskShaderEffect, co_update) {
    CO_BEGIN(co_update);
    for (;;) {
        for (int32_t i = 0; i < kSlotCount; ++i) {
            Slot& slot = mSlots[i];
            QorObjSeq* sequence = mSequences[i].get();
            if (!slot.param || !sequence) continue;
            if (slot.state == kStartRequested) {
                sequence->playSequence(slot.sequenceHash, mName, 0);
                sequence->mVisible = 1;
                slot.state = kRunning;
            } else if (slot.state == kRunning) {
                const float dt = getTimeScale();
                if (i == 0) {
                    const QorTSharedPointer<QorScroll> map(mMapTarget.get());
                    slot.param->updateWithMap(sequence, map.get(), dt);
                } else {
                    slot.param->update(sequence, dt);
                }
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}
