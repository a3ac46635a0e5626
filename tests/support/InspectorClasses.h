#pragma once
// What the inspector tests stand on: script classes written with the build
// writer and loaded into a class table of their own, objects made of them,
// and the rows of the member tree read back as text.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptBuildLoader.h"
#include "engine/window/QorWndTreeView.h"
#include "tools/ScriptBuildWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using TaskScript = QorResTaskScript::QorTaskScript;
using ClassTable = QorResTaskScript::QorClassTable;
using Instance = QorTSharedPointer<TaskScript>;

// The member `name` of the owner class: `count` values of the type.
inline tools::ScriptBuildVariable member(const char* owner, const char* type, const char* name,
                                         uint32_t index, uint32_t count = 1) {
    tools::ScriptBuildVariable v;
    v.typeHash = calcNameHash(type);
    v.owner = owner;
    v.qualifiedName = std::string(owner) + "::" + name;
    v.name = name;
    v.index = index;
    v.count = count;
    return v;
}

// A class of the members; a non-empty layout becomes its <Inspector> body.
inline tools::ScriptBuildClass scriptClass(const char* name, std::vector<tools::ScriptBuildVariable> members,
                                           const std::string& layout = "") {
    tools::ScriptBuildClass cls;
    cls.name = name;
    cls.members = std::move(members);
    if (!layout.empty()) cls.layout = "<?xml version=\"1.0\"?><Inspector>" + layout + "</Inspector>";
    return cls;
}

// The classes built into one module and loaded into the class table of the
// name; a build that does not load fails the test.
inline ClassTable* loadClassTable(const char* tableName, std::vector<tools::ScriptBuildClass> classes) {
    initOVKTypeSystem();
    tools::ScriptBuildModule module;
    module.classes = std::move(classes);
    tools::ScriptBuild build;
    build.modules.push_back(module);
    ClassTable* loaded = getTaskScriptClassTable(calcNameHash(tableName));
    EXPECT_TRUE(loadScriptBuild(tools::writeScriptBuild(build), *loaded));
    return loaded;
}

// An object of the class; none fails the test.
inline Instance makeInstance(ClassTable* table, const char* className) {
    Instance made(createTaskScript(table, className));
    EXPECT_TRUE(made) << className;
    return made;
}

// Name and label of each child, in display order.
inline std::vector<std::string> childrenOf(QorWndTreeView::QorItem* parent) {
    using Item = QorWndTreeView::QorItem;
    std::vector<std::string> out;
    Item* end = parent->getLastDescendant();
    if (end == parent) return out;
    for (Item* c = parent->getThreadNext();;) {
        out.push_back(std::string(c->getName().getText()) + " " + c->getLabel().getText());
        Item* last = c->getLastDescendant();
        if (last == end) break;
        c = last->getThreadNext();
    }
    return out;
}
