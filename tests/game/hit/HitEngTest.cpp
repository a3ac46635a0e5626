#include "game/hit/QorSHitEng.h"
#include "tests/game/hit/HitTestParty.h"

#include <gtest/gtest.h>

namespace {

using hittest::Party;

struct HitEng : ::testing::Test {
    void SetUp() override { QorSHitEng::create()->setContext(&world); }
    void TearDown() override { QorSHitEng::destroy(); }

    static size_t count(const Party& party) {
        size_t n = 0;
        for (const auto& [key, list] : party.record->mContacts) n += list.size();
        return n;
    }

    QorHitContext world;
};

TEST_F(HitEng, OverlapsFollowTheRectanglesAndTheirOwners) {
    enum Owners { kOwn, kShared, kNone };
    struct Case {
        const char* name;
        HitRect attack;
        HitRect defense;
        Owners owners;
        float attackerScaleX;
        size_t contacts;
    };
    const Case cases[] = {
        {"touching edges", {0, 0, 10, 10, 0}, {10, 0, 10, 10, 0}, kOwn, 1.0f, 1},
        {"one unit apart", {0, 0, 10, 10, 0}, {11, 0, 10, 10, 0}, kOwn, 1.0f, 0},
        {"touching top", {0, 0, 10, 10, 0}, {0, 10, 10, 10, 0}, kOwn, 1.0f, 1},
        {"zero width on the edge", {5, 0, 0, 10, 0}, {10, 0, 10, 10, 0}, kOwn, 1.0f, 1},
        {"zero width short of it", {4, 0, 0, 10, 0}, {10, 0, 10, 10, 0}, kOwn, 1.0f, 0},
        {"same owner", {0, 0, 10, 10, 0}, {0, 0, 10, 10, 0}, kShared, 1.0f, 0},
        {"both ownerless", {0, 0, 10, 10, 0}, {0, 0, 10, 10, 0}, kNone, 1.0f, 0},
        {"mirrored onto it", {20, 0, 4, 4, 0}, {-20, 0, 2, 2, 0}, kOwn, -1.0f, 1},
        {"mirrored away", {20, 0, 4, 4, 0}, {20, 0, 2, 2, 0}, kOwn, -1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Party attacker(0, 0, c.owners != kNone);
        Party defender(1, 1, c.owners != kNone);
        if (c.owners == kShared) defender.record->mOwner = attacker.owner.get();
        attacker.parent.mLocalMatrix.setScaling(c.attackerScaleX, 1.0f, 1.0f);
        attacker.attack(c.attack).enter();
        defender.defend(c.defense).enter();
        QorSHitEng::getInstance()->judgeGroups(0, 1);
        EXPECT_EQ(count(attacker), c.contacts);
        EXPECT_EQ(count(defender), c.contacts);
        world = QorHitContext();
    }
}

TEST_F(HitEng, AContactRecordsBothSidesWithWorldBoxes) {
    Party attacker(0, 0), defender(1, 1);
    attacker.parent.mLocalMatrix.setScaling(-1.0f, 2.0f, 1.0f);
    attacker.node.mLocalMatrix.setTranslation(3.0f, 0.0f, 0.0f);
    attacker.attack({10, 1, 4, 6, 0x30000007}).enter();
    defender.defend({-13, 2, 2, 2, 0x50000001}).enter();
    QorSHitEng::getInstance()->judgeGroups(0, 1);

    ASSERT_EQ(attacker.record->mContacts.count(0x50000000u), 1u);
    const QorSHitEng::QorHitContact& mine = attacker.record->mContacts[0x50000000u][0];
    EXPECT_EQ(mine.flags, 4u);
    EXPECT_EQ(mine.self.get(), attacker.record.get());
    EXPECT_EQ(mine.partner.get(), defender.record.get());
    EXPECT_EQ(mine.ownRect->tag, 0x30000007u);
    EXPECT_EQ(mine.partnerRect->tag, 0x50000001u);
    // Centre (10 + 3) mirrored, y doubled; the sizes stay positive.
    EXPECT_FLOAT_EQ(mine.ownBox.centerX, -13.0f);
    EXPECT_FLOAT_EQ(mine.ownBox.centerY, 2.0f);
    EXPECT_FLOAT_EQ(mine.ownBox.width, 4.0f);
    EXPECT_FLOAT_EQ(mine.ownBox.height, 12.0f);

    ASSERT_EQ(defender.record->mContacts.count(0x30000000u), 1u);
    const QorSHitEng::QorHitContact& theirs = defender.record->mContacts[0x30000000u][0];
    EXPECT_EQ(theirs.flags, 8u);
    EXPECT_EQ(theirs.partner.get(), attacker.record.get());
    EXPECT_FLOAT_EQ(theirs.partnerBox.centerX, -13.0f);
    EXPECT_FLOAT_EQ(theirs.ownBox.width, 2.0f);
}

TEST_F(HitEng, TheWalkStopsBelowTheWorldsStopNode) {
    Party attacker(0, 0), defender(1, 1);
    // A far-off camera above the attacker's parent does not move it.
    QorObjParams camera;
    camera.mLocalMatrix.setTranslation(1000.0f, 0.0f, 0.0f);
    attacker.parent.mParentParams = &camera;
    world.mStopNode = &camera;
    attacker.attack({0, 0, 2, 2, 0}).enter();
    defender.defend({0, 0, 2, 2, 0}).enter();
    QorSHitEng::getInstance()->judgeGroups(0, 1);
    EXPECT_EQ(count(attacker), 1u);
}

TEST_F(HitEng, ARecordRegisteredTwiceRecordsEachOverlapTwice) {
    Party attacker(0, 0), defender(1, 1);
    attacker.attack({0, 0, 4, 4, 0});
    defender.defend({0, 0, 4, 4, 0}).enter();
    attacker.enter();
    QorSHitEng::getInstance()->add(attacker.record.get());
    QorSHitEng::getInstance()->judgeGroups(0, 1);
    EXPECT_EQ(count(attacker), 2u);
    EXPECT_EQ(count(defender), 2u);
}

TEST_F(HitEng, ADisabledAttackStillDefendsAndTheReverse) {
    Party a(0, 1), b(1, 0);
    a.attack({0, 0, 4, 4, 0}).defend({0, 0, 4, 4, 0}).enter();
    b.attack({0, 0, 4, 4, 0}).defend({0, 0, 4, 4, 0}).enter();
    a.record->mAttackEnabled = 0;
    QorSHitEng& engine = *QorSHitEng::getInstance();
    engine.judgeGroups(0, 0); // a attacks nothing
    EXPECT_EQ(count(b), 0u);
    engine.judgeGroups(1, 1); // b attacks a, which still defends
    EXPECT_EQ(count(a), 1u);
    EXPECT_EQ(count(b), 1u);

    a.record->mContacts.clear();
    b.record->mContacts.clear();
    a.record->mAttackEnabled = 1;
    a.record->mDefenseEnabled = 0;
    engine.judgeGroups(1, 1);
    EXPECT_EQ(count(b), 0u);
    engine.judgeGroups(0, 0);
    EXPECT_EQ(count(b), 1u);
}

TEST_F(HitEng, AnUnregisteredGroupRecordsNothing) {
    Party attacker(0, 0);
    attacker.attack({0, 0, 4, 4, 0}).enter();
    QorSHitEng::getInstance()->judgeGroups(0, 5);
    EXPECT_EQ(count(attacker), 0u);
    EXPECT_TRUE(world.mDefenseLists.at(5).empty());
}

TEST_F(HitEng, WithoutAWorldNothingHappens) {
    Party attacker(0, 0), defender(0, 0);
    attacker.attack({0, 0, 4, 4, 0});
    defender.defend({0, 0, 4, 4, 0});
    QorSHitEng& engine = *QorSHitEng::getInstance();
    engine.setContext(nullptr);
    attacker.enter();
    defender.enter();
    engine.judgeGroups(0, 0);
    engine.finishGroup(0);
    engine.clearAll();
    EXPECT_TRUE(world.mAttackLists.empty());
    EXPECT_EQ(count(attacker), 0u);
}

int gCalls = 0;
size_t gContactsSeen = 0;

void countCall(QorSHitEng::QorHitParams*, QorSHitEng::ContactMap& contacts) {
    ++gCalls;
    for (const auto& [key, list] : contacts) gContactsSeen += list.size();
}

TEST_F(HitEng, FinishingCallsEachRecordOnceAFrameAndEmptiesItsContacts) {
    Party a(0, 1), b(1, 0);
    a.attack({0, 0, 4, 4, 0}).defend({0, 0, 4, 4, 0}).enter();
    b.attack({0, 0, 4, 4, 0}).defend({0, 0, 4, 4, 0}).enter();
    a.record->mContactCallback = &countCall;
    QorSHitEng& engine = *QorSHitEng::getInstance();
    gCalls = 0;
    gContactsSeen = 0;
    engine.judgeGroups(0, 0);
    engine.judgeGroups(1, 1);
    engine.finishGroup(0);
    engine.finishGroup(1);
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(gContactsSeen, 2u); // as attacker and as defender
    EXPECT_TRUE(a.record->mContacts.empty());
    EXPECT_TRUE(b.record->mContacts.empty()); // no callback, still emptied

    // Clearing empties every list: nothing is judged until parties register again.
    engine.clearAll();
    engine.judgeGroups(0, 0);
    engine.finishGroup(0);
    EXPECT_EQ(gCalls, 1);
}

TEST_F(HitEng, ContactsGroupByTheMaskedTagInRecordingOrder) {
    Party attacker(0, 0), first(1, 1), second(1, 1);
    attacker.attack({0, 0, 4, 4, 0}).enter();
    first.defend({0, 0, 4, 4, 0x20000001}).defend({0, 0, 4, 4, 0x10000002}).enter();
    second.defend({0, 0, 4, 4, 0x20000003}).enter();
    QorSHitEng::getInstance()->judgeGroups(0, 1);
    const auto& contacts = attacker.record->mContacts;
    ASSERT_EQ(contacts.size(), 2u);
    ASSERT_EQ(contacts.at(0x20000000u).size(), 2u);
    EXPECT_EQ(contacts.at(0x20000000u)[0].partnerRect->tag, 0x20000001u);
    EXPECT_EQ(contacts.at(0x20000000u)[1].partnerRect->tag, 0x20000003u);
    EXPECT_EQ(contacts.at(0x10000000u)[0].partnerRect->tag, 0x10000002u);
}

TEST_F(HitEng, ADestroyedRecordIsSkipped) {
    Party attacker(0, 0);
    attacker.attack({0, 0, 4, 4, 0}).enter();
    {
        Party defender(1, 1);
        defender.defend({0, 0, 4, 4, 0}).enter();
    }
    QorSHitEng::getInstance()->judgeGroups(0, 1);
    EXPECT_EQ(count(attacker), 0u);
}

} // namespace
