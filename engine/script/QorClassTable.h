#pragma once
// Class tables: the script classes, tables, record classes and SPtr types of
// one build, by name hash. Tables live in one process-wide map and are never
// destroyed; the default table is the empty name's (0xCDE723A5).

#include "engine/core/QorString.h"
#include "engine/script/QorBuildCPPTypeInfo.h"
#include "engine/script/QorClass.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <list>
#include <map>

class QorResTaskScriptScope::QorClassTable {
public:
    QorClassTable() = default;
    QorClassTable(const QorClassTable&) = delete;
    QorClassTable& operator=(const QorClassTable&) = delete;

    QorString mName;
    std::map<uint32_t, QorClassBase::SPtr> mTypes;
    // In the order the build defined them; held by mTypes.
    std::list<QorClassBase*> mClasses;
    // By the hash of "<class>::<variable>".
    std::map<uint32_t, QorStaticVariable::SPtr> mStaticVariables;
    // Native types described for the compiler; the game never fills it.
    std::map<uint32_t, QorBuildCPPTypeInfo> mBuildCPPTypeInfos;
};

// The table of the name hash, made empty on first use; never null.
QorResTaskScriptScope::QorClassTable* getTaskScriptClassTable(uint32_t nameHash);
