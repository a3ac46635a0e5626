#include "game/hud/cHudWorkCokRushCounter.h"

#include "tests/game/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

using Counter = QorTSharedPointer<cHudWorkCokRushCounter>;

class RushCounter : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleRushCounterLayout();
        addSequenceResource(tools::kSampleRushCounterKey, layout);
    }

    // Open at the count, slid in.
    Counter makeOpen(int32_t count) {
        Counter counter = addTopLevel(new cHudWorkCokRushCounter);
        counter->open(count);
        step(12);
        return counter;
    }

    static uint32_t digit(int d) { return calcNameHash(std::to_string(d).c_str()); }
    // Ones then tens, of the digits and of the roll sequences.
    static std::vector<uint32_t> shown(const Counter& counter) {
        return {counter->mDigits[0]->getSequenceId(), counter->mDigits[1]->getSequenceId(),
                counter->mRolls[0]->getSequenceId(), counter->mRolls[1]->getSequenceId()};
    }
    static std::vector<float> state(const QorObjSeq* seq) {
        const math::Vector3 p = seq->mLocalMatrix.getPosition();
        return {p.x, p.y, seq->mModColor.a, float(seq->mVisible)};
    }
};

TEST_F(RushCounter, OpensAndClosesWithItsLayoutAnimations) {
    EXPECT_STREQ(cHudWorkCokRushCounter::sMyDTI.getName(), "cHudWorkCokRushCounter");
    EXPECT_EQ(cHudWorkCokRushCounter::sMyDTI.getParent(), &cHudWork::sMyDTI);
    Counter counter = addTopLevel(new cHudWorkCokRushCounter);
    // It follows its owner's colours and time scale.
    EXPECT_EQ(counter->mInheritFlags & 0x58, 0x58);
    EXPECT_EQ(counter->mLayout->getDrawPriority(), 224);
    EXPECT_EQ(counter->mDigits[0].get(), nullptr);

    counter->mVisible = 0;
    counter->open(12);
    step();
    EXPECT_EQ(counter->mVisible, 1);
    EXPECT_EQ(counter->mLayout->getSequenceId(), calcNameHash("レイアウト_イン"));
    EXPECT_EQ(shown(counter), (std::vector<uint32_t>{digit(2), digit(1), digit(3), digit(1)}));
    // The roll sequences lie on the digit nodes, hidden.
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(counter->mRolls[i]->mParentParams,
                  counter->mLayout->findNode(calcNameHash(i == 0 ? "数字1桁" : "数字2桁")));
        EXPECT_EQ(counter->mRolls[i]->mVisible, 0);
    }
    // A close during the slide-in replaces it at once.
    step(3);
    counter->close();
    EXPECT_EQ(counter->mActionHash, calcNameHash("coActionClose"));
    step();
    EXPECT_EQ(counter->mLayout->getSequenceId(), calcNameHash("レイアウト_アウト"));
    int frames = 1;
    while (frames < 30 && counter->mVisible) {
        step();
        ++frames;
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
}

TEST_F(RushCounter, ACountChangeFlashesAndRollsThePlacesThatChange) {
    struct Row {
        int32_t from, to;
        bool tensRoll;
        int ones, tens, rollOnes, rollTens;
    };
    for (const Row& row :
         {Row{6, 5, false, 5, 0, 6, 0}, Row{11, 10, false, 0, 1, 1, 1}, Row{10, 9, true, 9, 0, 0, 1},
          Row{3, 7, false, 7, 0, 8, 0}, Row{3, 105, false, 5, 0, 6, 0}, Row{3, -3, false, 3, 9, 4, 9}}) {
        SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to);
        Counter counter = makeOpen(row.from);
        counter->setCount(row.to);
        EXPECT_EQ(counter->mActionHash, calcNameHash("coActionExecute"));
        step();
        EXPECT_EQ(counter->mFlash->getSequenceId(), calcNameHash("フラッシュ"));
        EXPECT_EQ(shown(counter), (std::vector<uint32_t>{digit(row.ones), digit(row.tens),
                                                         digit(row.rollOnes), digit(row.rollTens)}));
        EXPECT_EQ(counter->mRolls[0]->mVisible, 1);
        EXPECT_EQ(counter->mRolls[1]->mVisible, row.tensRoll ? 1 : 0);
        EXPECT_EQ(state(counter->mDigits[1].get())[2], row.tensRoll ? 0.125f : 1.0f);
        counter->detach(false);
    }
}

TEST_F(RushCounter, TheRollMovesTheNewDigitInAndTheOldOneOut) {
    Counter counter = makeOpen(5);
    // The same count again: no flash, no roll.
    counter->setCount(5);
    EXPECT_EQ(counter->mActionHash, calcNameHash("coActionOpen"));
    counter->setCount(4);
    step();
    EXPECT_EQ(state(counter->mDigits[0].get()), (std::vector<float>{0.0f, 10.5f, 0.125f, 1.0f}));
    EXPECT_EQ(state(counter->mRolls[0].get()), (std::vector<float>{0.0f, -1.5f, 0.875f, 1.0f}));
    // A new count during the roll starts it again.
    step(3);
    counter->setCount(3);
    step();
    EXPECT_EQ(state(counter->mDigits[0].get())[1], 10.5f);
    step(7);
    EXPECT_EQ(state(counter->mDigits[0].get())[1], 0.0f);
    EXPECT_EQ(counter->mRolls[0]->mVisible, 1);
    step();
    EXPECT_TRUE(counter->mDigits[0]->mLocalMatrix.isIdentity());
    EXPECT_EQ(counter->mDigits[0]->mModColor.a, 1.0f);
    EXPECT_EQ(counter->mRolls[0]->mVisible, 0);
}

TEST_F(RushCounter, TheRollFollowsItsOwnersTimeScale) {
    Counter counter = makeOpen(5);
    QorObjParams slow;
    slow.mSpeed = 0.5f;
    counter->mParentParams = &slow;
    counter->setCount(4);
    step();
    EXPECT_EQ(state(counter->mDigits[0].get())[1], 11.25f);
    counter->mParentParams = nullptr;
}

} // namespace
