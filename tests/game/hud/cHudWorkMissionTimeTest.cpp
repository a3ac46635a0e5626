#include "game/hud/cHudWorkMissionTime.h"

#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

using MissionTimerPtr = QorTSharedPointer<cHudWorkMissionTime>;

class MissionTime : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleMissionTimeLayout();
        addSequenceResource(tools::kSampleMissionTimeKey, layout);
        setTimerOption(true);
    }
    void TearDown() override {
        if (timer) timer->detach(false);
        timer.reset();
        HudFixture::TearDown();
    }

    void setTimerOption(bool on) {
        // Bit 1 lies in the word's low byte.
        uint8_t* bits = save->getSystemData() + Save::kOptionBitsOffset;
        bits[0] = uint8_t(on ? bits[0] | 2 : bits[0] & ~2);
    }
    cHudWorkMissionTime& make(int32_t mode = 0) {
        timer = addTopLevel(new cHudWorkMissionTime(mode, 0, 0, 0));
        return *timer;
    }
    // The digit animation on each of the six digit nodes, as digits (-1 for another).
    std::vector<int> digits() const {
        std::vector<int> shown;
        for (const uint32_t node : cHudWorkMissionTime::kDigitNodes) {
            const uint32_t id = timer->mNodes[node]->getSequenceId();
            int found = -1;
            for (int d = 0; d < 10; ++d)
                if (calcNameHash(std::to_string(d).c_str()) == id) found = d;
            shown.push_back(found);
        }
        return shown;
    }
    float layoutY() const { return timer->mLayout->mLocalMatrix.getPosition().y; }

    MissionTimerPtr timer;
};

TEST_F(MissionTime, TheDigitFormPlaysTheSixFiguresOnlyWhenTheCounterChanges) {
    EXPECT_STREQ(cHudWorkMissionTime::sMyDTI.getName(), "cHudWorkMissionTime");
    EXPECT_EQ(cHudWorkMissionTime::sMyDTI.getParent(), &cHudWork::sMyDTI);
    gameManager->mMissionTime = 90548;
    make();
    EXPECT_EQ(timer->mLayout->getSequenceId(), calcNameHash("レイアウト"));
    EXPECT_EQ(timer->mLayout->getDrawPriority(), 224);
    EXPECT_EQ(layoutY(), 192.0f);
    EXPECT_EQ(timer->mInheritFlags & 0x58, 0);
    for (const auto& node : timer->mNodes) ASSERT_TRUE(node);
    // Drawn by the constructor's refresh.
    EXPECT_EQ(digits(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(timer->mLastTicks, 90548u);

    // The same counter replays nothing: a digit put back by hand stays.
    timer->mNodes[0]->playSequence(calcNameHash("9"), timer->mPlayerName, 0, 0.0f);
    step();
    EXPECT_EQ(digits()[0], 9);
    gameManager->mMissionTime = 719999 + 5;
    step();
    EXPECT_EQ(digits(), (std::vector<int>{9, 9, 5, 9, 9, 9}));
}

TEST_F(MissionTime, TheTimerOptionHidesTheCockpitFormWithoutRedrawing) {
    setTimerOption(false);
    gameManager->mMissionTime = 90548;
    make();
    EXPECT_EQ(timer->mVisible, 0);
    EXPECT_EQ(timer->mLastTicks, ~uint64_t(0));
    EXPECT_EQ(digits(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    step(2);
    EXPECT_EQ(timer->mVisible, 0);
    setTimerOption(true);
    step();
    EXPECT_EQ(timer->mVisible, 1);
    EXPECT_EQ(digits(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(MissionTime, TheCockpitFormSlidesOutAndInAtItsSpeeds) {
    make();
    // The slide starts from 0 while the layout was placed out of view.
    step();
    EXPECT_EQ(layoutY(), 8.0f);
    step(22);
    EXPECT_EQ(layoutY(), 184.0f);
    step();
    EXPECT_EQ(layoutY(), 192.0f);
    step();
    EXPECT_EQ(layoutY(), 192.0f);

    timer->setShown(1, 0);
    step();
    EXPECT_EQ(layoutY(), 184.0f);
    step(30);
    EXPECT_EQ(layoutY(), 0.0f);
    timer->setShown(0, 1);
    step();
    EXPECT_EQ(layoutY(), 12.0f);
    // At half speed half the distance.
    step(1, 0.5f);
    EXPECT_EQ(layoutY(), 18.0f);
}

TEST_F(MissionTime, TheTextFormsAlignAndPickTheirColons) {
    useText();
    gameManager->mMissionTime = 90548;
    struct Row {
        int32_t mode;
        // -1: no resolver.
        int language;
        int32_t align;
        const char* text;
    };
    for (const Row& row : {Row{1, 10, 2, "12:34:56"}, Row{2, 0, 1, "12：34：56"}, Row{7, 1, 1, "12：34：56"},
                           Row{1, -1, 2, "12：34：56"}}) {
        SCOPED_TRACE(testing::Message() << row.mode << " in " << row.language);
        if (row.language >= 0) suffix->setLanguage(row.language);
        setCurrentSuffix(row.language >= 0 ? suffix.get() : nullptr);
        // The option only hides the cockpit form.
        setTimerOption(false);
        make(row.mode);
        ASSERT_TRUE(timer->mTextTask);
        EXPECT_FALSE(timer->mLayout);
        EXPECT_EQ(timer->mVisible, 1);
        EXPECT_EQ(timer->mTextTask->mParentParams, static_cast<QorObjParams*>(timer.get()));
        EXPECT_EQ(timer->mTextTask->mDrawPriority, 224);
        EXPECT_EQ(timer->mTextTask->mShownText.getText(), std::string(row.text));
        EXPECT_EQ(timer->mTextTask->mHorizontalAlign, row.align);
        EXPECT_EQ(timer->mTextTask->mVerticalAlign, 1);
        step();
        timer->detach(false);
    }
    setCurrentSuffix(suffix.get());
}

} // namespace
