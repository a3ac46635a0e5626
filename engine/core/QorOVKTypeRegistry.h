#pragma once
// The type registry: name hash to type info, 256 buckets chosen by the hash's
// low byte. Type infos register their own names while they are made (before
// main); the start-up pass adds the script keyword aliases ("sint32" for
// "OVKSInt32"), links the derived-type lists and runs every type's own
// registrations. Afterwards the registry is only read.

#include "engine/core/QorOVKTypeInfo.h"

#include <cstdint>

class QorString;

// A registry entry. Nodes live as long as the program (static storage) and are
// never removed.
struct QorOVKTypeNode {
    QorOVKTypeNode* mNext = nullptr;
    uint32_t mNameHash = 0;
    QorOVKTypeInfo* mTypeInfo = nullptr;
};

constexpr uint32_t kOVKTypeBucketCount = 256;

// Puts the node at the head of its bucket, unless the first node of the bucket
// with the same hash has a type info: the first registration of a name wins.
void registerOVKTypeNode(QorOVKTypeNode& node);
// The type info of the first node with the hash, or null.
QorOVKTypeInfo* findOVKTypeInfo(uint32_t nameHash);
inline QorOVKTypeInfo* findOVKTypeInfo(const char* name) {
    return findOVKTypeInfo(calcNameHash(name));
}
const QorOVKTypeNode* getOVKTypeBucketHead(uint32_t bucket);

// The start-up pass; later calls do nothing.
void initOVKTypeSystem();
bool isOVKTypeSystemStarted();

// Set once while the engine shuts down: type infos destroyed afterwards no
// longer unlink themselves from the derived-type lists.
void setReflectionShuttingDown();
bool isReflectionShuttingDown();

// The key of a reflected function: calcNameHash of the name followed by one
// space and the registered type name of each parameter whose type is
// registered. Appends those parameters' records to `records`; parameters of
// unregistered types contribute nothing.
uint32_t calcOVKFuncHash(QorOVKParamList& records, const char* name, const char* paramText);
// The key and records of one bound function as its declaration makes them:
// `records` becomes the result's record followed by the kept parameters'.
uint32_t calcOVKFuncKey(QorOVKParamList& records, const char* resultDecl, const char* name,
                        const char* paramText);

// {"<hash>":<type description>, ...} over every registry node, bucket by bucket.
void describeOVKTypes(QorString& out);
