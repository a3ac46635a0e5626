// Edit boxes, track bars, pull-downs, check boxes, buttons, radio groups and
// colour buttons bound to script members: each shows its member every frame,
// writes what the user enters and tells the window's handlers around it.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorVariant.h"
#include "engine/core/QorXMLDecoder.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/window/QorInspector.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndCheckBox.h"
#include "engine/window/QorWndColorPicker.h"
#include "engine/window/QorWndColorPickerFrame.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndRadioButton.h"
#include "engine/window/QorWndTrackBar.h"

#include "tests/engine/window/ControlEngines.h"
#include "tests/support/InspectorClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Handler = QorResTaskScript::QorInspectorHandler;
using Log = std::vector<std::string>;

constexpr const char* kBox = "test::InspectorEdit::Box";

QorResTaskScript::QorClassTable* boxTable() {
    static QorResTaskScript::QorClassTable* table = loadClassTable(
        "test::InspectorEdit",
        {scriptClass(kBox, {member(kBox, "sint32", "count", 0), member(kBox, "float32", "ratio", 1),
                            member(kBox, "bool", "on", 2), member(kBox, "float32", "tint", 3, 4)})});
    return table;
}

QorResTaskScript::QorClass* boxClass() {
    return dynamic_cast<QorResTaskScript::QorClass*>(boxTable()->mTypes.at(calcNameHash(kBox)).get());
}

void setLayout(const std::string& body) {
    const std::string text = "<?xml version=\"1.0\"?><Inspector>" + body + "</Inspector>";
    QorXMLValue::SPtr root(new QorXMLValue());
    ASSERT_TRUE(QorXMLDecoder::parseText(*root, text.data(), text.size()));
    boxClass()->mInspectorLayout = root;
}

std::string valueText(QorOVKTypeInfo* type, const void* value) {
    if (!value) return "-";
    QorString text;
    QorOVKVariable{type, 1, 0, const_cast<void*>(value), 1}.toText(text);
    return text.getText();
}

// Writes the events, with the values they carry, and the edit box announced.
class ControlEditLog : public Handler {
public:
    void onAddWnd(const AddWnd& e) override {
        mEdit = dynamic_cast<QorWndEdit*>(e.wnd);
        mLast = e.wnd;
    }
    void onWillChangeValue(const WillChangeValue& e) override {
        mLog.push_back(std::string("will ") + e.newValue->getValue().getText() + " path " +
                       e.path.back().mName.getText());
    }
    void onChangeValue(const ChangeValue& e) override {
        mLog.push_back("change " + valueText(e.valueType, e.previous) + " " +
                       valueText(e.valueType, e.current));
    }
    void onKeyDownEvent(const KeyDown& e) override { mLog.push_back("key " + std::to_string(e.key.keyCode)); }
    void onBeginTransaction(const BeginTransaction& e) override {
        mLog.push_back(e.root ? "begin" : "begin without task");
    }
    void onEndTransaction(const EndTransaction&) override { mLog.push_back("end"); }
    void onButtonClicked(const ButtonClicked& e) override {
        mLog.push_back(std::string("click ") + e.command.getText() + " " + std::to_string(e.flags));
    }
    Log mLog;
    QorWndEdit* mEdit = nullptr;
    QorWnd* mLast = nullptr;
};

struct Observer : TaskScript::QorValueObserver {
    void onValueChange(const TaskScript::QorValueChange& change) override {
        mLog.push_back(std::string("notice ") + change.mPath.back().mName.getText());
    }
    Log mLog;
};

class InspectorControlTest : public ControlEngines {
protected:
    void SetUp() override {
        ControlEngines::SetUp();
        mHost = Instance(createTaskScript(boxTable(), kBox));
        ASSERT_TRUE(mHost);
        mInspector = new QorWnd(nullptr); // the window tree owns it
        mLog = new ControlEditLog();
        mInspector->addHandler(mLog.get());
        mObserver = new Observer();
        mHost->addValueObserver(mObserver.get());
    }
    void TearDown() override {
        boxClass()->mInspectorLayout = nullptr;
        mHost = nullptr;
        ControlEngines::TearDown();
    }
    // The box of the layout, built by `builder` (the host by default) for the host's members.
    QorWndEdit* open(const std::string& layout, TaskScript* builder = nullptr) {
        setLayout(layout);
        (builder ? builder : mHost.get())
            ->createInspector({}, mHost.get(), nullptr, mInspector, QorVariant());
        return mLog->mEdit;
    }
    QorInspectorEditHandler* handlerOf(QorWndEdit* edit) {
        for (const auto& h : edit->getContents()->getHandlers())
            if (auto* e = dynamic_cast<QorInspectorEditHandler*>(h.get())) return e;
        return nullptr;
    }
    void type(QorWndEdit* edit, const char* text) { edit->setText(text); }
    void press(QorWndEdit* edit, int32_t code) {
        QorSInputEng::KeyEvent e;
        e.keyCode = code;
        handlerOf(edit)->onKeyDown(edit->getContents(), e);
    }
    int32_t& count() {
        return *static_cast<int32_t*>(mHost->findMemberVar(calcNameHash("count"))->getElementAddress(0));
    }
    uint8_t& on() {
        return *static_cast<uint8_t*>(mHost->findMemberVar(calcNameHash("on"))->getElementAddress(0));
    }
    // The last control of the layout, built by `builder` (the host by default).
    template <class Control> Control* control(const std::string& layout, TaskScript* builder = nullptr) {
        setLayout(layout);
        (builder ? builder : mHost.get())
            ->createInspector({}, mHost.get(), nullptr, mInspector, QorVariant());
        return dynamic_cast<Control*>(mLog->mLast);
    }
    template <class H> H* handlerOn(QorWnd* wnd) {
        for (const auto& h : wnd->getHandlers())
            if (auto* found = dynamic_cast<H*>(h.get())) return found;
        return nullptr;
    }
    float& ratio() {
        return *static_cast<float*>(mHost->findMemberVar(calcNameHash("ratio"))->getElementAddress(0));
    }

    Instance mHost;
    QorWnd* mInspector = nullptr;
    QorTSharedPointer<ControlEditLog> mLog;
    QorTSharedPointer<Observer> mObserver;
};

} // namespace

TEST_F(InspectorControlTest, ReturnCommitsChangedTextBeforeTheKeyAndOnlyThen) {
    ratio() = 1.5f;
    QorWndEdit* edit = open("<edit member=\"ratio\"/>");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getSize().width, 150.0f);
    EXPECT_EQ(edit->getSize().height, 32.0f);
    EXPECT_STREQ(edit->getText().getText(), "1.5000");
    mHost->update();

    press(edit, 27); // unchanged
    press(edit, 5);
    type(edit, "1.5");
    press(edit, 27);
    EXPECT_EQ(mLog->mLog, (Log{"key 27", "key 5", "will 1.5 path ratio", "key 27"}));
    EXPECT_EQ(mObserver->mLog, (Log{"notice ratio"}));
    mHost->update();
    EXPECT_STREQ(edit->getText().getText(), "1.5"); // the same value: no refresh, no ChangeValue
    EXPECT_EQ(mLog->mLog.size(), 4u);
}

TEST_F(InspectorControlTest, NumbersOutsideTheRangeAreClampedAndTheNextStepShowsTheMember) {
    count() = 3;
    QorWndEdit* edit = open("<edit member=\"count\" minValue=\"0\" maxValue=\"10\" width=\"80\"/>");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getSize().width, 80.0f);
    mHost->update();
    type(edit, "15");
    handlerOf(edit)->onFocusLost(edit->getContents());
    EXPECT_EQ(count(), 10);
    mHost->update();
    EXPECT_STREQ(edit->getText().getText(), "10");
    EXPECT_EQ(mLog->mLog, (Log{"will 10.0000000000 path count", "change 3 10"}));

    // Already 10: written again, nothing changes, the box keeps what was typed.
    mLog->mLog.clear();
    type(edit, "15");
    handlerOf(edit)->onFocusLost(edit->getContents());
    mHost->update();
    EXPECT_EQ(mLog->mLog, (Log{"will 10.0000000000 path count"}));
    EXPECT_STREQ(edit->getText().getText(), "15");

    // Text of another form is handed to the member's reader as it stands.
    mLog->mLog.clear();
    count() = 7;
    mHost->update();
    type(edit, "abc");
    handlerOf(edit)->onFocusLost(edit->getContents());
    EXPECT_EQ(count(), 0);
    mHost->update();
    EXPECT_EQ(mLog->mLog, (Log{"change 10 7", "will abc path count", "change 7 0"}));
}

TEST_F(InspectorControlTest, OnlyTextOfNumericFormIsClamped) {
    QorWndEdit* edit = open("<edit member=\"count\" minValue=\"1\"/>");
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"", "1.0000000000"}, Case{"-.5", "1.0000000000"}, Case{"1e5", "1e5"},
                          Case{"5", "5"}, Case{"1.2.3", "1.2.3"}}) {
        SCOPED_TRACE(c.typed);
        QorString text = c.typed;
        handlerOf(edit)->clampNumericText(text);
        EXPECT_STREQ(text.getText(), c.kept);
    }
}

TEST_F(InspectorControlTest, GoneTaskScriptsCommitNothingAndGoneBoxesEndTheirCoroutine) {
    Instance builder(createTaskScript(boxTable(), kBox));
    QorWndEdit* edit = open("<edit member=\"count\"/>", builder.get());
    ASSERT_NE(edit, nullptr);
    builder = nullptr;
    type(edit, "4");
    press(edit, 27);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(mLog->mLog.empty());

    mLog->mEdit = nullptr;
    edit = open("<edit member=\"count\"/>");
    ASSERT_NE(edit, nullptr);
    mHost->update();
    const int32_t running = mHost->getContextCount();
    {
        QorScopedLock lock(&QorSWndEng::getLock());
        edit->detach(true);
    }
    mWindows->update();
    count() = 9;
    mHost->update();
    mHost->update();
    EXPECT_EQ(mHost->getContextCount(), running - 1);
    EXPECT_TRUE(mLog->mLog.empty());
}

TEST_F(InspectorControlTest, ATrackBarKeepsItsMemberInRangeAndAnnouncesOnlyReleases) {
    count() = 20;
    auto* bar = control<QorWndTrackBar>("<trackBar member=\"count\" minValue=\"0\" maxValue=\"10\"/>");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getSize().width, 150.0f);
    mHost->update();
    EXPECT_EQ(bar->getValue(), 10.0f);
    EXPECT_EQ(count(), 10);
    EXPECT_TRUE(mLog->mLog.empty());
    EXPECT_EQ(mObserver->mLog, (Log{"notice count"}));

    count() = 20;
    mHost->update();
    EXPECT_EQ(count(), 10);
    EXPECT_EQ(mLog->mLog, (Log{"change 10 10"}));

    mLog->mLog.clear();
    bar->setValue(3.0f, true); // a drag
    EXPECT_EQ(count(), 3);
    EXPECT_TRUE(mLog->mLog.empty());
    handlerOn<QorInspectorTrackBarHandler>(bar)->onLButtonUp(bar, {}, nullptr);
    EXPECT_EQ(mLog->mLog, (Log{"will 3.0000000000 path count"}));

    auto* wide = control<QorWndTrackBar>("<trackBar member=\"ratio\"/>");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getMinimum(), -3.4028235e38f);
    EXPECT_EQ(wide->getMaximum(), 3.4028235e38f);
}

TEST_F(InspectorControlTest, APullDownSelectsTheItemNamedLikeTheMemberAndWritesTheChosenName) {
    count() = 1;
    auto* pull = control<QorWndPullDown>("<pullDown member=\"count\"><value value=\"0\">Zero</value>"
                                         "<value value=\"1\">One</value><other value=\"7\"/>"
                                         "<value value=\"2\">Two</value></pullDown>");
    ASSERT_NE(pull, nullptr);
    mHost->update();
    ASSERT_NE(pull->getSelectedItem(), nullptr);
    EXPECT_STREQ(pull->getSelectedItem()->getLabel().getText(), "One");
    EXPECT_EQ(pull->selectByName("7", false)->isEmptyItem(), true);

    pull->selectByName("2", true);
    EXPECT_EQ(count(), 2);
    pull->selectByName("2", true); // the member's own value still commits
    mHost->update();
    count() = 5;
    mHost->update();
    EXPECT_STREQ(pull->getSelectedItem()->getLabel().getText(), "Two");
    EXPECT_EQ(mLog->mLog, (Log{"will 2 path count", "will 2 path count", "change 1 2", "change 2 5"}));
}

TEST_F(InspectorControlTest, ACheckBoxShowsWhetherTheMemberIsZeroAndWritesItsState) {
    on() = 1;
    auto* box = control<QorWndCheckBox>("<checkBox member=\"on\">Flag</checkBox>");
    ASSERT_NE(box, nullptr);
    mHost->update();
    EXPECT_TRUE(box->mChecked);
    box->mChecked = false;
    box->forEachHandler([box](QorWnd::QorHandler& h) { h.onCheck(box); });
    EXPECT_EQ(on(), 0);
    mHost->update();
    EXPECT_EQ(mLog->mLog, (Log{"will 0 path on", "change 1 0"}));
    EXPECT_EQ(mObserver->mLog, (Log{"notice on"}));

    ratio() = 0.5f;
    auto* half = control<QorWndCheckBox>("<checkBox member=\"ratio\"/>");
    mHost->update();
    EXPECT_FALSE(half->mChecked);
}

TEST_F(InspectorControlTest, WithoutTheTaskScriptPullDownsAndCheckBoxesWriteSilentlyAndTrackBarsNot) {
    Instance builder(createTaskScript(boxTable(), kBox));
    auto* box = control<QorWndCheckBox>("<checkBox member=\"on\"/>", builder.get());
    auto* pull = control<QorWndPullDown>(
        "<pullDown member=\"count\"><value value=\"4\">Four</value></pullDown>", builder.get());
    auto* bar = control<QorWndTrackBar>("<trackBar member=\"ratio\"/>", builder.get());
    ASSERT_TRUE(box && pull && bar);
    builder = nullptr;
    box->mChecked = true;
    box->forEachHandler([box](QorWnd::QorHandler& h) { h.onCheck(box); });
    pull->selectByName("4", true);
    bar->setValue(7.0f, true);
    EXPECT_EQ(on(), 1);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(ratio(), 0.0f);
    EXPECT_TRUE(mLog->mLog.empty());
    EXPECT_TRUE(mObserver->mLog.empty());
}

TEST_F(InspectorControlTest, APushButtonFitsItsCaptionAndReportsEachPress) {
    auto* button = control<QorWndButton>("<button command=\"reset\">Reset</button><button>Plain</button>");
    ASSERT_NE(button, nullptr);
    auto* reset = dynamic_cast<QorWndButton*>(button->getParentWnd()->getFirstChild());
    ASSERT_NE(reset, nullptr);
    EXPECT_GT(reset->getSize().width, 16.0f);
    EXPECT_EQ(reset->getSize().height, 32.0f);
    reset->click(5);
    reset->click(0);
    button->click(2);
    EXPECT_EQ(mLog->mLog, (Log{"click reset 5", "click reset 0", "click  2"}));

    Instance builder(createTaskScript(boxTable(), kBox));
    setLayout("<button command=\"gone\" width=\"40\">X</button>");
    builder->createInspector({}, builder.get(), nullptr, mInspector, QorVariant());
    auto* orphan = dynamic_cast<QorWndButton*>(mLog->mLast);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->getSize().width, 40.0f);
    builder = nullptr;
    mLog->mLog.clear();
    orphan->click(0);
    EXPECT_TRUE(mLog->mLog.empty());
}

TEST_F(InspectorControlTest, RadioButtonsSelectTheMembersValueAndWriteTheChosenOne) {
    count() = 1;
    setLayout("<radioButton member=\"count\"><value value=\"0\">Off</value><value value=\"1\">On</value>"
              "<value>None</value></radioButton>");
    QorWnd* panel = mHost->createInspector({}, mHost.get(), nullptr, mInspector, QorVariant());
    ASSERT_NE(panel, nullptr);
    std::vector<QorWndRadioButton*> buttons;
    for (QorWnd* w = panel->getFirstChild(); w; w = w->getNextSibling())
        if (auto* b = dynamic_cast<QorWndRadioButton*>(w)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(mLog->mLast == nullptr); // radio buttons are not announced
    mHost->update();
    EXPECT_TRUE(buttons[1]->mSelected);
    auto choose = [](QorWndRadioButton* b) {
        b->select();
        b->forEachHandler([b](QorWnd::QorHandler& h) { h.onRadioCheck(b); });
    };
    choose(buttons[0]);
    EXPECT_EQ(count(), 0);
    mHost->update();
    choose(buttons[0]);
    choose(buttons[2]); // no value: nothing written
    count() = 5;
    mHost->update();
    EXPECT_TRUE(buttons[2]->mSelected);
    EXPECT_EQ(mLog->mLog, (Log{"will 0 path count", "change 1 0", "will 0 path count", "change 0 5"}));
    EXPECT_EQ(mObserver->mLog, (Log{"notice count", "notice count"}));
}

TEST_F(InspectorControlTest, RadioGroupsFlowInTheRowOrStackInAColumn) {
    struct Case {
        const char* attributes;
        float panelWidth, panelHeight;
        std::vector<float> x, y;
    };
    const std::string values =
        "<value value=\"1\">A</value><value value=\"2\">B</value><value value=\"3\">C</value>";
    for (const Case& c :
         {Case{"width=\"60\" height=\"20\"", 180, 20, {0, 68, 136}, {0, 0, 0}},
          Case{"vertical=\"false\" width=\"80\" height=\"20\"", 80, 60, {0, 0, 0}, {0, 20, 40}}}) {
        SCOPED_TRACE(c.attributes);
        setLayout(std::string("<radioButton member=\"count\" ") + c.attributes + ">" + values +
                  "</radioButton>");
        QorWnd* panel = mHost->createInspector({}, mHost.get(), nullptr, mInspector, QorVariant());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getSize().width, c.panelWidth);
        EXPECT_EQ(panel->getSize().height, c.panelHeight);
        std::vector<float> x, y;
        for (QorWnd* w = panel->getFirstChild(); w; w = w->getNextSibling()) {
            x.push_back(w->getHorizontalOffset());
            y.push_back(w->mVertical.offset);
            EXPECT_EQ(w->getSize().width, c.x[1] == 0 ? 80.0f : 60.0f);
        }
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }

    setLayout("<radioButton member=\"count\"/>");
    mHost->update();
    const int32_t before = mHost->getContextCount();
    QorWnd* empty = mHost->createInspector({}, mHost.get(), nullptr, mInspector, QorVariant());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSize().width, 0.0f);
    EXPECT_EQ(empty->getFirstChild(), nullptr);
    mHost->update();
    EXPECT_EQ(mHost->getContextCount(), before);
}

TEST_F(InspectorControlTest, AColourButtonShowsItsMemberOpaqueInsideAnOutline) {
    float* tint = static_cast<float*>(mHost->findMemberVar(calcNameHash("tint"))->getElementAddress(0));
    const float start[4] = {0.5f, 0.25f, 1.0f, 0.5f};
    std::copy(start, start + 4, tint);
    auto* button = control<QorWndButton>("<colorPicker member=\"tint\" width=\"40\"/>");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getSize().width, 40.0f);
    EXPECT_EQ(button->getSize().height, 32.0f);
    EXPECT_TRUE(button->mCaption.isEmpty());
    auto* handler = handlerOn<QorInspectorColorButtonHandler>(button);
    ASSERT_NE(handler, nullptr);
    std::vector<std::pair<float, float>> centres;
    for (const SpriteQuad& q : quadsOf(*handler->mOutline)) centres.emplace_back(q.x, q.y);
    EXPECT_EQ(centres, (std::vector<std::pair<float, float>>{{-19, 0}, {20, 0}, {0, -15}, {0, 16}}));

    mHost->update();
    mHost->update();
    EXPECT_EQ(button->mButtonColor.r, 0.5f);
    EXPECT_EQ(button->mButtonColor.b, 1.0f);
    EXPECT_EQ(button->mButtonColor.a, 1.0f);
    EXPECT_TRUE(mLog->mLog.empty());
    tint[3] = 1.0f;
    mHost->update();
    EXPECT_EQ(button->mButtonColor.a, 1.0f);
    // Per component; the snapshot holds the first only.
    EXPECT_EQ(mLog->mLog,
              (Log{"change 0.5000 0.5000", "change - 0.2500", "change - 1.0000", "change - 1.0000"}));
}

TEST_F(InspectorControlTest, TheColourDialogWritesWhileDraggingAndAnnouncesTheEnd) {
    float* tint = static_cast<float*>(mHost->findMemberVar(calcNameHash("tint"))->getElementAddress(0));
    const float start[4] = {0.5f, 0.25f, 1.0f, 0.5f};
    std::copy(start, start + 4, tint);
    auto* button = control<QorWndButton>("<colorPicker member=\"tint\" width=\"40\"/>");
    ASSERT_NE(button, nullptr);
    mHost->update();
    button->click(0);
    auto* handler = handlerOn<QorInspectorColorButtonHandler>(button);
    auto* frame = dynamic_cast<QorWndColorPickerFrame*>(handler->mDialog.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->getContents()->mCaption.getText(), "カラー");
    button->click(0); // open already: nothing
    EXPECT_EQ(handler->mDialog.get(), frame);
    EXPECT_EQ(mLog->mLog, (Log{"begin", "end"}));
    EXPECT_EQ(tint[0], 0.5f);

    QorWndColorPicker* picker = frame->getPicker();
    picker->setColor(1.0f, 0.0f, 0.0f, 1.0f);
    picker->setColor(0.0f, 1.0f, 0.0f, 1.0f);
    picker->setColor(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(tint[2], 1.0f);
    mLog->mLog.clear();
    mObserver->mLog.clear();
    picker->forEachHandler([picker](QorWnd::QorHandler& h) { h.onColorEdit(picker); });
    EXPECT_EQ(mLog->mLog, (Log{"begin", "will 0.0000000000 path tint", "will 0.0000000000 path tint",
                               "will 1.0000000000 path tint", "will 1.0000000000 path tint", "end"}));
    EXPECT_EQ(mObserver->mLog, Log(4, "notice tint"));
    EXPECT_EQ(tint[0], 0.0f);
    EXPECT_EQ(tint[3], 1.0f);
    EXPECT_EQ(button->mButtonColor.b, 1.0f);
}
