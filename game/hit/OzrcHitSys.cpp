#include "game/hit/OzrcHitSys.h"

namespace {

using Request = OzrcHitInfo::CreateHitJudgeBlockParams;

void makeBlock(OzrcHitInfo& info, OzrcHitJudgeListCtrl& control, const Request& request) {
    const OzrcHitJudgeBlock::SPtr block = info.createHitJudgeBlock(request);
    control.add(block.get());
}

} // namespace

OzrcHitDirectAttackParams::OzrcHitDirectAttackParams(QorSHitEng::QorHitParams* attacker, int32_t tag,
                                                     QorSHitEng::QorHitParams* target)
    : mAttacker(attacker), mRect{0, 0, 0, 0, static_cast<uint32_t>(tag)}, mTarget(target) {}

OzrcHitScreen::~OzrcHitScreen() = default;

void OzrcHitScreen::setup(OzrcHitInfo& info) {
    mHitParams = info.createHitParams();
    if (!mHitParams) return;
    const HitRect whole{0, 0, kExtent, kExtent, kTag};
    mRectSet.mAttack.assign(&whole, 1);
    mRectSet.mDefense.assign(&whole, 1);
    mHitParams->mAttackGroup = info.getSystemGroup();
    mHitParams->mDefenseGroup = info.getSystemGroup();
    mHitParams->mContactCallback = &OzrcHitSys::onContacts;
}

void OzrcHitScreen::update(QorObjParams* camera) {
    if (!mHitParams || !camera) return;
    // The camera's world translation is the screen centre minus the camera
    // position, so the screen's origin lands under the view's top-left corner.
    const math::Vector3 translation = camera->getWorldMatrix().getPosition();
    mParams.mLocalMatrix.setPosition({-translation.x, -translation.y, -translation.z});
    mHitParams->mAttackBodies.clear();
    mHitParams->mDefenseBodies.clear();
    if (QorSHitEng* engine = QorSHitEng::getInstance()) engine->add(mHitParams.get());
    mRectSet.apply(*mHitParams, &mParams);
}

OzrcHitSys::OzrcHitSys() = default;

// Members go in reverse: the queue, the screen, the judge list, the description.
OzrcHitSys::~OzrcHitSys() = default;

void OzrcHitSys::setHitInfo(OzrcHitInfo* info) {
    mHitInfo = info;
}

void OzrcHitSys::update(QorObjParams* camera) {
    if (!mHitInfo) return;
    OzrcHitInfo::SPtr info = mHitInfo;
    mScreen.update(camera);
    mJudgeListCtrl.restart();
    const uint32_t groupCount = info->getGroupCount();
    const OzrcHitInfo::JudgePair* pairs = info->getJudgePairs();
    const uint32_t pairCount = pairs ? info->getJudgePairCount() : 0;
    if (QorSHitEng* engine = QorSHitEng::getInstance()) {
        for (uint32_t i = 0; i < pairCount; ++i)
            engine->judgeGroups(pairs[i].attackGroup, pairs[i].defenseGroup);
        for (uint32_t g = 0; g < groupCount; ++g) engine->finishGroup(static_cast<int32_t>(g));
    }
    resolveDirectAttacks();
    info->judgeList(mJudgeListCtrl);
    mJudgeListCtrl.clear();
    mDirectAttacks.clear();
}

void OzrcHitSys::resetHitControl() {
    if (!mHitInfo) return;
    mJudgeListCtrl.reset(mHitInfo->getStartParity() ? 1 : 0);
    mScreen.setup(*mHitInfo);
    mDirectAttacks.clear();
}

void OzrcHitSys::addDirectAttack(QorSHitEng::QorHitParams* attacker, const int32_t& tag,
                                 QorSHitEng::QorHitParams* target) {
    if (!attacker || !target) return;
    mDirectAttacks.emplace_back(new OzrcHitDirectAttackParams(attacker, tag, target));
}

void OzrcHitSys::onContacts(QorSHitEng::QorHitParams* self, QorSHitEng::ContactMap& contacts) {
    OzrcHitSys* system = getInstance();
    OzrcHitInfo* info = system ? system->mHitInfo.get() : nullptr;
    if (!info) return;
    auto* own = dynamic_cast<OzrcHitParams*>(self);
    for (const auto& [key, list] : contacts) {
        for (const QorSHitEng::QorHitContact& contact : list) {
            if (contact.flags != QorSHitEng::QorHitContact::kAttacker) continue;
            auto* partner = dynamic_cast<OzrcHitParams*>(contact.partner.get());
            const Request request(Request::Base(own, contact.ownRect, contact.ownBox),
                                  Request::Base(partner, contact.partnerRect, contact.partnerBox));
            makeBlock(*info, system->mJudgeListCtrl, request);
        }
    }
}

void OzrcHitSys::resolveDirectAttacks() {
    OzrcHitParams* screen = mScreen.mHitParams.get();
    if (!mHitInfo || !screen) return;
    OzrcHitJudgeListCtrl::JudgeList& list = mJudgeListCtrl.getCurrentList();
    const bool byTarget = mJudgeListCtrl.getOrientation() != 0;
    // Blocks made here are filed in the same list: walk a copy of each entry.
    for (const OzrcHitDirectAttackParams::SPtr& attack : mDirectAttacks) {
        auto* attacker = dynamic_cast<OzrcHitParams*>(attack->mAttacker.get());
        auto* target = dynamic_cast<OzrcHitParams*>(attack->mTarget.get());
        if (!attack->mAttacker.get() || !target) continue;
        const OzrcHitJudgeListCtrl::CodeMap codes = byTarget ? list[target][screen] : list[screen][target];
        for (const auto& [outerCode, inner] : codes) {
            for (const auto& [innerCode, blocks] : inner) {
                for (const OzrcHitJudgeBlock::SPtr& block : blocks) {
                    const OzrcHitJudgeParamsBase& second = block->getSecond();
                    const HitBox& box = second.getBox();
                    const Request request(
                        Request::Base(attacker, &attack->mRect, {box.centerX, box.centerY, 0, 0}),
                        Request::Base(target, second.getRect(), box));
                    makeBlock(*mHitInfo, mJudgeListCtrl, request);
                }
            }
        }
    }
}
