#include "game/effect/ScreenMask.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using ScreenMask::cEx;

// A scene context to bind the picture to, and the application whose frame
// step the fades count.
struct Mask : ::testing::Test {
    void SetUp() override {
        QorSApplication::create();
        QorSSceneContext::create()->makeCurrent(&context);
        context.mDrawList = new QorSceneGraph;
        owner.create(&parent);
    }
    void TearDown() override {
        owner.end();
        parent.removeAllChildren();
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        QorSApplication::destroy();
    }
    cEx& mask() { return *owner.get(); }
    QorObjSeq& picture() { return *mask().getSequence(); }
    float alpha() { return picture().mModColor.a; }
    // One frame of the mask (its picture is a task of its own, stepped apart).
    void frame() { mask().update(); }

    QorSSceneContext::QorContext context;
    QorTask parent;
    ScreenMask::cInstance owner;
};

TEST_F(Mask, TheMaskIsBoundToTheSceneHiddenAndScaledToTheScreen) {
    struct Case {
        const char* what;
        std::function<cEx*()> make;
        int32_t priority;
    };
    std::vector<cEx::SPtr> kept;
    const Case cases[] = {
        {"plain factory", [] { return static_cast<cEx*>(cEx::sMyDTI.create()); }, 0},
        {"owner", [&] { return owner.get(); }, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEx::SPtr made(c.make());
        ASSERT_TRUE(made && made->getSequence());
        QorObjSeq* seq = made->getSequence();
        EXPECT_EQ(seq->getParent(), made.get());
        EXPECT_EQ(seq->mParentParams, context.mParentParams);
        EXPECT_EQ(seq->getDrawList(), context.mDrawList.get());
        EXPECT_EQ(seq->getDrawPriority(), c.priority);
        EXPECT_EQ(seq->mNodeType, 0u) << "layer 0";
        EXPECT_EQ(seq->getSampler1() + seq->getSampler2(), 0);
        EXPECT_EQ(seq->getResourceKey(), ScreenMask::kPictureResource);
        EXPECT_EQ(seq->mVisible, 0);
        EXPECT_FALSE(made->isBusy());
        made->update();
        EXPECT_EQ(seq->mLocalMatrix.get(0, 0), 240.25f);
        EXPECT_EQ(seq->mLocalMatrix.get(1, 1), 135.25f);
        EXPECT_EQ(seq->mLocalMatrix.get(2, 2), 1.0f);
        kept.push_back(made);
    }
    EXPECT_EQ(owner.get()->getParent(), &parent);
    EXPECT_STREQ(cEx::sMyDTI.getName(), "cEx");
    EXPECT_EQ(cEx::sMyDTI.getParent(), &QorTaskNode::sMyDTI);
    EXPECT_STREQ(ScreenMask::cInstance::sMyDTI.getName(), "ScreenMask::cInstance");
    QorObject::SPtr empty(static_cast<QorObject*>(ScreenMask::cInstance::sMyDTI.create()));
    EXPECT_EQ(static_cast<ScreenMask::cInstance*>(empty.get())->get(), nullptr);
}

TEST_F(Mask, AFadeOutShowsTheMaskRisesOverItsFramesAndEndsOpaque) {
    struct Case {
        const char* what;
        float duration, target, speed;
        // Frames the fade is busy, the alpha after the first and the last of them.
        int frames;
        float first, last;
    };
    const Case cases[] = {
        {"30 frames", 30, 1, 1, 30, 1 / 30.0f, 1.0f},
        {"duration 0: opaque in its first frame", 0, 1, 1, 0, 0, 0},
        {"half speed takes twice the frames", 30, 1, 0.5f, 60, 1 / 60.0f, 1.0f},
        {"kept: it ends at 1 whatever the target", 2, 0.5f, 1, 2, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.create(&parent);
        QorSApplication::getInstance()->speed = c.speed;
        mask().startFadeOut(c.duration, c.target);
        EXPECT_TRUE(mask().isBusy());
        for (int i = 0; i < c.frames; ++i) {
            frame();
            if (i == 0) {
                EXPECT_FLOAT_EQ(alpha(), c.first);
            }
            EXPECT_TRUE(mask().isBusy()) << i;
            EXPECT_EQ(picture().mVisible, 1);
        }
        if (c.frames > 0) {
            EXPECT_FLOAT_EQ(alpha(), c.last);
        }
        frame();
        EXPECT_FALSE(mask().isBusy());
        EXPECT_EQ(alpha(), 1.0f);
        EXPECT_EQ(picture().mVisible, 1);
    }
    QorSApplication::getInstance()->speed = 1.0f;

    owner.create(&parent);
    mask().startFadeOutColor(2, 0.25f, 0.5f, 0.75f, 1);
    frame();
    EXPECT_EQ(picture().mAddColor, (QorColor{0.25f, 0.5f, 0.75f, 0.0f}));
    cEx::startFadeOut(nullptr, 1, 1); // no mask: nothing
}

TEST_F(Mask, AFadeInFallsFromItsStartAlphaAndHides) {
    picture().mVisible = 1;
    picture().mModColor.a = 0.5f;
    mask().startFadeIn(4);
    for (const float expected : {0.375f, 0.25f, 0.125f, 0.0f}) {
        frame();
        EXPECT_FLOAT_EQ(alpha(), expected);
        EXPECT_EQ(picture().mVisible, 1);
    }
    frame();
    EXPECT_EQ(picture().mVisible, 0);
    EXPECT_FALSE(mask().isBusy());

    // On a hidden mask nothing shows, and it ends hidden.
    owner.create(&parent);
    mask().startFadeIn(2);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(picture().mVisible, 0) << i;
    }
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(mask().isBusy());
}

TEST_F(Mask, AColourChangeMovesAlphaAndColourAndLeavesTheVisibility) {
    picture().mModColor.a = 0.2f;
    mask().mBusy = 1;
    mask().startCoroutine(&cEx::coColorChange, new cEx::QorCoArgscoColorChange({0.6f, 2, 1, 0.5f, 0}));
    frame();
    EXPECT_FLOAT_EQ(alpha(), 0.4f);
    EXPECT_EQ(picture().mAddColor, (QorColor{0.5f, 0.25f, 0.0f, 0.0f}));
    frame();
    frame();
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
    EXPECT_EQ(picture().mAddColor, (QorColor{1.0f, 0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(picture().mVisible, 0);
    EXPECT_FALSE(mask().isBusy());
}

TEST_F(Mask, FadesRunningTogetherWriteTheAlphaInStartOrder) {
    // The fade-in, started second, starts from what the fade-out wrote in
    // the same frame and writes last.
    mask().startFadeOut(10, 1);
    mask().startFadeIn(10);
    frame();
    EXPECT_FLOAT_EQ(alpha(), 0.9f * 0.1f);
}

TEST_F(Mask, TheOwnerEndsTheMaskItHoldsWhenItMakesAnotherOrLetsGo) {
    const cEx::SPtr first(owner.get());
    owner.create(&parent);
    EXPECT_EQ(first->mEnd, 1);
    EXPECT_NE(owner.get(), first.get());
    EXPECT_EQ(owner.get()->getParent(), &parent);
    const cEx::SPtr second(owner.get());
    owner.end();
    EXPECT_EQ(second->mEnd, 1);
    EXPECT_EQ(owner.get(), nullptr);

    // A mask that goes ends its picture.
    QorObjSeq::SPtr picture;
    {
        const cEx::SPtr lone(new cEx);
        picture = lone->getSequence();
    }
    EXPECT_EQ(picture->mEnded, 1);
}

TEST_F(Mask, TheInterfacePassGoesThroughTheInstalledHook) {
    const auto saved = cEx::sSetInterfacePass;
    cEx::sSetInterfacePass = nullptr;
    mask().setInterfacePass(); // nothing installed: nothing
    static QorObjSeq* moved = nullptr;
    cEx::sSetInterfacePass = [](QorObjSeq& sequence) { moved = &sequence; };
    mask().setInterfacePass();
    EXPECT_EQ(moved, &picture());
    cEx::sSetInterfacePass = saved;
}

} // namespace
