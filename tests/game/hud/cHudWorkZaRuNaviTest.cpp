#include "game/hud/cHudWorkZaRuNavi.h"

#include "engine/font/QorTextSprite.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/game/work/HeldResources.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Navi = QorTSharedPointer<cHudWorkZaRuNavi>;

std::string naviName(uint32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "ZaRuNavi_%02u", number);
    return name;
}

uint32_t naviHash(const char* name) {
    return calcNameHash(name);
}

class ZaRuNavi : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleNaviLayout();
        addSequenceResource(tools::kSampleNaviLayoutKey, layout);
        // The sample texts hold the messages' file "ZaRuNavi".
        useText();
        setOption(true);
        sFlag4 = false;
        cHudWorkZaRuNavi::sIsEventFlagSet = [](int32_t number) { return number == 4 && sFlag4; };
    }
    void TearDown() override {
        cHudWorkZaRuNavi::sIsEventFlagSet = nullptr;
        if (navi) navi->detach(false);
        navi.reset();
        if (QorSSoundEng::getInstance()) QorSSoundEng::destroy();
        bank.reset();
        HudFixture::TearDown();
    }

    void setOption(bool on) {
        uint8_t* bits = save->getSystemData() + Save::kOptionBitsOffset;
        bits[0] = uint8_t(on ? bits[0] | 1 : bits[0] & ~1);
    }

    cHudWorkZaRuNavi& make() {
        navi = addTopLevel(new cHudWorkZaRuNavi);
        return *navi;
    }
    // The messages' voices play on until stopped.
    cHudWorkZaRuNavi& makeVoiced() {
        std::vector<uint64_t> codes;
        for (uint32_t n = 0; n < cHudWorkZaRuNavi::kMessageCount; ++n)
            codes.push_back(
                getVoiceCue(cHudWorkZaRuNavi::kFirstVoice + n, getSoundSettings().mVoiceLanguage));
        bank = held_resources::startHeldSounds(codes);
        return make();
    }

    bool showing() const { return navi->mActionHash == naviHash("coActionMove"); }
    // Requests the message and steps until it shows.
    void show(const std::string& name) {
        navi->playMessage(name.c_str());
        for (int i = 0; i < 200 && !showing(); ++i) step();
        ASSERT_TRUE(showing()) << name;
    }
    uint32_t windowAnimation() const { return navi->mWindowSeq->getSequenceId(); }
    float textAlpha() const { return navi->mTextTask->mModColor.a; }
    std::string shownText() const { return navi->mTextTask->mShownText.getText(); }
    QorObjSeq* sub(const char* node) const {
        QorObjSeq::QorNode* found = navi->mWindowSeq->findNode(calcNameHash(node));
        return found ? found->mSubSequence.get() : nullptr;
    }
    static std::vector<int32_t> stencil(const QorSOSprite* s) {
        return {s->mStencilTest,   s->mStencilFunc,        s->mStencilRef,   s->mStencilMask,
                s->mStencilFailOp, s->mStencilDepthFailOp, s->mStencilPassOp};
    }

    Navi navi;
    QorSharedBuffer::SPtr bank;
    static inline bool sFlag4 = false;
};

TEST_F(ZaRuNavi, TablesCoverTheSixtyNineMessages) {
    const auto& voices = cHudWorkZaRuNavi::naviVoiceNumbers();
    const auto& priorities = cHudWorkZaRuNavi::naviPriorities();
    EXPECT_EQ(voices.size(), 69u);
    EXPECT_EQ(priorities.size(), 69u);
    EXPECT_EQ(voices.at(naviHash("ZaRuNavi_00")), 1098u);
    EXPECT_EQ(voices.at(naviHash("ZaRuNavi_68")), 1166u);
    struct Row {
        uint32_t number, priority;
    };
    for (const Row row : {Row{0, 2}, {32, 2}, {33, 1}, {47, 1}, {48, 0}, {61, 0}, {62, 1}, {68, 1}})
        EXPECT_EQ(priorities.at(naviHash(naviName(row.number).c_str())), row.priority) << row.number;
    std::vector<uint32_t> suppressible;
    for (uint32_t n = 0; n < 100; ++n)
        if (cHudWorkZaRuNavi::isSuppressibleMessage(naviHash(naviName(n).c_str()))) suppressible.push_back(n);
    EXPECT_EQ(suppressible, (std::vector<uint32_t>{33, 34, 35, 36, 37, 38, 39, 41, 42, 48, 49, 50,
                                                   51, 52, 55, 56, 57, 58, 59, 62, 64, 65, 66}));
}

TEST_F(ZaRuNavi, BuildsHiddenWithTheMaskWritingTheStencil) {
    EXPECT_EQ(cHudWorkZaRuNavi::sMyDTI.getParent(), &cHudWork::sMyDTI);
    Navi built(static_cast<cHudWorkZaRuNavi*>(cHudWorkZaRuNavi::sMyDTI.createWithArgs(1, 2, 3, 4)));
    navi = built;
    navi->attachToHudLayer();
    EXPECT_EQ(navi->mSpectrumSeq->getSequenceId(), naviHash("スペクトログラム_マスク"));
    EXPECT_EQ(navi->mSpectrumSeq->mVisible, 0);
    EXPECT_EQ(navi->mWindowSeq->mVisible, 0);
    EXPECT_EQ(navi->mTextTask->mVisible, 0);
    EXPECT_EQ(navi->mSpectrumSeq->getDrawPriority(), 224);
    EXPECT_EQ(navi->mTextTask->mParentParams, static_cast<QorObjParams*>(navi->mWindowSeq));
    QorObjSeq::QorNode* mask = navi->mSpectrumSeq->findNode(naviHash("マスク"));
    ASSERT_TRUE(mask && mask->mSprite);
    EXPECT_EQ(stencil(mask->mSprite.get()), (std::vector<int32_t>{1, 0, 102, 255, 2, 0, 0}));
}

TEST_F(ZaRuNavi, TheTextSitsByLanguage) {
    struct Row {
        uint8_t language;
        float y;
        bool spacingZero;
    };
    const float ownSpacing = getTextStylePreset(27).lineSpacing;
    ASSERT_NE(ownSpacing, 0.0f);
    for (const Row row : {Row{0, -414, false},
                          {1, -414, false},
                          {11, -414, false},
                          {10, -403, false},
                          {2, -402, true},
                          {7, -402, true}}) {
        SCOPED_TRACE(int(row.language));
        suffix->setLanguage(row.language);
        Navi piece = addTopLevel(new cHudWorkZaRuNavi);
        const math::Vector3 at = piece->mTextTask->mLocalMatrix.getPosition();
        EXPECT_EQ((std::vector<float>{at.x, at.y}), (std::vector<float>{255.0f, row.y}));
        const QorSFontEng::TextStyle& style = piece->mTextTask->mTextSprite->mStyle;
        EXPECT_EQ(style.size, 28.0f);
        EXPECT_EQ(style.lineSpacing, row.spacingZero ? 0.0f : ownSpacing);
        piece->detach(false);
    }
}

TEST_F(ZaRuNavi, OpeningFadesTheTextInThenShowsTheClippedSpectrogram) {
    make();
    navi->playMessage("ZaRuNavi_12");
    EXPECT_TRUE(navi->isMessageActive());
    step(3);
    EXPECT_EQ(navi->mWindowSeq->mVisible, 0) << "decided after a two-update sleep";
    std::vector<float> alphas;
    for (int i = 0; i < 17; ++i) {
        step();
        alphas.push_back(textAlpha());
        if (i == 0) {
            EXPECT_EQ(navi->mWindowSeq->mVisible, 1);
            EXPECT_EQ(navi->mTextTask->mVisible, 1);
            EXPECT_EQ(windowAnimation(), naviHash("ミミナビ_イン"));
            EXPECT_EQ(shownText(), "Navi 12");
            EXPECT_EQ(voiceNumbers(), (std::vector<uint32_t>{1110}));
        }
        if (i == 15) {
            EXPECT_EQ(windowAnimation(), naviHash("ミミナビ_イン")) << "before the flash ends";
        }
    }
    // The first opening keeps the text opaque until its fade-in.
    EXPECT_EQ(alphas,
              (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 1, 0.75f, 0.75f, 0.75f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(windowAnimation(), naviHash("ミミナビ_レイアウト（参考）"));
    EXPECT_EQ(navi->mSpectrumSeq->mVisible, 1);
    QorObjSeq* spectrum = sub("スペクトログラム（仮）");
    ASSERT_NE(spectrum, nullptr);
    QorObjSeq::QorNode* bars = spectrum->findNode(naviHash("スペクトログラム1"));
    ASSERT_TRUE(bars && bars->mSprite);
    EXPECT_EQ(stencil(bars->mSprite.get()), (std::vector<int32_t>{1, 5, 102, 255, 0, 0, 0}));
    EXPECT_EQ(sub("再生中音波")->getDrawPriority(), 61);
    // The in-animation ends, then the window shows.
    for (int i = 0; i < 30 && !showing(); ++i) step();
    EXPECT_TRUE(showing());
    EXPECT_TRUE(navi->isMessageActive());
}

TEST_F(ZaRuNavi, WithoutAVoiceItShows120FramesThenClosesAndFadesOut) {
    make();
    show("ZaRuNavi_03");
    ASSERT_TRUE(navi->mVoice.isNull());
    // The step that began the showing counts as its first frame.
    step(119);
    EXPECT_TRUE(showing());
    step();
    EXPECT_EQ(navi->mActionHash, naviHash("coActionClose"));
    EXPECT_FALSE(navi->isMessageActive());
    EXPECT_EQ(windowAnimation(), naviHash("ミミナビ_アウト"));
    EXPECT_FLOAT_EQ(textAlpha(), 0.8f);
    step(4);
    EXPECT_FLOAT_EQ(textAlpha(), 0.0f);
    EXPECT_EQ(navi->mTextTask->mVisible, 1);
    step();
    EXPECT_EQ(navi->mTextTask->mVisible, 0);
    EXPECT_EQ(navi->mTextTask->mTextSprite->mCharCount, 0u);
    for (int i = 0; i < 20 && navi->mWindowSeq->mVisible; ++i) step();
    EXPECT_EQ(navi->mWindowSeq->mVisible, 0);

    // After a completed close the next opening starts transparent.
    navi->playMessage("ZaRuNavi_04");
    step(4);
    EXPECT_EQ(navi->mWindowSeq->mVisible, 1);
    EXPECT_EQ(textAlpha(), 0.0f);
}

TEST_F(ZaRuNavi, StoppingTheVoiceClosesOnTheNextStep) {
    makeVoiced();
    show("ZaRuNavi_05");
    ASSERT_FALSE(navi->mVoice.isNull());
    step(5);
    EXPECT_TRUE(showing()) << "the voice still plays";
    navi->stopMessageVoice();
    EXPECT_FALSE(navi->mVoice->isPlaying());
    step();
    EXPECT_EQ(navi->mActionHash, naviHash("coActionClose"));
    EXPECT_FALSE(navi->isMessageActive());
}

TEST_F(ZaRuNavi, PriorityDecidesWhetherANewMessageReplacesTheShownOne) {
    struct Row {
        const char* first;
        const char* second;
        const char* shown;
    };
    for (const Row row : {Row{"ZaRuNavi_05", "ZaRuNavi_40", "Navi 05"},
                          {"ZaRuNavi_40", "ZaRuNavi_05", "Navi 05"},
                          {"ZaRuNavi_40", "ZaRuNavi_41", "Navi 41"},
                          {"ZaRuNavi_50", "ZaRuNavi_60", "Navi 60"}}) {
        SCOPED_TRACE(std::string(row.first) + " then " + row.second);
        if (navi) navi->detach(false);
        if (QorSSoundEng::getInstance()) QorSSoundEng::destroy();
        makeVoiced();
        show(row.first);
        const cWork::PlayerHandle first = navi->mVoice;
        navi->playMessage(row.second);
        const bool replaced = std::string(row.shown) != shownText();
        // The change decides after its two-update sleep.
        step(3);
        EXPECT_FALSE(first->getFlags() & QorSSoundEng::QorPlayer::kStopping);
        step();
        if (replaced) {
            EXPECT_NE(navi->mVoice.get(), first.get());
            // The previous voice fades out over 3 frames.
            EXPECT_TRUE(first->getFlags() & QorSSoundEng::QorPlayer::kStopping);
            EXPECT_FLOAT_EQ(first->getFadeGain(), 1.0f - 1.0f / 3.0f) << "one frame of the step gone";
        }
        step(6);
        EXPECT_TRUE(showing());
        EXPECT_EQ(shownText(), row.shown);
        EXPECT_EQ(windowAnimation(), naviHash("ミミナビ_レイアウト（参考）")) << "changed in place";
        if (!replaced) {
            EXPECT_EQ(navi->mVoice.get(), first.get());
        }
    }
}

TEST_F(ZaRuNavi, RequestsWhileClosingOrOpeningRestartTheOpening) {
    make();
    show("ZaRuNavi_05");
    step(121);
    ASSERT_EQ(navi->mActionHash, naviHash("coActionClose"));
    // Closing: not busy, so even a lower priority reopens.
    navi->playMessage("ZaRuNavi_60");
    step(4);
    EXPECT_EQ(windowAnimation(), naviHash("ミミナビ_イン"));
    EXPECT_EQ(shownText(), "Navi 60");
    step(5);
    // Opening: the request restarts it with its whole wait.
    navi->playMessage("ZaRuNavi_61");
    step(4);
    EXPECT_EQ(shownText(), "Navi 61");
    const float before = textAlpha();
    step(8);
    EXPECT_EQ(textAlpha(), before) << "still in the 9-frame wait";
    step();
    EXPECT_EQ(textAlpha(), 0.5f);
}

TEST_F(ZaRuNavi, TheFollowUpShowsOnceUntilArmedAgain) {
    make();
    show("ZaRuNavi_55");
    EXPECT_FALSE(navi->mFollowUpReady);
    navi->playMessage("ZaRuNavi_05");
    navi->playMessage("ZaRuNavi_55");
    EXPECT_EQ(navi->mMessageName, "ZaRuNavi_05") << "dropped";
    step(200);
    navi->playMessage("ZaRuNavi_49");
    EXPECT_TRUE(navi->mFollowUpReady);
    step(200);
    show("ZaRuNavi_55");
    EXPECT_EQ(shownText(), "Navi 55");
}

TEST_F(ZaRuNavi, WithTheOptionOffOnlyTheNameAndTheGateChange) {
    make();
    setOption(false);
    navi->playMessage("ZaRuNavi_55");
    step(40);
    EXPECT_EQ(navi->mMessageName, "ZaRuNavi_55");
    EXPECT_FALSE(navi->mFollowUpReady);
    EXPECT_FALSE(navi->isMessageActive());
    EXPECT_EQ(navi->mWindowSeq->mVisible, 0);
    EXPECT_TRUE(cues.empty());
    // Names outside the table are ignored altogether.
    for (const char* name : {"ZaRuNavi_69", "ZaRuNavi_1", "Other"}) {
        navi->playMessage(name);
        EXPECT_EQ(navi->mMessageName, "ZaRuNavi_55") << name;
    }
}

TEST_F(ZaRuNavi, EventFlag4SilencesTheSuppressibleMessages) {
    makeVoiced();
    sFlag4 = true;
    navi->playMessage("ZaRuNavi_36");
    step(30);
    EXPECT_EQ(navi->mWindowSeq->mVisible, 0);
    EXPECT_TRUE(cues.empty());
    show("ZaRuNavi_40");
    const cWork::PlayerHandle voice = navi->mVoice;
    // A suppressed change keeps the shown text and voice.
    navi->playMessage("ZaRuNavi_36");
    step(10);
    EXPECT_TRUE(showing());
    EXPECT_EQ(navi->mMessageName, "ZaRuNavi_36");
    EXPECT_EQ(shownText(), "Navi 40");
    EXPECT_EQ(navi->mVoice.get(), voice.get());
    EXPECT_TRUE(voice->isPlaying());
}

} // namespace
