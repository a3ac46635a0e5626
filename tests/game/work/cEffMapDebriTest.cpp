#include "game/work/cEffMapDebri.h"
#include "engine/scene/QorSSceneContext.h"
#include "tests/game/work/WorkFixture.h"

namespace {

using MapDebri = WorkFixture;

TEST_F(MapDebri, TheCellControlsHookPlacesTheDebrisUnderRootNine) {
    cScrollCellControl::Debris debris;
    debris.effect = 8;
    debris.position = QorVector3(40.0f, 32.0f, 0.0f);
    EXPECT_EQ(cScrollCellControl::sCreateDebris(debris), nullptr) << "no scene context";

    QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    QorSSceneContext::getInstance()->makeCurrent(&context);
    auto* made = dynamic_cast<cEffMapDebri*>(cScrollCellControl::sCreateDebris(debris));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->mDebris.effect, 8u);
    EXPECT_EQ(made->getParent(), context.getTaskRoot(9));
    EXPECT_EQ(made->mParentParams, context.getTaskRoot(9));
    EXPECT_EQ(made->getPos().y, 32.0f);
    EXPECT_EQ(made->mPrevPos.x, 40.0f);
    made->getTween().update();
    EXPECT_EQ(made->getTween().getPositionDelta(0), 0.0f) << "placed, not moved";
    made->update();
    EXPECT_EQ(made->mEnd, 1) << "the stand-in ends at its first step";

    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    context.getTaskRoot(9)->removeAllChildren();
    QorSSceneContext::destroy();
}

} // namespace
