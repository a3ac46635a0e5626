#include "game/hud/cHudWorkMoneyText.h"

#include "engine/core/QorLittleEndian.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <string>

namespace {

class MoneyText : public HudFixture {
public:
    void setMoney(uint32_t slot, uint32_t amount) {
        storeUnaligned<uint32_t>(save->getGameData(slot) + Save::kMoneyOffset, amount);
    }
    static std::string shown(const cHudWorkMoneyText& money) { return money.mText->mShownText.getText(); }
};

TEST_F(MoneyText, AmountsShowRightAlignedWithThreeSpacesAndAPlusPastTheCap) {
    EXPECT_STREQ(cHudWorkMoneyText::sMyDTI.getName(), "cHudWorkMoneyText");
    EXPECT_EQ(cHudWorkMoneyText::sMyDTI.getParent(), &cHudWork::sMyDTI);
    struct Row {
        uint32_t amount;
        const char* text;
        int32_t kept;
    };
    const Row rows[] = {{0, "0   ", 0},
                        {9999999, "9999999   ", 9999999},
                        {10000000, "9999999+   ", 10000000},
                        {4294967295u, "9999999+   ", 10000000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.amount);
        setMoney(0, row.amount);
        const auto money = addTopLevel(new cHudWorkMoneyText);
        EXPECT_EQ(shown(*money), row.text);
        EXPECT_EQ(money->mShownAmount, row.kept);
        EXPECT_EQ(money->mText->mHorizontalAlign, 2);
        EXPECT_EQ(money->mText->mVerticalAlign, 1);
        EXPECT_EQ(money->mText->mTextSprite->mStyle.size, getTextStylePreset(15).size);
        EXPECT_EQ(money->mText->mDrawPriority, 224);
        EXPECT_EQ(money->mText->mParentParams, money.get());
        money->raisePriority();
        EXPECT_EQ(money->mText->mDrawPriority, 240);
        money->detach(false);
    }
}

TEST_F(MoneyText, OnlyAChangedShownAmountLaysTheTextOutAgain) {
    const auto money = addTopLevel(new cHudWorkMoneyText);
    money->setAmount(12345678);
    EXPECT_EQ(shown(*money), "9999999+   ");
    // A text put in by hand stays while the capped amount stays.
    money->mText->mShownText = QorString("kept");
    money->setAmount(20000000);
    EXPECT_EQ(shown(*money), "kept");
    // Down to the cap itself loses the plus sign; up past it brings it back.
    money->setAmount(9999999);
    EXPECT_EQ(shown(*money), "9999999   ");
    money->setAmount(10000000);
    EXPECT_EQ(shown(*money), "9999999+   ");
    money->detach(false);
}

TEST_F(MoneyText, TheDisplayFollowsTheCurrentSlotsMoneyEachFrame) {
    setMoney(0, 50);
    setMoney(3, 777);
    const auto money = addTopLevel(new cHudWorkMoneyText);
    EXPECT_EQ(shown(*money), "50   ");
    setMoney(0, 60);
    step();
    EXPECT_EQ(shown(*money), "60   ");
    save->setCurrentSlot(3);
    step();
    EXPECT_EQ(shown(*money), "777   ");
    save->setCurrentSlot(25);
    step();
    EXPECT_EQ(shown(*money), "60   ") << "slot 0 for an index of 20 or more";
    money->detach(false);
}

} // namespace
