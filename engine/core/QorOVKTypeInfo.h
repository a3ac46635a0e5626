#pragma once
// Reflection type infos. Every reflected type (primitive values, engine and game
// classes, shared pointers to them, data-table records, script classes) has one
// type info: its registered name and name hash, its parent, the typed value
// operations, and its members, functions and operators keyed by 32-bit name
// hashes. Type infos are static objects made before main and completed by the
// start-up pass of the type registry (QorOVKTypeRegistry.h).

#include "engine/core/QorString.h"

#include <cstdint>
#include <map>
#include <vector>

class QorJSONValue;
class QorOVKTypeInfo;
class QorOVKVariableStack;
class QorSharedBufferBase;
struct QorOVKVariable;

// Operator codes: one operator table per code 0 to 48; codes 0 to 7, 47 and 48
// are registered by no engine type.
enum OVKOperatorCode : uint32_t {
    OVKOpPreInc = 8,
    OVKOpPostInc = 9,
    OVKOpPreDec = 10,
    OVKOpPostDec = 11,
    OVKOpBitNot = 12,
    OVKOpMul = 13,
    OVKOpDiv = 14,
    OVKOpMod = 15,
    OVKOpPlus = 16,
    OVKOpAdd = 17,
    OVKOpNeg = 18,
    OVKOpSub = 19,
    OVKOpNot = 20,
    OVKOpCast = 21,
    OVKOpShl = 22,
    OVKOpShr = 23,
    OVKOpGreater = 24,
    OVKOpGreaterEqual = 25,
    OVKOpLess = 26,
    OVKOpLessEqual = 27,
    OVKOpEqual = 28,
    OVKOpNotEqual = 29,
    OVKOpBitAnd = 30,
    OVKOpBitXor = 31,
    OVKOpBitOr = 32,
    OVKOpLogicalAnd = 33,
    OVKOpLogicalOr = 34,
    OVKOpSelect = 35,
    OVKOpAssign = 36,
    OVKOpAddAssign = 37,
    OVKOpSubAssign = 38,
    OVKOpMulAssign = 39,
    OVKOpDivAssign = 40,
    OVKOpModAssign = 41,
    OVKOpShlAssign = 42,
    OVKOpShrAssign = 43,
    OVKOpAndAssign = 44,
    OVKOpXorAssign = 45,
    OVKOpOrAssign = 46,
};
constexpr uint32_t kOVKOperatorCodeCount = 49;

// Takes its operands from the stack, leaves its result there (result storage:
// room for one value of the result type, owned by the caller). Always true.
using OVKOperatorFunc = bool (*)(QorOVKVariableStack& stack, void* result);
// A native function: the object (null for a static function), the result
// storage and the first of the argument entries, which follow one another.
using OVKFunctionFunc = bool (*)(void* object, void* result, QorOVKVariable* args);

// The value handlers a type may carry in place of the generic forms.
using OVKToTextFunc = void (*)(const void* value, QorString& out, const QorString& prefix);
using OVKReadJSONFunc = void (*)(void* value, const QorJSONValue& json);
using OVKWriteBinaryFunc = void (*)(const void* value, QorSharedBufferBase& buffer);
using OVKReadBinaryFunc = void (*)(void* value, const QorSharedBufferBase& buffer, uint32_t& cursor);

// One declared type of a function's result or parameter.
struct QorOVKParamDecl {
    uint32_t mTypeHash = 0;
    uint8_t mConst = 0;
    uint8_t mReference = 0;
    uint8_t mPointer = 0;
};
using QorOVKParamList = std::vector<QorOVKParamDecl>;

struct QorOVKMemberEntry {
    uint32_t mTypeHash = 0; // may be a keyword alias such as "sint32"
    uint32_t mCount = 1;    // n for a fixed array
    uint32_t mOffset = 0;   // bytes from the start of the object
    uint8_t mConst = 0;
};

struct QorOVKFunctionEntry {
    QorOVKParamList mParams; // the result first, then the parameters in order
    OVKFunctionFunc mCallback = nullptr;
    uint8_t mStatic = 0;
};

struct QorOVKOperatorEntry {
    OVKOperatorFunc mCallback = nullptr;
    uint32_t mResultTypeHash = 0; // 0 where the result has no fixed type
};

// Parses one declaration "[const] <type>[&|*] [name]": the type word and its
// flags; the name is ignored. Any word is accepted.
void parseOVKParamDecl(const char* text, QorOVKParamDecl& decl, QorString& typeName);

class QorOVKTypeInfo {
public:
    // The parent is only stored; the start-up pass links the derived lists.
    QorOVKTypeInfo(QorOVKTypeInfo* parent, const char* name);
    virtual ~QorOVKTypeInfo();
    QorOVKTypeInfo(const QorOVKTypeInfo&) = delete;
    QorOVKTypeInfo& operator=(const QorOVKTypeInfo&) = delete;

    // The type's own registrations (operators, members, functions, value
    // handlers), run by the start-up pass once per registry node naming it.
    virtual void registerOperators() = 0;

    // Typed value operations. newValue's value is freed with deleteValue.
    virtual void* newValue() const = 0;
    virtual void deleteValue(void* value) const = 0;
    virtual void constructValues(void* data, uint32_t count) const = 0;
    virtual void destructValues(void* data, uint32_t count) const = 0;
    virtual void copyValue(void* destination, const void* source) const = 0;
    virtual uint32_t getSize() const = 0;
    virtual uint32_t getAlignedSize() const = 0;

    virtual void registerOperator(uint32_t code, uint32_t operandTypeHash, OVKOperatorFunc callback,
                                  uint32_t resultTypeHash) = 0;
    // This type's entry, else the nearest ancestor's; null when none has one.
    virtual const QorOVKOperatorEntry* findOperator(uint32_t code, uint32_t operandTypeHash) const = 0;
    virtual void registerMember(uint32_t nameHash, uint32_t typeHash, uint32_t count, uint32_t offset,
                                bool isConst) = 0;
    // The entry and, in owner, the type that holds it (this type or the nearest
    // ancestor); null and a null owner when none has it.
    virtual const QorOVKMemberEntry* findMember(uint32_t nameHash, const QorOVKTypeInfo** owner) const = 0;
    virtual const QorOVKFunctionEntry* findFunction(uint32_t functionHash,
                                                    const QorOVKTypeInfo** owner) const = 0;
    virtual void registerFunction(uint32_t functionHash, const QorOVKParamList& params, bool isStatic,
                                  OVKFunctionFunc callback) = 0;

    virtual void describeJSON(QorString& out) const;
    // True for this type and its ancestors; types are the same when their
    // name hashes are.
    virtual bool isKindOf(const QorOVKTypeInfo* other) const;
    // The address unchanged when this type is of the target's kind, else null.
    virtual void* castTo(void* object, const QorOVKTypeInfo* target) const;

    // Serialised forms. Here only the value handlers answer; the member walk is
    // QorOVKTypeInfoImplBase's (QorOVKSerial.cpp).
    virtual void writeJSON(const void* object, QorString& out, const QorString& indent) const;
    virtual void readJSON(void* object, const QorJSONValue& json) const;
    virtual void getLayoutHeader(const void* object, uint8_t* header) const;
    virtual void writeBinary(const void* object, QorSharedBufferBase& buffer) const;
    virtual void readBinary(void* object, const QorSharedBufferBase& buffer, uint32_t& cursor) const;
    virtual void reflectOp22(void* object, void* first, void* second) const;
    virtual void reflectOp23(void* object, void* first, void* second) const;
    // Parses the text on an engine thread, waits for it and reads the root
    // value with readJSON; a text that does not parse changes nothing.
    void readJSONText(void* object, const char* text) const;

    const QorString& getName() const { return mName; }
    const char* getNameText() const { return mNameText; }
    uint32_t getNameHash() const { return mNameHash; }
    QorOVKTypeInfo* getParent() const { return mParent; }
    QorOVKTypeInfo* getFirstDerived() const { return mFirstDerived; }
    QorOVKTypeInfo* getNextSibling() const { return mNextSibling; }
    // Appends a type at the end of this type's derived list.
    void appendDerived(QorOVKTypeInfo* derived);

    OVKToTextFunc mToTextFn = nullptr;
    OVKReadJSONFunc mReadJSONFn = nullptr;
    OVKWriteBinaryFunc mWriteBinaryFn = nullptr;
    OVKReadBinaryFunc mReadBinaryFn = nullptr;

    static constexpr uint32_t kLayoutHeaderSize = 20;
    // Filled on first use by the binary serialiser; all zero until then.
    mutable uint8_t mLayoutHeader[kLayoutHeaderSize] = {};

private:
    void unlinkFromParent();

    QorString mName;
    const char* mNameText;
    uint32_t mNameHash;
    QorOVKTypeInfo* mParent;
    QorOVKTypeInfo* mFirstDerived = nullptr;
    QorOVKTypeInfo* mNextSibling = nullptr;
};

// The tables of members, functions and the 49 operator maps, and the lookups
// that fall back to the parent.
class QorOVKTypeInfoImplBase : public QorOVKTypeInfo {
public:
    QorOVKTypeInfoImplBase(QorOVKTypeInfo* parent, const char* name) : QorOVKTypeInfo(parent, name) {}
    ~QorOVKTypeInfoImplBase() override;

    // Codes outside 0 to 48 are ignored (and never found).
    void registerOperator(uint32_t code, uint32_t operandTypeHash, OVKOperatorFunc callback,
                          uint32_t resultTypeHash) override;
    const QorOVKOperatorEntry* findOperator(uint32_t code, uint32_t operandTypeHash) const override;
    void registerMember(uint32_t nameHash, uint32_t typeHash, uint32_t count, uint32_t offset,
                        bool isConst) override;
    const QorOVKMemberEntry* findMember(uint32_t nameHash, const QorOVKTypeInfo** owner) const override;
    const QorOVKFunctionEntry* findFunction(uint32_t functionHash,
                                            const QorOVKTypeInfo** owner) const override;
    void registerFunction(uint32_t functionHash, const QorOVKParamList& params, bool isStatic,
                          OVKFunctionFunc callback) override;

    // The usual way to register a function: the result declaration ("void*",
    // "uint32") first, then the parameters of the text ("uint32 type, sint8& p")
    // under the key calcOVKFuncHash gives. Returns the key.
    uint32_t registerFunction(const char* name, const char* resultDecl, const char* paramText, bool isStatic,
                              OVKFunctionFunc callback);
    // Registers the member under the name's hash and the type name's hash.
    void registerMember(const char* name, const char* typeName, uint32_t count, uint32_t offset,
                        bool isConst = false);
    // A bound class's member, declared by its type text: a text whose first
    // five characters are "const" declares a constant of the type named after
    // them and the blanks that follow. One element; the type need not be
    // registered.
    void declareMember(const char* name, const char* typeText, uint32_t offset);

    void describeJSON(QorString& out) const override;
    void writeJSON(const void* object, QorString& out, const QorString& indent) const override;
    void readJSON(void* object, const QorJSONValue& json) const override;
    void getLayoutHeader(const void* object, uint8_t* header) const override;
    void writeBinary(const void* object, QorSharedBufferBase& buffer) const override;
    void readBinary(void* object, const QorSharedBufferBase& buffer, uint32_t& cursor) const override;

    // The members of the ancestors and of this type, root first, a descendant's
    // entry replacing an ancestor's of the same name hash; in ascending hash.
    void collectMembers(std::map<uint32_t, QorOVKMemberEntry>& out) const;

    const std::map<uint32_t, QorOVKMemberEntry>& getMembers() const { return mMembers; }
    const std::map<uint32_t, QorOVKFunctionEntry>& getFunctions() const { return mFunctions; }
    // An empty map for codes outside 0 to 48.
    const std::map<uint32_t, QorOVKOperatorEntry>& getOperators(uint32_t code) const;

private:
    std::map<uint32_t, QorOVKMemberEntry> mMembers;
    std::map<uint32_t, QorOVKFunctionEntry> mFunctions;
    std::map<uint32_t, QorOVKOperatorEntry> mOperators[kOVKOperatorCodeCount];
};
