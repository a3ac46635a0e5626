#pragma once
// The hit description: how the game configures the game-common hit system.
// It says how many hit groups exist, which group pairs are judged each frame,
// how a rectangle tag splits into parameter indices, which group the hit
// system's screen uses, how the judge list starts, and how records and judge
// blocks are made and judged. The base describes an empty system: no groups,
// no pairs, no records, no blocks, a judge that does nothing.

#include "engine/core/QorObject.h"
#include "game/hit/HitRect.h"
#include "game/hit/OzrcHitJudgeBlock.h"
#include "game/hit/OzrcHitParams.h"

#include <cstdint>

class OzrcHitJudgeListCtrl;

class OzrcHitInfo : public QorObject {
    QOR_DECLARE_DTI(OzrcHitInfo)
    using SPtr = QorTSharedPointer<OzrcHitInfo>;

    struct JudgePair {
        int32_t attackGroup;
        int32_t defenseGroup;
    };
    // Field of a tag: (tag & mask) >> (shift & 31).
    struct CodeField {
        uint32_t mask;
        uint32_t shift;
    };

    // What a judge block is made from: the attacker (first) and the defender (second).
    class CreateHitJudgeBlockParams {
    public:
        class Base {
        public:
            Base(OzrcHitParams* record, const HitRect* rect, const HitBox& box)
                : mRecord(record), mRect(rect), mBox(box) {}
            Base(const Base&) = default;
            virtual ~Base();

            OzrcHitParams* getHitParams() const { return mRecord; }
            const HitRect* getRect() const { return mRect; }
            const HitBox* getBox() const { return &mBox; }

        private:
            // Neither is owned.
            OzrcHitParams* mRecord;
            const HitRect* mRect;
            HitBox mBox;
        };

        CreateHitJudgeBlockParams(const Base& first, const Base& second) : mFirst(first), mSecond(second) {}
        virtual ~CreateHitJudgeBlockParams();

        const Base& getFirst() const { return mFirst; }
        const Base& getSecond() const { return mSecond; }

    private:
        Base mFirst;
        Base mSecond;
    };

    OzrcHitInfo() = default;
    ~OzrcHitInfo() override;

    virtual uint32_t getGroupCount() const { return 0; }
    virtual const JudgePair* getJudgePairs() const { return nullptr; }
    virtual uint32_t getJudgePairCount() const { return 0; }
    virtual const CodeField* getCodeFields() const { return nullptr; }
    virtual uint32_t getCodeFieldCount() const { return 0; }
    virtual int32_t getSystemGroup() const { return -1; }
    virtual int32_t getValue9() const { return -1; }
    virtual int32_t getValue10() const { return -1; }
    virtual int32_t getValue11() const { return -1; }
    // False: the judge list starts keyed by the attacker first.
    virtual bool getStartParity() const { return false; }
    virtual void judgeList(OzrcHitJudgeListCtrl& control);
    virtual OzrcHitParams::SPtr createHitParams();
    // Null when the pair yields no block.
    virtual OzrcHitJudgeBlock::SPtr createHitJudgeBlock(const CreateHitJudgeBlockParams& request);
    virtual int32_t getValue16() const { return getValue9(); }
    virtual int32_t getValue17() const { return getValue9(); }
    virtual int32_t getValue18() const { return getValue10(); }
    virtual int32_t getValue19() const { return getValue10(); }

    // Field `index` of the tag; 0 for an index past the table.
    uint32_t getCodeField(uint32_t tag, uint32_t index) const;
};
