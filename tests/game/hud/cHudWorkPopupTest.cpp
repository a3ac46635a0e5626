#include "game/hud/cHudWorkPopup.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/resource/QorStorageFileTable.h"
#include "game/hud/cHudText.h"
#include "tests/game/hud/HudFixture.h"
#include "tools/JsonResourceWriter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kPopupKeyDecide = 20, kPopupKeyCancel = 21, kPopupKeyUp = 22, kPopupKeyDown = 23;

struct Popup : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        addSequenceResource(tools::kSamplePopupLayoutKey, tools::makeSamplePopupLayout());
        addSequenceResource(cHudWorkPopup::kDimmerResource, tools::makeSampleBlackPictureWriter().file());
        PadMap& padMap = application->getPadMap();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(padMap.mButtons);
        clearButtonMap(keys.mButtons);
        padMap.mDeviceId = 0;
        for (const auto& [button, code] :
             {std::pair{Decide, kPopupKeyDecide}, {Cancel, kPopupKeyCancel}, {MenuUp, kPopupKeyUp}, {MenuDown, kPopupKeyDown}})
            addButtonCode(keys.mButtons, button, code);
    }

    // A yes/no question ("Title" "QuitGameCaution"), a third caption for type 3.
    static cHudWorkPopup::CreateInfo describe(uint8_t type, uint8_t option, uint8_t cursor) {
        cHudWorkPopup::CreateInfo info("Title", "QuitGameCaution", "System", "SelectYes", "System", "SelectNo",
                                       cursor);
        info.mType = type;
        info.mOption = option;
        info.mButton3File = "System";
        info.mButton3Label = "SelectOK";
        return info;
    }
    cHudWorkPopup::SPtr open(uint8_t type, uint8_t option, uint8_t cursor) {
        cHudWorkPopup::SPtr popup = cHudWorkPopup::create(describe(type, option, cursor));
        popup->startAction();
        step();
        return popup;
    }
    // The key goes down for one frame.
    void tap(uint8_t code) {
        keyboard().mCurrent[code] = 1;
        step();
        keyboard().mCurrent[code] = 0;
    }
    // The caption under the cursor, from the captions' colours; -1 for none or more.
    static int chosen(cHudWorkPopup& popup, int captions) {
        int found = -1;
        for (int i = 0; i < captions; ++i) {
            const QorColor colour = popup.mTexts[i + 1]->getTextColor();
            const bool black = colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f;
            if (black) found = found < 0 ? i : -2;
        }
        return found < 0 ? -1 : found;
    }
    static float cursorY(const cHudWorkPopup& popup) {
        return popup.mCursorSeq->mLocalMatrix.getPosition().y;
    }
    static float buttonOffset(int button) {
        return tools::kSamplePopupButtonY[button] - tools::kSamplePopupButtonY[0];
    }
    static float textAlpha(cHudWorkPopup& popup, int text) { return popup.mTexts[text]->getTextColor().a; }
    size_t count(uint64_t cue) const { return size_t(std::count(cues.begin(), cues.end(), cue)); }
};

TEST_F(Popup, ADescriptionsDefaultsAndACreatedPopupWaitingHidden) {
    const cHudWorkPopup::CreateInfo info("M", "m", "A", "a", "B", "b", 1);
    EXPECT_EQ(info.mType, 2);
    EXPECT_EQ(info.mOption, 3);
    EXPECT_EQ(info.mPriority, 240);
    EXPECT_TRUE(info.mButton3File.isEmpty());
    EXPECT_TRUE(info.mButton3Label.isEmpty());
    EXPECT_EQ(info.mCursor, 1);
    EXPECT_EQ(info.mOpenSe, 0x8000594FEBA9ull);
    EXPECT_EQ(info.mSignSplit, 0);
    cHudWorkPopup::CreateInfo copy = info;
    copy.mMessageLabel = "changed";
    EXPECT_STREQ(info.mMessageLabel.getText(), "m") << "the copy owns its strings";

    cHudWorkPopup::CreateInfo described = describe(2, 5, 0);
    described.mPriority = 250;
    const cHudWorkPopup::SPtr popup = cHudWorkPopup::create(described, 7);
    EXPECT_STREQ(cHudWorkPopup::sMyDTI.getName(), "cHudWorkPopup");
    EXPECT_EQ(popup->getDTI(), &cHudWorkPopup::sMyDTI);
    EXPECT_EQ(popup->getResult(), cHudWorkPopup::kResultNone);
    EXPECT_FALSE(popup->isBusy());
    EXPECT_EQ(popup->mVisible, 0);
    EXPECT_TRUE(popup->canCancel());
    EXPECT_FALSE(popup->isCancelToSecond());
    EXPECT_TRUE(popup->isCancelToDefault());
    EXPECT_TRUE(popup->hasButton2());
    EXPECT_FALSE(popup->hasButton3());
    const auto& onLayer = hudRoot()->getChildList();
    EXPECT_TRUE(std::any_of(onLayer.begin(), onLayer.end(), [&](const auto& c) { return c.get() == popup.get(); }))
        << "on layer 19";
    EXPECT_EQ(popup->mNodeType, 7u);
    for (const cHudText::SPtr& text : popup->mTexts) EXPECT_EQ(text->mNodeType, 7u) << "texts take the extra value";
    EXPECT_EQ(popup->mDimmer->getDrawPriority(), 250);
    EXPECT_EQ(popup->mLayout->getDrawPriority(), 250);
    EXPECT_EQ(popup->mTexts[1]->mTexts.at(0).lock()->mDrawPriority, 250);
    EXPECT_EQ(popup->mDimmer->mModColor.a, 0.0f);
    EXPECT_EQ(popup->mDimmer->mLocalMatrix.get(0, 0), 240.0f);
    EXPECT_EQ(popup->mDimmer->mLocalMatrix.get(1, 1), 135.0f);
    ASSERT_NE(popup->mWindowSeq, nullptr);
    ASSERT_NE(popup->mCursorSeq, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->mCursorOffsets[i].x, 0.0f);
        EXPECT_EQ(popup->mCursorOffsets[i].y, buttonOffset(i)) << i;
    }
    EXPECT_STREQ(popup->mTexts[1]->mTexts.at(0).lock()->mShownText.getText(), "Yes");
    EXPECT_EQ(popup->mTexts[2]->mTexts.at(0).lock()->mVisible, 0);
    EXPECT_EQ(popup->mTexts[3]->mTexts.count(0), 0u) << "type 2 has no third caption";
    std::vector<uint32_t> resources{1};
    cHudWorkPopup::listResources(resources);
    EXPECT_EQ(resources, (std::vector<uint32_t>{1, 0x453A62A0u}));
    step(3);
    EXPECT_EQ(popup->mVisible, 0) << "waits for startAction";
}

TEST_F(Popup, ATypeOutsideZeroToThreeStartsNothingAndTheBareFactoryBuildsNothing) {
    const cHudWorkPopup::SPtr popup = cHudWorkPopup::create(describe(4, 1, 0));
    popup->startAction();
    EXPECT_FALSE(popup->isBusy());
    step(2);
    EXPECT_EQ(popup->getResult(), cHudWorkPopup::kResultNone);
    EXPECT_EQ(popup->mVisible, 0);

    // Without sequences or texts a pop-up still answers.
    cHudWorkPopup::SPtr bare(static_cast<cHudWorkPopup*>(cHudWorkPopup::sMyDTI.create()));
    EXPECT_EQ(bare->mLayout, nullptr);
    EXPECT_EQ(bare->mTexts[0], nullptr);
    cHudWorkPopup::SPtr full(static_cast<cHudWorkPopup*>(cHudWorkPopup::sMyDTI.createWithArgs(2, 1, 0, 0)));
    EXPECT_NE(full->mLayout, nullptr);
    EXPECT_NE(full->mTexts[3], nullptr);
    full->attachToHudLayer();
    full->startAction();
    step();
    tap(kPopupKeyDecide);
    EXPECT_EQ(full->getResult(), 0);
    step(20);
    EXPECT_FALSE(full->isBusy());
}

TEST_F(Popup, TheOpeningFadesTheDimmerAndTheTextsInAndPlaysTheCue) {
    const cHudWorkPopup::SPtr popup = cHudWorkPopup::create(describe(2, 3, 0));
    popup->startAction();
    EXPECT_TRUE(popup->isBusy());
    const float dimmer[] = {0.25f, 0.5f, 0.75f, 0.75f}, texts[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int frame = 0; frame < 4; ++frame) {
        step();
        EXPECT_FLOAT_EQ(popup->mDimmer->mModColor.a, dimmer[frame]) << frame;
        for (int text = 0; text < 3; ++text) EXPECT_FLOAT_EQ(textAlpha(*popup, text), texts[frame]) << frame;
    }
    EXPECT_EQ(popup->mVisible, 1);
    EXPECT_EQ(popup->mTexts[0]->mTexts.at(0).lock()->mVisible, 1);
    EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkPopup::kOpenCue}));

    cues.clear();
    cHudWorkPopup::CreateInfo silent = describe(1, 0, 0);
    silent.mOpenSe = cWork::kNoSound;
    const cHudWorkPopup::SPtr quiet = cHudWorkPopup::create(silent);
    quiet->startAction();
    step(2);
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(chosen(*quiet, 1), 0) << "the one caption is black";
}

TEST_F(Popup, TheCursorStartsOnTheFoldedDefaultAndWrapsWithTheVerticalDirection) {
    const cHudWorkPopup::SPtr yesNo = open(2, 3, 1);
    EXPECT_EQ(chosen(*yesNo, 2), 1);
    EXPECT_EQ(yesNo->mTexts[1]->getTextColor().r, 1.0f) << "the other caption white";
    EXPECT_EQ(cursorY(*yesNo), buttonOffset(1));
    tap(kPopupKeyDown);
    EXPECT_EQ(chosen(*yesNo, 2), 0) << "down from the last wraps to the first";
    EXPECT_EQ(cursorY(*yesNo), 0.0f);
    EXPECT_EQ(count(cHudWorkPopup::kCursorCue), 1u);
    tap(kPopupKeyDown);
    EXPECT_EQ(chosen(*yesNo, 2), 1);
    EXPECT_EQ(count(cHudWorkPopup::kCursorCue), 2u);
    yesNo->end();

    const cHudWorkPopup::SPtr three = open(3, 3, 4);
    EXPECT_EQ(chosen(*three, 3), 1) << "4 modulo 3";
    tap(kPopupKeyUp);
    EXPECT_EQ(chosen(*three, 3), 0);
    tap(kPopupKeyUp);
    EXPECT_EQ(chosen(*three, 3), 2) << "up from the first wraps to the third";
    EXPECT_EQ(cursorY(*three), buttonOffset(2));
    tap(kPopupKeyDecide);
    EXPECT_EQ(three->getResult(), 2);
    EXPECT_EQ(count(cHudWorkPopup::kConfirmCue), 1u);
}

TEST_F(Popup, CancelFollowsTheOptionBits) {
    struct Case {
        const char* what;
        uint8_t type, option, cursor;
        int ups;
        int shown;
        uint8_t result;
    };
    const Case cases[] = {
        {"options 1: the cursor stays where it was", 2, 1, 1, 1, 0, 3},
        {"options 3: the cursor shows on the second button", 2, 3, 0, 0, 1, 3},
        {"options 5: the cursor shows on the default button", 3, 5, 2, 2, 2, 3},
        {"options 7: the second button wins", 3, 7, 2, 0, 1, 3},
        {"type 1 accepts a cancel", 1, 1, 0, 0, 0, 3},
        {"options 0: cancel is ignored, confirm answers", 2, 0, 1, 1, 0, 0},
        {"type 1 without bit 0 answers 0 on confirm", 1, 6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cues.clear();
        const cHudWorkPopup::SPtr popup = open(c.type, c.option, c.cursor);
        for (int i = 0; i < c.ups; ++i) tap(kPopupKeyUp);
        tap(kPopupKeyCancel);
        if (c.result != cHudWorkPopup::kResultCancel) {
            step();
            EXPECT_EQ(popup->getResult(), cHudWorkPopup::kResultNone) << "the cancel did nothing";
            EXPECT_EQ(count(cHudWorkPopup::kCancelCue), 0u);
            tap(kPopupKeyDecide);
        } else {
            EXPECT_EQ(count(cHudWorkPopup::kCancelCue), 1u);
        }
        EXPECT_EQ(popup->getResult(), c.result);
        EXPECT_EQ(chosen(*popup, c.type), c.shown);
        EXPECT_TRUE(popup->isBusy()) << "the answer comes at the press, the close after it";
        step(30);
        EXPECT_FALSE(popup->isBusy());
        EXPECT_EQ(popup->getResult(), c.result);
        popup->end();
    }
}

TEST_F(Popup, TheCloseWaitsThenFadesAndEndsWithTheWindowsSequence) {
    struct Case {
        uint8_t key;
        float wait;
        float window;
    };
    for (const Case& c : {Case{kPopupKeyDecide, 10, tools::kSamplePopupWindowFrames[1]},
                          Case{kPopupKeyCancel, 2, tools::kSamplePopupWindowFrames[0]}}) {
        SCOPED_TRACE(c.wait);
        const cHudWorkPopup::SPtr popup = open(2, 3, 0);
        step(4);
        tap(c.key);
        int frames = 1;
        for (; frames < int(c.wait); ++frames) {
            step();
            EXPECT_FLOAT_EQ(popup->mDimmer->mModColor.a, 0.75f) << frames;
        }
        const float closing[] = {0.5f, 0.25f, 0.0f};
        for (const float alpha : closing) {
            step();
            ++frames;
            EXPECT_FLOAT_EQ(popup->mDimmer->mModColor.a, alpha) << frames;
        }
        EXPECT_FLOAT_EQ(popup->mCursorSeq->mModColor.a, 0.0f);
        step();
        ++frames;
        EXPECT_FLOAT_EQ(textAlpha(*popup, 0), 0.0f) << "the texts' four frames";
        while (popup->isBusy() && frames < 60) {
            step();
            ++frames;
        }
        EXPECT_GE(frames, int(c.window)) << "busy while the window's sequence plays";
        EXPECT_LE(frames, int(std::max(c.window, c.wait + 4.0f)) + 2);
        EXPECT_EQ(popup->mVisible, 0);
        EXPECT_EQ(popup->mTexts[1]->mTexts.at(0).lock()->mVisible, 0);
        popup->end();
    }
}

TEST_F(Popup, TheMessageIsSmallerInLongLanguagesAndMoves) {
    for (int language = 0; language <= 12; ++language) {
        SCOPED_TRACE(language);
        suffix->setLanguage(language);
        const cHudWorkPopup::SPtr popup = cHudWorkPopup::create(describe(2, 3, 0));
        const bool full = language == 0 || language == 1 || language == 10 || language == 11;
        const QorMatrix& state = popup->mTexts[0]->getTextState(0);
        EXPECT_FLOAT_EQ(state.get(0, 0), full ? 1.0f : 0.85f);
        EXPECT_FLOAT_EQ(state.get(1, 1), full ? 1.0f : 0.85f);
        popup->moveMessage({0.0f, -16.0f, 0.0f});
        EXPECT_FLOAT_EQ(popup->mTexts[0]->getTextState(0).getPosition().y, -16.0f);
        popup->end();
    }
}

TEST_F(Popup, ASignInAChineseMessageSplitsItsLineIntoThreeTexts) {
    TextFixture::addFaces(*fonts, "chinese");
    const std::string root = getCommandLine().dataFolder;
    for (const char* code : {"sc", "en"}) {
        const std::string name = std::string("PopupSign_") + code + ".bin";
        ASSERT_TRUE(platform::writeFileAtomic(
            root + "/" + getStoragePath(name.c_str()),
            tools::encipherGameResource(tools::writeTextTableJson({{"Sign", "AB\xC2\xAE" "C\xC2\xAE" "D\nE"}}))));
    }
    cHudWorkPopup::CreateInfo info = describe(2, 3, 0);
    info.mMessageFile = "PopupSign";
    info.mMessageLabel = "Sign";
    info.mSignSplit = 1;

    suffix->setLanguage(9);
    const cHudWorkPopup::SPtr popup = cHudWorkPopup::create(info);
    cHudText& texts = *popup->mTexts[0];
    ASSERT_EQ(texts.mTexts.size(), 5u) << "id 0 and four pieces";
    const auto shown = [&](uint32_t id) { return std::string(texts.mTexts.at(id).lock()->mShownText.getText()); };
    EXPECT_EQ(shown(1), "AB");
    EXPECT_EQ(shown(2), "\xC2\xAE");
    EXPECT_EQ(shown(3), "CD") << "a second sign is dropped";
    EXPECT_EQ(shown(4), "E");
    EXPECT_STREQ(texts.mTexts.at(2).lock()->mTextSprite->mStyle.fontName.getText(), "main");
    EXPECT_EQ(texts.mTexts.at(1).lock()->mHorizontalAlign, 2);
    EXPECT_EQ(texts.mTexts.at(3).lock()->mHorizontalAlign, 0);
    const float wL = texts.getTextBounds(1).width, wM = texts.getTextBounds(2).width,
                wR = texts.getTextBounds(3).width;
    ASSERT_GT(wM, 0.0f);
    const float c = (wL - wR) / 2.0f;
    const struct {
        uint32_t id;
        float x, y;
    } places[] = {{1, c - wM / 2.0f, 28.0f}, {2, c, 24.0f}, {3, c + wM / 2.0f, 28.0f}, {4, 0.0f, -28.0f}};
    for (const auto& place : places) {
        const math::Vector3 at = texts.getTextState(place.id).getPosition();
        EXPECT_FLOAT_EQ(at.x, place.x) << place.id;
        EXPECT_FLOAT_EQ(at.y, place.y) << place.id;
    }
    EXPECT_TRUE(shown(0).empty()) << "id 0 keeps the file and shows nothing";
    popup->end();

    // The flag has no effect outside Chinese.
    suffix->setLanguage(1);
    const cHudWorkPopup::SPtr plain = cHudWorkPopup::create(info);
    EXPECT_EQ(plain->mTexts[0]->mTexts.size(), 1u);
}

} // namespace
