#include "engine/core/QorOVKTypeRegistry.h"

#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorString.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Zero-initialised before any constructor runs, so type infos made before
// main may register in any order.
QorOVKTypeNode* gTypeBuckets[kOVKTypeBucketCount];
bool gStarted = false;
bool gShuttingDown = false;

QorOVKTypeNode* findNode(uint32_t nameHash) {
    for (QorOVKTypeNode* node = gTypeBuckets[nameHash & 0xFF]; node; node = node->mNext)
        if (node->mNameHash == nameHash) return node;
    return nullptr;
}

void registerAlias(QorOVKTypeNode& node, const char* alias, QorOVKTypeInfo* type) {
    if (!type) return; // a missing target leaves the alias unknown
    node.mNameHash = calcNameHash(alias);
    node.mTypeInfo = type;
    registerOVKTypeNode(node);
}

} // namespace

void registerOVKTypeNode(QorOVKTypeNode& node) {
    const QorOVKTypeNode* existing = findNode(node.mNameHash);
    if (existing && existing->mTypeInfo) return;
    QorOVKTypeNode*& head = gTypeBuckets[node.mNameHash & 0xFF];
    node.mNext = head;
    head = &node;
}

QorOVKTypeInfo* findOVKTypeInfo(uint32_t nameHash) {
    const QorOVKTypeNode* node = findNode(nameHash);
    return node ? node->mTypeInfo : nullptr;
}

const QorOVKTypeNode* getOVKTypeBucketHead(uint32_t bucket) {
    return bucket < kOVKTypeBucketCount ? gTypeBuckets[bucket] : nullptr;
}

void initOVKTypeSystem() {
    if (gStarted) return;
    static QorOVKTypeNode sAliases[13];
    registerAlias(sAliases[0], "void", &OVKVoid::getOVKStaticTypeInfo());
    registerAlias(sAliases[1], "bool", &OVKBool::getOVKStaticTypeInfo());
    registerAlias(sAliases[2], "uint8", &OVKUInt8::getOVKStaticTypeInfo());
    registerAlias(sAliases[3], "str", &OVKSInt8::getOVKStaticTypeInfo());
    registerAlias(sAliases[4], "sint8", &OVKSInt8::getOVKStaticTypeInfo());
    registerAlias(sAliases[5], "uint16", &OVKUInt16::getOVKStaticTypeInfo());
    registerAlias(sAliases[6], "sint16", &OVKSInt16::getOVKStaticTypeInfo());
    registerAlias(sAliases[7], "uint32", &OVKUInt32::getOVKStaticTypeInfo());
    registerAlias(sAliases[8], "sint32", &OVKSInt32::getOVKStaticTypeInfo());
    registerAlias(sAliases[9], "uint64", &OVKUInt64::getOVKStaticTypeInfo());
    registerAlias(sAliases[10], "sint64", &OVKSInt64::getOVKStaticTypeInfo());
    registerAlias(sAliases[11], "float32", &OVKFloat32::getOVKStaticTypeInfo());
    registerAlias(sAliases[12], "QorCallHandler::SPtr", findOVKTypeInfo("QorTask::QorCoArgs::SPtr"));

    // The derived lists are built here only, so their order is the walking order.
    for (uint32_t bucket = 0; bucket < kOVKTypeBucketCount; ++bucket) {
        for (QorOVKTypeNode* node = gTypeBuckets[bucket]; node; node = node->mNext) {
            QorOVKTypeInfo* type = node->mTypeInfo;
            if (!type) continue;
            if (type->getParent()) type->getParent()->appendDerived(type);
            type->registerOperators();
        }
    }
    // The native entries in the registry's order: the same indexes every run.
    for (uint32_t bucket = 0; bucket < kOVKTypeBucketCount; ++bucket)
        for (const QorOVKTypeNode* node = gTypeBuckets[bucket]; node; node = node->mNext)
            if (node->mTypeInfo) QorOVKNativeTable::addTypeEntries(*node->mTypeInfo);
    gStarted = true;
}

bool isOVKTypeSystemStarted() {
    return gStarted;
}

void setReflectionShuttingDown() {
    gShuttingDown = true;
}

bool isReflectionShuttingDown() {
    return gShuttingDown;
}

uint32_t calcOVKFuncHash(QorOVKParamList& records, const char* name, const char* paramText) {
    QorString key(name ? name : "");
    const char* p = paramText ? paramText : "";
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        const char* end = p;
        while (*end && *end != ',') ++end;
        QorString declText(p, static_cast<size_t>(end - p));
        p = *end ? end + 1 : end;

        QorOVKParamDecl decl;
        QorString typeName;
        parseOVKParamDecl(declText.getText(), decl, typeName);
        const QorOVKTypeInfo* type = findOVKTypeInfo(decl.mTypeHash);
        if (!type) continue;
        key += ' ';
        key += type->getName();
        records.push_back(decl);
    }
    return key.getHash();
}

uint32_t calcOVKFuncKey(QorOVKParamList& records, const char* resultDecl, const char* name,
                        const char* paramText) {
    records.assign(1, QorOVKParamDecl());
    QorString resultType;
    parseOVKParamDecl(resultDecl, records[0], resultType);
    return calcOVKFuncHash(records, name, paramText);
}

void describeOVKTypes(QorString& out) {
    out = "{";
    bool first = true;
    for (uint32_t bucket = 0; bucket < kOVKTypeBucketCount; ++bucket) {
        for (const QorOVKTypeNode* node = gTypeBuckets[bucket]; node; node = node->mNext) {
            if (!node->mTypeInfo) continue;
            if (!first) out += ", ";
            first = false;
            char number[16];
            std::snprintf(number, sizeof number, "\"%" PRIu32 "\":", node->mNameHash);
            out += number;
            QorString description;
            node->mTypeInfo->describeJSON(description);
            out += description;
        }
    }
    out += "}";
}
