#include "engine/core/QorOVKNativeTable.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct NativeTable {
    using Key = std::tuple<int, const QorOVKTypeInfo*, uint32_t, uint32_t>;

    // The index of the entry of the key, 0 when it has none yet.
    uint64_t find(const Key& key) const {
        auto known = mIndexes.find(key);
        return known == mIndexes.end() ? 0 : known->second;
    }
    uint64_t add(const Key& key, QorOVKNativeEntry entry) {
        mEntries.push_back(std::move(entry));
        mIndexes.emplace(key, mEntries.size());
        return mEntries.size();
    }

    std::vector<QorOVKNativeEntry> mEntries; // index i + 1
    std::map<Key, uint64_t> mIndexes;
};

// Made on first use and kept to the end: code may run during static teardown.
NativeTable& getTable() {
    static auto* sTable = new NativeTable();
    return *sTable;
}

} // namespace

uint32_t QorOVKNativeTable::getOperandCount(uint32_t code) {
    if (code >= OVKOpPreInc && code <= OVKOpBitNot) return 1;
    if (code == OVKOpPlus || code == OVKOpNeg || code == OVKOpNot || code == OVKOpCast) return 1;
    if (code == OVKOpSelect) return 3;
    if (code >= OVKOpMul && code <= OVKOpOrAssign) return 2;
    return 0;
}

bool QorOVKNativeTable::writesResult(uint32_t code) {
    return code != OVKOpPreInc && code != OVKOpPreDec && code != OVKOpSelect && code < OVKOpAssign;
}

uint64_t QorOVKNativeTable::addOperator(const QorOVKTypeInfo& owner, uint32_t code, uint32_t key) {
    const uint32_t operands = getOperandCount(code);
    if (operands == 0) return 0;
    const QorOVKOperatorEntry* found = owner.findOperator(code, key);
    if (!found || !found->mCallback) return 0;
    NativeTable& table = getTable();
    const NativeTable::Key id{0, &owner, code, key};
    if (const uint64_t known = table.find(id)) return known;
    QorOVKNativeEntry entry;
    entry.mKind = QorOVKNativeEntry::Kind::Operator;
    entry.mOwner = &owner;
    entry.mOperator = found->mCallback;
    entry.mCode = code;
    entry.mKey = key;
    entry.mResultTypeHash = found->mResultTypeHash;
    entry.mOperandCount = operands;
    return table.add(id, std::move(entry));
}

uint64_t QorOVKNativeTable::addFunction(const QorOVKTypeInfo& owner, uint32_t functionHash) {
    const QorOVKFunctionEntry* found = owner.findFunction(functionHash, nullptr);
    if (!found || !found->mCallback || found->mParams.empty()) return 0;
    NativeTable& table = getTable();
    const NativeTable::Key id{1, &owner, functionHash, 0u};
    if (const uint64_t known = table.find(id)) return known;
    QorOVKNativeEntry entry;
    entry.mKind = QorOVKNativeEntry::Kind::Function;
    entry.mOwner = &owner;
    entry.mFunction = found->mCallback;
    entry.mParams = found->mParams;
    entry.mStatic = found->mStatic;
    return table.add(id, std::move(entry));
}

void QorOVKNativeTable::addTypeEntries(const QorOVKTypeInfo& type) {
    const auto* tables = dynamic_cast<const QorOVKTypeInfoImplBase*>(&type);
    if (!tables) return;
    for (const auto& [hash, function] : tables->getFunctions()) addFunction(type, hash);
    for (uint32_t code = 0; code < kOVKOperatorCodeCount; ++code)
        for (const auto& [operand, entry] : tables->getOperators(code)) addOperator(type, code, operand);
}

const QorOVKNativeEntry* QorOVKNativeTable::find(uint64_t index, QorOVKNativeEntry::Kind kind) {
    const NativeTable& table = getTable();
    if (index == 0 || index > table.mEntries.size()) return nullptr;
    const QorOVKNativeEntry& entry = table.mEntries[index - 1];
    return entry.mKind == kind ? &entry : nullptr;
}
