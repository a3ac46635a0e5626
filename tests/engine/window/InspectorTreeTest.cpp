// The inspector's member tree: list rows and their handlers, the tree the
// whole inspector builds, the rows following list changes, selection and
// list editing through the window.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorVariant.h"
#include "engine/core/QorXMLDecoder.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/window/QorInspector.h"
#include "engine/window/QorInspectorTree.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndScrollView.h"
#include "engine/window/QorWndSplitBar.h"

#include "tests/engine/window/ControlEngines.h"
#include "tests/support/InspectorClasses.h"
#include "tests/support/Replaced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Row = TaskScript::QorMemberTVItem;
using Item = QorWndTreeView::QorItem;
using Handler = QorResTaskScript::QorInspectorHandler;
using Log = std::vector<std::string>;

constexpr const char* kRoot = "test::InspectorTree::Root";
constexpr const char* kItem = "test::InspectorTree::Item";
constexpr const char* kOther = "test::InspectorTree::Other";
constexpr const char* kBare = "test::InspectorTree::Bare";

// Root: a list, a map, two kids, a hidden one, a member of a class without
// layout, a list named like its type, a list that may not lose elements.
ClassTable* treeTable() {
    static ClassTable* table = loadClassTable(
        "test::InspectorTree",
        {scriptClass(kItem, {member(kItem, "sint32", "value", 0)}, "<label member=\"value\"/>"),
         scriptClass(kOther, {member(kOther, "sint32", "value", 0)}, "<div width=\"5\" height=\"5\"/>"),
         scriptClass(kBare, {member(kBare, "sint32", "value", 0)}),
         scriptClass(kRoot,
                     {member(kRoot, "QorOVKInstanceArray", "list", 0),
                      member(kRoot, "QorOVKInstanceMap", "enemies", 1), member(kRoot, kItem, "kids", 2, 2),
                      member(kRoot, kItem, "secret", 3), member(kRoot, kBare, "bare", 4),
                      member(kRoot, "QorOVKInstanceArray", "QorOVKInstanceArray", 5),
                      member(kRoot, "QorOVKInstanceArray", "fixed", 6)},
                     "<property><list type=\" test::InspectorTree::Item ,\ttest::InspectorTree::Other\" "
                     "elementName=\"Item,Other\" iconName=\"IconI\"/>"
                     "<enemies type=\"test::InspectorTree::Item\" elementName=\"Enemy\"/>"
                     "<kids displayName=\"Kid\"/><secret hidden=\"true\"/>"
                     "<fixed type=\"test::InspectorTree::Item\" enableRemove=\"false\"/></property>"
                     "<label>root</label>")});
    return table;
}

Instance make(const char* name) {
    return makeInstance(treeTable(), name);
}

std::string pathText(const std::vector<TaskScript::MemberIndex>& path) {
    std::string out;
    for (const auto& s : path) out += std::string(out.empty() ? "" : ".") + s.mName.getText();
    return out;
}

// Writes the list events with the list's size at the time.
class EventLog : public Handler {
public:
    void onInsertArrayElement(const InsertArrayElement& e) override {
        add("insert", e.path,
            std::to_string(e.index) + " " + (e.displayName ? e.displayName : "-") + " " + e.icon.getText());
    }
    void onEraseArrayElement(const EraseArrayElement& e) override {
        add("erase", e.path, std::to_string(e.index));
    }
    void onErasedArrayElement(const ErasedArrayElement& e) override {
        add("erased", e.path, std::to_string(e.index));
    }
    void onWillEraseArrayElement(const WillEraseArrayElement& e) override {
        add("will erase", e.path, std::to_string(e.index));
    }
    void onWillInsertArrayElement(const WillInsertArrayElement& e) override {
        add("will insert", e.path, std::to_string(e.index) + " " + e.className);
    }
    void onWillInsertMapElement(const WillInsertMapElement& e) override {
        add("will insert", e.path, std::string(e.positionKey.getText()) + " " + e.key.getText());
    }
    void onSelectItem(const SelectItem& e) override {
        add("select", e.path, e.valueType ? e.valueType->getName().getText() : "-");
        mSelected = e.value;
    }
    void add(const char* what, const std::vector<TaskScript::MemberIndex>& path, const std::string& rest) {
        mLog.push_back(std::string(what) + " " + pathText(path) + " " + rest +
                       (mArray ? " size " + std::to_string(mArray->size()) : ""));
    }
    Log mLog;
    QorOVKInstanceArray* mArray = nullptr;
    void* mSelected = nullptr;
};

class InspectorTreeTest : public ControlEngines {
protected:
    void SetUp() override {
        ControlEngines::SetUp();
        mRootScript = make(kRoot);
        for (int i = 0; i < 3; ++i) list().insert(i, make(kItem));
        map().insert("", "a", make(kItem));
        map().insert("", "b", make(kItem));
        fixed().insert(0, make(kItem));
    }
    void TearDown() override {
        mRootScript = nullptr;
        ControlEngines::TearDown();
    }
    void* at(const char* name, uint32_t i = 0) {
        return mRootScript->findMemberVar(calcNameHash(name))->getElementAddress(i);
    }
    QorOVKInstanceArray& list() { return *static_cast<QorOVKInstanceArray*>(at("list")); }
    QorOVKInstanceArray& fixed() { return *static_cast<QorOVKInstanceArray*>(at("fixed")); }
    QorOVKInstanceMap& map() { return *static_cast<QorOVKInstanceMap*>(at("enemies")); }

    // The whole inspector of the root object, with the event log on its window.
    void open() {
        mInspector = mRootScript->createInspector({}, nullptr, nullptr, nullptr, QorVariant());
        ASSERT_NE(mInspector, nullptr);
        for (const auto& h : mInspector->getHandlers())
            if (auto* r = dynamic_cast<QorRootInstanceHandler*>(h.get())) mTree = r->mTreeView.get();
        ASSERT_NE(mTree, nullptr);
        for (const auto& h : mTree->getHandlers())
            if (auto* t = dynamic_cast<QorTreeViewHandler*>(h.get())) mTreeHandler = t;
        ASSERT_NE(mTreeHandler, nullptr);
        mLog = new EventLog();
        mInspector->addHandler(mLog.get());
        mThis = mTree->getRoot()->findChild("this");
        ASSERT_NE(mThis, nullptr);
    }
    Row* row(const char* path) {
        Item* item = mThis;
        std::string rest = path;
        while (item && !rest.empty()) {
            const size_t dot = rest.find('/');
            item = item->findChild(rest.substr(0, dot).c_str());
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        }
        return dynamic_cast<Row*>(item);
    }
    void select(Item* item) {
        mTree->setAllSelected(false);
        mTree->setItemSelected(item, true, true, false, nullptr, 0);
    }
    size_t errorBoxes() {
        size_t n = 0;
        for (QorWnd* c = mRoot->getFirstChild(); c; c = c->getNextSibling())
            if (auto* frame = dynamic_cast<QorWndFrame*>(c->getFirstChild()))
                if (frame->getContents()->mCaption == "エラー") ++n;
        return n;
    }

    Instance mRootScript;
    QorWnd* mInspector = nullptr;
    QorWndTreeView* mTree = nullptr;
    QorTreeViewHandler* mTreeHandler = nullptr;
    QorTSharedPointer<EventLog> mLog;
    Item* mThis = nullptr;
};

} // namespace

TEST_F(InspectorTreeTest, SetupReadsClassListsAndLinksAHandlerOnlyToLists) {
    QorWndTreeView* tree = new QorWndTreeView(nullptr, 1, 0);
    QorXMLValue layout;
    layout.setAttribute("type", " test::InspectorTree::Item ,\ttest::InspectorTree::Other,Nobody");
    layout.setAttribute("iconName", "IconI");
    Row::SPtr listRow(new Row(tree, "list", "list"));
    listRow->mValuePtr = &list();
    listRow->mValueType = &QorOVKInstanceArray::getOVKStaticTypeInfo();
    TaskScript::ElementInfoMap* infos =
        TaskScript::setupItem(mInspector, tree, mRootScript.get(), &layout, listRow.get());
    ASSERT_NE(infos, nullptr);
    ASSERT_EQ(listRow->mClassList.size(), 3u);
    EXPECT_TRUE(listRow->mObservers->first);
    EXPECT_EQ(std::string((*infos)[calcNameHash(kItem)].iconName.getText()), "IconI");
    EXPECT_EQ(std::string((*infos)[calcNameHash(kItem)].name.getText()), kItem);
    EXPECT_EQ(std::string((*infos)[calcNameHash(kOther)].iconName.getText()), Row::kDefaultIcon);
    EXPECT_EQ(std::string((*infos)[0].name.getText()), "Undefined type");

    // No "type": a handler without infos; a plain member: nothing at all.
    Row::SPtr mapRow(new Row(tree, "enemies", "enemies"));
    mapRow->mValuePtr = &map();
    mapRow->mValueType = &QorOVKInstanceMap::getOVKStaticTypeInfo();
    infos =
        TaskScript::setupItem(mInspector, tree, mRootScript.get(), QorXMLValue::getNullValue(), mapRow.get());
    ASSERT_NE(infos, nullptr);
    EXPECT_TRUE(infos->empty());
    EXPECT_TRUE(mapRow->mObservers->second);
    Row::SPtr plain(new Row(tree, "value", "value"));
    plain->mValuePtr = at("kids");
    plain->mValueType = findOVKTypeInfo(kItem);
    EXPECT_EQ(TaskScript::setupItem(mInspector, tree, mRootScript.get(), &layout, plain.get()), nullptr);
    EXPECT_FALSE(plain->mObservers->first);
    EXPECT_FALSE(plain->mObservers->second);
}

TEST_F(InspectorTreeTest, ListChangesAreReportedAroundTheChangeAndLoseThePathWithTheRow) {
    QorWnd* window = new QorWnd(nullptr);
    QorTSharedPointer<EventLog> log(new EventLog());
    window->addHandler(log.get());
    QorOVKInstanceArray& array = list();
    array.insert(3, make(kItem));
    log->mArray = &array;
    QorWndTreeView* tree = new QorWndTreeView(nullptr, 1, 0);
    Row::SPtr listRow(new Row(tree, "list", "list"));
    listRow->mValuePtr = &array;
    listRow->mValueType = &QorOVKInstanceArray::getOVKStaticTypeInfo();
    listRow->mPath = {{QorString("list"), 0}};
    QorXMLValue layout;
    layout.setAttribute("type", kItem);
    layout.setAttribute("elementName", "Thing");
    TaskScript::setupItem(window, tree, mRootScript.get(), &layout, listRow.get());
    array.insert(4, make(kItem)); // five elements
    array.erase(2);
    EXPECT_EQ(log->mLog, (Log{"insert list 4 Thing QorWndPartsFldOpen size 5", "erase list 2 size 5",
                              "erased list 2 size 4"}));

    QorOVKInstanceArray::QorHandler::SPtr handler = listRow->mObservers->first;
    listRow = nullptr;
    log->mLog.clear();
    array.erase(0);
    EXPECT_EQ(log->mLog, (Log{"erase  0 size 4", "erased  0 size 3"}));
}

TEST_F(InspectorTreeTest, TheTreeShowsListsElementsAndMembersWithLayouts) {
    open();
    EXPECT_NE(dynamic_cast<QorWndSplitBar*>(mInspector), nullptr);
    EXPECT_EQ(childrenOf(row("list")), (Log{"0 Item[0]", "1 Item[1]", "2 Item[2]"}));
    EXPECT_EQ(childrenOf(row("enemies")), (Log{"a a", "b b"}));
    EXPECT_EQ(std::string(row("enemies/a")->mElementName.getText()), "Enemy");
    EXPECT_EQ(std::string(row("list/1")->mIconName.getText()), "IconI");
    ASSERT_NE(row("kids"), nullptr);
    EXPECT_EQ(childrenOf(row("kids")), (Log{"kids[0] Kid[0]", "kids[1] Kid[1]"}));
    EXPECT_EQ(row("kids/kids[1]")->mValuePtr, at("kids", 1));
    EXPECT_EQ(row("bare"), nullptr);
    EXPECT_EQ(row("QorOVKInstanceArray"), nullptr);
    ASSERT_NE(row("secret"), nullptr);
    EXPECT_TRUE(row("secret")->isHidden());
    EXPECT_EQ(mTree->getShownHeight(row("secret")), 0.0f);
    EXPECT_EQ(pathText(row("list/2")->mPath), "list.2");
}

TEST_F(InspectorTreeTest, TheTreeFollowsInsertionsAndErasuresWhoeverMakesThem) {
    open();
    list().insert(1, make(kOther));
    EXPECT_EQ(childrenOf(row("list")), (Log{"0 Item[0]", "1 Other[1]", "2 Item[2]", "3 Item[3]"}));
    EXPECT_EQ(pathText(row("list/3")->mPath), "list.3");
    list().erase(0);
    list().erase(0);
    EXPECT_EQ(childrenOf(row("list")), (Log{"0 Item[0]", "1 Item[1]"}));
    map().insert("nobody", "c", make(kItem));
    map().insert("a", "z", make(kItem));
    EXPECT_EQ(childrenOf(row("enemies")), (Log{"z z", "a a", "b b", "c c"}));
    map().erase("a");
    EXPECT_EQ(childrenOf(row("enemies")), (Log{"z z", "b b", "c c"}));
    // The editor link's insertion reaches the tree the same way.
    const QorString json = QorString("{\"TypeName\":\"") + kItem + "\",\"MemberList\":{}}";
    ASSERT_TRUE(mRootScript->insertArrayElementFromText("list", 0, json, "test::InspectorTree"));
    EXPECT_EQ(childrenOf(row("list")).size(), 3u);
}

TEST_F(InspectorTreeTest, DeletingThroughTheTreeErasesUnlessTheListForbidsIt) {
    open();
    mLog->mArray = &list();
    select(row("list/1"));
    mTree->deleteSelectedItems(0);
    EXPECT_EQ(list().size(), 2u);
    EXPECT_EQ(childrenOf(row("list")), (Log{"0 Item[0]", "1 Item[1]"}));
    auto will = std::find(mLog->mLog.begin(), mLog->mLog.end(), "will erase list 1 size 3");
    ASSERT_NE(will, mLog->mLog.end());
    ASSERT_GE(mLog->mLog.end() - will, 3);
    EXPECT_EQ(will[1], "erase list 1 size 3");
    EXPECT_EQ(will[2], "erased list 1 size 2");

    select(row("fixed/0"));
    mTree->deleteSelectedItems(0);
    EXPECT_EQ(fixed().size(), 1u);
    EXPECT_NE(row("fixed/0"), nullptr);
}

TEST_F(InspectorTreeTest, SelectingShowsThePanelAndOffersTheListsClasses) {
    open();
    QorWndPullDown* classes = mTreeHandler->mClassPullDown;
    select(row("list"));
    ASSERT_NE(classes->getSelectedItem(), nullptr);
    EXPECT_EQ(std::string(classes->getSelectedItem()->getName().getText()), kItem);
    ASSERT_FALSE(mLog->mLog.empty());
    EXPECT_EQ(mLog->mLog.back(), "select list QorOVKInstanceArray");
    EXPECT_EQ(mLog->mSelected, &list());
    EXPECT_EQ(mTreeHandler->mCurrentPanel.get(), nullptr); // a list has no panel

    classes->selectByName(kOther, true);
    select(row("list/2"));
    EXPECT_EQ(std::string(classes->getSelectedItem()->getName().getText()), kOther);
    const QorTWeakPointer<QorWnd> panel(mTreeHandler->mCurrentPanel);
    ASSERT_NE(panel.get(), nullptr);
    EXPECT_EQ(panel.get()->getParentWnd(), mTreeHandler->mScrollView->getContents());
    EXPECT_EQ(mLog->mLog.back(), std::string("select list.2 ") + kItem);

    select(row("list/1"));
    EXPECT_TRUE(isReplaced(panel, mTreeHandler->mCurrentPanel.get()))
        << "each element gets a panel of its own";
}

TEST_F(InspectorTreeTest, AddingInsertsTheChosenClassBeforeTheSelectionOrAtTheEnd) {
    open();
    mLog->mArray = &list();
    select(row("list"));
    mTreeHandler->mClassPullDown->selectByName(kOther, true);
    mTreeHandler->addElement();
    EXPECT_EQ(list().size(), 4u);
    EXPECT_EQ(childrenOf(row("list")).back(), "3 Other[3]");
    select(row("list/1"));
    mTreeHandler->mClassPullDown->selectByName(kOther, true);
    QorWndButton* add = nullptr;
    for (QorWnd* w = mTree->getParentWnd()->getFirstChild(); w; w = w->getNextSibling())
        if (w->getTag() == "addElement") add = dynamic_cast<QorWndButton*>(w);
    ASSERT_NE(add, nullptr);
    add->click(0);
    EXPECT_EQ(childrenOf(row("list")),
              (Log{"0 Item[0]", "1 Other[1]", "2 Item[2]", "3 Item[3]", "4 Other[4]"}));
    EXPECT_NE(std::find(mLog->mLog.begin(), mLog->mLog.end(), "will insert list 1 Other size 4"),
              mLog->mLog.end());
}

TEST_F(InspectorTreeTest, AMapNeedsANewKeyAndReturnInTheKeyBoxAdds) {
    open();
    select(row("enemies"));
    ASSERT_NE(mTreeHandler->mClassPullDown->getSelectedItem(), nullptr);
    mTreeHandler->addElement();
    EXPECT_EQ(errorBoxes(), 1u);
    mTreeHandler->mKeyEdit->insertText("a");
    mTreeHandler->addElement();
    EXPECT_EQ(errorBoxes(), 2u);
    EXPECT_EQ(map().size(), 2u);

    mTreeHandler->mKeyEdit->selectAll();
    mTreeHandler->mKeyEdit->deleteSelection();
    mTreeHandler->mKeyEdit->insertText("c");
    select(row("enemies/b"));
    QorSInputEng::KeyEvent enter;
    enter.keyCode = QorWndTreeView::kKeyEnter;
    mTreeHandler->onKeyDown(mTreeHandler->mKeyEdit->getContents(), enter);
    EXPECT_EQ(map().size(), 3u);
    EXPECT_EQ(childrenOf(row("enemies")), (Log{"a a", "c c", "b b"}));
    EXPECT_NE(std::find(mLog->mLog.begin(), mLog->mLog.end(), "will insert enemies b c"), mLog->mLog.end());
}

TEST_F(InspectorTreeTest, AListWithoutElementNamesOffersNoClass) {
    open();
    select(row("fixed"));
    EXPECT_EQ(mTreeHandler->mClassPullDown->getSelectedItem(), nullptr);
    mTreeHandler->addElement();
    EXPECT_EQ(fixed().size(), 1u);
}

TEST(InspectorTreeProperty, TheMemberEntryTakesTheTypesMissingAttributesOnce) {
    QorXMLValue property;
    QorXMLValue::SPtr hp(new QorXMLValue("hp", ""));
    hp->setAttribute("displayName", "HP");
    QorXMLValue::SPtr type(new QorXMLValue("Gauge", ""));
    type->setAttribute("displayName", "Gauge");
    type->setAttribute("hidden", "true");
    property.addChild(hp.get());
    property.addChild(type.get());
    EXPECT_EQ(findPropertyElement(&property, "hp", "Gauge"), hp.get());
    EXPECT_EQ(getLayoutText(*hp, "displayName"), "HP");
    EXPECT_EQ(getLayoutText(*hp, "hidden"), "true");
    EXPECT_EQ(hp->getAttributes().size(), 2u);
    EXPECT_EQ(findPropertyElement(&property, "mp", "Gauge"), type.get());
    EXPECT_EQ(findPropertyElement(&property, "mp", "Other"), nullptr);
    EXPECT_EQ(findPropertyElement(nullptr, "hp", "Gauge"), nullptr);
}
