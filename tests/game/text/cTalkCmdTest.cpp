#include "game/text/cTalkCmd.h"

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

cTalkPageState scan(const char* tag) {
    cTalkPageState state;
    scanTalkPage(tag, state);
    return state;
}

uint32_t h(const char* text) {
    return calcNameHash(text);
}

} // namespace

TEST(TalkCmd, AnalyzorMatchesWholeWords) {
    cTalkCmdAnalyzor se("se");
    const struct {
        const char* input;
        bool matched;
    } cases[] = {{"se", true}, {"s", false}, {"sestop", false}, {"", false}, {"SE", false}, {"es", false}};
    for (const auto& c : cases) {
        se.reset();
        for (const char* p = c.input; *p; ++p) se.feed(*p);
        EXPECT_EQ(se.isMatched(), c.matched) << c.input;
    }
}

TEST(TalkCmd, ResetValuesAndKeptFields) {
    const cTalkPageState fresh = scan("");
    EXPECT_EQ(fresh.mAutoTime, 65535.0f);
    EXPECT_EQ(fresh.mFadeTime, 30.0f);
    EXPECT_EQ(fresh.mFadeColor, h("黒"));
    EXPECT_EQ(fresh.mBgm.mParams[1], 60.0f);

    cTalkPageState state;
    scanTalkPage("<focus/2><img/pic><bg/room><chara/0/hero><name/0/Ann><se/s><wait/3><notext><close><logo>"
                 "<ending><bgmwait><getse/g><fadeout/12/白>",
                 state);
    EXPECT_EQ(state.mFocus, 2u);
    EXPECT_EQ(state.mImage, h("pic"));
    EXPECT_EQ(state.mBackground, h("room"));
    EXPECT_EQ(state.mSlots[0].mChara, h("hero"));
    EXPECT_EQ(state.mSlots[0].mName, h("Ann"));
    EXPECT_EQ(state.mWaitTime, 3.0f);
    EXPECT_EQ(state.mNoText + state.mClose + state.mLogo + state.mEnding + state.mBgmWait, 5);
    EXPECT_EQ(state.mGetSe, h("g"));
    EXPECT_EQ(state.mFadeKind, 2);
    EXPECT_EQ(state.mFadeTime, 12.0f);
    EXPECT_EQ(state.mFadeColor, h("白"));

    // The next page keeps the speaker set-up, picture and background only.
    scanTalkPage("text outside tags <fadein/5>", state);
    EXPECT_EQ(state.mFocus, 2u);
    EXPECT_EQ(state.mImage, h("pic"));
    EXPECT_EQ(state.mBackground, h("room"));
    EXPECT_EQ(state.mSlots[0].mName, h("Ann"));
    EXPECT_TRUE(state.mSeList.empty());
    EXPECT_EQ(state.mWaitTime, 0.0f);
    EXPECT_EQ(state.mNoText + state.mClose + state.mLogo + state.mEnding + state.mBgmWait, 0);
    EXPECT_EQ(state.mGetSe, 0u);
    EXPECT_EQ(state.mFadeKind, 1);
    EXPECT_EQ(state.mFadeColor, h("黒"));
}

TEST(TalkCmd, AutoAndWaitTimes) {
    const struct {
        const char* tag;
        float autoTime;
        float waitTime;
    } cases[] = {
        {"<auto>", 60.0f, 0.0f},
        {"<auto/2.5>", 2.5f, 0.0f},
        {"", 65535.0f, 0.0f},
        {"<a u\tto>", 60.0f, 0.0f},
        {"<AUTO>", 65535.0f, 0.0f},
        {"<wait/1.5>", 65535.0f, 1.5f},
        {"<wait/1x2>", 65535.0f, 12.0f},
        {"<autox>", 65535.0f, 0.0f},
        {"<wait>", 65535.0f, 0.0f},
        {"<auto/3/9><wait/4>", 3.0f, 4.0f},
    };
    for (const auto& c : cases) {
        const cTalkPageState state = scan(c.tag);
        EXPECT_EQ(state.mAutoTime, c.autoTime) << c.tag;
        EXPECT_EQ(state.mWaitTime, c.waitTime) << c.tag;
    }
}

TEST(TalkCmd, SoundLists) {
    const cTalkPageState state = scan("<se/A><se/A/ループテキスト><sestop/A><sestop/A/0>");
    EXPECT_EQ(state.mSeList, (Pairs{{h("A"), h("通常テキスト")}, {h("A"), h("ループテキスト")}}));
    EXPECT_EQ(state.mSeStopList, (Pairs{{h("A"), 30}, {h("A"), 0}}));
    // The two words never stand for each other.
    EXPECT_TRUE(scan("<ses/A>").mSeList.empty());
    EXPECT_TRUE(scan("<sestop/A>").mSeList.empty());
    EXPECT_TRUE(scan("<se/A>").mSeStopList.empty());
}

TEST(TalkCmd, SlotsAndMusic) {
    cTalkPageState state;
    scanTalkPage("<chara/1/hero><name/1/Bo><chara/2/mage><name/2/Cy>", state);
    scanTalkPage("<chara/1/なし><name/2/デフォルト><name/3/Dee><chara/7/x>", state);
    EXPECT_EQ(state.mSlots[1].mChara, 0u);
    EXPECT_EQ(state.mSlots[1].mName, 0u);
    EXPECT_EQ(state.mSlots[2].mChara, h("mage"));
    EXPECT_EQ(state.mSlots[2].mName, 0u);
    EXPECT_EQ(state.mSlots[0].mName, 0u);

    state = scan("<bgm/X/10><postbgm/Y/1/2/3><img/なし>");
    EXPECT_EQ(state.mBgm.mName, h("X"));
    EXPECT_EQ(state.mBgm.mParams[0], 10.0f);
    EXPECT_EQ(state.mBgm.mParams[1], 60.0f);
    EXPECT_EQ(state.mBgm.mParams[2], 0.0f);
    EXPECT_EQ(state.mPostBgm.mName, h("Y"));
    EXPECT_EQ(state.mPostBgm.mParams[2], 3.0f);
    EXPECT_EQ(state.mImage, 0u);
}

TEST(TalkCmd, PrescanCountsPagesAndSortsNames) {
    const std::string text = R"({
        "ev12_00": {"text": "a", "tag": "<chara/0/hero><img/p2><bg/room>"},
        "ev12_01": {"text": "b", "tag": "<chara/1/mage><chara/2/hero><img/なし><img/p1>"},
        "ev12_02": {"text": "c"},
        "ev12_04": {"text": "skipped", "tag": "<bg/never>"},
        "xx12_00": {"text": "other base"}
    })";
    QorJSONValue root;
    ASSERT_TRUE(QorJSONDecoder::parseText(root, text.data(), text.size()));
    EXPECT_STREQ(talkPageLabel("ev", 12, 5).getText(), "ev12_05");

    const cTalkPrescan scan = prescanTalkSequence(root, "ev", 12);
    EXPECT_EQ(scan.mPageCount, 3);
    auto sorted = [](std::vector<uint32_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(scan.mCharas, sorted({h("hero"), h("mage")}));
    EXPECT_EQ(scan.mImages, sorted({h("p1"), h("p2")}));
    EXPECT_EQ(scan.mBackgrounds, std::vector<uint32_t>{h("room")});

    const cTalkPrescan missing = prescanTalkSequence(root, "ev", 13);
    EXPECT_EQ(missing.mPageCount, 0);
    EXPECT_TRUE(missing.mCharas.empty());
}
