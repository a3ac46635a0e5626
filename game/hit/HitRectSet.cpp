#include "game/hit/HitRectSet.h"

namespace {

void appendBody(std::vector<QorSHitEng::QorHitBody>& bodies, const HitRectList& list, QorObjParams* node) {
    if (list.empty()) return;
    QorSHitEng::QorHitBody& body = bodies.emplace_back();
    body.node = node;
    body.count = list.size();
    body.rects = list.data();
}

} // namespace

HitRectSet::HitRectSet() : mDebugSprite(new QorSOSprite) {}

HitRectSet::~HitRectSet() = default;

void HitRectSet::apply(QorSHitEng::QorHitParams& record, QorObjParams* node) {
    appendBody(record.mAttackBodies, mAttack, node);
    appendBody(record.mDefenseBodies, mDefense, node);
    // The debug display draws nothing yet: the sprite stays out of every scene.
    mDebugSprite->unlink();
}
