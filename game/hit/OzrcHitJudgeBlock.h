#pragma once
// A judge block: one attack rectangle of one party over one defence
// rectangle of another, as the hit description made it. Each side offers its
// record, its rectangle, its box in the world and its judge code.

#include "engine/core/QorSharedPointer.h"
#include "game/hit/HitRect.h"

#include <cstdint>

class OzrcHitParams;

class OzrcHitJudgeParamsBase {
public:
    virtual ~OzrcHitJudgeParamsBase();

    // Null once the record has gone.
    virtual OzrcHitParams* getHitParams() = 0;
    virtual const OzrcHitParams* getHitParams() const = 0;
    virtual const HitRect* getRect() const = 0;
    virtual const HitBox& getBox() const = 0;
    virtual int32_t getCode() const = 0;
};

class OzrcHitJudgeBlock : public QorTSharedInstance<OzrcHitJudgeBlock> {
public:
    using SPtr = QorTSharedPointer<OzrcHitJudgeBlock>;

    ~OzrcHitJudgeBlock() override;

    // The attacker's side.
    virtual OzrcHitJudgeParamsBase& getFirst() = 0;
    virtual const OzrcHitJudgeParamsBase& getFirst() const = 0;
    // The defender's side.
    virtual OzrcHitJudgeParamsBase& getSecond() = 0;
    virtual const OzrcHitJudgeParamsBase& getSecond() const = 0;
};
