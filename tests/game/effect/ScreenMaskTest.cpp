#include "game/effect/ScreenMask.h"

#include <gtest/gtest.h>

TEST(ScreenMask, FadesMoveTheOpacityAndANewMaskEndsTheHeldOne) {
    ScreenMask::cInstance holder;
    holder.set(new ScreenMask::cEx({.priority = -2, .layer = 0}));
    ScreenMask::cEx* first = holder.get();
    EXPECT_EQ(first->mPriority, -2);
    EXPECT_EQ(first->getOpacity(), 0.0f);

    first->startFadeIn(0);
    EXPECT_TRUE(first->isFading());
    first->update();
    EXPECT_EQ(first->getOpacity(), 1.0f) << "time 0 shows it at once";
    EXPECT_FALSE(first->isFading());

    ScreenMask::cEx::startFadeOut(first, 4, 0.0f);
    for (float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
        first->update();
        EXPECT_FLOAT_EQ(first->getOpacity(), expected);
    }
    first->update();
    EXPECT_FALSE(first->isFading());
    ScreenMask::cEx::startFadeOut(nullptr, 1, 1); // no mask: nothing

    ScreenMask::cEx::SPtr kept(first);
    holder.set(new ScreenMask::cEx({}));
    EXPECT_EQ(kept->mEnd, 1);
    EXPECT_NE(holder.get(), first);
}
