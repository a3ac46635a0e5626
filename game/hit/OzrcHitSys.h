#pragma once
// The game-common hit system. Once a frame it judges the group pairs the hit
// description names through the engine hit singleton, turns every contact in
// which a party attacked into a judge block, adds the blocks of the frame's
// direct attacks, and hands the judge list to the description's judge.
//
// Besides the parties of the game it keeps one of its own, the screen: a
// record in the description's system group whose attack and defence
// rectangles cover the whole world. Every party whose defence is judged
// against the system group meets it each frame, and a direct attack (a hit on
// a chosen target without any overlap) is built on the screen's blocks on
// that target: one block per screen block, the attacker standing as a point
// at the centre of the touched defence box.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorSingleton.h"
#include "game/hit/HitRectSet.h"
#include "game/hit/OzrcHitInfo.h"
#include "game/hit/OzrcHitJudgeListCtrl.h"
#include "game/hit/OzrcHitParams.h"
#include "game/hit/QorSHitEng.h"

#include <vector>

// A queued hit of an attacker on a target; either may die before the pass.
class OzrcHitDirectAttackParams : public QorTSharedInstance<OzrcHitDirectAttackParams> {
public:
    using SPtr = QorTSharedPointer<OzrcHitDirectAttackParams>;

    OzrcHitDirectAttackParams(QorSHitEng::QorHitParams* attacker, int32_t tag,
                              QorSHitEng::QorHitParams* target);

    QorTWeakPointer<QorSHitEng::QorHitParams> mAttacker;
    HitRect mRect;
    QorTWeakPointer<QorSHitEng::QorHitParams> mTarget;
};

class OzrcHitScreen {
public:
    static constexpr int32_t kExtent = 0x3FFFFFFF;
    static constexpr uint32_t kTag = 0xFFFFFFFEu;

    OzrcHitScreen() = default;
    virtual ~OzrcHitScreen();
    OzrcHitScreen(const OzrcHitScreen&) = delete;
    OzrcHitScreen& operator=(const OzrcHitScreen&) = delete;

    // Takes a new record from the description and puts it in the system group.
    void setup(OzrcHitInfo& info);
    // Follows the camera and registers the record with fresh bodies; without a
    // camera the screen takes no part in the pass.
    void update(QorObjParams* camera);

    OzrcHitParams::SPtr mHitParams;
    HitRectSet mRectSet;
    QorObjParams mParams;
};

class OzrcHitSys : public QorTSingleton<OzrcHitSys> {
public:
    OzrcHitSys();
    ~OzrcHitSys() override;

    // `camera`: the current scene's camera block, or null without a scene.
    void update(QorObjParams* camera);
    void setHitInfo(OzrcHitInfo* info);
    OzrcHitInfo* getHitInfo() const { return mHitInfo.get(); }
    void resetHitControl();
    // Nothing is queued when either record is null.
    void addDirectAttack(QorSHitEng::QorHitParams* attacker, const int32_t& tag,
                         QorSHitEng::QorHitParams* target);
    void resolveDirectAttacks();
    // The contact callback of every record of the game.
    static void onContacts(QorSHitEng::QorHitParams* self, QorSHitEng::ContactMap& contacts);

    OzrcHitJudgeListCtrl& getJudgeListCtrl() { return mJudgeListCtrl; }
    OzrcHitScreen& getScreen() { return mScreen; }
    const std::vector<OzrcHitDirectAttackParams::SPtr>& getDirectAttacks() const { return mDirectAttacks; }

private:
    OzrcHitInfo::SPtr mHitInfo;
    OzrcHitJudgeListCtrl mJudgeListCtrl;
    OzrcHitScreen mScreen;
    std::vector<OzrcHitDirectAttackParams::SPtr> mDirectAttacks;
};
