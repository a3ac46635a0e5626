#include "game/work/cObjSeq.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"

cObjSeq::~cObjSeq() = default;

bool cObjSeq::getNodeWorldPos(uint32_t nodeHash, math::Vector3* out) const {
    if (!mSeq) return false;
    QorObjSeq::QorNode* node = mSeq->findNode(nodeHash);
    if (!node) return false;
    if (out) {
        *out = node->accumulateLocalMatrices(QorSSceneContext::getCurrentCamera()).getPosition();
    }
    return true;
}
