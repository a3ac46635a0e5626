#pragma once
// Hit parties for tests: a record with its rectangle lists on a chain of
// parameter blocks, and a description with the game's tables that records
// every block request and answers each with one block, coded through the
// description's code fields.

#include "engine/runtime/QorObjParams.h"
#include "game/hit/HitRectSet.h"
#include "game/hit/OzrcHitJudgeListCtrl.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/work/cHitInfo.h"

#include <vector>

namespace hittest {

// A party: an owner (none when `owned` is false), a record in the given
// groups, and a node under a parent block.
struct Party {
    explicit Party(int32_t attackGroup = 0, int32_t defenseGroup = 0, bool owned = true)
        : owner(owned ? new QorObject : nullptr), record(new OzrcHitParams(owner.get())) {
        record->mAttackGroup = attackGroup;
        record->mDefenseGroup = defenseGroup;
        record->mContactCallback = &OzrcHitSys::onContacts;
        node.mParentParams = &parent;
    }
    Party& attack(HitRect rect) {
        attacks.push_back(rect);
        rects.mAttack.assign(attacks.data(), static_cast<uint32_t>(attacks.size()));
        return *this;
    }
    Party& defend(HitRect rect) {
        defenses.push_back(rect);
        rects.mDefense.assign(defenses.data(), static_cast<uint32_t>(defenses.size()));
        return *this;
    }
    // What the hit control does for every live party each frame.
    void enter() {
        record->mAttackBodies.clear();
        record->mDefenseBodies.clear();
        QorSHitEng::getInstance()->add(record.get());
        rects.apply(*record, &node);
    }

    QorObject::SPtr owner;
    OzrcHitParams::SPtr record;
    QorObjParams parent;
    QorObjParams node;
    HitRectSet rects;
    std::vector<HitRect> attacks;
    std::vector<HitRect> defenses;
};

// One side of a test block.
class Side : public OzrcHitJudgeParamsBase {
public:
    Side(const OzrcHitInfo::CreateHitJudgeBlockParams::Base& party, int32_t code)
        : mRecord(party.getHitParams()), mRect(party.getRect()), mBox(*party.getBox()), mCode(code) {}

    OzrcHitParams* getHitParams() override { return static_cast<OzrcHitParams*>(mRecord.get()); }
    const OzrcHitParams* getHitParams() const override { return static_cast<OzrcHitParams*>(mRecord.get()); }
    const HitRect* getRect() const override { return mRect; }
    const HitBox& getBox() const override { return mBox; }
    int32_t getCode() const override { return mCode; }

private:
    QorTWeakPointer<QorSHitEng::QorHitParams> mRecord;
    const HitRect* mRect;
    HitBox mBox;
    int32_t mCode;
};

class Block : public OzrcHitJudgeBlock {
public:
    Block(const Side& first, const Side& second) : mFirst(first), mSecond(second) {}
    OzrcHitJudgeParamsBase& getFirst() override { return mFirst; }
    const OzrcHitJudgeParamsBase& getFirst() const override { return mFirst; }
    OzrcHitJudgeParamsBase& getSecond() override { return mSecond; }
    const OzrcHitJudgeParamsBase& getSecond() const override { return mSecond; }

private:
    Side mFirst;
    Side mSecond;
};

// A block request as the description saw it.
struct Request {
    OzrcHitParams* first;
    uint32_t firstTag;
    HitBox firstBox;
    OzrcHitParams* second;
    uint32_t secondTag;
    HitBox secondBox;
};

class RecordingInfo : public cHitInfo {
public:
    OzrcHitParams::SPtr createHitParams() override { return new OzrcHitParams; }

    OzrcHitJudgeBlock::SPtr createHitJudgeBlock(const CreateHitJudgeBlockParams& request) override {
        const CreateHitJudgeBlockParams::Base& a = request.getFirst();
        const CreateHitJudgeBlockParams::Base& d = request.getSecond();
        requests.push_back({a.getHitParams(), a.getRect()->tag, *a.getBox(), d.getHitParams(),
                            d.getRect()->tag, *d.getBox()});
        return new Block(Side(a, code(a.getRect()->tag, 0)), Side(d, code(d.getRect()->tag, 1)));
    }

    void judgeList(OzrcHitJudgeListCtrl& control) override {
        ++judged;
        blocksJudged = 0;
        for (auto& [outer, inners] : control.getCurrentList())
            for (auto& [inner, codes] : inners)
                for (auto& [c1, blocks] : codes)
                    for (auto& [c2, list] : blocks) blocksJudged += list.size();
    }

    int32_t code(uint32_t tag, uint32_t field) const {
        return tag == OzrcHitScreen::kTag ? 0 : static_cast<int32_t>(getCodeField(tag, field));
    }

    std::vector<Request> requests;
    int judged = 0;
    size_t blocksJudged = 0;
};

} // namespace hittest
