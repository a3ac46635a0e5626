#include "game/debug/cParamTable.h"

#include <bit>
#include <utility>

namespace {

std::map<uint32_t, cParamTable>& registry() {
    static std::map<uint32_t, cParamTable> sRegistry;
    return sRegistry;
}

// Made during static initialisation, so it is destroyed only at exit.
[[maybe_unused]] const std::map<uint32_t, cParamTable>& sRegistryMade = registry();

} // namespace

cParamDef::cParamDef(const char* name, int32_t value)
    : mName(name), mType(kTypeInt), mValue(static_cast<uint32_t>(value)) {}
cParamDef::cParamDef(const char* name, uint32_t value) : mName(name), mType(kTypeUInt), mValue(value) {}
cParamDef::cParamDef(const char* name, float value)
    : mName(name), mType(kTypeFloat), mValue(std::bit_cast<uint32_t>(value)) {}

float cParamDef::getFloat() const {
    return std::bit_cast<float>(mValue);
}

const cParamDef* cParamTable::findByHash(uint32_t nameHash) const {
    for (const cParamDef& def : mParams) {
        if (def.mName.getHash() == nameHash) return &def;
    }
    return nullptr;
}

void registerParamTable(const char* title, std::vector<cParamDef> params, const char* headerName) {
    if (params.empty() || !title) return;
    QorString titleText(title);
    cParamTable& table = registry()[titleText.getHash()];
    table.mTitle = titleText;
    table.mParams = std::move(params);
    table.mHeaderName = QorString(headerName);
}

cParamTable* getParamTable(uint32_t titleHash) {
    return &registry()[titleHash];
}

const std::map<uint32_t, cParamTable>& getParamRegistry() {
    return registry();
}

int32_t getParamInt(uint32_t titleHash, uint32_t nameHash) {
    const cParamDef* def = getParamTable(titleHash)->findByHash(nameHash);
    return def ? def->getInt() : 0;
}

uint32_t getParamUInt(uint32_t titleHash, uint32_t nameHash) {
    const cParamDef* def = getParamTable(titleHash)->findByHash(nameHash);
    return def ? def->getUInt() : 0;
}

float getParamFloat(uint32_t titleHash, uint32_t nameHash) {
    const cParamDef* def = getParamTable(titleHash)->findByHash(nameHash);
    return def ? def->getFloat() : 0.0f;
}
