#include "game/hud/cHudText.h"

#include "game/text/TextStylePresets.h"
#include "tests/game/hud/HudFixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kFile = tools::kSampleHudTextFile;

struct HudText : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        holder = addTopLevel(new cHudText);
    }
    cTaskTextSprite* textOf(uint32_t id) { return holder->mTexts.at(id).get(); }
    // What the text task shows: nothing after a clear.
    std::string shown(uint32_t id) {
        const cTaskTextSprite* text = textOf(id);
        return text && text->mTextSprite->mCharCount > 0 ? text->mShownText.getText() : "";
    }
    static void expectKeyError(const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid map<K, T> key");
        }
    }

    cHudText::SPtr holder;
};

TEST_F(HudText, DescriptorAndEmptyStart) {
    EXPECT_STREQ(cHudText::sMyDTI.getName(), "cHudText");
    EXPECT_EQ(cHudText::sMyDTI.getParent(), &cHudWork::sMyDTI);
    QorTSharedPointer<cHudText> made(static_cast<cHudText*>(cHudText::sMyDTI.createWithArgs(1, 2, 3, 4)));
    EXPECT_EQ(made->mNodeType, 0u);
    EXPECT_EQ(made->mCreateArg1, 2);
    EXPECT_TRUE(made->mTexts.empty());
}

TEST_F(HudText, AddingUnderAnIdTwiceEndsTheFirstTextAtTheNextFrame) {
    holder->addText(3, getTextStylePreset(3), 240, kFile);
    const QorTWeakPointer<cTaskTextSprite> first(textOf(3));
    holder->addText(3, getTextStylePreset(3), 240, kFile);
    ASSERT_NE(textOf(3), first.get());
    EXPECT_EQ(first.get()->mEnd, 1);
    EXPECT_EQ(first.get()->getParent(), holder.get()) << "it ends on its own next step";
    step();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(holder->mTexts.size(), 1u);
    EXPECT_EQ(holder->getLast(), textOf(3));
    EXPECT_EQ(textOf(3)->getPrev(), holder.get()) << "the only child left";
    EXPECT_EQ(textOf(3)->mDrawPriority, 240);
    EXPECT_EQ(textOf(3)->mLocalised, 1);
}

TEST_F(HudText, SettersInsertEmptyEntriesWhichTheGettersOfAnEntryReadAsZeros) {
    holder->setText(7, "x", 0);
    ASSERT_EQ(holder->mTexts.count(7), 1u);
    EXPECT_TRUE(holder->mTexts.at(7).isNull());
    const cHudText::Bounds empty = holder->getTextBounds(7);
    EXPECT_EQ((std::vector<float>{empty.x, empty.y, empty.width, empty.height}),
              (std::vector<float>(4, 0.0f)));
    expectKeyError([&] { holder->getTextBounds(8); });
    expectKeyError([&] { holder->getTextColor(); });
    expectKeyError([&] { holder->getLabelText("A"); });
    holder->setTextVisible(false);
    EXPECT_EQ(holder->getTextColor(), (QorColor{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(holder->getLabelText("A").getText(), std::string());
    EXPECT_EQ(holder->mTexts.size(), 2u);

    // A text that has ended leaves its entry empty.
    holder->addText(1, getTextStylePreset(0), 0, nullptr);
    holder->setText(1, "Hello", 1);
    EXPECT_GT(holder->getTextBounds(1).width, 0.0f);
    textOf(1)->end();
    step();
    EXPECT_EQ(holder->getTextBounds(1).width, 0.0f);
    holder->setText(1, "Again", 1);
}

TEST_F(HudText, TheSharedStateOfAMissingTextIsAnIdentityEveryTime) {
    QorMatrix& state = holder->getTextState(4);
    state.translate(0.0f, -16.0f, 0.0f);
    EXPECT_FALSE(state.isIdentity());
    const uint32_t revision = state.getRevision();
    QorMatrix& again = holder->getTextState(5);
    EXPECT_TRUE(again.isIdentity());
    EXPECT_GT(again.getRevision(), revision);

    holder->addText(0, getTextStylePreset(0), 0, nullptr);
    QorMatrix& own = holder->getTextState(0);
    EXPECT_EQ(&own, &textOf(0)->mLocalMatrix);
    own.translate(0.0f, -16.0f, 0.0f);
    EXPECT_EQ(textOf(0)->mLocalMatrix.getPosition().y, -16.0f);
}

TEST_F(HudText, TextsAndLabelsOfTheLoadedFile) {
    holder->addText(0, getTextStylePreset(3), 0, kFile);
    holder->setTextLabel(0, "A", 2);
    EXPECT_EQ(shown(0), tools::kSampleHudTexts[0].en);
    EXPECT_EQ(textOf(0)->mHorizontalAlign, 2);
    EXPECT_EQ(textOf(0)->mVerticalAlign, 1);
    EXPECT_EQ(std::string(holder->getLabelText("A").getText()), tools::kSampleHudTexts[0].en);
    EXPECT_EQ(std::string(holder->getLabelText("Missing").getText()), "");

    holder->setText(0, "", 0);
    EXPECT_EQ(shown(0), "A") << "an empty text keeps the one shown";
    holder->setText(0, "Shown", 0);
    EXPECT_EQ(shown(0), "Shown");
    EXPECT_EQ(textOf(0)->mHorizontalAlign, 0);
    holder->setTextLabel(0, "", 1);
    EXPECT_EQ(shown(0), "") << "an empty label clears";

    suffix->setLanguage(0);
    holder->setTextLabel(0, "A", 1);
    EXPECT_EQ(shown(0), tools::kSampleHudTexts[0].jp);
}

TEST_F(HudText, TheStyleOperationChangesOnlyTheFontName) {
    holder->addText(0, getTextStylePreset(5), 0, nullptr);
    const QorSFontEng::TextStyle before = textOf(0)->mTextSprite->mStyle;
    holder->setTextStyle(0, QorString("chinese"));
    const QorSFontEng::TextStyle& after = textOf(0)->mTextSprite->mStyle;
    EXPECT_STREQ(after.fontName.getText(), "chinese");
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.lineSpacing, before.lineSpacing);
    EXPECT_EQ(after.useTags, before.useTags);
    EXPECT_EQ(after.charCount, before.charCount);
}

TEST_F(HudText, BlockOperationsReachTheTextOfTheIdOrOfIdZero) {
    holder->addText(0, getTextStylePreset(0), 0, nullptr);
    holder->addText(2, getTextStylePreset(0), 0, nullptr);
    QorObjParams node;
    holder->setTextParent(2, &node);
    EXPECT_EQ(textOf(2)->mParentParams, &node);

    holder->setTextParam({0.5f, 0.25f, 1.0f, 0.75f});
    EXPECT_EQ(textOf(0)->mModColor, (QorColor{0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_EQ(holder->getTextColor(), (QorColor{0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_EQ(textOf(2)->mModColor, (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
    holder->setTextVisible(false);
    EXPECT_EQ(textOf(0)->mVisible, 0);
    EXPECT_EQ(textOf(2)->mVisible, 1);
}

} // namespace
