#include "game/hud/cHudWorkBonusMessage.h"

#include "tests/game/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

using Bonus = QorTSharedPointer<cHudWorkBonusMessage>;

class BonusMessage : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout =
            tools::makeSampleBonusMessageLayout(tools::kSampleBonusMessageKeys[0]);
        addSequenceResource(tools::kSampleBonusMessageKeys[0], layout);
    }

    static uint32_t hashOf(const char* name) { return calcNameHash(name); }
    static float slotY(const Bonus& bonus, uint32_t slot) {
        return bonus->mSlots[slot].message->mLocalMatrix.getPosition().y;
    }
    static QorObjSeq::QorPlayer* player(const Bonus& bonus, uint32_t slot) {
        return bonus->mSlots[slot].message->getPlayer();
    }
};

TEST_F(BonusMessage, TheLanguagePicksTheResource) {
    const std::vector<std::pair<std::vector<uint8_t>, uint32_t>> rows = {{{0, 10, 11}, 0x1AB4AD84u},
                                                                         {{2}, 0x918331E9u},
                                                                         {{3}, 0xECFB8C6Fu},
                                                                         {{4}, 0xADD440E3u},
                                                                         {{5}, 0x600CA995u},
                                                                         {{6}, 0x11DB5C16u},
                                                                         {{1, 7, 8, 9, 12}, 0x6E0999ABu}};
    for (const auto& [languages, resource] : rows)
        for (const uint8_t language : languages)
            EXPECT_EQ(getBonusMessageSequenceId(language), resource) << int(language);
}

TEST_F(BonusMessage, CaptionsAndDigits) {
    EXPECT_STREQ(cHudWorkBonusMessage::sMyDTI.getName(), "cHudWorkBonusMessage");
    EXPECT_EQ(cHudWorkBonusMessage::sMyDTI.getParent(), &cHudWork::sMyDTI);
    struct Row {
        BonusMessageInfo info;
        const char* caption;
        std::vector<int> digits;
    };
    const Row rows[] = {
        {{0, 42, 0}, "QuickBreak", {4, 2}},
        {{1, 12345, 0}, "Aerial1", {2, 3, 4, 5}},
        {{1, 0, 3}, "Aerial3", {0}},
        {{1, 7, 9}, "Aerial5", {7}},
        {{2, 100, 0}, "AerialEX", {1, 0, 0}},
        {{3, 5, 0}, "Bounus", {5}},
        {{4, 9999, 0}, "XBreak", {9, 9, 9, 9}},
        {{7, 31, 0}, "Aerial5", {3, 1}},
    };
    Bonus bonus = addTopLevel(new cHudWorkBonusMessage);
    for (uint32_t i = 0; i < cHudWorkBonusMessage::kSlotCount; ++i) {
        EXPECT_EQ(bonus->mSlots[i].message->mVisible, 0);
        EXPECT_EQ(bonus->mSlots[i].message->getSequenceId(), hashOf("レイアウト"));
    }
    const uint32_t actionHash = bonus->mActionHash;
    // Slots go 0, 1, 2, 3, 0, ...: kind 7 keeps the caption slot 3 showed
    // for the fourth row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        const uint32_t used = bonus->mNextSlot;
        bonus->startMessage(row.info);
        step();
        EXPECT_EQ(bonus->mNextSlot, (used + 1) % 4);
        const cHudWorkBonusMessage::Slot& s = bonus->mSlots[used];
        EXPECT_EQ(s.message->mVisible, 1);
        EXPECT_EQ(s.caption->getSequenceId(), hashOf(row.caption));
        for (uint32_t j = 0; j < cHudWorkBonusMessage::kValuePlaces; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(s.values[j]->mVisible, j < row.digits.size() ? 1 : 0);
            if (j < row.digits.size()) {
                EXPECT_EQ(s.values[j]->getSequenceId(), hashOf(std::to_string(row.digits[j]).c_str()));
            }
        }
    }
    EXPECT_EQ(bonus->mActionHash, actionHash);
}

TEST_F(BonusMessage, SlotsAreTakenInTurnAndReplayFromTheStart) {
    Bonus bonus = addTopLevel(new cHudWorkBonusMessage);
    std::vector<uint32_t> taken;
    for (int i = 0; i < 5; ++i) {
        taken.push_back(bonus->mNextSlot);
        bonus->startMessage({0, i, 0});
        step(10);
    }
    EXPECT_EQ(taken, (std::vector<uint32_t>{0, 1, 2, 3, 0}));
    // Slot 0 again: replayed from its start.
    EXPECT_EQ(player(bonus, 0)->mTime, 10.0f);
}

TEST_F(BonusMessage, PushesMoveTheMessagesDownAndDimThem) {
    Bonus bonus = addTopLevel(new cHudWorkBonusMessage);
    bonus->startMessage({0, 1, 0});
    step(2);
    bonus->startMessage({0, 2, 0});
    step();
    EXPECT_NEAR(slotY(bonus, 0), -24.44f, 0.01f);
    const QorColor dim = bonus->mSlots[0].message->mModColor;
    EXPECT_EQ((std::vector<float>{dim.r, dim.g, dim.b, dim.a}),
              (std::vector<float>{0.75f, 0.75f, 0.75f, 1.0f}));
    // The new message in place and white.
    EXPECT_TRUE(bonus->mSlots[1].message->mLocalMatrix.isIdentity());
    EXPECT_EQ(bonus->mSlots[1].message->mModColor.r, 1.0f);
    step(5);
    EXPECT_EQ(slotY(bonus, 0), -80.0f);
    step();
    bonus->startMessage({0, 3, 0});
    step(6);
    EXPECT_EQ(slotY(bonus, 0), -160.0f);
    EXPECT_EQ(slotY(bonus, 1), -80.0f);
    // The third push leaves it where it is and skips to 135.
    bonus->startMessage({0, 4, 0});
    step();
    EXPECT_EQ(slotY(bonus, 0), -160.0f);
    EXPECT_EQ(player(bonus, 0)->mTime, 136.0f);
    EXPECT_EQ(bonus->mSlots[0].pushCount, 3u);
    // Its animation runs out: hidden.
    step(50);
    EXPECT_EQ(bonus->mSlots[0].message->mVisible, 0);
}

TEST_F(BonusMessage, APushThatInterruptsAPushStartsWhereThatOneWasHeading) {
    Bonus bonus = addTopLevel(new cHudWorkBonusMessage);
    bonus->startMessage({0, 1, 0});
    step();
    bonus->startMessage({0, 2, 0});
    step(2);
    EXPECT_GT(slotY(bonus, 0), -80.0f);
    bonus->startMessage({0, 3, 0});
    step();
    // Set at -80 and moving on towards -160.
    EXPECT_NEAR(slotY(bonus, 0), -80.0f - 80.0f * (1.0f - 25.0f / 36.0f), 0.01f);
}

TEST_F(BonusMessage, WithAllFourShowingTheNewMessageComesDownIntoPlace) {
    Bonus bonus = addTopLevel(new cHudWorkBonusMessage);
    for (int i = 0; i < 4; ++i) {
        bonus->startMessage({0, i, 0});
        step();
    }
    bonus->startMessage({0, 9, 0});
    step();
    // Slot 0 takes the new message: pushed from 80 above, dimmed.
    EXPECT_EQ(bonus->mSlots[0].pushCount, 0u);
    EXPECT_NEAR(slotY(bonus, 0), 80.0f * 25.0f / 36.0f, 0.01f);
    EXPECT_EQ(bonus->mSlots[0].message->mModColor.r, 0.75f);
    step(6);
    EXPECT_TRUE(bonus->mSlots[0].message->mLocalMatrix.isIdentity());
}

} // namespace
