#include "game/hit/OzrcHitSys.h"
#include "game/work/cHitInfo.h"
#include "tests/game/hit/HitTestParty.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using hittest::Party;
using hittest::RecordingInfo;
using hittest::Request;

struct HitSys : ::testing::Test {
    void SetUp() override {
        QorSHitEng::create()->setContext(&world);
        system = OzrcHitSys::create();
        system->setHitInfo(info.get());
    }
    void TearDown() override {
        OzrcHitSys::destroy();
        QorSHitEng::destroy();
    }

    // Registers the parties and runs one pass, as the hit control does.
    void pass(std::initializer_list<Party*> parties, QorObjParams* view) {
        QorSHitEng::getInstance()->clearAll();
        info->requests.clear();
        for (Party* party : parties) party->enter();
        system->update(view);
    }

    std::vector<Request> requestsFrom(const OzrcHitParams* first) const {
        std::vector<Request> out;
        std::copy_if(info->requests.begin(), info->requests.end(), std::back_inserter(out),
                     [&](const Request& r) { return r.first == first; });
        return out;
    }

    OzrcHitParams* screen() { return system->getScreen().mHitParams.get(); }

    QorHitContext world;
    QorObjParams camera;
    OzrcHitSys* system = nullptr;
    QorTSharedPointer<RecordingInfo> info = new RecordingInfo;
};

class FieldInfo : public OzrcHitInfo {
public:
    const CodeField* getCodeFields() const override { return kFields; }
    uint32_t getCodeFieldCount() const override { return 2; }
    static constexpr CodeField kFields[] = {{0xFFFFu, 0}, {0xFF00u, 36}};
};

TEST(HitInfo, CodeFieldsMaskThenShiftModulo32) {
    const cHitInfo game;
    EXPECT_EQ(game.getCodeField(0x12345678u, 0), 0x5678u);
    EXPECT_EQ(game.getCodeField(0x12345678u, 1), 0x5678u);
    const FieldInfo fields;
    EXPECT_EQ(fields.getCodeField(0x12345678u, 1), 0x560u);
    EXPECT_EQ(fields.getCodeField(0x12345678u, 2), 0u); // past the table
    EXPECT_EQ(OzrcHitInfo().getCodeField(0x12345678u, 0), 0u);
}

TEST(HitInfo, TheGamesDescriptionAnswersItsTables) {
    const cHitInfo game;
    EXPECT_EQ(game.getGroupCount(), 3u);
    ASSERT_EQ(game.getJudgePairCount(), 7u);
    const int32_t pairs[7][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(game.getJudgePairs()[i].attackGroup, pairs[i][0]);
        EXPECT_EQ(game.getJudgePairs()[i].defenseGroup, pairs[i][1]);
    }
    EXPECT_EQ(game.getSystemGroup(), 2);
    EXPECT_FALSE(game.getStartParity());
    EXPECT_EQ(game.getValue11(), -1);
    EXPECT_EQ(game.getValue16(), 0);
    EXPECT_EQ(game.getValue19(), 3);
    EXPECT_EQ(game.getDTI(), &OzrcHitInfo::sMyDTI);
    const OzrcHitInfo base;
    EXPECT_EQ(base.getValue17(), -1);
    EXPECT_EQ(base.getSystemGroup(), -1);
}

TEST_F(HitSys, TheBaseDescriptionJudgesNothingYetEmptiesTheFrame) {
    system->setHitInfo(new OzrcHitInfo);
    system->resetHitControl();
    EXPECT_EQ(screen(), nullptr);
    Party attacker(0, 0), defender(1, 1);
    attacker.attack({0, 0, 4, 4, 0});
    defender.defend({0, 0, 4, 4, 0});
    system->addDirectAttack(attacker.record.get(), 1, defender.record.get());
    hittest::Block stale(hittest::Side({attacker.record.get(), &attacker.attacks[0], {}}, 0),
                         hittest::Side({defender.record.get(), &defender.defenses[0], {}}, 0));
    stale.addRef();
    system->getJudgeListCtrl().add(&stale);

    pass({&attacker, &defender}, &camera);
    EXPECT_TRUE(system->getJudgeListCtrl().getCurrentList().empty());
    EXPECT_TRUE(system->getDirectAttacks().empty());
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(stale.getRefCount(), 1);
    // No pair was judged, so the contacts wait unfinished in no callback.
    EXPECT_TRUE(attacker.record->mContacts.empty());
}

TEST_F(HitSys, WithoutADescriptionNothingHappens) {
    system->setHitInfo(nullptr);
    Party attacker(0, 0), defender(1, 1);
    system->addDirectAttack(attacker.record.get(), 1, defender.record.get());
    system->addDirectAttack(nullptr, 1, defender.record.get());
    system->resetHitControl();
    system->update(&camera);
    EXPECT_EQ(system->getDirectAttacks().size(), 1u);
}

TEST_F(HitSys, TheScreenMeetsEveryRegisteredDefence) {
    system->resetHitControl();
    ASSERT_NE(screen(), nullptr);
    for (const HitRectList* list :
         {&system->getScreen().mRectSet.mAttack, &system->getScreen().mRectSet.mDefense}) {
        ASSERT_EQ(list->size(), 1u);
        const HitRect& r = list->data()[0];
        EXPECT_EQ(r.centerX, 0);
        EXPECT_EQ(r.centerY, 0);
        EXPECT_EQ(r.width, 0x3FFFFFFF);
        EXPECT_EQ(r.height, 0x3FFFFFFF);
        EXPECT_EQ(r.tag, 0xFFFFFFFEu);
    }
    EXPECT_EQ(screen()->mAttackGroup, 2);
    EXPECT_EQ(screen()->mDefenseGroup, 2);
    EXPECT_EQ(screen()->mContactCallback, &OzrcHitSys::onContacts);

    Party d0(5, 0), d1(5, 1), d2(5, 2), attacker(0, 5);
    d0.defend({100000, -5000, 2, 2, 1});
    d1.defend({-3000, 70000, 2, 2, 2});
    d2.defend({50, 50, 2, 2, 3});
    attacker.attack({0, 0, 2, 2, 4});
    pass({&d0, &d1, &d2, &attacker}, &camera);

    const std::vector<Request> fromScreen = requestsFrom(screen());
    ASSERT_EQ(fromScreen.size(), 3u);
    for (const Request& r : fromScreen) EXPECT_EQ(r.firstTag, 0xFFFFFFFEu);
    EXPECT_EQ(fromScreen[0].second, d0.record.get());
    EXPECT_EQ(fromScreen[1].second, d1.record.get());
    EXPECT_EQ(fromScreen[2].second, d2.record.get());
    // An attack registered in group 0 meets the screen's defence.
    const std::vector<Request> fromAttacker = requestsFrom(attacker.record.get());
    ASSERT_EQ(fromAttacker.size(), 1u);
    EXPECT_EQ(fromAttacker[0].second, screen());
    EXPECT_EQ(info->judged, 1);
    EXPECT_EQ(info->blocksJudged, 4u);
    EXPECT_TRUE(system->getJudgeListCtrl().getCurrentList().empty());

    // Without a camera the screen takes no part.
    pass({&d0, &d1, &d2, &attacker}, nullptr);
    EXPECT_TRUE(requestsFrom(screen()).empty());
    EXPECT_TRUE(requestsFrom(attacker.record.get()).empty());
    EXPECT_EQ(info->judged, 2);
}

TEST_F(HitSys, DirectAttacksStandOnTheScreenBlocksOfTheirTarget) {
    system->resetHitControl();
    Party first(0, 0), second(0, 0), target(1, 1), bystander(1, 1);
    target.defend({10, 20, 4, 6, 0x22}).defend({-8, 2, 2, 2, 0x11});
    bystander.defend({0, 0, 2, 2, 0x33});
    system->addDirectAttack(first.record.get(), 7, target.record.get());
    system->addDirectAttack(second.record.get(), 9, target.record.get());
    system->addDirectAttack(nullptr, 5, target.record.get());
    {
        Party gone(0, 0);
        system->addDirectAttack(gone.record.get(), 11, target.record.get());
    }
    ASSERT_EQ(system->getDirectAttacks().size(), 3u);
    pass({&first, &second, &target, &bystander}, &camera);

    std::vector<Request> direct;
    for (const Request& r : info->requests)
        if (r.first != screen()) direct.push_back(r);
    ASSERT_EQ(direct.size(), 4u);
    // Queue order; within an attack the target's codes ascend (0x11 before 0x22).
    const struct {
        OzrcHitParams* attacker;
        uint32_t tag;
        uint32_t targetTag;
        float x, y;
    } expected[] = {{first.record.get(), 7, 0x11, -8, 2},
                    {first.record.get(), 7, 0x22, 10, 20},
                    {second.record.get(), 9, 0x11, -8, 2},
                    {second.record.get(), 9, 0x22, 10, 20}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(direct[i].first, expected[i].attacker);
        EXPECT_EQ(direct[i].firstTag, expected[i].tag);
        EXPECT_FLOAT_EQ(direct[i].firstBox.centerX, expected[i].x);
        EXPECT_FLOAT_EQ(direct[i].firstBox.centerY, expected[i].y);
        EXPECT_EQ(direct[i].firstBox.width, 0.0f);
        EXPECT_EQ(direct[i].firstBox.height, 0.0f);
        EXPECT_EQ(direct[i].second, target.record.get());
        EXPECT_EQ(direct[i].secondTag, expected[i].targetTag);
        EXPECT_FLOAT_EQ(direct[i].secondBox.centerX, expected[i].x);
    }
    EXPECT_TRUE(system->getDirectAttacks().empty());

    // Resolved once: the next pass has none.
    pass({&first, &second, &target, &bystander}, &camera);
    EXPECT_TRUE(requestsFrom(first.record.get()).empty());
}

TEST_F(HitSys, ADirectAttackOnATargetTheScreenMissesIsDropped) {
    system->resetHitControl();
    Party attacker(0, 0), target(1, 1);
    system->addDirectAttack(attacker.record.get(), 7, target.record.get());
    pass({&attacker, &target}, &camera); // the target has no defence rectangle
    EXPECT_TRUE(info->requests.empty());
    EXPECT_TRUE(system->getDirectAttacks().empty());

    system->addDirectAttack(attacker.record.get(), 7, target.record.get());
    system->resetHitControl();
    EXPECT_TRUE(system->getDirectAttacks().empty());
}

TEST_F(HitSys, BlocksOfOneAttackerFollowThePartnersMaskedTags) {
    system->resetHitControl();
    Party attacker(0, 5), d1(5, 1), d2(5, 1), d3(5, 1);
    attacker.attack({0, 0, 8, 8, 1});
    d1.defend({0, 0, 2, 2, 0x20000001});
    d2.defend({0, 0, 2, 2, 0x10000002});
    d3.defend({0, 0, 2, 2, 0x20000003});
    pass({&attacker, &d1, &d2, &d3}, &camera);
    const std::vector<Request> blocks = requestsFrom(attacker.record.get());
    // The screen's defence tag masks to 0xF0000000: it comes last.
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].second, d2.record.get());
    EXPECT_EQ(blocks[1].second, d1.record.get());
    EXPECT_EQ(blocks[2].second, d3.record.get());
    EXPECT_EQ(blocks[3].second, screen());
}

} // namespace
