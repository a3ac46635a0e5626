#pragma once
// The set-C common enemies on the common enemies' small stage, with their
// parameter tables registered as at boot and the wheel's and the winder's
// sample pictures in the pool; player-side strikers and holders to hit
// them with.

#include "engine/core/QorNameHash.h"
#include "game/app/GameParamTables.h"
#include "game/debug/cParamTable.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkHitHold.h"
#include "game/work/cWorkSetKinds.h"
#include "tests/game/enemy/zako/ZakoFixture.h"

#include <algorithm>
#include <bit>
#include <cstring>

// A player-side work whose attack of the kind (with the attribute flags)
// covers a box around the point it stands on.
class SetCStriker : public cActWork {
public:
    SetCStriker(int32_t kind, uint32_t attributes, HitRect reach)
        : mAttack(2, 0, cHitPow(10.0f), kind, attributes, 0, 0), mReach(reach) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&mReach, 1);
        setHitEnable(true);
    }
    Hit::AttackParams mAttack;
    HitRect mReach;
};

struct SetCFixture : ZakoFixture {
    void SetUp() override {
        ZakoFixture::SetUp();
        registerZkWork06Params();
        registerZkWork15Params();
        resources.push_back(
            held_resources::loadObjSeq(tools::kSampleWheelKey, tools::makeSampleWheelWriter()));
        resources.push_back(
            held_resources::loadObjSeq(tools::kSampleWinderKey, tools::makeSampleWinderWriter()));
    }

    static const QorSSetEng::QorKind* kindRow(uint32_t code) {
        for (const QorSSetEng::QorKind& row : getWorkSetKinds())
            if (row.code == code) return &row;
        return nullptr;
    }
    // Made by its kind row at the point with the creation values, in the
    // tree, not yet stepped.
    template <class T> QorTSharedPointer<T> makeByRow(uint32_t code, float x, float y, int32_t a, int32_t b) {
        const math::Vector3 point{x, y, 0.0f};
        QorTSharedPointer<T> work(dynamic_cast<T*>(kindRow(code)->create(&point, 0, a, b, 0, 0, 0)));
        EXPECT_NE(work.get(), nullptr);
        if (work) add(work.get());
        return work;
    }
    static void setParam(const char* title, const char* name, float value) {
        cParamTable* table = getParamTable(calcNameHash(title));
        for (cParamDef& def : table->mParams)
            if (std::strcmp(def.mName.getText(), name) == 0) def.mValue = std::bit_cast<uint32_t>(value);
    }
    static bool acting(cWork& work, const char* action) { return work.mActionHash == calcNameHash(action); }
    // One frame in which a striker of the kind covers the box around the
    // work's position; it has gone by the next hit pass.
    void strike(cWork& work, int32_t kind, uint32_t attributes = 0, HitRect reach = {0, 0, 400, 400, 0}) {
        SetCStriker* striker = add(new SetCStriker(kind, attributes, reach));
        place(striker, work.getPos().x, work.getPos().y);
        frames(1);
        striker->end();
    }
    // Holds the work from a striker standing on it until released.
    QorTSharedPointer<SetCStriker> hold(cHitWork& work) {
        QorTSharedPointer<SetCStriker> holder(new SetCStriker(0, 0, {0, 0, 0, 0, 0}));
        EXPECT_TRUE(cWorkHitHold::addHold(1, holder->mHold.get(), work.mHold.get(),
                                          new cWorkHitHoldParams(1, 0, holder.get(), &work)));
        return holder;
    }
    uint32_t piecesOf(const cEffWork02::ScatterParams& scatter, bool withExtra) const {
        uint32_t pieces = 0;
        for (uint32_t i = 0; i < scatter.kindCount; ++i)
            pieces += scatter.kinds[i].count + (withExtra ? scatter.kinds[i].extraCount : 0);
        return pieces;
    }
};
