#include "game/work/effect/cElectricBlinkEff.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/scene/QorSScrollEng.h"
#include "tests/support/WrittenChipMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A two-layer map made current, and the gimmick broadcast recording its colours.
struct Dimmer : ::testing::Test {
    void SetUp() override {
        QorSScrollEng::create()->setStage(&scrolls);
        scrolls.mScroll = openScrollMap(tools::writeScrollMap(twoLayerFile()));
        ASSERT_EQ(map().getLayerCount(), 2);
        broadcast.clear();
        cElectricBlinkEff::sBroadcastBlinkColor = [](const QorColor& color) { broadcast.push_back(color); };
        blink = new cElectricBlinkEff;
    }
    void TearDown() override {
        cElectricBlinkEff::sBroadcastBlinkColor = nullptr;
        blink.reset();
        QorSScrollEng::getInstance()->setStage(nullptr);
        scrolls.mScroll.reset();
        QorSScrollEng::destroy();
    }
    QorScroll& map() { return static_cast<QorScroll&>(*scrolls.mScroll); }
    QorColor layerColor(int32_t index) { return map().getLayer(index)->getMapChip()->mModColor; }
    // The levels the broadcast got over the updates.
    std::vector<float> levels(int updates) {
        broadcast.clear();
        for (int i = 0; i < updates; ++i) blink->update();
        std::vector<float> out;
        for (const QorColor& color : broadcast) out.push_back(color.r);
        return out;
    }

    static inline std::vector<QorColor> broadcast;
    QorSScrollEng::QorStage scrolls;
    cElectricBlinkEff::SPtr blink;
};

TEST_F(Dimmer, AFadeAppliesEighteenLevelsInSinglePrecision) {
    blink->start(3);
    EXPECT_EQ(blink->mKind, 3);
    EXPECT_EQ(blink->mLayers, (std::vector<uint8_t>{0, 1}));
    blink->darken();
    std::vector<float> down = levels(20);
    ASSERT_EQ(down.size(), 18u);
    EXPECT_EQ(down[0], 1.0f - 0.04375f);
    EXPECT_FLOAT_EQ(down[15], 0.3000002f);
    EXPECT_NEAR(down[16], 0.25625f, 1e-6f);
    EXPECT_EQ(down[17], 0.3f);
    EXPECT_EQ(broadcast.back(), (QorColor{0.3f, 0.3f, 0.3f, 1.0f}));
    for (int32_t layer : {0, 1}) EXPECT_EQ(layerColor(layer), (QorColor{0.3f, 0.3f, 0.3f, 1.0f})) << layer;

    blink->lighten();
    const std::vector<float> up = levels(20);
    ASSERT_EQ(up.size(), 18u);
    EXPECT_EQ(up[0], 0.3f + 0.04375f);
    EXPECT_FLOAT_EQ(up[15], 0.9999998f);
    EXPECT_NEAR(up[16], 1.04375f, 1e-6f);
    EXPECT_EQ(up[17], 1.0f);
    EXPECT_EQ(blink->mLevel, 1.0f);
}

TEST_F(Dimmer, StepsIgnoreTimeScalesAndRepeatsAreIgnored) {
    blink->start(0);
    blink->mSpeed = 0.25f;
    blink->lighten();
    EXPECT_TRUE(levels(3).empty()) << "lighten without darken";
    EXPECT_EQ(layerColor(0), (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));

    blink->darken();
    levels(2);
    blink->darken();
    const float step = cElectricBlinkEff::kStep;
    EXPECT_EQ(levels(1), (std::vector<float>{1.0f - step - step - step})) << "the running fade goes on";
    // A new fade starts from its own start level, not from the current one.
    blink->lighten();
    EXPECT_EQ(levels(1), (std::vector<float>{0.3f + 0.04375f}));
}

TEST_F(Dimmer, OnlyListedLayersStillOnTheMapTakeTheGrey) {
    blink->start(0);
    // The map changes to one of a single layer: index 1 is no longer below the count.
    QorScroll::SPtr twoLayers(&map());
    tools::ScrollMapFile oneLayer = twoLayerFile();
    oneLayer.layers.pop_back();
    scrolls.mScroll = openScrollMap(tools::writeScrollMap(oneLayer));
    blink->applyLevel(0.5f);
    EXPECT_EQ(layerColor(0), (QorColor{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(twoLayers->getLayer(1)->getMapChip()->mModColor, (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(broadcast.size(), 1u) << "the gimmicks take it all the same";

    // Without a map nothing is listed and only the gimmicks take the grey.
    scrolls.mScroll.reset();
    blink->start(0);
    EXPECT_TRUE(blink->mLayers.empty());
    blink->applyLevel(0.5f);
    EXPECT_EQ(broadcast.size(), 2u);
}

TEST_F(Dimmer, TheDimmerIsAPlainTaskOfItsOwnClass) {
    EXPECT_STREQ(cElectricBlinkEff::sMyDTI.getName(), "cElectricBlinkEff");
    EXPECT_EQ(cElectricBlinkEff::sMyDTI.getParent(), &QorTaskNode::sMyDTI);
    EXPECT_EQ(blink->mLevel, 0.0f);
    EXPECT_EQ(blink->mDarkened, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(blink->update()) << "it waits for as long as it lives";
}

} // namespace
