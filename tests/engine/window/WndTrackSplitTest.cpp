#include "engine/core/QorJSONValue.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorWndSplitBar.h"
#include "engine/window/QorWndTrackBar.h"

#include "tests/engine/window/ControlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The values a track bar told its handlers.
class ValueLog : public QorWnd::QorHandler {
public:
    explicit ValueLog(std::vector<float>& log) : mLog(log) {}
    void onValueChanged(QorWnd* w) override { mLog.push_back(static_cast<QorWndTrackBar*>(w)->getValue()); }
    std::vector<float>& mLog;
};

constexpr int32_t kLeft = 28;
constexpr int32_t kRight = 29;
constexpr uint32_t kShift = 1;

class WndTrackBarTest : public ControlInput {
protected:
    // A 160 x 20 bar from 0 to 1 at the screen's centre.
    QorWndTrackBar* trackBar(float value) {
        auto* bar = new QorWndTrackBar(nullptr, 0.0f, 1.0f); // the tree owns it
        bar->setRect(0.0f, 0.0f, 160.0f, 20.0f);
        bar->setValue(value, false);
        bar->addHandler(new ValueLog(mValues));
        frame(); // clip rectangle for the hit tests
        return bar;
    }
    std::vector<float> mValues;
};

TEST_F(WndTrackBarTest, TheKnobSitsWithinTheBarByTheValue) {
    struct Case {
        float value;
        float knob;
    };
    for (const Case& c : {Case{0, -74}, Case{0.5f, 0}, Case{1, 74}, Case{2, 74}, Case{-1, -74}}) {
        SCOPED_TRACE(c.value);
        QorWndTrackBar* bar = trackBar(c.value);
        EXPECT_EQ(bar->getKnobX(), c.knob);
        EXPECT_EQ(bar->getValue(), std::clamp(c.value, 0.0f, 1.0f));
        bar->setWidth(100.0f); // a new width moves the knob with it
        EXPECT_EQ(bar->getKnobX(), c.knob * 44.0f / 74.0f);
    }
    EXPECT_TRUE(mValues.empty()); // setValue without notice tells nobody
}

TEST_F(WndTrackBarTest, AClickBesideTheKnobStepsItAndAClickOnItDrags) {
    QorWndTrackBar* bar = trackBar(0.5f);
    mouse(1, 30, 0);
    mouse(3, 30, 0);
    frame();
    EXPECT_EQ(bar->getKnobX(), 12.0f);
    EXPECT_EQ(mValues, std::vector<float>{(74.0f + 12.0f) / 148.0f});
    mouse(1, -60, 5); // left of the knob: steps left
    mouse(3, -60, 5);
    frame();
    EXPECT_EQ(bar->getKnobX(), 0.0f);

    mValues.clear();
    mouse(1, 5, 0); // within 6 of the knob's centre
    mouse(0, 25, 0, 20.0f);
    mouse(0, 500, 0, 495.0f); // the knob stops at the end
    mouse(3, 500, 0, 495.0f);
    frame();
    EXPECT_EQ(bar->getKnobX(), 74.0f);
    EXPECT_EQ(mValues, (std::vector<float>{94.0f / 148.0f, 1.0f}));
    EXPECT_FALSE(bar->mDragging);
}

TEST_F(WndTrackBarTest, ArrowKeysMoveTheKnobByOneOrEightWithShift) {
    QorWndTrackBar* bar = trackBar(0.5f);
    mWindows->setFocus(bar);
    ASSERT_EQ(mWindows->getFocus(), bar);
    struct Case {
        int32_t code;
        uint32_t modifiers;
        float knob;
    };
    for (const Case& c : {Case{kRight, 0, 1}, Case{kRight, kShift, 9}, Case{kLeft, kShift, 1},
                          Case{kLeft, 0, 0}, Case{30, 0, 0}}) {
        key(c.code, c.modifiers);
        frame();
        EXPECT_EQ(bar->getKnobX(), c.knob) << c.code << " " << c.modifiers;
    }
    EXPECT_EQ(mValues.size(), 4u); // the Up key is ignored

    bar->setValue(1.0f, false);
    mValues.clear();
    key(kRight, kShift); // at the end: stays, but still tells
    frame();
    EXPECT_EQ(bar->getKnobX(), 74.0f);
    EXPECT_EQ(mValues, std::vector<float>{1.0f});
}

TEST_F(WndTrackBarTest, ANoticedValueIsToldClamped) {
    QorWndTrackBar* bar = trackBar(0.0f);
    bar->setValue(2.0f, true);
    EXPECT_EQ(mValues, std::vector<float>{1.0f});
    bar->setValue(0.25f, false);
    EXPECT_EQ(bar->getValue(), 0.25f);
    EXPECT_EQ(mValues.size(), 1u);
}

TEST_F(WndTrackBarTest, HoverLightsTheBarAndTheLightFadesAfterwards) {
    QorWndTrackBar* bar = trackBar(0.5f);
    mouse(0, 3, 0);
    frame();
    EXPECT_TRUE(bar->mHover);
    EXPECT_FLOAT_EQ(bar->mAddColor.r, 0.2f);
    mouse(0, 40, 0); // off the knob, still over the bar
    frame();
    EXPECT_FALSE(bar->mHover);
    EXPECT_NEAR(bar->mAddColor.g, 0.18f, 1e-6f);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(bar->mAddColor.b, 0.0f);
}

// Split bars choose cursor shapes through the frame window.
class WndSplitBarTest : public ControlInput {
protected:
    void SetUp() override {
        ControlInput::SetUp();
        getEngineSettings().reset();
        const std::string folder = std::string(OZ_BINARY_DIR) + "/tests/engine/window/user-split";
        platform::makeFolders(folder);
        platform::setUserFolderOverride(folder);
        mFrame = QorSFrameWindow::create();
        QorSCursor::create();
    }
    void TearDown() override {
        QorSCursor::destroy();
        QorSFrameWindow::destroy();
        platform::setUserFolderOverride("");
        ControlInput::TearDown();
    }
    int32_t cursor() const { return mFrame->getImplementation()->mCursorShape; }
    QorWnd* pane(const char* tag) {
        auto* w = new QorWnd(nullptr);
        w->mTag = tag;
        return w;
    }
    // The pane's extent along x (vertical bar) or y.
    static std::pair<float, float> span(const QorWnd* w, bool alongX) {
        const float c = alongX ? w->getX() : w->getY();
        const float half = (alongX ? w->getSize().width : w->getSize().height) / 2.0f;
        return {c - half, c + half};
    }

    QorSFrameWindow* mFrame = nullptr;
};

TEST_F(WndSplitBarTest, ThePositionStaysInsideAndThePanesEndBeforeTheBar) {
    struct Case {
        QorWndSplitBar::Direction direction;
        float asked, position;
        std::pair<float, float> first, second;
    };
    // 400 wide, 300 high.
    for (const Case& c : {Case{QorWndSplitBar::kVertical, 500, 194, {-200, 188}, {200, 200}},
                          Case{QorWndSplitBar::kVertical, -20, -20, {-200, -26}, {-14, 200}},
                          Case{QorWndSplitBar::kHorizontal, -1000, -144, {-150, -150}, {-138, 150}},
                          Case{QorWndSplitBar::kHorizontal, 30, 30, {-150, 24}, {36, 150}}}) {
        SCOPED_TRACE(c.asked);
        QorWnd* a = pane("a");
        QorWnd* b = pane("b");
        auto* split = new QorWndSplitBar(nullptr, a, b, c.direction);
        split->setSize(400.0f, 300.0f);
        split->setPosition(c.asked);
        const bool alongX = c.direction == QorWndSplitBar::kVertical;
        EXPECT_EQ(split->getPosition(), c.position);
        EXPECT_EQ(split->mBarSprite->mLocalMatrix.get(3, alongX ? 0 : 1), c.position);
        EXPECT_EQ(span(a, alongX), c.first);
        EXPECT_EQ(span(b, alongX), c.second);
        EXPECT_EQ(span(a, !alongX), span(split, !alongX)); // across the axis the panes fill the area
        EXPECT_EQ(a->getParentWnd(), split);
    }
}

TEST_F(WndSplitBarTest, ResizingKeepsTheOffsetAndClampsItIntoTheNewSize) {
    QorWnd* a = pane("a");
    auto* split = new QorWndSplitBar(nullptr, a, nullptr, QorWndSplitBar::kVertical);
    split->setSize(400.0f, 300.0f);
    split->setPosition(100.0f);
    split->setSize(300.0f, 300.0f);
    EXPECT_EQ(split->getPosition(), 100.0f);
    EXPECT_EQ(span(a, true), (std::pair<float, float>{-150, 94}));
    split->setSize(150.0f, 300.0f);
    EXPECT_EQ(split->getPosition(), 69.0f);
}

TEST_F(WndSplitBarTest, ADragStartsOnlyWithinSixPixelsOfTheBar) {
    auto* split = new QorWndSplitBar(nullptr, nullptr, nullptr, QorWndSplitBar::kVertical);
    split->setSize(400.0f, 300.0f);
    split->setPosition(50.0f);
    frame();
    mouse(0, 150, 0);
    frame();
    EXPECT_EQ(cursor(), 0);
    mouse(0, 54, 0); // near the bar: the sizing shape
    frame();
    EXPECT_EQ(cursor(), 2);

    mouse(1, 56, 0); // 6 away: no drag
    mouse(0, 80, 0, 24.0f);
    frame();
    EXPECT_EQ(split->getPosition(), 50.0f);
    mouse(3, 80, 0, 24.0f);
    frame();
    EXPECT_EQ(cursor(), 0);

    mouse(1, 45, 0); // 5 away
    mouse(0, 75, 0, 30.0f);
    frame();
    EXPECT_EQ(split->getPosition(), 80.0f);
    EXPECT_EQ(cursor(), 2);
    mouse(3, 75, 0, 30.0f);
    frame();
    EXPECT_EQ(cursor(), 0);

    auto* across = new QorWndSplitBar(nullptr, nullptr, nullptr, QorWndSplitBar::kHorizontal);
    across->setSize(300.0f, 300.0f);
    frame();
    mouse(1, 0, 3);
    mouse(0, 0, -37, 0.0f, -40.0f);
    frame();
    EXPECT_EQ(across->getPosition(), -40.0f);
    EXPECT_EQ(cursor(), 4);
    mouse(3, 0, -37, 0.0f, -40.0f);
    frame();
}

TEST_F(WndSplitBarTest, ANewPaneTakesTheSlotAndTheOldOneGoesBackToTheRootView) {
    QorWnd* b = pane("b");
    auto* split = new QorWndSplitBar(nullptr, nullptr, b, QorWndSplitBar::kVertical);
    split->setSize(400.0f, 300.0f);
    QorWnd* a = pane("a");
    split->setWindow0(a); // an empty slot only adopts
    EXPECT_EQ(a->getParentWnd(), split);
    EXPECT_EQ(span(a, true), (std::pair<float, float>{-200, -6}));
    EXPECT_EQ(b->getParentWnd(), split);

    QorWnd* c = pane("c");
    split->setWindow0(c);
    EXPECT_EQ(split->getWindow0(), c);
    EXPECT_EQ(a->getParentWnd(), mRoot);
    EXPECT_EQ(c->getParentWnd(), split);
    EXPECT_EQ(span(c, true), (std::pair<float, float>{-200, -6}));

    // A pane closed by its user leaves its slot empty.
    EXPECT_TRUE(b->queryClose());
    EXPECT_EQ(split->getWindow1(), nullptr);
    split->setPosition(20.0f);
    EXPECT_EQ(span(c, true), (std::pair<float, float>{-200, 14}));
}

TEST_F(WndSplitBarTest, TheLayoutKeepsDirectionPositionAndPanes) {
    QorWnd* a = pane("a");
    a->mNodeType = 5;
    auto* split = new QorWndSplitBar(nullptr, a, nullptr, QorWndSplitBar::kHorizontal);
    split->setSize(400.0f, 300.0f);
    split->setPosition(12.5f);
    QorJSONValue::SPtr out(new QorJSONValue());
    split->writeLayout(*out);
    ASSERT_EQ(out->getChildList().size(), 1u);
    const QorJSONValue* object = out->getChildList().front().get();
    std::vector<std::string> members;
    for (const auto& m : object->getChildList()) members.push_back(m->getName().getText());
    EXPECT_EQ(members, (std::vector<std::string>{"class", "tagId", "x", "y", "w", "h", "children",
                                                 "direction", "splitBarPosition", "window0", "window1"}));
    EXPECT_STREQ(object->getChild("class")->getValue().getText(), "QorWndSplitBar");
    EXPECT_EQ(object->getChild("direction")->getValue().getInt(), 0);
    EXPECT_FLOAT_EQ(object->getChild("splitBarPosition")->getValue().getFloat(), 12.5f);
    const QorJSONValue* first = object->getChild("window0");
    EXPECT_EQ(first->getChild("wndId")->getValue().getInt(), int64_t(a->getWndId()));
    EXPECT_EQ(first->getChild("tagId")->getValue().getInt(), 5);
    EXPECT_TRUE(object->getChild("window1")->getChildList().empty());

    struct Case {
        const char* text; // null: the member is missing
        float position;
    };
    for (const Case& c : {Case{"25", 25}, Case{"-7.5", -7.5f}, Case{nullptr, 0}}) {
        SCOPED_TRACE(c.text ? c.text : "missing");
        QorJSONValue::SPtr layout(new QorJSONValue());
        layout->addChild(QorJSONValue::SPtr(new QorJSONValue("h", QorString("300"))).get());
        if (c.text) layout->addChild(QorJSONValue::SPtr(new QorJSONValue("splitBarPosition", c.text)).get());
        auto* copy = new QorWndSplitBar(nullptr, nullptr, nullptr, QorWndSplitBar::kHorizontal);
        copy->setPosition(3.0f);
        copy->readLayout(*layout);
        EXPECT_EQ(copy->getPosition(), c.position);
    }
}

} // namespace
