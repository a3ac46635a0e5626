#include "game/event/cEvent0501.h"

#include "tests/game/work/WorkFixture.h"

#include <algorithm>

namespace {

using Event0501 = WorkFixture;

TEST(Event0501Table, TwelveRectanglesInTheirOrder) {
    const cGmkWork25Sound::AreaTable& rects = cEvent0501::soundAreaRects;
    ASSERT_EQ(rects.size(), 12u);
    const auto same = [](const cGmkWork25Sound::AreaRect& r, float x, float y, float w, float h) {
        return r.centreX == x && r.centreY == y && r.width == w && r.height == h;
    };
    EXPECT_TRUE(same(rects[0], 968.0f, 408.0f, 16.0f, 208.0f));
    EXPECT_TRUE(same(rects[4], 3792.0f, 472.0f, 96.0f, 16.0f));
    EXPECT_TRUE(same(rects[6], 5632.0f, 352.0f, 640.0f, 16.0f));
    EXPECT_TRUE(same(rects[11], 7432.0f, 2248.0f, 560.0f, 16.0f));
}

TEST_F(Event0501, EveryPositionalSoundAttachesTheEventsTableWithAllSwitchesOn) {
    EXPECT_EQ(cGmkWork25Sound::sAreaTable, &cEvent0501::soundAreaRects) << "installed at start-up";
    QorTSharedPointer<cGmkWork25Sound> sound(new cGmkWork25Sound(0, 0, 0, 0, 0));
    sound->attachAreas();
    EXPECT_EQ(sound->mAreas, &cEvent0501::soundAreaRects);
    ASSERT_EQ(sound->mAreaSwitches.size(), 12u);
    EXPECT_TRUE(std::all_of(sound->mAreaSwitches.begin(), sound->mAreaSwitches.end(),
                            [](uint8_t on) { return on == 1; }));
    EXPECT_EQ(sound->findArea(968.0f, 512.0f), 0) << "the top edge of the first";
    EXPECT_EQ(sound->findArea(5400.0f, 352.0f), 6);
}

} // namespace
