#include "game/hud/cHudWorkDamage.h"

#include "tests/game/hud/HudFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::FloatEq;
using DamageWarningPtr = QorTSharedPointer<cHudWorkDamage>;

class DamageWarning : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleDamageLayout();
        addSequenceResource(tools::kSampleDamageKey, layout);
        warning = addTopLevel(new cHudWorkDamage);
    }
    void TearDown() override {
        warning->detach(false);
        warning.reset();
        HudFixture::TearDown();
    }
    float alpha() const { return warning->mLayout->mModColor.a; }
    std::vector<float> alphas(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            step();
            seen.push_back(alpha());
        }
        return seen;
    }

    DamageWarningPtr warning;
};

TEST_F(DamageWarning, BuildsUnseenWithItsAnimationRunning) {
    EXPECT_EQ(cHudWorkDamage::sMyDTI.getParent(), &cHudWork::sMyDTI);
    EXPECT_EQ(warning->mLayout->getSequenceId(), calcNameHash("瀕死演出"));
    EXPECT_EQ(warning->mLayout->getDrawPriority(), 224);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_EQ(warning->mLayout->mInheritFlags & 0x58, 0);
    EXPECT_EQ(warning->mInheritFlags & 0x58, 0);
}

TEST_F(DamageWarning, FadesAlongItsOwnCurve) {
    warning->startWarning(0.0f);
    EXPECT_EQ(alphas(1), std::vector<float>{1.0f});
    warning->stopWarning(0.0f);
    EXPECT_EQ(alphas(1), std::vector<float>{0.0f});
    warning->startWarning(3.0f);
    EXPECT_THAT(alphas(4), ElementsAre(FloatEq(1.0f / 3.0f), FloatEq(2.0f / 3.0f), 1.0f, 1.0f));
    // A switch part way starts the new fade from its own start value.
    warning->startWarning(3.0f);
    step();
    warning->stopWarning(2.0f);
    EXPECT_EQ(alphas(2), (std::vector<float>{0.5f, 0.0f}));
}

TEST_F(DamageWarning, AStoppedWorldTimeHoldsTheFadeButASwitchStillReplacesIt) {
    warning->startWarning(3.0f);
    step();
    warning->mSpeed = 0.0f;
    EXPECT_THAT(alphas(3), ElementsAre(FloatEq(1.0f / 3.0f), FloatEq(1.0f / 3.0f), FloatEq(1.0f / 3.0f)));
    warning->stopWarning(0.0f);
    EXPECT_EQ(alphas(1), std::vector<float>{0.0f});
}

} // namespace
