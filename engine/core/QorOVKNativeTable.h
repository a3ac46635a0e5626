#pragma once
// The native entry points that compiled script code may call: operator
// callbacks, native functions and accessors, and priority converters. Code
// names them by index into this table, never by address, so a build received
// from outside cannot make the interpreter jump anywhere else. Each entry
// keeps what the interpreter checks before the call: the registering type,
// the operands it takes and the declared parameters.
//
// The type system's start-up pass enters every registered type's functions
// and operators, in the registry's order, so a program hands out the same
// indexes in every run; the type descriptions publish them as "Func", and a
// stored build holds them. Entries are added and read on the main thread.

#include "engine/core/QorOVKTypeInfo.h"

#include <cstdint>

struct QorOVKNativeEntry {
    enum class Kind : uint8_t { Operator, Function };
    Kind mKind = Kind::Operator;
    const QorOVKTypeInfo* mOwner = nullptr; // the left operand's type, or the function's type
    // Operators.
    OVKOperatorFunc mOperator = nullptr;
    uint32_t mCode = 0;
    uint32_t mKey = 0; // the right operand's (or the cast target's) type id; 0 for any
    uint32_t mResultTypeHash = 0;
    uint32_t mOperandCount = 0;
    // Functions: the result first, then the parameters.
    OVKFunctionFunc mFunction = nullptr;
    QorOVKParamList mParams;
    uint8_t mStatic = 0;
};

class QorOVKNativeTable {
public:
    // The index of the type's operator for (code, key), found as findOperator
    // finds it; 0 when the type has none. The same request gives the same index.
    static uint64_t addOperator(const QorOVKTypeInfo& owner, uint32_t code, uint32_t key);
    // The index of the type's function under the key; 0 when it has none.
    static uint64_t addFunction(const QorOVKTypeInfo& owner, uint32_t functionHash);
    // Enters the type's own functions and operators (those the type
    // description lists), functions first, each map in key order.
    static void addTypeEntries(const QorOVKTypeInfo& type);
    // The entry of an index; null for 0, an unknown index or another kind.
    static const QorOVKNativeEntry* find(uint64_t index, QorOVKNativeEntry::Kind kind);
    // Operands an operator code takes from the stack; 0 for an unknown code.
    static uint32_t getOperandCount(uint32_t code);
    // True when the operator pushes a new value into its result storage.
    static bool writesResult(uint32_t code);
};
