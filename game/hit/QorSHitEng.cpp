#include "game/hit/QorSHitEng.h"

#include "engine/core/QorObjSeqHitRect.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorObjParams.h"

#include <cmath>

namespace {

uint64_t gNextRegistration = 1;

struct Edges {
    HitBox box;
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// The walk up the node chain runs once per body and frame.
void validate(QorSHitEng::QorHitBody& body, const QorObjParams* stop) {
    if (body.transformValid) return;
    body.worldTransform = body.node ? body.node->accumulateLocalMatrices(stop) : QorMatrix();
    const auto rowLength = [&](int row) {
        const math::Vector3 axis = body.worldTransform.getRow(row);
        return std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    };
    body.scaleX = rowLength(0);
    body.scaleY = rowLength(1);
    body.transformValid = true;
}

Edges place(const QorSHitEng::QorHitBody& body, const HitRect& rect) {
    const math::Vector3 centre = math::transformCoord(
        math::Vector3{static_cast<float>(rect.centerX), static_cast<float>(rect.centerY), 0.0f},
        body.worldTransform.getMatrix());
    Edges edges;
    edges.box = {centre.x, centre.y, static_cast<float>(rect.width) * body.scaleX,
                 static_cast<float>(rect.height) * body.scaleY};
    edges.left = centre.x - edges.box.width * 0.5f;
    edges.right = edges.left + edges.box.width;
    edges.top = centre.y - edges.box.height * 0.5f;
    edges.bottom = edges.top + edges.box.height;
    return edges;
}

// Touching edges overlap; any NaN fails a comparison.
bool overlap(const Edges& a, const Edges& d) {
    return d.right >= a.left && a.right >= d.left && d.bottom >= a.top && a.bottom >= d.top;
}

} // namespace

QorSHitEng::QorHitParams::QorHitParams(QorObject* owner)
    : mOwner(owner), mRegistration(gNextRegistration++) {}

QorSHitEng::QorHitParams::~QorHitParams() = default;

void QorSHitEng::setHitDisp(bool on) {
    QorObjSeqHitRectDisplay::setAll(on);
}

void QorSHitEng::setHitDispAttack(bool on) {
    QorObjSeqHitRectDisplay::setList1(on);
}

void QorSHitEng::setHitDispDefense(bool on) {
    QorObjSeqHitRectDisplay::setList2(on);
}

QorSHitEng::QorSHitEng() = default;
QorSHitEng::~QorSHitEng() = default;

QorHitContext* QorSHitEng::createWorld(QorObjParams* stopNode) {
    auto* world = new QorHitContext;
    world->mStopNode = stopNode;
    return world;
}

void QorSHitEng::destroyWorld(QorHitContext* world) {
    QorSHitEng* engine = getInstance();
    if (engine && engine->mContext == world) engine->mContext = nullptr;
    delete world;
}

void QorSHitEng::add(QorHitParams* record) {
    if (!mContext || !record) return;
    mContext->mAttackLists[record->mAttackGroup].emplace_back(record);
    mContext->mDefenseLists[record->mDefenseGroup].emplace_back(record);
}

void QorSHitEng::clearAll() {
    if (!mContext) return;
    for (auto& [group, list] : mContext->mAttackLists) list.clear();
    for (auto& [group, list] : mContext->mDefenseLists) list.clear();
}

void QorSHitEng::judgeGroups(int32_t attackGroup, int32_t defenseGroup) {
    if (!mContext) return;
    QorHitContext& world = *mContext;
    // Looking a group up creates its list; map references stay valid.
    const RecordList& attackers = world.mAttackLists[attackGroup];
    const RecordList& defenders = world.mDefenseLists[defenseGroup];
    for (const auto& attackLink : attackers) {
        QorHitParams* a = attackLink.get();
        if (!a || !a->mAttackEnabled) continue;
        for (QorHitBody& attackBody : a->mAttackBodies) {
            validate(attackBody, world.mStopNode);
            for (uint32_t r = 0; r < attackBody.count; ++r) {
                const HitRect& rect = attackBody.rects[r];
                const uint32_t defenderKey = rect.tag & world.mAttackTagMask;
                const Edges boxA = place(attackBody, rect);
                for (const auto& defenceLink : defenders) {
                    QorHitParams* d = defenceLink.get();
                    // Ownerless records share the null owner, so a record never meets itself.
                    if (!d || !d->mDefenseEnabled || d->mOwner.get() == a->mOwner.get()) continue;
                    for (QorHitBody& defenceBody : d->mDefenseBodies) {
                        validate(defenceBody, world.mStopNode);
                        for (uint32_t s = 0; s < defenceBody.count; ++s) {
                            const HitRect& other = defenceBody.rects[s];
                            const Edges boxD = place(defenceBody, other);
                            if (!overlap(boxA, boxD)) continue;
                            const uint32_t attackerKey = other.tag & world.mDefenseTagMask;
                            a->mContacts[attackerKey].push_back({QorHitContact::kAttacker, a, &attackBody,
                                                                 &rect, boxA.box, d, &defenceBody, &other,
                                                                 boxD.box});
                            d->mContacts[defenderKey].push_back({QorHitContact::kDefender, d, &defenceBody,
                                                                 &other, boxD.box, a, &attackBody, &rect,
                                                                 boxA.box});
                        }
                    }
                }
            }
        }
    }
}

void QorSHitEng::finishGroup(int32_t group) {
    if (!mContext) return;
    for (GroupMap* lists : {&mContext->mAttackLists, &mContext->mDefenseLists}) {
        // By index: a callback may register further records.
        const RecordList& list = (*lists)[group];
        for (size_t i = 0; i < list.size(); ++i) {
            QorHitParams* record = list[i].get();
            if (!record || record->mContacts.empty()) continue;
            if (record->mContactCallback) record->mContactCallback(record, record->mContacts);
            record->mContacts.clear();
        }
    }
}
