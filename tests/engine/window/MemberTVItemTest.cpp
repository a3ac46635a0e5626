// Rows of the inspector's member tree: their creation values, the class lists
// a layout entry gives, and the naming rules by which the builder and the
// container handlers find rows again (element, entry and header rows,
// lookup on erase, renumbering).

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/window/QorMemberTVItem.h"
#include "engine/window/QorWndTreeView.h"

#include "tests/engine/window/ControlEngines.h"
#include "tests/support/InspectorClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Row = TaskScript::QorMemberTVItem;
using Item = QorWndTreeView::QorItem;
using Handler = QorResTaskScript::QorInspectorHandler;

constexpr const char* kTvItem = "test::Inspector::Item";
constexpr const char* kTvOther = "test::Inspector::Other";
constexpr const char* kTvRoot = "test::Inspector::Root";

// Item and Other, plain classes; Root with two Items, one Item and an sint32 pair.
ClassTable* inspectorTable() {
    static ClassTable* table = loadClassTable(
        "test::Inspector",
        {scriptClass(kTvItem, {member(kTvItem, "sint32", "value", 0)}),
         scriptClass(kTvOther, {member(kTvOther, "sint32", "value", 0)}),
         scriptClass(kTvRoot, {member(kTvRoot, kTvItem, "child", 0, 2), member(kTvRoot, kTvItem, "solo", 1),
                               member(kTvRoot, "sint32", "hp", 2, 2)})});
    return table;
}

Instance makeTv(const char* className) {
    return makeInstance(inspectorTable(), className);
}

std::string text(const QorString& s) {
    return s.getText();
}

std::vector<std::string> pathOf(const Item* item) {
    std::vector<std::string> steps;
    for (const auto& step : static_cast<const Row*>(item)->mPath)
        steps.push_back(text(step.mName) + "/" + std::to_string(step.mIndex));
    return steps;
}

class MemberTVItemTest : public ControlEngines {
protected:
    void SetUp() override {
        ControlEngines::SetUp();
        mTree = new QorWndTreeView(nullptr, 1, 1); // the window tree owns it
        mTree->setRect(0.0f, 0.0f, 400.0f, 300.0f);
    }

    // A shown array row "list" with rows for elements 0 to count-1 as the builder makes them.
    Row* arrayRow(uint32_t count) {
        Row::SPtr row(new Row(mTree, "list", "list"));
        row->mPath = {{QorString("list"), 0}};
        mTree->moveItem(nullptr, row.get(), 3);
        for (uint32_t i = 0; i < count; ++i) {
            mElements.push_back(makeTv(kTvItem));
            Row::SPtr element = row->makeArrayElementItem(mTree, i, mElements.back().get());
            mTree->moveItem(row.get(), element.get(), 3);
        }
        return row.get();
    }

    QorWndTreeView* mTree = nullptr;
    std::vector<Instance> mElements;
};

} // namespace

TEST_F(MemberTVItemTest, ANewRowHoldsNothingAndAllowsEverything) {
    Row::SPtr row(new Row(mTree, "label", "name"));
    EXPECT_EQ(row->mValuePtr, nullptr);
    EXPECT_EQ(row->mValueType, nullptr);
    ASSERT_TRUE(row->mObservers);
    EXPECT_FALSE(row->mObservers->first);
    EXPECT_FALSE(row->mObservers->second);
    EXPECT_TRUE(row->mClassList.empty());
    EXPECT_TRUE(row->mClassDisplayNames.empty());
    EXPECT_TRUE(row->mClassIcons.empty());
    EXPECT_TRUE(row->mPath.empty());
    EXPECT_TRUE(row->mElementName.isEmpty());
    EXPECT_TRUE(row->mEnableAdd);
    EXPECT_TRUE(row->mEnableRemove);
}

TEST_F(MemberTVItemTest, ClassListsComeFromTheLayoutEntryWithBlanksRemoved) {
    ClassTable* table = inspectorTable();
    QorXMLValue property;
    property.setAttribute("type", " test::Inspector::Item ,\ttest::Inspector::Other\r\n, Missing");
    property.setAttribute("elementName", "Thing ");
    property.setAttribute("iconName", "IconA");
    Row::SPtr row(new Row(mTree, "list", "list"));
    row->readClassLists(property, table);
    QorOVKTypeInfo* item = table->mTypes.at(calcNameHash(kTvItem)).get();
    QorOVKTypeInfo* other = table->mTypes.at(calcNameHash(kTvOther)).get();
    EXPECT_EQ(row->mClassList, (std::vector<QorOVKTypeInfo*>{item, other, nullptr}));
    ASSERT_EQ(row->mClassDisplayNames.size(), 1u);
    EXPECT_EQ(text(row->mClassDisplayNames[0]), "Thing");

    struct Case {
        QorOVKTypeInfo* type;
        std::string name, icon;
    };
    for (const Case& c :
         {Case{item, "Thing", "IconA"}, Case{other, kTvOther, Row::kDefaultIcon},
          Case{&TaskScript::getOVKStaticTypeInfo(), "QorResTaskScript::QorTaskScript", Row::kDefaultIcon}}) {
        SCOPED_TRACE(c.name);
        QorString name, icon;
        row->findElementLook(c.type, name, icon);
        EXPECT_EQ(text(name), c.name);
        EXPECT_EQ(text(icon), c.icon);
    }

    // Without the attributes, and on the shared empty value, nothing is listed or added.
    Row::SPtr bare(new Row(mTree, "bare", "bare"));
    bare->readClassLists(*QorXMLValue::getNullValue(), table);
    EXPECT_TRUE(bare->mClassList.empty());
    EXPECT_TRUE(QorXMLValue::getNullValue()->getAttributes().empty());
}

TEST_F(MemberTVItemTest, InsertingPastTheLastRowAppendsItUnderTheTaskScriptTypeName) {
    Row* list = arrayRow(3);
    Instance element = makeTv(kTvItem);
    Handler::InsertArrayElement event;
    event.index = 3;
    event.element = element.get();
    event.icon = Row::kDefaultIcon;
    Row* row = list->insertArrayElementItem(mTree, event);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(childrenOf(list), (std::vector<std::string>{
                                    "0 test::Inspector::Item[0]", "1 test::Inspector::Item[1]",
                                    "2 test::Inspector::Item[2]", "3 QorResTaskScript::QorTaskScript[3]"}));
    EXPECT_EQ(text(row->mIconName), Row::kDefaultIcon);
    EXPECT_EQ(pathOf(row), (std::vector<std::string>{"list/0", "3/0"}));
    EXPECT_EQ(row->mValuePtr, element.get());
    EXPECT_EQ(row->mValueType, static_cast<QorOVKTypeInfo*>(element->getScriptClass()));

    // The builder names the same element by its own class.
    Row::SPtr built = list->makeArrayElementItem(mTree, 3, element.get());
    EXPECT_EQ(text(built->getLabel()), "test::Inspector::Item[3]");
    EXPECT_EQ(text(built->mElementName), kTvItem);

    // An index past the end is reported as asked; the row takes the position the element took.
    event.index = 9;
    Row* late = list->insertArrayElementItem(mTree, event);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(text(late->getName()), "4");
    EXPECT_EQ(text(late->getLabel()), "QorResTaskScript::QorTaskScript[4]");
    EXPECT_EQ(pathOf(late), (std::vector<std::string>{"list/0", "4/0"}));
}

TEST_F(MemberTVItemTest, InsertingBeforeARowRenumbersItAndEverythingUnderIt) {
    Row* list = arrayRow(3);
    Item* old1 = list->findChild("1");
    // A row below element 1 whose path passes through it.
    Row::SPtr inner(new Row(mTree, "inner", "inner"));
    inner->mPath = {{QorString("list"), 0}, {QorString("1"), 0}, {QorString("inner"), 0}};
    mTree->moveItem(old1, inner.get(), 3);

    Instance element = makeTv(kTvOther);
    Handler::InsertArrayElement event;
    event.index = 1;
    event.element = element.get();
    event.icon = "IconB";
    event.displayName = "New";
    list->insertArrayElementItem(mTree, event);
    EXPECT_EQ(childrenOf(list),
              (std::vector<std::string>{"0 test::Inspector::Item[0]", "1 New[1]",
                                        "2 test::Inspector::Item[2]", "3 test::Inspector::Item[3]"}));
    EXPECT_EQ(list->findChild("2"), old1);
    EXPECT_EQ(pathOf(old1), (std::vector<std::string>{"list/0", "2/0"}));
    EXPECT_EQ(pathOf(inner.get()), (std::vector<std::string>{"list/0", "2/0", "inner/0"}));
}

TEST_F(MemberTVItemTest, ErasingARowRenumbersTheRestAndAMissingRowChangesNothing) {
    Row* list = arrayRow(3);
    Item* old2 = list->findChild("2");
    Row::SPtr inner(new Row(mTree, "inner", "inner"));
    inner->mPath = {{QorString("list"), 0}, {QorString("2"), 0}, {QorString("inner"), 0}};
    mTree->moveItem(old2, inner.get(), 3);

    EXPECT_TRUE(list->eraseArrayElementItem(mTree, 1));
    EXPECT_EQ(childrenOf(list),
              (std::vector<std::string>{"0 test::Inspector::Item[0]", "1 test::Inspector::Item[1]"}));
    EXPECT_EQ(list->findChild("1"), old2);
    EXPECT_EQ(list->findChild("2"), nullptr);
    EXPECT_EQ(pathOf(old2), (std::vector<std::string>{"list/0", "1/0"}));
    EXPECT_EQ(pathOf(inner.get()), (std::vector<std::string>{"list/0", "1/0", "inner/0"}));

    EXPECT_FALSE(list->eraseArrayElementItem(mTree, 5));
    EXPECT_EQ(childrenOf(list),
              (std::vector<std::string>{"0 test::Inspector::Item[0]", "1 test::Inspector::Item[1]"}));
}

TEST_F(MemberTVItemTest, MapRowsGoBeforeThePositionKeyOrLastAndLeaveByKey) {
    Row::SPtr map(new Row(mTree, "enemies", "enemies"));
    map->mPath = {{QorString("enemies"), 0}};
    mTree->moveItem(nullptr, map.get(), 3);
    Instance a = makeTv(kTvItem), b = makeTv(kTvItem), c = makeTv(kTvItem);
    Row::SPtr built = map->makeMapElementItem(mTree, "a", a.get());
    mTree->moveItem(map.get(), built.get(), 3);
    EXPECT_EQ(text(built->mElementName), kTvItem);

    Handler::InsertMapElement event;
    event.key = "b";
    event.positionKey = "a";
    event.element = b.get();
    event.icon = "IconM";
    Row* rowB = map->insertMapElementItem(mTree, event);
    ASSERT_NE(rowB, nullptr);
    EXPECT_EQ(text(rowB->mElementName), "b");
    EXPECT_EQ(text(rowB->mIconName), "IconM");
    EXPECT_EQ(pathOf(rowB), (std::vector<std::string>{"enemies/0", "b/0"}));
    event.key = "c";
    event.positionKey = "nobody";
    event.element = c.get();
    map->insertMapElementItem(mTree, event);
    EXPECT_EQ(childrenOf(map.get()), (std::vector<std::string>{"b b", "a a", "c c"}));

    EXPECT_TRUE(map->eraseMapElementItem(mTree, "a"));
    EXPECT_FALSE(map->eraseMapElementItem(mTree, "a"));
    EXPECT_EQ(childrenOf(map.get()), (std::vector<std::string>{"b b", "c c"}));
}

TEST_F(MemberTVItemTest, AMemberOfSeveralObjectsGetsAHeaderRowWithItsPermissions) {
    Instance root = makeTv(kTvRoot);
    QorOVKSharedVariable* child = root->findMemberVar(calcNameHash("child"));
    ASSERT_NE(child, nullptr);
    const Row::Path owner = {{QorString("owner"), 0}};

    struct Case {
        const char* enableAdd;
        const char* enableRemove;
        bool add, remove;
    };
    for (const Case& c : {Case{"False", "true", true, true}, Case{"false", "FALSE", false, true},
                          Case{"yes", "false", true, false}}) {
        SCOPED_TRACE(std::string(c.enableAdd) + " " + c.enableRemove);
        QorXMLValue property;
        property.setAttribute("enableAdd", c.enableAdd);
        property.setAttribute("enableRemove", c.enableRemove);
        Row* header = Row::addHeaderItems(mTree, nullptr, owner, "child", *child, property);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->mEnableAdd, c.add);
        EXPECT_EQ(header->mEnableRemove, c.remove);
        mTree->removeItem(header);
    }

    QorXMLValue property;
    property.setAttribute("displayName", "Kid");
    Row* header = Row::addHeaderItems(mTree, nullptr, owner, "child", *child, property);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(text(header->getName()), "child");
    EXPECT_EQ(text(header->getLabel()), "Kid");
    EXPECT_EQ(header->mValuePtr, nullptr);
    EXPECT_EQ(header->mValueType, &OVKVoid::getOVKStaticTypeInfo());
    EXPECT_EQ(text(header->mIconName), Row::kDefaultIcon);
    EXPECT_EQ(header->getParent(), mTree->getRoot());
    EXPECT_EQ(childrenOf(header), (std::vector<std::string>{"child[0] Kid[0]", "child[1] Kid[1]"}));
    auto* second = static_cast<Row*>(header->findChild("child[1]"));
    EXPECT_EQ(second->mValuePtr, child->getElementAddress(1));
    EXPECT_EQ(second->mValueType, child->mTypeInfo);
    EXPECT_EQ(pathOf(second), (std::vector<std::string>{"owner/0", "child/1"}));

    // One object, or a member of a basic type: no header row.
    for (const char* name : {"solo", "hp"}) {
        SCOPED_TRACE(name);
        QorOVKSharedVariable* variable = root->findMemberVar(calcNameHash(name));
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(Row::addHeaderItems(mTree, nullptr, owner, name, *variable, *QorXMLValue::getNullValue()),
                  nullptr);
    }
    EXPECT_EQ(childrenOf(mTree->getRoot()), (std::vector<std::string>{"child Kid"}));
}
