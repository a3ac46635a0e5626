#include "engine/core/QorOVKTypeInfo.h"

#include "engine/core/QorOVKTypeRegistry.h"

#include <algorithm>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

const char* typeWordEnd(const char* p) {
    while (*p && !isBlank(*p) && *p != '&' && *p != '*') ++p;
    return p;
}

// The entry of this type's table, else the nearest ancestor's, with its owner.
template <class Entry>
const Entry* findOwnOrInherited(const QorOVKTypeInfo* self, const std::map<uint32_t, Entry>& table,
                                uint32_t key, const QorOVKTypeInfo** owner,
                                const Entry* (QorOVKTypeInfo::*inherited)(uint32_t, const QorOVKTypeInfo**)
                                    const) {
    auto found = table.find(key);
    if (found != table.end()) {
        if (owner) *owner = self;
        return &found->second;
    }
    if (self->getParent()) return (self->getParent()->*inherited)(key, owner);
    if (owner) *owner = nullptr;
    return nullptr;
}

} // namespace

void parseOVKParamDecl(const char* text, QorOVKParamDecl& decl, QorString& typeName) {
    decl = QorOVKParamDecl();
    const char* word = skipBlanks(text ? text : "");
    const char* end = typeWordEnd(word);
    if (end - word == 5 && std::equal(word, end, "const")) {
        decl.mConst = 1;
        word = skipBlanks(end);
        end = typeWordEnd(word);
    }
    typeName.assign(word, static_cast<size_t>(end - word));
    decl.mTypeHash = typeName.getHash();
    const char* mark = skipBlanks(end);
    if (*mark == '&')
        decl.mReference = 1;
    else if (*mark == '*')
        decl.mPointer = 1;
}

QorOVKTypeInfo::QorOVKTypeInfo(QorOVKTypeInfo* parent, const char* name)
    : mName(name), mNameText(mName.getText()), mNameHash(mName.getHash()), mParent(parent) {}

QorOVKTypeInfo::~QorOVKTypeInfo() {
    if (isReflectionShuttingDown()) return;
    // Derived types lose their parent and stay out of every list: a script
    // class destroyed at run time leaves no dangling links behind.
    for (QorOVKTypeInfo* child = mFirstDerived; child;) {
        QorOVKTypeInfo* next = child->mNextSibling;
        child->mParent = nullptr;
        child->mNextSibling = nullptr;
        child = next;
    }
    mFirstDerived = nullptr;
    unlinkFromParent();
}

void QorOVKTypeInfo::unlinkFromParent() {
    if (!mParent) return;
    for (QorOVKTypeInfo** link = &mParent->mFirstDerived; *link; link = &(*link)->mNextSibling) {
        if (*link == this) {
            *link = mNextSibling;
            break;
        }
    }
    mNextSibling = nullptr;
}

void QorOVKTypeInfo::appendDerived(QorOVKTypeInfo* derived) {
    QorOVKTypeInfo** link = &mFirstDerived;
    while (*link) link = &(*link)->mNextSibling;
    *link = derived;
}

void QorOVKTypeInfo::describeJSON(QorString&) const {}

bool QorOVKTypeInfo::isKindOf(const QorOVKTypeInfo* other) const {
    for (const QorOVKTypeInfo* type = this; type; type = type->mParent)
        if (other && type->mNameHash == other->mNameHash) return true;
    return false;
}

void* QorOVKTypeInfo::castTo(void* object, const QorOVKTypeInfo* target) const {
    return isKindOf(target) ? object : nullptr;
}

// A type's own value form replaces the class form, which the serialisers add.
void QorOVKTypeInfo::writeJSON(const void* object, QorString& out, const QorString& indent) const {
    if (mToTextFn) mToTextFn(object, out, indent);
}

void QorOVKTypeInfo::readJSON(void* object, const QorJSONValue& json) const {
    if (mReadJSONFn) mReadJSONFn(object, json);
}

void QorOVKTypeInfo::getLayoutHeader(const void*, uint8_t*) const {}

void QorOVKTypeInfo::writeBinary(const void* object, QorSharedBufferBase& buffer) const {
    if (mWriteBinaryFn) mWriteBinaryFn(object, buffer);
}

void QorOVKTypeInfo::readBinary(void* object, const QorSharedBufferBase& buffer, uint32_t& cursor) const {
    if (mReadBinaryFn) mReadBinaryFn(object, buffer, cursor);
}

void QorOVKTypeInfo::reflectOp22(void*, void*, void*) const {}
void QorOVKTypeInfo::reflectOp23(void*, void*, void*) const {}

QorOVKTypeInfoImplBase::~QorOVKTypeInfoImplBase() = default;

void QorOVKTypeInfoImplBase::registerOperator(uint32_t code, uint32_t operandTypeHash,
                                              OVKOperatorFunc callback, uint32_t resultTypeHash) {
    if (code >= kOVKOperatorCodeCount) return;
    mOperators[code][operandTypeHash] = QorOVKOperatorEntry{callback, resultTypeHash};
}

const QorOVKOperatorEntry* QorOVKTypeInfoImplBase::findOperator(uint32_t code,
                                                                uint32_t operandTypeHash) const {
    if (code >= kOVKOperatorCodeCount) return nullptr;
    const auto& table = mOperators[code];
    auto found = table.find(operandTypeHash);
    if (found != table.end()) return &found->second;
    return getParent() ? getParent()->findOperator(code, operandTypeHash) : nullptr;
}

const std::map<uint32_t, QorOVKOperatorEntry>& QorOVKTypeInfoImplBase::getOperators(uint32_t code) const {
    static const std::map<uint32_t, QorOVKOperatorEntry> kNone;
    return code < kOVKOperatorCodeCount ? mOperators[code] : kNone;
}

void QorOVKTypeInfoImplBase::registerMember(uint32_t nameHash, uint32_t typeHash, uint32_t count,
                                            uint32_t offset, bool isConst) {
    mMembers[nameHash] = QorOVKMemberEntry{typeHash, count, offset, static_cast<uint8_t>(isConst)};
}

void QorOVKTypeInfoImplBase::registerMember(const char* name, const char* typeName, uint32_t count,
                                            uint32_t offset, bool isConst) {
    registerMember(calcNameHash(name), calcNameHash(typeName), count, offset, isConst);
}

void QorOVKTypeInfoImplBase::declareMember(const char* name, const char* typeText, uint32_t offset) {
    const char* text = typeText ? typeText : "";
    QorString head;
    QorString(text).getSubString(head, 0, 5);
    const bool isConst = head == "const";
    const char* typeName = isConst ? skipBlanks(text + head.getByteLength()) : text;
    registerMember(calcNameHash(name), calcNameHash(typeName), 1, offset, isConst);
}

const QorOVKMemberEntry* QorOVKTypeInfoImplBase::findMember(uint32_t nameHash,
                                                            const QorOVKTypeInfo** owner) const {
    return findOwnOrInherited(this, mMembers, nameHash, owner, &QorOVKTypeInfo::findMember);
}

const QorOVKFunctionEntry* QorOVKTypeInfoImplBase::findFunction(uint32_t functionHash,
                                                                const QorOVKTypeInfo** owner) const {
    return findOwnOrInherited(this, mFunctions, functionHash, owner, &QorOVKTypeInfo::findFunction);
}

void QorOVKTypeInfoImplBase::registerFunction(uint32_t functionHash, const QorOVKParamList& params,
                                              bool isStatic, OVKFunctionFunc callback) {
    mFunctions[functionHash] = QorOVKFunctionEntry{params, callback, static_cast<uint8_t>(isStatic)};
}

uint32_t QorOVKTypeInfoImplBase::registerFunction(const char* name, const char* resultDecl,
                                                  const char* paramText, bool isStatic,
                                                  OVKFunctionFunc callback) {
    QorOVKParamList params;
    const uint32_t key = calcOVKFuncKey(params, resultDecl, name, paramText);
    registerFunction(key, params, isStatic, callback);
    return key;
}
