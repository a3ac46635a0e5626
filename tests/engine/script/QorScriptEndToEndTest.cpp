// A script built the way the editor builds one: from the type descriptions
// the program publishes, written as a build block by the tools, loaded by the
// build loader and attached to a task, whose constructor and main then call a
// native function and an operator through the indexes the descriptions gave.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorScriptBuildLoader.h"
#include "engine/script/QorTaskScript.h"
#include "tools/ScriptBuildWriter.h"
#include "tools/ScriptCodeEmitter.h"
#include "tools/TypeDescriptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Scope = QorResTaskScriptScope;

constexpr uint32_t kUInt32 = constNameHash("OVKUInt32");
constexpr uint32_t kVoid = constNameHash("void");

std::string publishedDescriptions() {
    QorString text;
    describeOVKTypes(text);
    return text.getText();
}

tools::ScriptBuildFunction function(const char* name, uint32_t slot, std::vector<uint8_t> code,
                                    uint32_t temporarySize) {
    tools::ScriptBuildFunction f;
    f.name = name;
    f.slotIndex = slot;
    f.code = std::move(code);
    f.temporarySize = temporarySize;
    f.signature = {{kVoid, 0, 0, 0}};
    return f;
}

TEST(ScriptEndToEnd, TheDescriptionsPublishNativeIndexesThatStayTheSame) {
    initOVKTypeSystem();
    const std::string text = publishedDescriptions();
    tools::TypeDescriptions types;
    ASSERT_TRUE(types.parse(text));
    const uint64_t setType = types.functionIndex("QorTNodeBase", "setType", {"OVKUInt32"});
    const uint64_t add = types.operatorIndex("OVKUInt32", 17, "OVKUInt32");
    const QorOVKNativeEntry* function = QorOVKNativeTable::find(setType, QorOVKNativeEntry::Kind::Function);
    const QorOVKNativeEntry* op = QorOVKNativeTable::find(add, QorOVKNativeEntry::Kind::Operator);
    ASSERT_NE(function, nullptr);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(function->mOwner, findOVKTypeInfo("QorTNodeBase"));
    EXPECT_EQ(op->mOwner, findOVKTypeInfo("OVKUInt32"));
    EXPECT_EQ(op->mCode, 17u);
    // Indexes, not addresses: small numbers, the same when published again.
    EXPECT_LT(setType, 1u << 20);
    EXPECT_EQ(publishedDescriptions(), text);
}

TEST(ScriptEndToEnd, ABuildFromThePublishedDescriptionsRunsOnATask) {
    initOVKTypeSystem();
    tools::TypeDescriptions types;
    ASSERT_TRUE(types.parse(publishedDescriptions()));
    const uint64_t setType = types.functionIndex("QorTNodeBase", "setType", {"OVKUInt32"});
    const uint64_t getType = types.functionIndex("QorTNodeBase", "getType");
    const uint64_t add = types.operatorIndex("OVKUInt32", 17, "OVKUInt32");
    ASSERT_NE(setType, 0u);
    ASSERT_NE(getType, 0u);
    ASSERT_NE(add, 0u);

    tools::ScriptCodeEmitter constructor; // setType(3);
    constructor.pushThis();
    constructor.pushConstInt(kUInt32, 3);
    constructor.callNative(setType, tools::ScriptCodeEmitter::kNoMember, kVoid, 0, 1, false, false);
    constructor.clearStack();
    constructor.ret();
    tools::ScriptCodeEmitter main; // setType(getType() + 9);
    main.pushThis();
    main.pushThis();
    main.callNative(getType, tools::ScriptCodeEmitter::kNoMember, kUInt32, 0, 0, false, false);
    main.pushConstInt(kUInt32, 9);
    main.op(add, 8);
    main.callNative(setType, tools::ScriptCodeEmitter::kNoMember, kVoid, 16, 1, false, false);
    main.clearStack();
    main.ret();

    tools::ScriptBuildClass cls;
    cls.name = "test::EndToEnd::Walker";
    cls.bases = {"QorTask"};
    cls.functions.push_back(function("test::EndToEnd::Walker", 0, constructor.take(), 8));
    cls.functions.push_back(function("main", 1, main.take(), 24));
    tools::ScriptBuild build;
    build.modules.push_back({{cls}});

    Scope::QorClassTable* defaults = getTaskScriptClassTable(calcNameHash(""));
    std::set<uint32_t> before;
    for (const auto& [hash, type] : defaults->mTypes) before.insert(hash);
    ASSERT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), *defaults));
    auto found = defaults->mTypes.find(calcNameHash(cls.name.c_str()));
    ASSERT_NE(found, defaults->mTypes.end());
    auto* walkerClass = dynamic_cast<Scope::QorClass*>(found->second.get());
    ASSERT_NE(walkerClass, nullptr);

    QorTSharedPointer<Scope::QorTaskScript> walker(new Scope::QorTaskScript());
    walker->setClass(defaults, walkerClass);
    EXPECT_EQ(walker->mNodeType, 3u); // the constructor ran on attaching
    walker->update();
    EXPECT_EQ(walker->mNodeType, 12u); // main: a native read, an operator, a native write
    walker.reset();

    defaults->mClasses.remove(walkerClass);
    for (auto it = defaults->mTypes.begin(); it != defaults->mTypes.end();)
        it = before.count(it->first) ? std::next(it) : defaults->mTypes.erase(it);
}

} // namespace
