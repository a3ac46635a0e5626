// Member paths and values from the editor: the input's first line is a path,
// the rest a JSON text. Both go through every path operation on a fresh
// instance of a fixed script with members of each kind a path passes (basic
// arrays, instance arrays and maps, a native value, a native base part,
// nested instances, a class that is an array itself). Nothing may read or
// write outside the instance, and what resolves must be a whole reference.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorTaskScript.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Scope = QorResTaskScriptScope;
using Instance = QorTSharedPointer<Scope::QorTaskScript>;

constexpr const char* kTable = "fuzz::MemberPath";

void addMember(Scope::QorClass& cls, const char* name, const char* typeName, uint32_t count = 1) {
    Scope::QorVariableDecl decl;
    decl.mName = name;
    decl.mQualifiedName = name;
    decl.mTypeHash = calcNameHash(typeName);
    decl.mIndex = uint32_t(cls.mMemberVariables.size());
    decl.mCount = count;
    cls.mMemberVariables[calcNameHash(name)] = decl;
}

Scope::QorClass* addClass(Scope::QorClassTable& table, const char* name) {
    Scope::QorClass::SPtr cls(new Scope::QorClass(name));
    table.mTypes[cls->getNameHash()] = cls;
    table.mClasses.push_back(cls.get());
    return cls.get();
}

Scope::QorClassTable& makeTable() {
    initOVKTypeSystem();
    Scope::QorClassTable& table = *getTaskScriptClassTable(calcNameHash(kTable));
    QorString error;
    addMember(*addClass(table, "fuzz::Item"), "name", "sint32");
    addClass(table, "fuzz::Squad")->inheritBase(error, "QorOVKInstanceArray", table);
    Scope::QorClass* root = addClass(table, "fuzz::Root");
    root->inheritBase(error, "QorStruct", table);
    addMember(*root, "hp", "sint32", 3);
    addMember(*root, "list", "QorOVKInstanceArray");
    addMember(*root, "enemies", "QorOVKInstanceMap");
    addMember(*root, "color", "QorOVKColor", 2);
    addMember(*root, "child", "fuzz::Item", 2);
    addMember(*root, "squad", "fuzz::Squad");
    return table;
}

Instance item(Scope::QorClassTable& table) {
    return Instance(createTaskScript(&table, "fuzz::Item"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scope::QorClassTable& table = makeTable();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const QorString path(input.substr(0, newline).c_str());
    const QorString json(newline == std::string::npos ? "" : input.substr(newline + 1).c_str());

    Instance root(createTaskScript(&table, "fuzz::Root"));
    if (!root) std::abort();
    auto member = [&](const char* name) {
        return root->findMemberVar(calcNameHash(name))->getElementAddress(0);
    };
    static_cast<QorOVKInstanceArray*>(member("list"))->insert(0, item(table));
    static_cast<QorOVKInstanceMap*>(member("enemies"))->insert("", "boss.1", item(table));
    auto* squad = static_cast<Scope::QorTaskScript*>(member("squad"));
    QorOVKVariable::castTo<QorOVKInstanceArray>(squad->getScriptClass(), squad)->insert(0, item(table));

    std::vector<Scope::QorTaskScript::MemberIndex> steps;
    Scope::QorTaskScript::parseMemberPath(path, steps);
    size_t dots = 0;
    for (const char* at = path.getText(); *at; ++at) dots += *at == '.';
    if (steps.size() != (path.isEmpty() ? 0 : dots + 1)) std::abort();

    QorString text;
    QorOVKSharedVariable::SPtr holder;
    uint32_t count = 0;
    const QorOVKVariable value =
        Scope::QorTaskScript::resolveMemberPath(root.get(), path, &text, &holder, &count);
    if (value.mData && (!value.mTypeInfo || value.mCount != 1 || value.mIndex != 0 || value.mReference != 1))
        std::abort();
    if (!value.mData && (value.mTypeInfo || holder || count != 0)) std::abort();

    root->setMemberValueFromJSON(path, json);
    root->insertArrayElementFromText(path, 0, json, kTable);
    root->insertMapElementFromText(path, "boss.1", path, json, kTable);
    root->eraseArrayElement(path, 0);
    root->eraseMapElement(path, path);
    Scope::QorTaskScript::resolveMemberPath(root.get(), path, &text, &holder, &count);
    return 0;
}
