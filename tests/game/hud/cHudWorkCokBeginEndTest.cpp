#include "game/hud/cHudWorkCokBeginEnd.h"

#include "engine/font/QorTextSprite.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/data/SaveManager.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/sound/cSoundAMBController.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/game/work/HeldResources.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

using BannerPtr = cHudWorkCokBeginEnd::SPtr;

constexpr uint64_t kBeginCue = 0x800071A9BF3Bull;
constexpr uint64_t kFlashCue = 0x80003FF6FE20ull;

std::vector<int32_t> bannerStencilOf(const QorSOSprite* s) {
    return {s->mStencilTest,   s->mStencilFunc,        s->mStencilRef,   s->mStencilMask,
            s->mStencilFailOp, s->mStencilDepthFailOp, s->mStencilPassOp};
}
// Masked: greater against 144, everything kept; mask writing: never, fail replace.
const std::vector<int32_t> kMasked = {1, 3, 144, 255, 0, 0, 0};
const std::vector<int32_t> kMaskWrite = {1, 0, 144, 255, 2, 0, 0};

// A test action stage in place of the fixture's plain scene, with the
// banners' resources and an ambience controller.
class CokBeginEnd : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        scene->detach(false);
        stage = new cSceneActionStageBase(application.get());
        scene = stage.get();
        app->addTask(scene.get());
        scene->makeCurrent();
        static const std::string begin = tools::makeSampleBannerBeginLayout();
        static const std::string endA = tools::makeSampleBannerEndLayout(false);
        static const std::string endB = tools::makeSampleBannerEndLayout(true);
        static const std::string wordsJa = tools::makeSampleBannerWords(tools::kSampleBannerWordsJaKey);
        static const std::string words = tools::makeSampleBannerWords(tools::kSampleBannerWordsKey);
        addSequenceResource(tools::kSampleBannerBeginKey, begin);
        addSequenceResource(tools::kSampleBannerEndAKey, endA);
        addSequenceResource(tools::kSampleBannerEndBKey, endB);
        addSequenceResource(tools::kSampleBannerWordsJaKey, wordsJa);
        addSequenceResource(tools::kSampleBannerWordsKey, words);
        addSequenceResource(cHudWorkCokBegin::kBlackResource, tools::makeSampleBlackPictureWriter().file());
        useText();
        ambience = application->getAMBController();
    }
    void TearDown() override {
        if (banner) banner->detach(false);
        banner.reset();
        if (QorSSoundEng::getInstance()) QorSSoundEng::destroy();
        bank.reset();
        stage.reset();
        HudFixture::TearDown();
    }

    BannerPtr& make(uint8_t type) {
        if (banner) banner->detach(false);
        banner = createCokBeginEndHud(type);
        return banner;
    }
    cHudWorkCokBegin& begin() const { return static_cast<cHudWorkCokBegin&>(*banner); }
    // Opens the banner and runs its frames 0 to `frame`.
    void openTo(int frame, float speed = 1.0f) {
        banner->open();
        step(frame + 1, speed);
    }
    // Steps until the banner stops opening; its step count, -1 past the limit.
    int stepsToOpen(float speed = 1.0f, int limit = 400) {
        for (int steps = 0; steps < limit; ++steps) {
            if (!banner->isOpening()) return steps;
            step(1, speed);
        }
        return -1;
    }
    void setSlot(uint32_t slot, uint8_t lives) {
        save->setCurrentSlot(slot);
        getCurrentSlotData()[Save::kLivesOffset] = lives;
    }
    const QorSOSprite* nodeSprite(QorObjSeq* sequence, const char* node) const {
        QorObjSeq::QorNode* found = sequence->findNode(calcNameHash(node));
        return found ? found->mSprite.get() : nullptr;
    }
    QorObjSeq* seq(int index) const { return begin().mSequences[index].get(); }
    float x(int index) const { return seq(index)->mLocalMatrix.getPosition().x; }

    QorTSharedPointer<cSceneActionStageBase> stage;
    BannerPtr banner;
    cSoundAMBController* ambience = nullptr;
    QorSharedBuffer::SPtr bank;
};

TEST_F(CokBeginEnd, EachTypeMakesItsBannerOnLayer19AndOthersMakeNone) {
    struct Case {
        uint8_t type;
        const char* className;
    };
    const Case cases[] = {{0, "cHudWorkCokBegin"}, {1, "cHudWorkCokBegin"}, {2, "cHudWorkCokEnd"},
                          {3, "cHudWorkCokContinue"}, {4, nullptr},          {255, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        make(c.type);
        if (!c.className) {
            EXPECT_EQ(banner, nullptr);
            continue;
        }
        ASSERT_NE(banner, nullptr);
        EXPECT_STREQ(banner->getDTI()->getName(), c.className);
        EXPECT_EQ(banner->mCreateArg0, c.type);
        EXPECT_EQ(banner->getParent(), hudRoot());
        EXPECT_EQ(banner->mRootIndex, 19);
        EXPECT_EQ(banner->mParentParams, scene->getInterfacePassParams());
        EXPECT_EQ(banner->mInheritFlags & 0x58, 0);
        EXPECT_FALSE(banner->isOpening()) << "not before open";
        banner->open();
        EXPECT_TRUE(banner->isOpening());
        step();
        // Every sequence on the interface list at 240, under the banner's block.
        std::vector<QorObjSeq*> made;
        const auto add = [&](auto& sequences) {
            for (auto& sequence : sequences) made.push_back(sequence.get());
        };
        if (c.type <= 1) add(begin().mSequences);
        if (c.type == 2) add(static_cast<cHudWorkCokEnd&>(*banner).mSequences);
        if (c.type == 3) add(static_cast<cHudWorkCokContinue&>(*banner).mSequences);
        EXPECT_EQ(made.size(), c.type == 3 ? 7u : 11u);
        for (QorObjSeq* sequence : made) {
            ASSERT_NE(sequence, nullptr);
            EXPECT_EQ(sequence->getParent(), banner.get());
            EXPECT_EQ(sequence->getDrawPriority(), 240);
            EXPECT_EQ(sequence->getDrawList(), scene->mRenderingInfo->getInterfaceGraph());
        }
    }
}

TEST_F(CokBeginEnd, TheLanguagePicksTheWordResource) {
    const std::pair<uint8_t, uint32_t> table[] = {
        {0, 0x591B4082u},  {1, 0xE40F4809u},  {2, 0x70137937u},  {3, 0xF7931C2Du}, {4, 0x6F324321u},
        {5, 0xBF397F23u},  {6, 0x121BBC84u},  {7, 0xE40F4809u},  {8, 0xE40F4809u}, {9, 0xE40F4809u},
        {10, 0xE40F4809u}, {11, 0xE40F4809u}, {12, 0xE40F4809u}};
    for (const auto& [language, id] : table) EXPECT_EQ(getStageBannerSequenceId(language), id) << int(language);
    suffix->setLanguage(0);
    make(0);
    EXPECT_EQ(begin().mWordResource, 0x591B4082u);
    make(2);
    EXPECT_EQ(static_cast<cHudWorkCokEnd&>(*banner).mWordResource, 0x591B4082u);
}

TEST_F(CokBeginEnd, TheStartBannerRunsItsStepsAndWipesItsPiecesAway) {
    make(0);
    banner->open();
    step();
    // Frame 0.
    EXPECT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0], kBeginCue);
    EXPECT_EQ(voiceNumbers(), std::vector<uint32_t>{500});
    EXPECT_EQ(seq(1)->mParentParams, seq(0));
    EXPECT_EQ(seq(1)->mLocalMatrix.getPosition().x, -2245.0f);
    EXPECT_EQ(seq(1)->mLocalMatrix.get(0, 0), 240.0f);
    EXPECT_EQ(seq(1)->mLocalMatrix.get(1, 1), 135.0f);
    EXPECT_EQ(seq(8)->getSequenceId(), calcNameHash("START_イン"));
    EXPECT_EQ(seq(5)->getSequenceId(), 0u);
    step(11);
    EXPECT_EQ(seq(5)->getSequenceId(), 0u);
    step();
    EXPECT_EQ(seq(5)->getSequenceId(), calcNameHash("加速線")) << "frame 12";
    step(57);
    EXPECT_EQ(seq(8)->getSequenceId(), calcNameHash("START_イン"));
    EXPECT_EQ(seq(8)->mAddColor, (QorColor{0, 0, 0, 0}));
    // Frames 70 to 88: a new noise colour from 70 and every 3 frames.
    float last = -1.0f;
    for (int frame = 70; frame < 89; ++frame) {
        step();
        SCOPED_TRACE(frame);
        const QorColor c = seq(8)->mAddColor;
        EXPECT_EQ(seq(8)->getSequenceId(), calcNameHash("START_ノイズ"));
        EXPECT_EQ((std::vector<float>{c.g, c.b, c.a}), (std::vector<float>{1.0f, 0.1f, 0.005f}));
        EXPECT_GE(c.r, 0.0f);
        EXPECT_LT(c.r, 1.0f);
        if ((frame - 70) % 3 != 0) {
            EXPECT_EQ(c.r, last) << "held between changes";
        }
        last = c.r;
    }
    EXPECT_EQ(cues.size(), 2u);
    step();
    // Frame 89.
    EXPECT_EQ(cues.back(), kFlashCue);
    EXPECT_EQ(seq(8)->mAddColor, (QorColor{0, 0, 0, 0})) << "the flag cleared";
    EXPECT_EQ(seq(2)->getSequenceId(), calcNameHash("三角タイルアニメーション"));
    EXPECT_EQ(seq(8)->getSequenceId(), calcNameHash("START_レイアウト_色チェンジ"));
    for (const char* node : {"三角タイル3列_01", "01", "30", "001", "036", "START_色変"}) {
        const QorSOSprite* sprite = nodeSprite(seq(node == std::string("START_色変") ? 8 : 2), node);
        ASSERT_NE(sprite, nullptr) << node;
        EXPECT_EQ(bannerStencilOf(sprite), kMasked) << node;
    }
    step(30);
    EXPECT_EQ(seq(0)->getSequenceId(), 0u);
    step();
    // Frame 120: the wipe's first step.
    EXPECT_EQ(seq(0)->getSequenceId(), calcNameHash("背景マスク"));
    EXPECT_EQ(seq(1)->getSequenceId(), calcNameHash("BlackBg"));
    EXPECT_EQ(bannerStencilOf(nodeSprite(seq(0), "マスク")), kMaskWrite);
    EXPECT_EQ(bannerStencilOf(nodeSprite(seq(1), "Root")), kMaskWrite);
    EXPECT_NEAR(x(0), 2245.0f / 14.0f, 1e-3f);
    EXPECT_NEAR(x(9), 2245.0f / 14.0f, 1e-3f);
    step(13);
    EXPECT_FLOAT_EQ(x(0), 2245.0f) << "after 14 steps";
    EXPECT_FLOAT_EQ(x(9), 2245.0f);
    EXPECT_EQ(seq(1)->mLocalMatrix.getPosition().x, -2245.0f) << "the black quad rides under the mask";
    EXPECT_TRUE(banner->isOpening());
    step();
    EXPECT_FALSE(banner->isOpening()) << "frame 134";
    step(3);
    EXPECT_EQ(banner->getParent(), hudRoot()) << "a banner never ends by itself";
    banner->end();
    step();
    EXPECT_EQ(banner->getParent(), nullptr);
}

TEST_F(CokBeginEnd, LivesShowOnlyInAStartBannerOfAHardSlot) {
    struct Case {
        uint8_t type;
        uint32_t slot;
        uint8_t lives;
        const char* text;
    };
    const Case cases[] = {{0, 3, 7, nullptr}, {0, 12, 7, "\u00D77"}, {0, 12, 12, "\u00D712"}, {1, 12, 7, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " slot " << c.slot << " lives " << int(c.lives));
        setSlot(c.slot, c.lives);
        cues.clear();
        make(c.type);
        banner->open();
        step();
        EXPECT_EQ(voiceNumbers().size(), c.type == 0 ? 1u : 0u);
        if (c.type == 1) {
            EXPECT_EQ(seq(8)->getSequenceId(), calcNameHash("READY_イン"));
        }
        if (!c.text) {
            EXPECT_EQ(begin().mLivesText, nullptr);
            EXPECT_EQ(seq(7)->getSequenceId(), 0u) << "unstarted";
            continue;
        }
        EXPECT_EQ(seq(7)->getSequenceId(), calcNameHash("ハードモード残機_イン"));
        const cTaskTextSprite* text = begin().mLivesText;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text->mShownText.getText()), c.text);
        EXPECT_EQ(text->getParent(), banner.get());
        EXPECT_EQ(text->mDrawPriority, 240);
        EXPECT_EQ(bannerStencilOf(text->mTextSprite->mSprite.get()), kMasked);
        QorObjSeq* panel = seq(7)->findNode(calcNameHash("ハードモード残機"))->mSubSequence.get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(text->mParentParams, panel->findNode(calcNameHash("テキスト")));
        for (const char* node : {"外光彩", "下地", "X"}) EXPECT_EQ(bannerStencilOf(nodeSprite(panel, node)), kMasked);
    }
    // No save manager: a hard game with no count, so no lives.
    Save::cManager::destroy();
    save = nullptr;
    make(0);
    banner->open();
    step();
    EXPECT_EQ(begin().mLivesText, nullptr);
    save = Save::cManager::create();
}

TEST_F(CokBeginEnd, TheBannersSwitchFilterZeroThroughTheirStageBits) {
    struct Case {
        uint8_t type;
        uint32_t before;
        int frames;
        uint32_t opened, after;
    };
    // Bit 0 (filter 6) goes; bit 2 for the begin banner, 3 for the others,
    // cleared at the end only when set.
    const Case cases[] = {{0, 0x1, 135, 0x4, 0x0}, {0, 0x4, 135, 0x4, 0x0}, {1, 0x0, 135, 0x4, 0x0},
                          {2, 0x1, 139, 0x8, 0x0}, {3, 0x9, 70, 0x8, 0x0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.before);
        stage->mFilterBits = c.before;
        make(c.type);
        banner->open();
        step();
        EXPECT_EQ(stage->mFilterBits, c.opened);
        stage->mFilterBits |= 0x2;
        EXPECT_EQ(stepsToOpen(), c.frames - 1);
        EXPECT_EQ(stage->mFilterBits, c.after | 0x2) << "other bits stay";
    }
    // Bit 2 gone by the end: nothing to stop, the other bits stay.
    stage->mFilterBits = 0;
    make(0);
    banner->open();
    step();
    stage->mFilterBits = 0x8;
    stepsToOpen();
    EXPECT_EQ(stage->mFilterBits, 0x8u);

    // Outside an action stage the banner plays unchanged.
    scene->detach(false);
    scene = new cScene(application.get());
    app->addTask(scene.get());
    scene->makeCurrent();
    make(0);
    banner->open();
    EXPECT_EQ(stepsToOpen(), 135);
}

TEST_F(CokBeginEnd, EndAndContinueFadeTheAmbienceOutOverTheFade) {
    ASSERT_NE(ambience, nullptr);
    for (const uint8_t type : {2, 3}) {
        SCOPED_TRACE(int(type));
        ambience->setVolume(1.0f, 0.0f);
        make(type);
        // The fade starts at frame 108 (end) or 39 (continue).
        const int fadeStart = type == 2 ? 108 : 39;
        openTo(fadeStart - 1);
        EXPECT_EQ(ambience->getVolume(), 1.0f);
        for (int n = 1; n <= 30; ++n) {
            step();
            EXPECT_FLOAT_EQ(ambience->getVolume(), float(30 - n) / 30.0f) << n;
        }
        EXPECT_TRUE(banner->isOpening());
        step();
        EXPECT_FALSE(banner->isOpening()) << "right after the fade";
        EXPECT_EQ(ambience->getVolume(), 0.0f);
    }
}

TEST_F(CokBeginEnd, EndAndContinueStartTheirAnimationsAndCuesOnTheirFrames) {
    struct Step {
        int frame, sequence;
        const char* animation;
    };
    const Step endSteps[] = {{0, 4, "画面端グラデーション_黒_イン"}, {0, 5, "画面端グラデーション_白_イン"},
                             {0, 0, "三角タイル_イン"},               {0, 8, "白フラッシュ"},
                             {0, 7, "CLEAR_イン"},                    {8, 6, "ライン_レイアウト"},
                             {63, 6, "ライン_アウト"},                {64, 7, "CLEAR_アウト"},
                             {69, 1, "三角タイル_イン"},              {69, 2, "三角タイル_グラデーション_イン"},
                             {86, 3, "三角タイル_紫_イン"},           {86, 9, "三角タイル_白フラッシュ"},
                             {108, 10, "フェードアウト"}};
    const Step continueSteps[] = {{0, 0, "三角タイル帯_イン"},   {0, 1, "三角タイル帯_グラデーション_イン"},
                                  {0, 2, "三角タイル_イン"},     {0, 3, "三角タイル_グラデーション_イン"},
                                  {18, 4, "三角タイル_紫_イン"}, {18, 5, "三角タイル_白フラッシュ"},
                                  {39, 6, "フェードアウト"}};
    const auto sequenceOf = [&](int index) -> QorObjSeq* {
        if (auto* end = dynamic_cast<cHudWorkCokEnd*>(banner.get())) return end->mSequences[index].get();
        return static_cast<cHudWorkCokContinue&>(*banner).mSequences[index].get();
    };
    for (const uint8_t type : {2, 3}) {
        SCOPED_TRACE(int(type));
        make(type);
        cues.clear();
        banner->open();
        int frame = -1;
        for (const Step& s : type == 2 ? std::span<const Step>(endSteps) : std::span<const Step>(continueSteps)) {
            // Not before its frame, then from it on.
            while (frame < s.frame - 1) {
                step();
                ++frame;
            }
            if (frame < s.frame) {
                if (frame >= 0) {
                    EXPECT_NE(sequenceOf(s.sequence)->getSequenceId(), calcNameHash(s.animation)) << s.frame;
                }
                step();
                ++frame;
            }
            EXPECT_EQ(sequenceOf(s.sequence)->getSequenceId(), calcNameHash(s.animation)) << s.frame;
        }
        const std::vector<uint64_t> expected =
            type == 2 ? std::vector<uint64_t>{0x800035E05D08ull, cHudWorkCokEnd::kHeldCue, 0x8000CDEB69D3ull}
                      : std::vector<uint64_t>{0x8000CDEB69D3ull};
        EXPECT_EQ(cues, expected);
    }
}

TEST_F(CokBeginEnd, TheEndBannerWaitsForItsHeldSound) {
    bank = held_resources::startHeldSounds({cHudWorkCokEnd::kHeldCue});
    make(2);
    openTo(200);
    EXPECT_EQ(static_cast<cHudWorkCokEnd&>(*banner).mSequences[7]->getSequenceId(), calcNameHash("CLEAR_アウト"));
    EXPECT_TRUE(banner->isOpening()) << "the held sound plays on";
    QorSSoundEng::getInstance()->stopAll();
    EXPECT_LE(stepsToOpen(), 2);
}

TEST_F(CokBeginEnd, SpeedHalvesTheWaitsAndSlowMotionChangesNothing) {
    // Speed 2: the begin banner's waits take 6, 29, 10, 16 and 7 steps.
    make(0);
    banner->open();
    EXPECT_EQ(stepsToOpen(2.0f), 1 + 6 + 29 + 10 + 16 + 7);
    scene->getInterfacePassParams()->mSpeed = 0.25f;
    make(0);
    banner->open();
    EXPECT_EQ(stepsToOpen(), 135);
    scene->getInterfacePassParams()->mSpeed = 1.0f;
}

} // namespace
