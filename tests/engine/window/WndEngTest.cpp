#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/window/QorWndHandler.h"
#include "engine/window/QorWndRootHandler.h"

#include "tests/engine/window/WindowEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;

class WndEngTest : public WindowEngines {
protected:
    template <class T> std::vector<const T*> recorded() {
        std::vector<const T*> out;
        for (const QorGraCmd::Cmd* cmd : recordedCommands(*mGraphics))
            if (auto* c = dynamic_cast<const T*>(cmd)) out.push_back(c);
        return out;
    }
    // The root view's children, in order, by tag.
    std::vector<std::string> topLevelTags() {
        std::vector<std::string> tags;
        for (QorWnd* w = mRoot->getFirstChild(); w; w = w->getNextSibling())
            tags.push_back(w == mWindows->getDockingGuide() ? "guide" : w->getTag().getText());
        return tags;
    }
    QorWnd* window(const char* tag, QorWnd* parent = nullptr) {
        auto* w = new QorWnd(parent); // the tree owns it
        w->mTag = tag;
        return w;
    }
};

// A task that asks for a raise when the window step runs it, then ends.
class RaiseTask : public QorTaskNode {
public:
    explicit RaiseTask(QorWnd* wnd) : mWnd(wnd) {}
    bool update() override {
        QorSWndEng::getInstance()->raise(mWnd);
        return true;
    }
    QorWnd* mWnd;
};

TEST_F(WndEngTest, StartFillsThePartsTextureWithItsImages) {
    auto creates = recorded<G::CmdCreateTex>();
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]->mWidth, 512);
    EXPECT_EQ(creates[0]->mHeight, 512);
    EXPECT_EQ(creates[0]->mFormat, 0);
    EXPECT_EQ(mWindows->getPartsTexture()->mWidth, 512);
    EXPECT_EQ(mWindows->getPartsTextureSet()->findTexture(calcNameHash("diffuse")),
              mWindows->getPartsTexture());

    auto writes = recorded<G::CmdWriteTex>();
    ASSERT_EQ(writes.size(), 1u + 28u);
    const G::CmdWriteTex& clear = *writes[0];
    EXPECT_EQ(clear.mPixels.mCount, 1048576u);
    EXPECT_EQ(clear.mWidth, 512);
    const uint8_t* zeros = clear.mPixels.mBuffer->getData() + clear.mPixels.mOffset;
    EXPECT_TRUE(std::all_of(zeros, zeros + 1048576, [](uint8_t b) { return b == 0; }));

    const char* names[] = {
        "QorWndPartsFace",       "QorWndPartsCursor",   "QorWndPartsClose",        "QorWndPartsShadowLT",
        "QorWndPartsShadowT",    "QorWndPartsShadowRT", "QorWndPartsShadowR",      "QorWndPartsShadowRB",
        "QorWndPartsShadowB",    "QorWndPartsShadowLB", "QorWndPartsShadowL",      "QorWndPartsFldOpen",
        "QorWndPartsFldClose",   "QorWndPartsArrow",    "QorWndPartsArrowL",       "QorWndPartsArrowR",
        "QorWndPartsArrowU",     "QorWndPartsArrowD",   "QorWndPartsPoint",        "QorWndPartsBox",
        "QorWndPartsBoxChecked", "QorWndPartsRadio",    "QorWndPartsRadioChecked", "QorWndPartsInfo",
        "QorWndPartsCaution",    "QorWndPartsError",    "QorWndPartsItem",         "QorWndPartsSpuit"};
    const int sizes[][2] = {{3, 3},   {18, 18}, {32, 32}, {4, 4},   {4, 4},   {4, 4},   {4, 4},
                            {4, 4},   {4, 4},   {4, 4},   {4, 4},   {26, 26}, {26, 26}, {17, 17},
                            {8, 13},  {8, 13},  {13, 8},  {13, 8},  {13, 13}, {20, 20}, {20, 20},
                            {20, 20}, {20, 20}, {66, 66}, {66, 66}, {66, 66}, {34, 34}, {34, 34}};
    ASSERT_EQ(mWindows->getPartsImages().size(), 28u);
    std::vector<const QorRectAllocator::QorRect*> rects;
    for (size_t i = 0; i < 28; ++i) {
        SCOPED_TRACE(names[i]);
        const QorRectAllocator::QorRect* r = mWindows->findPartsImage(names[i]);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mWidth, sizes[i][0]);
        EXPECT_EQ(r->mHeight, sizes[i][1]);
        EXPECT_TRUE(r->mX >= 0 && r->mY >= 0 && r->mX + r->mWidth <= 512 && r->mY + r->mHeight <= 512);
        // Its pixels went to its own place, in registration order.
        const G::CmdWriteTex& w = *writes[i + 1];
        EXPECT_EQ(std::vector<int>({w.mX, w.mY, w.mWidth, w.mHeight}),
                  std::vector<int>({r->mX, r->mY, r->mWidth, r->mHeight}));
        EXPECT_EQ(w.mPixels.mCount, uint32_t(r->mWidth * r->mHeight * 4));
        for (const auto* o : rects) {
            const bool apart = r->mX + r->mWidth <= o->mX || o->mX + o->mWidth <= r->mX ||
                               r->mY + r->mHeight <= o->mY || o->mY + o->mHeight <= r->mY;
            EXPECT_TRUE(apart);
        }
        rects.push_back(r);
    }
    // The face is opaque white, so a face takes its window's colour.
    const G::CmdWriteTex& face = *writes[1];
    const uint8_t* texels = face.mPixels.mBuffer->getData() + face.mPixels.mOffset;
    EXPECT_TRUE(std::all_of(texels, texels + 36, [](uint8_t b) { return b == 255; }));
    EXPECT_EQ(mWindows->findPartsImage("QorWndPartsNone"), nullptr);
}

TEST_F(WndEngTest, PartsPixelsArriveInTextureOrder) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(mWindows->addPartsImage("Dot", pixel, 1, 1));
    const G::CmdWriteTex& w = *recorded<G::CmdWriteTex>().back();
    const uint8_t* bytes = w.mPixels.mBuffer->getData() + w.mPixels.mOffset;
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{3, 2, 1, 4}));
    ASSERT_TRUE(mWindows->registerPartsImage("Dot", pixel, 1, 1));
    const G::CmdWriteTex& again = *recorded<G::CmdWriteTex>().back();
    bytes = again.mPixels.mBuffer->getData() + again.mPixels.mOffset;
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(WndEngTest, ANameRegisteredAgainFreesItsOldTexels) {
    std::vector<uint8_t> pixels(200 * 200 * 4, 7);
    QorRectAllocator::QorRect* first = mWindows->registerPartsImage("Big", pixels.data(), 200, 200);
    ASSERT_TRUE(first);
    const int x = first->mX, y = first->mY;
    QorRectAllocator::QorRect* second = mWindows->registerPartsImage("Big", pixels.data(), 200, 200);
    ASSERT_TRUE(second);
    EXPECT_NE(std::make_pair(second->mX, second->mY), std::make_pair(x, y)); // both lived for a moment
    EXPECT_EQ(mWindows->findPartsImage("Big"), second);
    QorRectAllocator::QorRect* other = mWindows->registerPartsImage("Other", pixels.data(), 200, 200);
    ASSERT_TRUE(other);
    EXPECT_EQ(std::make_pair(other->mX, other->mY), std::make_pair(x, y));
    // Full: nothing is registered and the name keeps its image.
    EXPECT_EQ(mWindows->registerPartsImage("Big", pixels.data(), 513, 1), nullptr);
    EXPECT_EQ(mWindows->registerPartsImage("Big", pixels.data(), 200, 200), nullptr);
    EXPECT_EQ(mWindows->findPartsImage("Big"), second);
}

TEST_F(WndEngTest, StartMakesTheRootViewAndAHiddenStayOnTopGuide) {
    ASSERT_TRUE(mRoot);
    EXPECT_EQ(mRoot->getParent(), mWindows->getWindowRoot());
    EXPECT_EQ(mWindows->getWindowRoot()->getChildList().size(), 1u);
    EXPECT_EQ(mRoot->getParentWnd(), nullptr);
    EXPECT_TRUE(dynamic_cast<QorWndRootHandler*>(mRoot->getHandlers().back().get()));
    const float* clear = mRoot->getPassContext()->mClearColor;
    EXPECT_EQ(std::vector<float>(clear, clear + 4), (std::vector<float>{0.1f, 0.1f, 0.1f, 0.0f}));
    // The root view covers the back buffer.
    EXPECT_EQ(mRoot->getSize().width, float(getEngineSettings().screenWidth));
    EXPECT_EQ(mRoot->getSize().height, float(getEngineSettings().screenHeight));
    QorWnd* guide = mWindows->getDockingGuide();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->getParentWnd(), mRoot);
    EXPECT_TRUE(guide->mStayOnTop);
    EXPECT_FALSE(guide->isShownInWorld());
    // Theme: a few values of the table.
    EXPECT_EQ(mWindows->getTheme().titleBarHeight, 30.0f);
    EXPECT_EQ(mWindows->getTheme().textSize, 16.0f);
    EXPECT_EQ(mWindows->getThemeColor(3)[3], 0.5f);
    EXPECT_EQ(mWindows->getThemeColor(10)[2], 0.45f);
}

TEST_F(WndEngTest, AWindowWithoutParentIsAChildOfTheRootView) {
    QorWnd* w = window("w");
    EXPECT_EQ(w->getParentWnd(), mRoot);
    EXPECT_EQ(w->mParentParams, static_cast<QorObjParams*>(mRoot));
    EXPECT_EQ(w->getSize().width, 500.0f);
    EXPECT_EQ(w->getSize().height, 500.0f);
    EXPECT_EQ(w->getX(), 0.0f);
    EXPECT_EQ(w->getY(), 0.0f);
    ASSERT_EQ(w->getHandlers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<QorWndHandler*>(w->getHandlers().front().get()));
    EXPECT_EQ(w->getTopLevel(), w);
    QorWnd* inner = window("inner", w);
    EXPECT_EQ(inner->getTopLevel(), w);
    EXPECT_EQ(w->getFirstChild(), inner);
    EXPECT_NE(w->getWndId(), inner->getWndId());
}

TEST_F(WndEngTest, ANewSizeLaysTheSubtreeOutThenResizesTheWindow) {
    std::vector<std::string> log;
    QorWnd* top = window("top");
    QorWnd* child = window("child", top);
    QorWnd::QorHandler::SPtr recorder(new WndLog(log));
    top->addHandler(recorder.get());
    child->addHandler(recorder.get());

    top->setRect(10.0f, 20.0f, 500.0f, 500.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(top->getX(), 10.0f);
    EXPECT_EQ(top->getY(), 20.0f);

    top->setSize(300.0f, 200.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"top layout", "child layout", "top resize"}));
    EXPECT_EQ(top->getX(), 10.0f);
    log.clear();
    top->setPosition(1.0f, 2.0f);
    top->setX(5.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(top->getX(), 5.0f);
    EXPECT_EQ(top->getY(), 2.0f);
}

TEST_F(WndEngTest, LayoutAnchorsToTheParent) {
    struct Case {
        const char* what;
        float parentWidth, width;
        int32_t align;
        float offset;
        bool stretch;
        float expectX, expectWidth;
    } cases[] = {
        {"right, 10 in", 200, 50, QorWnd::kAlignHigh, 10, false, 65, 50},
        {"left, 10 in", 200, 50, QorWnd::kAlignLow, 10, false, -65, 50},
        {"centre, 10 off", 200, 50, QorWnd::kAlignCentre, 10, false, 10, 50},
        {"kept", 200, 50, QorWnd::kAlignKeep, 10, false, 7, 50},
        {"stretched", 300, 50, QorWnd::kAlignHigh, 10, true, -5, 270},
        {"stretched past zero", 20, 50, QorWnd::kAlignKeep, 0, true, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QorWnd* parent = window("parent");
        parent->setSize(c.parentWidth, 100.0f);
        QorWnd* w = window("w", parent);
        w->setRect(7.0f, 0.0f, c.width, 30.0f);
        if (c.stretch)
            w->setHorizontalMargins(10.7f, 20.2f);
        else
            w->setHorizontalAlign(c.align, c.offset);
        EXPECT_FLOAT_EQ(w->getX(), c.expectX);
        EXPECT_FLOAT_EQ(w->getSize().width, c.expectWidth);
        if (c.stretch) {
            EXPECT_EQ(std::vector<float>(w->mHorizontal.margins, w->mHorizontal.margins + 2),
                      (std::vector<float>{10.0f, 20.0f}));
        }
        // The parent's resize carries the anchoring along.
        parent->setSize(c.parentWidth + 100.0f, 100.0f);
        if (c.align == QorWnd::kAlignHigh && !c.stretch) {
            EXPECT_FLOAT_EQ(w->getX(), c.expectX + 50.0f);
        }
    }
    QorWnd* top = window("top");
    top->setVerticalAlign(QorWnd::kAlignHigh, 0.0f);
    EXPECT_FLOAT_EQ(top->getY(), mRoot->getSize().height / 2.0f - 250.0f);
    top->setTextScale(2.0f);
    EXPECT_EQ(top->getTextSize(), 32.0f);
}

TEST_F(WndEngTest, LayoutWritesEachWindowWithItsChildrenAndReadsBackTheRectangle) {
    QorWnd* top = window("top");
    top->setRect(1.5f, -2.0f, 300.0f, 200.0f);
    top->mNodeType = 7;
    QorWnd* first = window("first", top);
    first->setRect(10.0f, 20.0f, 30.0f, 40.0f);
    QorWnd* second = new QorWndView(top);
    QorJSONValue::SPtr out(new QorJSONValue());
    top->writeLayout(*out);

    ASSERT_EQ(out->getChildList().size(), 1u);
    QorJSONValue* object = out->getChildList().front().get();
    EXPECT_EQ(object->getName().getInt(), int64_t(top->getWndId()));
    std::vector<std::string> members;
    for (const auto& m : object->getChildList()) members.push_back(m->getName().getText());
    EXPECT_EQ(members, (std::vector<std::string>{"class", "tagId", "x", "y", "w", "h", "children"}));
    EXPECT_STREQ(object->getChild("class")->getValue().getText(), "QorWnd");
    EXPECT_EQ(object->getChild("tagId")->getValue().getInt(), 7);
    EXPECT_FLOAT_EQ(object->getChild("x")->getValue().getFloat(), 1.5f);
    EXPECT_FLOAT_EQ(object->getChild("h")->getValue().getFloat(), 200.0f);
    const auto& children = object->getChild("children")->getChildList();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.front()->getName().getInt(), int64_t(first->getWndId()));
    EXPECT_EQ(children.back()->getName().getInt(), int64_t(second->getWndId()));
    EXPECT_STREQ(children.back()->getChild("class")->getValue().getText(), "QorWndView");
    EXPECT_TRUE(children.front()->getChild("children")->getChildList().empty());

    QorWnd* copy = window("copy");
    copy->readLayout(*children.front());
    EXPECT_EQ(copy->getX(), 10.0f);
    EXPECT_EQ(copy->getY(), 20.0f);
    EXPECT_EQ(copy->getSize().width, 30.0f);
    EXPECT_EQ(copy->getSize().height, 40.0f);
    QorJSONValue::SPtr empty(new QorJSONValue());
    copy->readLayout(*empty); // missing members read as 0
    EXPECT_EQ(copy->getSize().width, 0.0f);
}

TEST_F(WndEngTest, RaisesOfOneFrameEndInRequestOrderUnderStayOnTop) {
    window("a");
    QorWnd* b = window("b");
    QorWnd* c = window("c");
    QorWnd* onTop = window("top");
    onTop->setStayOnTop(true);
    mWindows->update(); // stay-on-top windows ask to be raised from now on
    EXPECT_EQ(topLevelTags(), (std::vector<std::string>{"a", "b", "c", "top", "guide"}));

    // Asked from inside the window step, the raises wait for the next update,
    // where the stay-on-top windows' requests of the step before come first.
    mWindows->getWindowRoot()->addChild(new RaiseTask(c));
    mWindows->getWindowRoot()->addChild(new RaiseTask(window("inner", b)));
    mWindows->update();
    EXPECT_EQ(topLevelTags(), (std::vector<std::string>{"a", "b", "c", "top", "guide"}));
    mWindows->update();
    EXPECT_EQ(topLevelTags(), (std::vector<std::string>{"a", "top", "guide", "c", "b"}));
    mWindows->update();
    EXPECT_EQ(topLevelTags(), (std::vector<std::string>{"a", "c", "b", "top", "guide"}));

    // Outside the step a raise is immediate; a window that may not be raised stays.
    EXPECT_EQ(mWindows->raise(b->getFirstChild()), b);
    b->mRaisable = 0;
    mWindows->raise(b);
    c->mRaisable = 1;
    mWindows->raise(c);
    EXPECT_EQ(topLevelTags(), (std::vector<std::string>{"a", "top", "guide", "b", "c"}));
    EXPECT_EQ(mWindows->raise(mRoot), mRoot);
}

TEST_F(WndEngTest, AFaceIsOneQuadOfTheFaceImageDrawnIntoTheNearestView) {
    QorWnd* w = window("w");
    EXPECT_EQ(w->getFaceSprite()->mParentParams, static_cast<QorObjParams*>(w));
    EXPECT_EQ(w->getFaceSprite()->getMeshRecord(), nullptr);
    w->mFaceName = "QorWndPartsFace";
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    std::copy_n(red, 4, w->mFaceColor);
    w->setSize(200.0f, 100.0f);
    ASSERT_TRUE(w->getFaceSprite()->getMeshRecord());
    EXPECT_EQ(w->getFaceSprite()->mTextureSet.get(), mWindows->getPartsTextureSet());

    QorWndView* view = new QorWndView(w);
    QorWnd* inner = window("inner", view);
    inner->mDrawPriority = 3;
    mWindows->update();
    EXPECT_TRUE(drawListHolds(mRoot->getSceneGraph(), 0, w->getFaceSprite()));
    EXPECT_TRUE(drawListHolds(mRoot->getSceneGraph(), 0, view->getPassList()));
    EXPECT_TRUE(drawListHolds(view->getSceneGraph(), 0, view->getFaceSprite()));
    EXPECT_TRUE(drawListHolds(view->getSceneGraph(), 3, inner->getFaceSprite()));

    // Without a face name the quad list is empty: a record of no vertices.
    w->mFaceName = "";
    w->setSize(10.0f, 10.0f);
    ASSERT_TRUE(w->getFaceSprite()->getMeshRecord());
    EXPECT_EQ(loadLE32(w->getFaceSprite()->getMeshRecord() + 16), 0u);
}

} // namespace
