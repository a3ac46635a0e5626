#include "engine/scene/QorSetLayer.h"
#include "game/app/SetLayerControlCallback.h"
#include "game/frame/cRestartPoint.h"
#include "game/work/cActWork.h"
#include "tests/game/work/WorkFixture.h"

namespace {

const Hit::AttackParams kAttacks[1] = {};
const Hit::DefenseParams kDefenses[1] = {Hit::DefenseParams(3, 0, 0)};

struct SetLayerCallback : WorkFixture {
    bool call(int32_t kind, QorWorkBase* work, uint32_t index) {
        return setLayerControlCallback(kind, control.get(), work, nullptr, index, nullptr);
    }
    cActWork::SPtr makeEnemy(float vital) {
        cActWork::SPtr work(new cActWork());
        work->hitInitialize(cHitWork::HitInitializeParams(2, kAttacks, 1, kDefenses, 1, {vital}, nullptr, 0));
        return work;
    }
    cSetLayerControlData* record(uint32_t index) {
        auto found = control->mControlData.find(index);
        return found == control->mControlData.end() ? nullptr : found->second.get();
    }

    cSetLayerControl::SPtr control{new cSetLayerControl};
};

TEST_F(SetLayerCallback, AnEnemyLeavingKeepsItsVitalAndComesBackWithIt) {
    cActWork::SPtr enemy = makeEnemy(100.0f);
    EXPECT_TRUE(call(QorSetLayer::kCodeCreated, enemy.get(), 7));
    ASSERT_NE(record(7), nullptr);
    EXPECT_EQ(record(7)->mValue, 7);
    EXPECT_EQ(enemy->getLayerControlData(), record(7));

    enemy->setVital(50.0f, 100.0f);
    EXPECT_TRUE(call(QorSetLayer::kCodeNear, enemy.get(), 7));
    EXPECT_TRUE(call(QorSetLayer::kCodeRelease, enemy.get(), 7));
    EXPECT_EQ(record(7)->mVital, 50.0f);
    EXPECT_EQ(record(7)->mDead, 0);

    EXPECT_TRUE(call(QorSetLayer::kCodeCreate, nullptr, 7));
    cActWork::SPtr again(new cActWork());
    cSetLayerControlData* kept = record(7);
    call(QorSetLayer::kCodeCreated, again.get(), 7);
    EXPECT_EQ(record(7), kept) << "the record outlives its works";
    again->hitInitialize(cHitWork::HitInitializeParams(2, kAttacks, 1, kDefenses, 1, {100.0f}, nullptr, 0));
    EXPECT_EQ(again->getVitalTotal(), 50.0f);
}

TEST_F(SetLayerCallback, KilledOrVanishedPlacementsStayDeadUnlessTheyMayReturn) {
    struct Case {
        const char* what;
        bool killed;    // vital emptied while in the area
        bool mayReturn; // the record's return flag
        bool recreated;
    };
    const Case cases[] = {
        {"killed enemy", true, false, false},
        {"work gone while near", false, false, false},
        {"dead item", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control->mControlData.clear();
        cActWork::SPtr work = makeEnemy(10.0f);
        call(QorSetLayer::kCodeCreated, work.get(), 3);
        record(3)->mFlag = c.mayReturn;
        if (c.killed) {
            work->setVital(0.0f, 10.0f);
            call(QorSetLayer::kCodeNear, work.get(), 3);
        } else {
            call(QorSetLayer::kCodeNear, nullptr, 3);
        }
        EXPECT_EQ(record(3)->mDead, 1);
        EXPECT_EQ(record(3)->mVital, -1.0f);
        EXPECT_EQ(call(QorSetLayer::kCodeCreate, nullptr, 3), c.recreated);
    }
    // A killed record survives a retry's copy of the placements.
    cSetLayerControlDataMap copy;
    cRestartPoint::copyControlData(control->mControlData, copy);
    EXPECT_EQ(copy.at(3)->mDead, 1);
}

TEST_F(SetLayerCallback, WorksWithoutHitPartsMakeNoRecord) {
    cWork::SPtr plain(new cWork());
    for (int32_t kind : {0, 1, 2}) call(kind, plain.get(), 4);
    EXPECT_TRUE(control->mControlData.empty());
    EXPECT_TRUE(call(QorSetLayer::kCodeCreate, nullptr, 4));
    // A record made for an earlier hit work still decides.
    cActWork::SPtr enemy = makeEnemy(10.0f);
    call(QorSetLayer::kCodeCreated, enemy.get(), 4);
    call(QorSetLayer::kCodeRelease, nullptr, 4);
    EXPECT_FALSE(call(QorSetLayer::kCodeCreate, nullptr, 4));
}

} // namespace
