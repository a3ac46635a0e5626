#pragma once
// The parameter registry: every game class's tunable numbers, one titled
// table per class (and per hard-mode set), registered once at boot and read by
// the name hashes of title and parameter:
//
//     registerParamTable("[Bs04]Boss", {cParamDef("Attack", 40.0f)}, "BsWork04Param");
//     static const uint32_t title = calcNameHash("[Bs04]Boss");
//     float attack = getParamFloat(title, calcNameHash("Attack"));
//
// A parameter's name is hashed on the first lookup that passes over it and
// cached; after that a read compares integers only and allocates nothing.

#include "engine/core/QorString.h"

#include <cstdint>
#include <map>
#include <vector>

class cParamDef {
public:
    enum : int32_t { kTypeUInt = 5, kTypeInt = 6, kTypeFloat = 8 };

    cParamDef() = default;
    cParamDef(const char* name, int32_t value);
    cParamDef(const char* name, uint32_t value);
    cParamDef(const char* name, float value);

    // The stored bits as each type; the declared type is not consulted.
    int32_t getInt() const { return static_cast<int32_t>(mValue); }
    uint32_t getUInt() const { return mValue; }
    float getFloat() const;

    QorString mName;
    int32_t mType = kTypeUInt;
    uint32_t mValue = 0;
};

class cParamTable {
public:
    // The first definition whose name hashes to nameHash, or null.
    const cParamDef* findByHash(uint32_t nameHash) const;

    QorString mTitle;
    std::vector<cParamDef> mParams;
    QorString mHeaderName;
};

// Replaces the whole table under the title's hash. A null title or an empty
// list registers nothing; a null header name is stored empty.
void registerParamTable(const char* title, std::vector<cParamDef> params, const char* headerName);
// The table under the hash; an unknown hash gains an empty table.
cParamTable* getParamTable(uint32_t titleHash);
// Title hash to table, in ascending hash.
const std::map<uint32_t, cParamTable>& getParamRegistry();

// A parameter's value by the hashes of title and name; 0 when the table has no
// such parameter.
int32_t getParamInt(uint32_t titleHash, uint32_t nameHash);
uint32_t getParamUInt(uint32_t titleHash, uint32_t nameHash);
float getParamFloat(uint32_t titleHash, uint32_t nameHash);
