#include "engine/script/QorClassTable.h"

QorResTaskScriptScope::QorClassTable* getTaskScriptClassTable(uint32_t nameHash) {
    // Tables outlive every class and instance, so the map is never torn down.
    static auto* sTables = new std::map<uint32_t, QorResTaskScriptScope::QorClassTable*>();
    auto found = sTables->find(nameHash);
    if (found != sTables->end()) return found->second;
    auto* table = new QorResTaskScriptScope::QorClassTable();
    sTables->emplace(nameHash, table);
    return table;
}
