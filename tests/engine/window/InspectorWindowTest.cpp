// Inspector windows built from a class's XML layout: the panel's rows, the
// whole window's frame and panes, control bindings and ids, and labels that
// follow their members.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorVariant.h"
#include "engine/core/QorXMLDecoder.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/window/QorInspector.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndScrollView.h"
#include "engine/window/QorWndSplitBar.h"

#include "tests/engine/window/ControlEngines.h"
#include "tests/support/InspectorClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Handler = QorResTaskScript::QorInspectorHandler;

constexpr const char* kPanel = "test::InspectorWnd::Panel";
constexpr const char* kFooter = "test::InspectorWnd::Footer";
constexpr const char* kWndItem = "test::InspectorWnd::Item";

// Panel {hp: sint32[3], ratio: float32, item: Item}, Item {value}, Footer {}.
ClassTable* windowTable() {
    static ClassTable* table = loadClassTable(
        "test::InspectorWnd",
        {scriptClass(kWndItem, {member(kWndItem, "sint32", "value", 0)}), scriptClass(kFooter, {}),
         scriptClass(kPanel, {member(kPanel, "sint32", "hp", 0, 3), member(kPanel, "float32", "ratio", 1),
                              member(kPanel, kWndItem, "item", 2)})});
    return table;
}

QorResTaskScript::QorClass* classOf(const char* name) {
    return dynamic_cast<QorResTaskScript::QorClass*>(windowTable()->mTypes.at(calcNameHash(name)).get());
}

// The class's layout becomes <Inspector>body</Inspector>; an empty body none at all.
void setLayout(const char* className, const std::string& body) {
    QorResTaskScript::QorClass* cls = classOf(className);
    cls->mInspectorLayout = nullptr;
    if (body.empty()) return;
    const std::string text = "<?xml version=\"1.0\"?><Inspector>" + body + "</Inspector>";
    QorXMLValue::SPtr root(new QorXMLValue());
    ASSERT_TRUE(QorXMLDecoder::parseText(*root, text.data(), text.size())) << text;
    cls->mInspectorLayout = root;
}

// What AddWnd announced, with the window's placement at that moment.
struct Announced {
    QorWnd* wnd;
    uint32_t id;
    float x, y, width, height;
};

class AddWndLog : public Handler {
public:
    void onAddWnd(const AddWnd& event) override {
        mAnnounced.push_back({event.wnd, event.id, event.wnd->getHorizontalOffset(),
                              event.wnd->mVertical.offset, event.wnd->getSize().width,
                              event.wnd->getSize().height});
    }
    std::vector<Announced> mAnnounced;
};

size_t childCount(QorWnd* wnd) {
    size_t n = 0;
    for (QorWnd* c = wnd->getFirstChild(); c; c = c->getNextSibling()) ++n;
    return n;
}

class InspectorWindowTest : public ControlEngines {
protected:
    void SetUp() override {
        ControlEngines::SetUp();
        windowTable();
        mHost = Instance(createTaskScript(windowTable(), kPanel));
        ASSERT_TRUE(mHost);
        mInspector = new QorWnd(nullptr); // the window tree owns it
        mLog = new AddWndLog();
        mInspector->addHandler(mLog.get());
    }
    void TearDown() override {
        for (const char* name : {kPanel, kFooter, kWndItem}) setLayout(name, "");
        mHost = nullptr;
        ControlEngines::TearDown();
    }
    // Panel mode on the host: events go to mInspector.
    QorWnd* panel() { return mHost->createInspector({}, mHost.get(), nullptr, mInspector, QorVariant()); }
    int32_t& hp(uint32_t i) {
        return *static_cast<int32_t*>(mHost->findMemberVar(calcNameHash("hp"))->getElementAddress(i));
    }

    Instance mHost;
    QorWnd* mInspector = nullptr;
    QorTSharedPointer<AddWndLog> mLog;
};

} // namespace

TEST_F(InspectorWindowTest, AClassWithoutLayoutGetsNoInspectorAndNothingIsMade) {
    const size_t before = childCount(mRoot);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(mHost->createInspector({}, nullptr, nullptr, nullptr, QorVariant()), nullptr);
    EXPECT_EQ(childCount(mRoot), before);
}

TEST_F(InspectorWindowTest, SettingsAndPropertyAloneMakeAnEmptyPanel) {
    setLayout(kPanel, "<settings><popup/></settings><property><hp displayName=\"HP\"/></property>");
    QorWnd* made = panel();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getSize().width, 0.0f);
    EXPECT_EQ(made->getSize().height, 0.0f);
    EXPECT_TRUE(mLog->mAnnounced.empty());
}

TEST_F(InspectorWindowTest, ControlsFlowInRowsSpacedBySixAndPlacedByEight) {
    setLayout(kPanel, "<label width=\"100\" height=\"20\">a</label><div width=\"50\" height=\"30\"/><br/>"
                      "<label width=\"40\" height=\"25\">b</label><unknown width=\"7\"/>");
    QorWnd* made = panel();
    ASSERT_NE(made, nullptr);
    const auto& a = mLog->mAnnounced;
    ASSERT_EQ(a.size(), 3u);
    // Announced once placed: the cursor's x (gaps of 6), the row's top.
    EXPECT_EQ(a[0].x, 0.0f);
    EXPECT_EQ(a[1].x, 106.0f);
    EXPECT_EQ(a[2].x, 0.0f);
    EXPECT_EQ(a[2].y, 36.0f);
    EXPECT_EQ(a[0].width, 100.0f);
    EXPECT_EQ(a[1].height, 30.0f);
    // Ended rows space their windows by 8.
    EXPECT_EQ(a[1].wnd->getHorizontalOffset(), 108.0f);
    EXPECT_EQ(a[2].wnd->getHorizontalOffset(), 0.0f);
    // The unknown element still takes a gap and its width in the last row.
    EXPECT_EQ(made->getSize().width, 156.0f);
    EXPECT_EQ(made->getSize().height, 61.0f);
}

TEST_F(InspectorWindowTest, AlignmentElementsSwitchRowsAndAlignment) {
    struct Case {
        const char* body;
        int32_t align;
        float x, y, width, height;
    };
    const Case cases[] = {
        {"<alignment>right</alignment><div width=\"10\" height=\"10\"/>", QorWnd::kAlignHigh, 0, 0, 10, 10},
        {"<div width=\"10\" height=\"10\"/><alignment>right</alignment><div width=\"20\" height=\"10\"/>",
         QorWnd::kAlignHigh, 0, 16, 20, 10},
        {"<alignment>center</alignment><div width=\"20\" height=\"10\"/>", QorWnd::kAlignCentre, 0, 0, 20,
         10},
        {"<alignment>Right</alignment><div/>", QorWnd::kAlignLow, 0, 0, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        mLog->mAnnounced.clear();
        setLayout(kPanel, c.body);
        ASSERT_NE(panel(), nullptr);
        ASSERT_FALSE(mLog->mAnnounced.empty());
        QorWnd* last = mLog->mAnnounced.back().wnd;
        EXPECT_EQ(last->getHorizontalAlign(), c.align);
        EXPECT_EQ(last->getHorizontalOffset(), c.x);
        EXPECT_EQ(last->mVertical.offset, c.y);
        EXPECT_EQ(last->getSize().width, c.width);
        EXPECT_EQ(last->getSize().height, c.height);
    }
}

TEST_F(InspectorWindowTest, ATreeOfOnlyTheRootLeavesTheScrollViewAsTheWindow) {
    for (const char* direction : {"h", "H"}) {
        SCOPED_TRACE(direction);
        setLayout(kPanel, std::string("<settings><splitDirection>") + direction +
                              "</splitDirection></settings><div width=\"70\" height=\"40\"/>");
        QorWnd* made = mHost->createInspector({}, nullptr, nullptr, nullptr, QorVariant());
        auto* scroll = dynamic_cast<QorWndScrollView*>(made);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->getParentWnd(), mRoot);
        EXPECT_EQ(scroll->getSize().width, 70.0f);
        EXPECT_EQ(scroll->getSize().height, 40.0f);
        EXPECT_EQ(scroll->mContentAlignX, QorWnd::kAlignLow);
        EXPECT_EQ(scroll->mContentAlignY, QorWnd::kAlignHigh);
        bool rootHandler = false;
        for (const auto& h : scroll->getHandlers())
            rootHandler = rootHandler || dynamic_cast<QorRootInstanceHandler*>(h.get()) != nullptr;
        EXPECT_TRUE(rootHandler);
    }
}

TEST_F(InspectorWindowTest, ExactlyLowerCaseHPutsTheTreeAboveTheControls) {
    setLayout(kWndItem, "<div/>"); // the member "item" gets a row, so the tree stays
    struct Case {
        const char* direction;
        QorWndSplitBar::Direction bar;
        bool treeFirst;
    };
    for (const Case& c :
         {Case{"h", QorWndSplitBar::kHorizontal, false}, Case{"H", QorWndSplitBar::kVertical, true},
          Case{"", QorWndSplitBar::kVertical, true}}) {
        SCOPED_TRACE(c.direction);
        setLayout(kPanel,
                  std::string("<settings><splitDirection>") + c.direction + "</splitDirection></settings>");
        auto* split = dynamic_cast<QorWndSplitBar*>(
            mHost->createInspector({}, nullptr, nullptr, nullptr, QorVariant()));
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(split->getDirection(), c.bar);
        QorWnd* first = split->getWindow0();
        EXPECT_EQ(dynamic_cast<QorWndScrollView*>(first) == nullptr, c.treeFirst);
    }
}

TEST_F(InspectorWindowTest, APopupFrameHoldsTheContentAboveItsFooter) {
    setLayout(kFooter, "<div width=\"10\" height=\"30\"/>");
    struct Case {
        const char* footer;
        float bottomMargin;
    };
    for (const Case& c : {Case{kFooter, 38.0f}, Case{"test::InspectorWnd::Missing", 8.0f}}) {
        SCOPED_TRACE(c.footer);
        setLayout(kPanel, std::string("<settings><popup title=\"Enemy\" resize=\"true\" footer=\"") +
                              c.footer + "\"/></settings><div width=\"100\" height=\"50\"/>");
        auto* frame =
            dynamic_cast<QorWndFrame*>(mHost->createInspector({}, nullptr, nullptr, nullptr, QorVariant()));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getSize().width, 144.0f);
        EXPECT_EQ(frame->getSize().height, 146.0f);
        EXPECT_TRUE(frame->mResizable);
        std::vector<QorWnd*> client;
        for (QorWnd* w = frame->getClientView()->getFirstChild(); w; w = w->getNextSibling())
            client.push_back(w);
        ASSERT_EQ(client.size(), c.bottomMargin == 38.0f ? 2u : 1u);
        QorWnd* content = client.back();
        EXPECT_NE(dynamic_cast<QorWndScrollView*>(content), nullptr);
        EXPECT_EQ(content->mVertical.margins[0], c.bottomMargin);
        EXPECT_EQ(content->mVertical.margins[1], 8.0f);
        EXPECT_EQ(content->mHorizontal.margins[0], 8.0f);
        if (client.size() == 2) {
            EXPECT_EQ(client[0]->getSize().height, 30.0f);
            EXPECT_EQ(client[0]->mVertical.align, QorWnd::kAlignLow);
            EXPECT_EQ(client[0]->mVertical.offset, 8.0f);
        }
    }
}

TEST_F(InspectorWindowTest, ABindingIsTheIndexedElementOrTheWholeVariable) {
    struct Case {
        const char* attributes;
        uint32_t element, count;
        std::vector<std::string> path;
    };
    const std::vector<TaskScript::MemberIndex> top = {{QorString("top"), 0}};
    for (const Case& c : {Case{"member=\"hp\" index=\"2\"", 2, 1, {"top/0", "hp/2"}},
                          Case{"member=\"hp\"", 0, 3, {"top/0", "hp/0"}}}) {
        SCOPED_TRACE(c.attributes);
        setLayout(kPanel, std::string("<label ") + c.attributes + "/>");
        const QorXMLValue& element = *classOf(kPanel)->mInspectorLayout->findChild("label");
        QorInspectorBinding b = bindInspectorControl(mHost.get(), element, top);
        EXPECT_EQ(b.variable.getAddress(), &hp(c.element));
        EXPECT_EQ(b.variable.mCount, c.count);
        EXPECT_EQ(b.holder.get(), mHost->findMemberVar(calcNameHash("hp")));
        std::vector<std::string> steps;
        for (const auto& s : b.path)
            steps.push_back(std::string(s.mName.getText()) + "/" + std::to_string(s.mIndex));
        EXPECT_EQ(steps, c.path);
    }
    for (const char* attributes : {"member=\"this\"", "", "member=\"nothing\""}) {
        SCOPED_TRACE(attributes);
        setLayout(kPanel, std::string("<label ") + attributes + "/>");
        QorInspectorBinding b =
            bindInspectorControl(mHost.get(), *classOf(kPanel)->mInspectorLayout->findChild("label"), top);
        EXPECT_EQ(b.variable.mTypeInfo, nullptr);
        EXPECT_EQ(b.variable.getAddress(), nullptr);
    }
}

TEST_F(InspectorWindowTest, ControlsAreAnnouncedByIdAndTheLaterOfOneIdIsFound) {
    setLayout(kPanel, "<div id=\"a\"/><label id=\"a\">x</label><div/><label>y</label>");
    QorRootInstanceHandler::SPtr windows(new QorRootInstanceHandler(mInspector, nullptr));
    mInspector->addHandler(windows.get());
    ASSERT_NE(panel(), nullptr);
    const auto& a = mLog->mAnnounced;
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].id, calcNameHash("a"));
    EXPECT_EQ(a[3].id, 0xCDE723A5u);

    auto find = [&](uint32_t id) {
        Handler::GetWnd get{};
        get.id = id;
        Handler::raise(mInspector, get);
        return get.wnd;
    };
    EXPECT_EQ(find(calcNameHash("a")), a[1].wnd);
    EXPECT_EQ(find(0xCDE723A5u), a[3].wnd);
    EXPECT_EQ(find(calcNameHash("b")), nullptr);
    {
        QorScopedLock lock(&QorSWndEng::getLock());
        a[1].wnd->detach(true);
    }
    mWindows->update();
    EXPECT_EQ(find(calcNameHash("a")), nullptr);
}

TEST_F(InspectorWindowTest, LabelsAlignTheirTextAndFollowTheirMembers) {
    struct AlignCase {
        const char* attribute;
        int32_t align;
    };
    for (const AlignCase& c : {AlignCase{"alignment=\"left\"", 0}, AlignCase{"alignment=\"right\"", 2},
                               AlignCase{"alignment=\"Left\"", 1}, AlignCase{"", 1}}) {
        SCOPED_TRACE(c.attribute);
        mLog->mAnnounced.clear();
        setLayout(kPanel, std::string("<label ") + c.attribute + ">t</label>");
        ASSERT_NE(panel(), nullptr);
        auto* label = dynamic_cast<QorWndLabel*>(mLog->mAnnounced.at(0).wnd);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->mHorizontalAlign, c.align);
        EXPECT_STREQ(label->getText().getText(), "t");
    }

    struct TextCase {
        const char* element;
        std::string first, stepped;
    };
    hp(0) = 255;
    hp(1) = -1;
    *static_cast<float*>(mHost->findMemberVar(calcNameHash("ratio"))->getElementAddress(0)) = 2.5f;
    for (const TextCase& c : {TextCase{"<label member=\"hp\" index=\"0\" hex=\"true\"/>", "255", "000000ff"},
                              TextCase{"<label member=\"hp\" index=\"1\" hex=\"true\"/>", "-1", "ffffffff"},
                              TextCase{"<label member=\"ratio\" hex=\"true\"/>", "", "00000002"},
                              TextCase{"<label member=\"hp\" index=\"1\" hex=\"True\"/>", "-1", "-1"}}) {
        SCOPED_TRACE(c.element);
        mLog->mAnnounced.clear();
        setLayout(kPanel, c.element);
        ASSERT_NE(panel(), nullptr);
        auto* label = dynamic_cast<QorWndLabel*>(mLog->mAnnounced.at(0).wnd);
        ASSERT_NE(label, nullptr);
        if (!c.first.empty()) {
            EXPECT_EQ(std::string(label->getText().getText()), c.first);
        }
        mHost->update();
        EXPECT_EQ(std::string(label->getText().getText()), c.stepped);
    }

    // A plain label follows its member at the next step and stops with its window.
    mLog->mAnnounced.clear();
    setLayout(kPanel, "<label member=\"hp\" index=\"2\"/>");
    ASSERT_NE(panel(), nullptr);
    auto* label = dynamic_cast<QorWndLabel*>(mLog->mAnnounced.at(0).wnd);
    mHost->update();
    hp(2) = 42;
    EXPECT_STREQ(label->getText().getText(), "0");
    mHost->update();
    EXPECT_STREQ(label->getText().getText(), "42");
    const int32_t running = mHost->getContextCount();
    {
        QorScopedLock lock(&QorSWndEng::getLock());
        label->detach(true);
    }
    mWindows->update();
    mHost->update();
    mHost->update();
    EXPECT_EQ(mHost->getContextCount(), running - 1);
}
