// Member paths resolved in a script built the way the editor builds one, and
// the editor's changes through them: values set from JSON, list elements
// inserted and erased.

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptBuildLoader.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"
#include "engine/script/bindings/QorSampleValueTypes.h"
#include "tools/ScriptBuildWriter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Class = QorResTaskScript::QorClass;
using ClassTable = QorResTaskScript::QorClassTable;
using TaskScript = QorResTaskScript::QorTaskScript;
using Instance = QorTSharedPointer<TaskScript>;
using Log = std::vector<std::string>;

struct Vec2 {
    QOR_DECLARE_OVK_TYPE_INFO
    float x = 0, y = 0;
};
class Vec2::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Vec2> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::MemberPath::Vec2") {}
    void registerOperators() override {
        registerMember("x", "float32", 1, offsetof(Vec2, x));
        registerMember("y", "float32", 1, offsetof(Vec2, y));
    }
};
QOR_DEFINE_OVK_TYPE_INFO(Vec2)

struct Box {
    QOR_DECLARE_OVK_TYPE_INFO
    int32_t id = 0;
    Vec2 pts[3];
};
class Box::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Box> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::MemberPath::Box") {}
    void registerOperators() override {
        registerMember("id", "sint32", 1, offsetof(Box, id));
        registerMember("pts", "test::MemberPath::Vec2", 3, offsetof(Box, pts));
    }
};
QOR_DEFINE_OVK_TYPE_INFO(Box)

constexpr const char* kItem = "test::MemberPath::Item";
constexpr const char* kRoot = "test::MemberPath::Root";

struct Recorder : TaskScript::QorValueObserver {
    void onValueChange(const TaskScript::QorValueChange& change) override { mChanges.push_back(change); }
    std::vector<TaskScript::QorValueChange> mChanges;
};

struct ArrayRecorder : QorOVKInstanceArray::QorHandler {
    explicit ArrayRecorder(Log& log) : mLog(log) {}
    void inserted(QorOVKInstanceArray&, uint32_t index) override { note("inserted", index); }
    void erased(QorOVKInstanceArray&, uint32_t index) override { note("erased", index); }
    void note(const char* what, uint32_t index) { mLog.push_back(what + (" " + std::to_string(index))); }
    Log& mLog;
};

struct MapRecorder : QorOVKInstanceMap::QorHandler {
    explicit MapRecorder(Log& log) : mLog(log) {}
    void inserted(QorOVKInstanceMap&, const QorString& before, const QorString& key) override {
        mLog.push_back(std::string("inserted ") + before.getText() + " " + key.getText());
    }
    void erased(QorOVKInstanceMap&, const QorString& key) override {
        mLog.push_back(std::string("erased ") + key.getText());
    }
    Log& mLog;
};

tools::ScriptBuildVariable member(const char* owner, const char* type, const char* name, uint32_t index,
                                  uint32_t count = 1) {
    tools::ScriptBuildVariable v;
    v.typeHash = calcNameHash(type);
    v.owner = owner;
    v.qualifiedName = std::string(owner) + "::" + name;
    v.name = name;
    v.index = index;
    v.count = count;
    return v;
}

tools::ScriptBuildClass scriptClass(const char* name, std::vector<std::string> bases,
                                    std::vector<tools::ScriptBuildVariable> members) {
    tools::ScriptBuildClass cls;
    cls.name = name;
    cls.bases = std::move(bases);
    cls.members = std::move(members);
    return cls;
}

// Item {name, value}; Squad and Guild, an instance array and an instance map
// themselves; Base with a native base part and a member; Root deriving from a
// native class and from Base, with members of every kind a path passes.
ClassTable* pathTable() {
    static ClassTable* table = [] {
        initOVKTypeSystem();
        const char* base = "test::MemberPath::Base";
        tools::ScriptBuildModule module;
        module.classes.push_back(scriptClass(
            kItem, {}, {member(kItem, "sint32", "name", 0), member(kItem, "sint32", "value", 1)}));
        module.classes.push_back(scriptClass("test::MemberPath::Squad", {"QorOVKInstanceArray"}, {}));
        module.classes.push_back(scriptClass("test::MemberPath::Guild", {"QorOVKInstanceMap"}, {}));
        module.classes.push_back(scriptClass(base, {"QorStruct"}, {member(base, "sint32", "baseHp", 1)}));
        // Slots: QorVar2 0, QorStruct 1, baseHp 3 (merged after the two parts), own members from 4.
        module.classes.push_back(scriptClass(
            kRoot, {"QorVar2", base},
            {member(kRoot, "sint32", "hp", 4, 3), member(kRoot, "QorOVKInstanceArray", "list", 5),
             member(kRoot, "QorOVKInstanceMap", "enemies", 6),
             member(kRoot, "QorOVKInstanceArray", "items", 7, 3),
             member(kRoot, "test::MemberPath::Vec2", "pos", 8),
             member(kRoot, "test::MemberPath::Box", "box", 9), member(kRoot, kItem, "child", 10, 2),
             member(kRoot, "test::MemberPath::Squad", "squad", 11),
             member(kRoot, "test::MemberPath::Guild", "guild", 12)}));
        tools::ScriptBuild build;
        build.modules.push_back(module);
        ClassTable* loaded = getTaskScriptClassTable(calcNameHash("test::MemberPath"));
        EXPECT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), *loaded));
        return loaded;
    }();
    return table;
}

Instance makeItem(int32_t name) {
    Instance item(createTaskScript(pathTable(), kItem));
    *static_cast<int32_t*>(item->findMemberVar(calcNameHash("name"))->getElementAddress(0)) = name;
    return item;
}

QorJSONValue::SPtr parse(const std::string& text) {
    QorJSONValue::SPtr root(new QorJSONValue());
    EXPECT_TRUE(QorJSONDecoder::parseText(*root, text.c_str(), text.size())) << text;
    return root;
}

std::string itemJSON(const char* className, int32_t value) {
    return std::string("{\"TypeName\":\"") + className + "\",\"MemberList\":{\"" +
           std::to_string(calcNameHash((std::string(className) + "::value").c_str())) +
           "\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[" + std::to_string(value) + "]}}}";
}

class MemberPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = Instance(createTaskScript(pathTable(), kRoot));
        ASSERT_TRUE(mRoot);
        list().insert(0, makeItem(10));
        enemies().insert("", "boss", makeItem(20));
        enemies().insert("", "boss.1", makeItem(21));
        items(0).insert(0, makeItem(30));
        items(0).insert(1, makeItem(31));
        items(0).insert(2, makeItem(32));
        squad().insert(0, makeItem(40));
        guild().insert("", "a", makeItem(50));
    }

    QorOVKSharedVariable* var(const char* name, TaskScript* in = nullptr) const {
        QorOVKSharedVariable* variable = (in ? in : mRoot.get())->findMemberVar(calcNameHash(name));
        EXPECT_NE(variable, nullptr) << name;
        return variable;
    }
    void* at(const char* name, uint32_t index = 0, TaskScript* in = nullptr) const {
        return var(name, in)->getElementAddress(index);
    }
    int32_t& hp(uint32_t index) const { return *static_cast<int32_t*>(at("hp", index)); }
    QorOVKInstanceArray& list() const { return *static_cast<QorOVKInstanceArray*>(at("list")); }
    QorOVKInstanceArray& items(uint32_t index) const {
        return *static_cast<QorOVKInstanceArray*>(at("items", index));
    }
    QorOVKInstanceMap& enemies() const { return *static_cast<QorOVKInstanceMap*>(at("enemies")); }
    TaskScript* child(uint32_t index) const { return static_cast<TaskScript*>(at("child", index)); }
    QorOVKInstanceArray& squad() const {
        auto* script = static_cast<TaskScript*>(at("squad"));
        return *QorOVKVariable::castTo<QorOVKInstanceArray>(script->getScriptClass(), script);
    }
    QorOVKInstanceMap& guild() const {
        auto* script = static_cast<TaskScript*>(at("guild"));
        return *QorOVKVariable::castTo<QorOVKInstanceMap>(script->getScriptClass(), script);
    }

    Instance mRoot;
};

TEST_F(MemberPathTest, TheEmptyPathIsTheRootItself) {
    QorString json;
    QorOVKSharedVariable::SPtr holder(var("hp"));
    uint32_t count = 77;
    const QorOVKVariable root = TaskScript::resolveMemberPath(mRoot.get(), "", &json, &holder, &count);
    EXPECT_EQ(root.mTypeInfo, mRoot->getScriptClass());
    EXPECT_EQ(root.mCount, 1u);
    EXPECT_EQ(root.mIndex, 0u);
    EXPECT_EQ(root.mData, mRoot.get());
    EXPECT_EQ(root.mReference, 1);
    QorString expected;
    writeTaskScriptJSON(mRoot.get(), expected, "");
    EXPECT_STREQ(json.getText(), expected.getText());
    EXPECT_EQ(holder.get(), var("hp")); // left alone
    EXPECT_EQ(count, 77u);
    EXPECT_EQ(TaskScript::resolveMemberPath(nullptr, "").mData, nullptr);
}

TEST_F(MemberPathTest, PathsReachValuesThroughEveryKindOfStep) {
    TaskScript* element = list().get(0).get();
    auto* pos = static_cast<Vec2*>(at("pos"));
    auto* box = static_cast<Box*>(at("box"));
    auto* plain = static_cast<QorStruct*>(at("QorStruct"));
    auto* varPart = static_cast<QorVar2*>(at("QorVar2"));
    QorOVKTypeInfo* sint32 = findOVKTypeInfo("OVKSInt32");
    QorOVKTypeInfo* float32 = findOVKTypeInfo("OVKFloat32");
    QorOVKTypeInfo* arrayType = &QorOVKInstanceArray::getOVKStaticTypeInfo();
    QorOVKTypeInfo* itemClass = element->getScriptClass();
    struct Case {
        const char* path;
        void* address;
        QorOVKTypeInfo* type;
        uint32_t count;
        QorOVKSharedVariable* holder;
    };
    const Case cases[] = {
        {"hp", &hp(0), sint32, 3, var("hp")},
        {"hp[2]", &hp(2), sint32, 3, var("hp")},
        {"list.0.name", at("name", 0, element), sint32, 1, var("name", element)},
        {"list.0", element, itemClass, 1, var("list")},
        {"items[2]", &items(2), arrayType, 3, var("items")},
        {"items.2", items(0).get(2).get(), itemClass, 3, var("items")},
        {"enemies.boss\\d1", enemies().find("boss.1").get(), itemClass, 1, var("enemies")},
        {"enemies.boss", enemies().find("boss").get(), itemClass, 1, var("enemies")},
        {"pos.y", &pos->y, float32, 1, var("pos")},
        {"box.pts[2].y", &box->pts[2].y, float32, 1, var("box")},
        {"box.pts", &box->pts[0], findOVKTypeInfo("test::MemberPath::Vec2"), 3, var("box")},
        {"child[1].name", at("name", 0, child(1)), sint32, 1, var("name", child(1))},
        {"squad.0.name", at("name", 0, squad().get(0).get()), sint32, 1, var("name", squad().get(0).get())},
        {"guild.a", guild().find("a").get(), itemClass, 1, var("guild")},
        // Members of script bases are the class's own; native base parts hold theirs.
        {"baseHp", at("baseHp"), sint32, 1, var("baseHp")},
        {"mValue2", &plain->mValue2, sint32, 1, var("QorStruct")},
        {"mValue", &varPart->mValue, sint32, 1, var("QorVar2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QorOVKSharedVariable::SPtr holder;
        uint32_t count = 0;
        const QorOVKVariable value =
            TaskScript::resolveMemberPath(mRoot.get(), c.path, nullptr, &holder, &count);
        EXPECT_EQ(value.mData, c.address);
        EXPECT_EQ(value.mTypeInfo, c.type);
        EXPECT_EQ(value.mCount, 1u);
        EXPECT_EQ(value.mIndex, 0u);
        EXPECT_EQ(value.mReference, 1);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(holder.get(), c.holder);
    }
}

TEST_F(MemberPathTest, StepsThatLeadNowhereGiveTheEmptyReference) {
    for (const char* path : {"hp[3]",
                             "hp[-1]",
                             "hp[4294967296]",
                             "list.1.name",
                             "list.-1",
                             "list.0.nothing",
                             "enemies.boss\\d2",
                             "enemies.boss.1",
                             "items[3]",
                             "items.3",
                             "pos.z",
                             "pos.y.x",
                             "box.pts[3]",
                             "child[2]",
                             "squad.1",
                             "guild.b",
                             "nothing",
                             "hp.x",
                             "list.0.name.x",
                             ".",
                             "..",
                             "hp[0]."}) {
        SCOPED_TRACE(path);
        QorString json = "kept";
        QorOVKSharedVariable::SPtr holder(var("hp"));
        uint32_t count = 5;
        const QorOVKVariable value = TaskScript::resolveMemberPath(mRoot.get(), path, &json, &holder, &count);
        EXPECT_EQ(value.mData, nullptr);
        EXPECT_EQ(value.mTypeInfo, nullptr);
        EXPECT_EQ(value.mCount, 0u);
        EXPECT_STREQ(json.getText(), "kept");
        EXPECT_FALSE(holder);
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(MemberPathTest, ABasePartWithoutItsVariableFails) {
    ClassTable* table = getTaskScriptClassTable(calcNameHash("test::MemberPath::NoPart"));
    Class::SPtr cls(new Class("test::MemberPath::NoPart"));
    table->mTypes[cls->getNameHash()] = cls;
    cls->mBases.push_back(&QorStruct::getOVKStaticTypeInfo()); // no variable declared for it
    Instance script(createTaskScript(table, "test::MemberPath::NoPart"));
    ASSERT_TRUE(script);
    EXPECT_EQ(TaskScript::resolveMemberPath(script.get(), "mValue2").mData, nullptr);
    EXPECT_NE(TaskScript::resolveMemberPath(script.get(), "").mData, nullptr);
}

TEST_F(MemberPathTest, TheJSONOutputIsTheValueOrTheInstancesJSON) {
    hp(1) = 7;
    QorString json;
    TaskScript::resolveMemberPath(mRoot.get(), "hp[1]", &json);
    EXPECT_STREQ(json.getText(), "7");
    TaskScript::resolveMemberPath(mRoot.get(), "list.0", &json);
    QorString expected;
    writeTaskScriptJSON(list().get(0).get(), expected, "");
    EXPECT_STREQ(json.getText(), expected.getText());
}

TEST(MemberPathParse, StepsSplitAtDotsWithEscapesAndIndexes) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, uint32_t>> steps;
    };
    const Case cases[] = {
        {"", {}},
        {"a.b[3]", {{"a", 0}, {"b", 3}}},
        {"m\\dn[2]", {{"m.n", 2}}},
        {"a[x]", {{"a", 0}}},
        {"a[2", {{"a", 0}}},
        {"a[1][2]", {{"a", 1}}},
        {"x\\o1\\c[4]", {{"x[1]", 4}}},
        {"a[1\\d5]", {{"a", 1}}},
        {"a[-1]", {{"a", UINT32_MAX}}},
        {"a[99999999999]", {{"a", UINT32_MAX}}},
        {"a.", {{"a", 0}, {"", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TaskScript::MemberIndex> steps(3);
        TaskScript::parseMemberPath(c.text, steps);
        ASSERT_EQ(steps.size(), c.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_STREQ(steps[i].mName.getText(), c.steps[i].first.c_str());
            EXPECT_EQ(steps[i].mIndex, c.steps[i].second);
        }
    }
}

TEST_F(MemberPathTest, SettingAValueTellsEachObserverOnce) {
    QorTSharedPointer<Recorder> first(new Recorder()), second(new Recorder());
    mRoot->addValueObserver(first.get());
    mRoot->addValueObserver(second.get());

    EXPECT_TRUE(mRoot->setMemberValueFromJSON("hp[1]", "7"));
    EXPECT_EQ(hp(1), 7);
    for (Recorder* recorder : {first.get(), second.get()}) {
        ASSERT_EQ(recorder->mChanges.size(), 1u);
        const TaskScript::QorValueChange& change = recorder->mChanges[0];
        EXPECT_EQ(change.mTaskScript, mRoot.get());
        ASSERT_EQ(change.mPath.size(), 1u);
        EXPECT_STREQ(change.mPath[0].mName.getText(), "hp");
        EXPECT_EQ(change.mPath[0].mIndex, 1u);
        EXPECT_EQ(change.mTypeInfo, findOVKTypeInfo("OVKSInt32"));
        EXPECT_EQ(change.mValue, &hp(1));
        EXPECT_FALSE(change.mInProgress);
    }

    EXPECT_FALSE(mRoot->setMemberValueFromJSON("hp[3]", "8"));
    EXPECT_FALSE(mRoot->setMemberValueFromJSON("list.5.name", "8"));
    EXPECT_EQ(first->mChanges.size(), 1u);

    // Text that does not parse (or nests past the limit) changes nothing, and is still told.
    for (const std::string& text : {std::string("{\"a\":"), std::string(300, '[')}) {
        EXPECT_TRUE(mRoot->setMemberValueFromJSON("hp[1]", text.c_str()));
        EXPECT_EQ(hp(1), 7);
    }
    EXPECT_EQ(first->mChanges.size(), 3u);

    EXPECT_TRUE(mRoot->setMemberValueFromJSON("list.0.name", "12"));
    EXPECT_EQ(*static_cast<int32_t*>(at("name", 0, list().get(0).get())), 12);
    EXPECT_EQ(second->mChanges.back().mPath.size(), 3u);
}

TEST_F(MemberPathTest, InsertingIntoAnArrayCreatesAndReadsTheElement) {
    Log log;
    QorTSharedPointer<ArrayRecorder> recorder(new ArrayRecorder(log));
    list().addHandler(recorder.get());

    // Failures: no list there, no "TypeName", a class the table does not have.
    const std::string valid = itemJSON(kItem, 5);
    const struct {
        const char* path;
        std::string json;
    } failures[] = {
        {"hp", valid},
        {"list.0.name", valid},
        {"nothing", valid},
        {"list", "{\"MemberList\":{}}"},
        {"list", itemJSON("test::MemberPath::Missing", 5)},
        {"list", itemJSON("OVKSInt32", 5)},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path + (" " + f.json));
        QorJSONValue::SPtr json = parse(f.json);
        QorJSONValue::SPtr kept = json;
        EXPECT_FALSE(mRoot->insertArrayElement(f.path, 0, std::move(json), pathTable()));
        EXPECT_EQ(kept->getRefCount(), 1); // released
    }
    EXPECT_FALSE(mRoot->insertArrayElement("list", 0, nullptr, pathTable()));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list().size(), 1u);

    QorJSONValue::SPtr json = parse(valid);
    QorJSONValue::SPtr kept = json;
    EXPECT_TRUE(mRoot->insertArrayElement("list", 0, std::move(json), pathTable()));
    EXPECT_EQ(kept->getRefCount(), 1);
    ASSERT_EQ(list().size(), 2u);
    TaskScript* inserted = list().get(0).get();
    EXPECT_EQ(inserted->getScriptClass()->getNameHash(), calcNameHash(kItem));
    EXPECT_EQ(*static_cast<int32_t*>(at("value", 0, inserted)), 5);
    EXPECT_EQ(log, Log{"inserted 0"});

    // Into a class that is an array itself, and from text.
    EXPECT_TRUE(
        mRoot->insertArrayElementFromText("squad", 1, itemJSON(kItem, 6).c_str(), "test::MemberPath"));
    ASSERT_EQ(squad().size(), 2u);
    EXPECT_EQ(*static_cast<int32_t*>(at("value", 0, squad().get(1).get())), 6);
    EXPECT_FALSE(mRoot->insertArrayElementFromText("squad", 0, "{\"TypeName\":", "test::MemberPath"));
    EXPECT_FALSE(mRoot->insertArrayElementFromText("squad", 0, itemJSON(kItem, 6).c_str(),
                                                   "test::MemberPath::NewTable"));
    EXPECT_EQ(squad().size(), 2u);
}

TEST_F(MemberPathTest, WithoutATableElementsComeFromTheDefaultTable) {
    ClassTable* defaults = getTaskScriptClassTable(calcNameHash(""));
    const char* name = "test::MemberPath::DefaultItem";
    Class::SPtr cls(new Class(name));
    defaults->mTypes[cls->getNameHash()] = cls;
    QorJSONValue::SPtr json = parse(std::string("{\"TypeName\":\"") + name + "\"}");
    EXPECT_TRUE(mRoot->insertArrayElement("list", 1, json, nullptr));
    ASSERT_EQ(list().size(), 2u);
    EXPECT_EQ(list().get(1)->getScriptClass(), cls.get());
    EXPECT_EQ(list().get(1)->getClassTable(), defaults);
    // Items are not in the default table.
    EXPECT_FALSE(mRoot->insertArrayElement("list", 1, parse(itemJSON(kItem, 1)), nullptr));
    defaults->mTypes.erase(cls->getNameHash());
}

TEST_F(MemberPathTest, InsertingIntoAMapGoesBeforeThePositionKeyAndReplacesTheKey) {
    Log log;
    QorTSharedPointer<MapRecorder> recorder(new MapRecorder(log));
    enemies().addHandler(recorder.get());
    EXPECT_TRUE(mRoot->insertMapElement("enemies", "boss.1", "mid", parse(itemJSON(kItem, 1)), pathTable()));
    EXPECT_TRUE(mRoot->insertMapElementFromText("enemies", "", "boss", itemJSON(kItem, 2).c_str(),
                                                "test::MemberPath"));
    std::vector<std::string> keys;
    for (auto it = enemies().begin(); !(it == enemies().end()); ++it) keys.push_back(it.getKey().getText());
    EXPECT_EQ(keys, (std::vector<std::string>{"mid", "boss.1", "boss"}));
    EXPECT_EQ(*static_cast<int32_t*>(at("value", 0, enemies().find("boss").get())), 2);
    EXPECT_EQ(log, (Log{"inserted boss.1 mid", "erased boss", "inserted  boss"}));

    EXPECT_FALSE(mRoot->insertMapElement("list", "", "x", parse(itemJSON(kItem, 1)), pathTable()));
    EXPECT_FALSE(mRoot->insertMapElement("enemies", "", "x", parse("{}"), pathTable()));
    EXPECT_FALSE(mRoot->insertMapElementFromText("enemies", "", "x", "[", "test::MemberPath"));
    EXPECT_EQ(enemies().size(), 3u);
}

TEST_F(MemberPathTest, ErasingNeedsAListThere) {
    Log log;
    QorTSharedPointer<ArrayRecorder> arrayRecorder(new ArrayRecorder(log));
    QorTSharedPointer<MapRecorder> mapRecorder(new MapRecorder(log));
    items(0).addHandler(arrayRecorder.get());
    enemies().addHandler(mapRecorder.get());

    EXPECT_FALSE(mRoot->eraseArrayElement("nothing", 0));
    EXPECT_FALSE(mRoot->eraseArrayElement("hp", 0));
    EXPECT_FALSE(mRoot->eraseArrayElement("enemies", 0));
    EXPECT_FALSE(mRoot->eraseMapElement("list", "boss"));
    EXPECT_FALSE(mRoot->eraseMapElement("items[3]", "boss"));
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(mRoot->eraseArrayElement("items", 1));
    EXPECT_EQ(items(0).size(), 2u);
    EXPECT_TRUE(mRoot->eraseMapElement("enemies", "boss.1"));
    EXPECT_FALSE(enemies().find("boss.1"));
    EXPECT_TRUE(mRoot->eraseArrayElement("squad", 0));
    EXPECT_EQ(squad().size(), 0u);
    EXPECT_EQ(log, (Log{"erased 1", "erased boss.1"}));
}

} // namespace
