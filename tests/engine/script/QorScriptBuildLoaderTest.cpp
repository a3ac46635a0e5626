#include "engine/script/QorScriptBuildLoader.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorTable.h"
#include "tools/ScriptBuildWriter.h"
#include "tools/ScriptCodeEmitter.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Class = QorResTaskScript::QorClass;
using ClassBase = QorResTaskScript::QorClassBase;
using ClassTable = QorResTaskScript::QorClassTable;

constexpr uint32_t kSInt32 = constNameHash("sint32");
constexpr const char* kLayout = "<?xml version=\"1.0\"?><Inspector><Row name=\"hp\"/></Inspector>";

tools::ScriptBuildVariable variable(const char* owner, const char* name, uint32_t index, uint32_t count = 1) {
    tools::ScriptBuildVariable v;
    v.typeHash = kSInt32;
    v.owner = owner;
    v.qualifiedName = name;
    v.name = name;
    v.index = index;
    v.count = count;
    return v;
}

// Instructions of eight bytes, the code in the first.
constexpr uint8_t kSleep = 20, kReturn = 18, kEnd = 24;

std::vector<uint8_t> code(std::initializer_list<uint8_t> instructions) {
    std::vector<uint8_t> bytes;
    for (uint8_t instruction : instructions) bytes.insert(bytes.end(), {instruction, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

std::vector<uint8_t> justReturn() {
    return code({kReturn});
}

tools::ScriptBuildFunction function(const char* name, uint32_t slot,
                                    std::vector<uint8_t> code = justReturn()) {
    tools::ScriptBuildFunction f;
    f.name = name;
    f.slotIndex = slot;
    f.code = std::move(code);
    f.signature = {{constNameHash("void"), 0, 0, 0}};
    return f;
}

// A task class with an SPtr type, a constructor, main, members and a static;
// a script class deriving from it; and a plain class that names a base and a
// referenced class that come later.
tools::ScriptBuild sampleBuild() {
    tools::ScriptBuildClass enemy;
    enemy.name = "Enemy";
    enemy.layout = kLayout;
    enemy.bases = {"QorTaskNode", "QorTask"};
    enemy.functions.push_back(function("Enemy", 0));
    tools::ScriptBuildFunction main = function("main", 1);
    main.text = "main()";
    main.code = code({kSleep, kReturn, kEnd});
    main.postProcessEntry = 16;
    main.temporarySize = 16;
    main.variableSize = 8;
    main.flag = 1;
    main.variables = {variable("Enemy", "speed", 0), variable("Enemy", "tmp", 1, 4)};
    main.variables[0].flags[3] = 1;
    main.signature.push_back({kSInt32, 1, 1, 0});
    enemy.functions.push_back(main);
    enemy.members = {variable("Enemy", "hp", 2), variable("Enemy", "ammo", 3, 5)};
    tools::ScriptBuildStatic count;
    count.typeHash = kSInt32;
    count.className = "Enemy";
    count.name = "count";
    count.count = 2;
    count.value = 7;
    count.firstFlag = 1;
    count.secondFlag = 2;
    tools::ScriptBuildStatic unknown = count;
    unknown.typeHash = constNameHash("test::no such type");
    unknown.name = "lost";
    enemy.statics = {count, unknown};

    tools::ScriptBuildClass boss;
    boss.name = "Boss";
    boss.bases = {"Enemy"};
    boss.referencedClasses = {constNameHash("Enemy"), constNameHash("Later")};
    boss.functions.push_back(function("main", 0));
    boss.functions.back().referencedClasses = {constNameHash("Enemy")};
    boss.members = {variable("Boss", "rage", 5)};

    tools::ScriptBuildClass plain;
    plain.name = "Plain";
    plain.bases = {"Later", "test::NoSuchType"};
    plain.referencedClasses = {constNameHash("Later")};

    tools::ScriptBuildClass later;
    later.name = "Later";

    tools::ScriptBuild build;
    build.contextHash = 0x1234;
    build.modules.push_back({{enemy, boss, plain, later}});
    return build;
}

class ScriptBuildLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }

    // A table of its own per test: tables are never destroyed.
    ClassTable& table() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QorString name = "test::build::";
        name += info->name();
        return *getTaskScriptClassTable(calcNameHash(name.getText()));
    }

    Class* find(const char* name) {
        auto found = table().mTypes.find(calcNameHash(name));
        return found == table().mTypes.end() ? nullptr : dynamic_cast<Class*>(found->second.get());
    }

    static bool isEmpty(const ClassTable& t) {
        return t.mTypes.empty() && t.mClasses.empty() && t.mStaticVariables.empty();
    }

    static uint32_t get32(const std::vector<uint8_t>& block, uint32_t at) {
        uint32_t v = 0;
        std::memcpy(&v, block.data() + at, 4);
        return v;
    }
    static void set32(std::vector<uint8_t>& block, uint32_t at, uint32_t v) {
        std::memcpy(block.data() + at, &v, 4);
    }
};

TEST_F(ScriptBuildLoaderTest, WrittenBuildLoadsItsClasses) {
    const std::vector<uint8_t> block = tools::writeScriptBuild(sampleBuild());
    ASSERT_TRUE(loadScriptBuild(block, table()));

    Class* enemy = find("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->mIsTask, 1);
    ASSERT_EQ(enemy->mBases.size(), 2u);
    ASSERT_FALSE(enemy->mConstructor.isNull());
    EXPECT_STREQ(enemy->mConstructor->getName().getText(), "Enemy");
    ASSERT_FALSE(enemy->mMain.isNull());

    const QorResTaskScript::QorFunction& main = *enemy->mMain;
    EXPECT_STREQ(main.mTexts[1].getText(), "main()");
    EXPECT_EQ(main.mNameHash, calcNameHash("main"));
    EXPECT_EQ(main.mPostProcessEntry, 16u);
    EXPECT_EQ(main.mTemporarySize, 16u);
    EXPECT_EQ(main.mVariableSize, 8u);
    EXPECT_EQ(main.mFlag, 1);
    EXPECT_EQ(main.mCode.size(), 24u);
    ASSERT_EQ(main.mVariableOrder.size(), 2u);
    EXPECT_STREQ(main.mVariableOrder[0]->mName.getText(), "speed");
    EXPECT_TRUE(main.mVariableOrder[0]->isReference());
    EXPECT_EQ(main.mVariableOrder[1]->mCount, 4u);
    EXPECT_EQ(main.mLocalVariables.count(calcNameHash("tmp")), 1u);
    ASSERT_EQ(main.getParamCount(), 1u);
    EXPECT_EQ(main.mSignature[1].mTypeHash, kSInt32);
    EXPECT_EQ(main.mSignature[1].mConst, 1);
    EXPECT_EQ(main.mSignature[1].mReference, 1);
    EXPECT_EQ(enemy->findFunctionInfo(calcNameHash("main"))->mIndex, 1);

    // Two base parts, then the build's own members.
    ASSERT_EQ(enemy->mMemberVariables.size(), 4u);
    const auto& ammo = enemy->mMemberVariables.at(calcNameHash("ammo"));
    EXPECT_EQ(ammo.mCount, 5u);
    EXPECT_EQ(ammo.mIndex, 3u);
    EXPECT_EQ(ammo.mValue1, 2u);

    // The static of an unknown type is skipped.
    EXPECT_EQ(enemy->mStaticVariables.size(), 1u);
    auto count = table().mStaticVariables.find(calcNameHash("Enemy::count"));
    ASSERT_NE(count, table().mStaticVariables.end());
    EXPECT_EQ(count->second->mCount, 2u);
    EXPECT_EQ(count->second->mBuildValue, 7u);
    EXPECT_EQ(count->second->mBuildBytes[0], 1);
    EXPECT_EQ(count->second->mBuildBytes[1], 2);

    ASSERT_FALSE(enemy->mInspectorLayout.isNull());
    EXPECT_STREQ(enemy->mInspectorLayout->getName().getText(), "Inspector");
    EXPECT_NE(enemy->mInspectorLayout->findChild("Row"), nullptr);

    // Exactly one SPtr type, however many native bases have one.
    EXPECT_EQ(enemy->mSPtrMade, 1);
    ASSERT_EQ(table().mTypes.count(calcNameHash("Enemy::SPtr")), 1u);
    int sptrTypes = 0;
    for (const auto& [key, type] : table().mTypes)
        if (dynamic_cast<QorResTaskScript::QorClassSPtr*>(type.get())) ++sptrTypes;
    EXPECT_EQ(sptrTypes, 2); // Enemy's and Boss's

    // Listed in build order.
    std::vector<std::string> order;
    for (ClassBase* cls : table().mClasses) order.emplace_back(cls->getName().getText());
    EXPECT_EQ(order, (std::vector<std::string>{"Enemy", "Boss", "Plain", "Later"}));
}

TEST_F(ScriptBuildLoaderTest, ScriptBaseIsCopiedAndLaterClassesAreNotFound) {
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(sampleBuild()), table()));
    Class* enemy = find("Enemy");
    Class* boss = find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->mIsTask, 1);
    EXPECT_EQ(boss->mBases, enemy->mBases);
    EXPECT_EQ(boss->mMemberVariables.size(), 5u);
    EXPECT_EQ(boss->mStaticVariables.size(), 1u);
    // Its own main overrides the inherited one; the constructor is Enemy's
    // function under another name, so Boss has none.
    ASSERT_FALSE(boss->mMain.isNull());
    EXPECT_NE(boss->mMain.get(), enemy->mMain.get());
    EXPECT_TRUE(boss->mConstructor.isNull());
    EXPECT_NE(boss->findFunctionInfo(calcNameHash("Enemy")), nullptr);
    EXPECT_EQ(boss->mMain->mReferencedClasses.count(calcNameHash("Enemy")), 1u);
    // "Later" comes after Boss in the module.
    EXPECT_EQ(boss->mReferencedClasses.count(calcNameHash("Enemy")), 1u);
    EXPECT_EQ(boss->mReferencedClasses.count(calcNameHash("Later")), 0u);

    Class* plain = find("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->mBases.empty());
    EXPECT_TRUE(plain->mReferencedClasses.empty());
    EXPECT_EQ(plain->mIsTask, 0);
    EXPECT_TRUE(plain->mInspectorLayout.isNull()); // an empty layout does not decode
}

TEST_F(ScriptBuildLoaderTest, ClassesOfAnotherModuleAreNotFound) {
    tools::ScriptBuild build;
    tools::ScriptBuildClass base;
    base.name = "Base";
    base.bases = {"QorTask"};
    tools::ScriptBuildClass derived;
    derived.name = "Derived";
    derived.bases = {"Base"};
    derived.referencedClasses = {constNameHash("Base")};
    build.modules = {{{base}}, {{derived}}, {}};
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), table()));
    ASSERT_NE(find("Base"), nullptr);
    ASSERT_NE(find("Derived"), nullptr);
    EXPECT_TRUE(find("Derived")->mBases.empty());
    EXPECT_TRUE(find("Derived")->mReferencedClasses.empty());
}

TEST_F(ScriptBuildLoaderTest, EmptyBuildsAddNothing) {
    tools::ScriptBuild build;
    EXPECT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), table()));
    build.modules.resize(2);
    EXPECT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), table()));
    EXPECT_TRUE(isEmpty(table()));
}

TEST_F(ScriptBuildLoaderTest, ReloadingAKeyReplacesTheEntry) {
    tools::ScriptBuild build = sampleBuild();
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), table()));
    Class* old = find("Enemy");
    QorTSharedPointer<QorResTaskScript::QorTaskScript> instance(createTaskScript(&table(), "Enemy"));
    ASSERT_FALSE(instance.isNull());
    build.modules[0].classes.resize(1);
    build.modules[0].classes[0].members.push_back(variable("Enemy", "shield", 4));
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), table()));

    Class* fresh = find("Enemy");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // The instance keeps the class it was made with, and its variables.
    EXPECT_EQ(instance->getScriptClass(), old);
    EXPECT_NE(instance->findMemberVar(calcNameHash("ammo")), nullptr);
    EXPECT_EQ(instance->findMemberVar(calcNameHash("shield")), nullptr);
    EXPECT_EQ(fresh->mMemberVariables.count(calcNameHash("shield")), 1u);
    EXPECT_EQ(old->mMemberVariables.count(calcNameHash("shield")), 0u);
    // The class list drops what the type map let go of.
    int enemies = 0;
    for (ClassBase* cls : table().mClasses) {
        EXPECT_NE(cls, old);
        if (cls == fresh) ++enemies;
    }
    EXPECT_EQ(enemies, 1);
    EXPECT_EQ(table().mClasses.size(), 4u);
}

TEST_F(ScriptBuildLoaderTest, ClassIsStoredUnderTheRecordKey) {
    tools::ScriptBuild build;
    tools::ScriptBuildClass cls;
    cls.name = "Keyed";
    cls.key = 77;
    build.modules = {{{cls}}};
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), table()));
    EXPECT_EQ(find("Keyed"), nullptr);
    ASSERT_EQ(table().mTypes.count(77), 1u);
    EXPECT_STREQ(table().mTypes.at(77)->getName().getText(), "Keyed");
}

TEST_F(ScriptBuildLoaderTest, EveryTruncationLoadsNothing) {
    const std::vector<uint8_t> block = tools::writeScriptBuild(sampleBuild());
    for (size_t size = 0; size < block.size(); ++size) {
        const std::vector<uint8_t> part(block.begin(), block.begin() + size);
        ASSERT_FALSE(loadScriptBuild(part, table())) << size;
    }
    EXPECT_TRUE(isEmpty(table()));
}

TEST_F(ScriptBuildLoaderTest, FaultsAnywhereLoadNothing) {
    tools::ScriptBuildPositions at;
    const std::vector<uint8_t> good = tools::writeScriptBuild(sampleBuild(), &at);
    const tools::ScriptBuildPositions::Module& m = at.modules[0];
    const uint32_t classRecord = m.classArray + 12;
    const uint32_t tooFar = static_cast<uint32_t>(good.size());
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
    } cases[] = {
        {"module offset past the end", 16, tooFar},
        {"class array offset past the end", m.header + 12, tooFar},
        {"class count past the end", m.classArray + 8, 1000},
        {"class stride below four", m.classArray + 4, 2},
        {"huge class count", m.classArray + 8, 0xFFFFFFFFu},
        {"class kind 2", classRecord + 8, 2},
        {"class name past the pool", classRecord + 16, tooFar},
        {"section array offset wrapping", classRecord, 0xFFFFFFF0u},
        {"module of one element", m.header + 8, 1},
        {"section array of four elements", m.sectionArrays[0] + 8, 4},
        {"member count past the end", get32(good, m.sectionArrays[0] + 12 + 2 * 8) + m.sectionArrays[0] + 8,
         5000},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = good;
        set32(block, c.at, c.value);
        EXPECT_FALSE(loadScriptBuild(block, table())) << c.what;
    }
    // The last text loses its terminator.
    std::vector<uint8_t> block = good;
    block.back() = 'x';
    EXPECT_FALSE(loadScriptBuild(block, table())) << "unterminated text";
    // A fault in the last module keeps the first from loading.
    tools::ScriptBuild two = sampleBuild();
    two.modules.push_back(two.modules[0]);
    tools::ScriptBuildPositions twoAt;
    block = tools::writeScriptBuild(two, &twoAt);
    set32(block, twoAt.modules[1].classArray + 12 + 36 + 8, 2);
    EXPECT_FALSE(loadScriptBuild(block, table())) << "second module";
    EXPECT_TRUE(isEmpty(table()));
}

tools::ScriptBuildColumn tableColumn(const char* name, uint32_t kind, uint32_t offset,
                                     std::optional<std::string> table = std::nullopt) {
    tools::ScriptBuildColumn c;
    c.name = name;
    c.table = std::move(table);
    c.values[0] = kind;
    c.values[1] = offset;
    c.values[2] = 9;
    c.flag = 1;
    return c;
}

// Colours {value}; Items {power, name string, row of Colours}, whose last
// column names Shapes, which comes after it.
tools::ScriptBuild tableBuild(uint32_t swordColour = 1) {
    tools::ScriptBuildClass colours;
    colours.kind = tools::ScriptBuildClass::kTable;
    colours.name = "Colours";
    TableImageWriter colourRows(4);
    colourRows.putU32(colourRows.addRecord("red"), 0, 0xFF0000);
    colourRows.putU32(colourRows.addRecord("blue"), 0, 0x0000FF);
    colours.tableData = colourRows.write();
    colours.columns = {tableColumn("value", 0, 0)};

    tools::ScriptBuildClass items;
    items.kind = tools::ScriptBuildClass::kTable;
    items.name = "Items";
    TableImageWriter itemRows(12);
    const uint32_t sword = itemRows.addRecord("sword");
    itemRows.putU32(sword, 0, 30);
    itemRows.putString(sword, 4, "Sword");
    itemRows.putU32(sword, 8, swordColour);
    items.tableData = itemRows.write();
    items.columns = {tableColumn("power", 0, 0), tableColumn("name", 7, 4),
                     tableColumn("colour", 8, 8, "Colours"), tableColumn("shape", 8, 8, "Shapes")};

    tools::ScriptBuildClass shapes = colours;
    shapes.name = "Shapes";

    tools::ScriptBuild build;
    build.modules = {{{colours, items, shapes}}};
    return build;
}

TEST_F(ScriptBuildLoaderTest, TablesLoadWithTheirDataColumnsAndRecordClasses) {
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(tableBuild()), table()));
    auto* items = dynamic_cast<QorResTaskScript::QorTable*>(find("Items"));
    auto* colours = dynamic_cast<QorResTaskScript::QorTable*>(find("Colours"));
    ASSERT_NE(items, nullptr);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(items->getAccessor().size(), 1u);
    EXPECT_EQ(colours->getAccessor().size(), 2u);

    QorResTaskScript::QorTable::QorRecord* records = items->getRecordClass();
    EXPECT_EQ(table().mTypes.at(calcNameHash("Items::QorRecord")).get(), records);
    ASSERT_EQ(records->mColumnOrder.size(), 4u);
    const auto& colour = records->mColumns.at(calcNameHash("colour"));
    EXPECT_EQ(colour.mTable.get(), colours);
    EXPECT_EQ(colour.mKind, 8u);
    EXPECT_EQ(colour.mOffset, 8u);
    EXPECT_EQ(colour.mValue, 9u);
    EXPECT_EQ(colour.mByte, 1);
    EXPECT_TRUE(records->mColumns.at(calcNameHash("power")).mTable.isNull());
    EXPECT_TRUE(records->mColumns.at(calcNameHash("shape")).mTable.isNull()); // a later table

    const uint8_t* sword = items->getAccessor().getByLabelHash(calcNameHash("sword"));
    ASSERT_NE(sword, nullptr);
    EXPECT_STREQ(static_cast<const char*>(items->readColumn(sword, 1)), "Sword");
    EXPECT_EQ(items->readColumn(sword, 2), colours->getAccessor().get(1));
    EXPECT_EQ(items->readColumn(sword, 3), nullptr);

    std::vector<std::string> order;
    for (ClassBase* cls : table().mClasses) order.emplace_back(cls->getName().getText());
    EXPECT_EQ(order, (std::vector<std::string>{"Colours::QorRecord", "Colours", "Items::QorRecord", "Items",
                                               "Shapes::QorRecord", "Shapes"}));
}

TEST_F(ScriptBuildLoaderTest, TableFaultsLoadNothing) {
    EXPECT_FALSE(loadScriptBuild(tools::writeScriptBuild(tableBuild(2)), table())) << "row past Colours";
    tools::ScriptBuild build = tableBuild();
    build.modules[0].classes[1].columns[1].values[1] = 10; // a string column across the record's end
    EXPECT_FALSE(loadScriptBuild(tools::writeScriptBuild(build), table())) << "column outside the record";
    build = tableBuild();
    build.modules[0].classes[1].tableData.resize(8);
    EXPECT_FALSE(loadScriptBuild(tools::writeScriptBuild(build), table())) << "cut table data";
    EXPECT_TRUE(isEmpty(table()));
}

TEST_F(ScriptBuildLoaderTest, RefusedCodeLoadsNothing) {
    tools::ScriptBuild build = sampleBuild();
    tools::ScriptCodeEmitter e;
    e.raw({0xFF, 0, 0, 0, 0, 0, 0, 0});
    build.modules[0].classes[2].functions.push_back(function("broken", 0, e.take()));
    EXPECT_FALSE(loadScriptBuild(tools::writeScriptBuild(build), table()));
    build.modules[0].classes[2].functions.back().code.clear();
    EXPECT_FALSE(loadScriptBuild(tools::writeScriptBuild(build), table()));
    EXPECT_TRUE(isEmpty(table()));
}

TEST_F(ScriptBuildLoaderTest, StaticInitializerRunsItsFirstStepBeforeTheNextClassLoads) {
    const uint32_t sint32 = OVKSInt32::getOVKStaticTypeInfo().getNameHash();
    auto makeStatic = [](const char* cls, const char* name) {
        tools::ScriptBuildStatic s;
        s.typeHash = kSInt32;
        s.className = cls;
        s.name = name;
        return s;
    };
    // count = 5; sleep; count = 6.
    tools::ScriptCodeEmitter first;
    first.pushConstInt(sint32, 5);
    first.initStatic(calcNameHash("First::count"));
    first.sleep();
    first.pushConstInt(sint32, 6);
    first.initStatic(calcNameHash("First::count"));
    first.ret();
    // seen = First::count.
    tools::ScriptCodeEmitter second;
    second.pushThis();
    second.pushStatic(calcNameHash("First::count"));
    second.initStatic(calcNameHash("Second::seen"));
    second.ret();

    tools::ScriptBuildClass a;
    a.name = "First";
    a.statics = {makeStatic("First", "count")};
    a.functions = {function("countOVKStaticInitializer", 0, first.take())};
    tools::ScriptBuildClass b;
    b.name = "Second";
    b.statics = {makeStatic("Second", "seen")};
    b.functions = {function("seenOVKStaticInitializer", 0, second.take())};
    tools::ScriptBuild build;
    build.modules = {{{a, b}}};
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), table()));

    auto value = [&](const char* name) {
        return *static_cast<int32_t*>(table().mStaticVariables.at(calcNameHash(name))->mData);
    };
    EXPECT_EQ(value("First::count"), 5); // one step, and its task is gone
    EXPECT_EQ(value("Second::seen"), 5);
}

TEST_F(ScriptBuildLoaderTest, NoWordOfTheBlockLeadsOutside) {
    // Whatever one word holds, the reader stays inside the block (the
    // sanitizers watch) and either loads or refuses the whole block: a
    // refused block leaves nothing behind, and the check alone agrees.
    const std::vector<uint8_t> good = tools::writeScriptBuild(sampleBuild());
    uint32_t refused = 0;
    for (uint32_t at = 0; at + 4 <= good.size(); at += 4) {
        for (uint32_t value : {0xFFFFFFFFu, 0x7FFFFFF0u, static_cast<uint32_t>(good.size()), 1u}) {
            SCOPED_TRACE(testing::Message() << "word " << at << " = " << value);
            std::vector<uint8_t> block = good;
            set32(block, at, value);
            ClassTable scratch;
            const bool loaded = loadScriptBuild(block, scratch);
            EXPECT_EQ(loaded, checkScriptBuild(block));
            if (loaded) {
                EXPECT_FALSE(isEmpty(scratch));
            } else {
                ++refused;
                EXPECT_TRUE(isEmpty(scratch));
            }
        }
    }
    EXPECT_GT(refused, 0u);
}

TEST_F(ScriptBuildLoaderTest, SharedArraysCannotMultiplyTheBlock) {
    // Every class of the module points at the first class's sections, whose
    // member array is shared too: far more records than the block could hold.
    tools::ScriptBuild build;
    build.modules.resize(1);
    for (int i = 0; i < 40; ++i) {
        tools::ScriptBuildClass cls;
        cls.name = "C" + std::to_string(i);
        build.modules[0].classes.push_back(cls);
    }
    build.modules[0].classes[0].members.assign(100, variable("C0", "m", 0));
    tools::ScriptBuildPositions at;
    std::vector<uint8_t> block = tools::writeScriptBuild(build, &at);
    ASSERT_TRUE(checkScriptBuild(block));
    const uint32_t classArray = at.modules[0].classArray;
    for (uint32_t i = 0; i < 40; ++i)
        set32(block, classArray + 12 + 36 * i, at.modules[0].sectionArrays[0] - classArray);
    EXPECT_FALSE(loadScriptBuild(block, table()));
    EXPECT_TRUE(isEmpty(table()));
}

} // namespace
