#include "game/player/shot/cPshWorkHealing.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"

namespace {

struct HealingNames {
    uint32_t front = calcNameHash("エフェクト_手前");
    uint32_t back = calcNameHash("エフェクト_奥");
    uint32_t root = calcNameHash("Root");
    uint32_t frontLine = calcNameHash("Line01");
    uint32_t backLine = calcNameHash("Line02");
};
const HealingNames kHealingNames;

// The inherit flags a hung line keeps: it takes neither the root's rotation
// nor its added colour nor its time scale.
constexpr uint16_t kHealingLineInherit = 0xFFAD;

// The line the node carries (its sub-sequence) takes the root's block as its
// parent, and so does the line's own root; a missing node or line leaves
// things as they are, a missing root leaves the line without a parent.
void hangHealingLine(QorObjSeq& layer, uint32_t lineNode) {
    QorObjSeq::QorNode* holder = layer.findNode(lineNode);
    QorObjSeq* line = holder ? holder->mSubSequence.get() : nullptr;
    if (!line) return;
    QorObjParams* root = layer.findNode(kHealingNames.root);
    if (QorObjSeq::QorNode* lineRoot = line->findNode(kHealingNames.root)) lineRoot->mParentParams = root;
    line->mParentParams = root;
    // A new revision of the same matrix, so that the world matrix is composed anew.
    line->mLocalMatrix = QorMatrix(line->mLocalMatrix);
    line->mInheritFlags &= kHealingLineInherit;
}

} // namespace

PSH_DEFINE_WORK(cPshWorkHealing, cPshWork)

cPshWorkHealing::~cPshWorkHealing() = default;

CO_FUNC(cPshWorkHealing, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cPshWorkHealing, coMain) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::SPtr front;
        QorObjSeq::SPtr back;
        float timer = 0.0f;
    };
    CO_BEGIN(coMain);
    if (!mOwner) {
        end();
        CO_RETURN();
    }
    {
        PlayerHandle sound;
        playSe(sound, kSound, 0.0f, kOrderAction, true);
    }
    coLocal.front = startLayer(mFrontPriority, kHealingNames.front, kHealingNames.frontLine);
    coLocal.back = startLayer(mBackPriority, kHealingNames.back, kHealingNames.backLine);
    coLocal.timer = kLifeTimer;
    for (;;) {
        if (cWork* owner = mOwner.get()) placeAt(owner->getPos());
        if (coLocal.timer < 0.0f) break;
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    for (QorObjSeq* layer : {coLocal.front.get(), coLocal.back.get()}) {
        layer->mEnded = 1;
        layer->mVisible = 0;
    }
    end();
    CO_END;
}

QorObjSeq* cPshWorkHealing::startLayer(int32_t priority, uint32_t sequence, uint32_t lineNode) {
    QorObjSeq* layer = createObjSeq(kResource, nullptr, 0);
    layer->setDrawPriority(priority);
    layer->playSequence(sequence);
    hangHealingLine(*layer, lineNode);
    return layer;
}
