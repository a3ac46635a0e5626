#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorOVKPrimitive.h"

#include <cstring>
#include <type_traits>

// The operator callbacks of the primitive types, one per (code, left type,
// right type), generated from a few shapes. Values are combined in a working
// type: 32-bit signed for Bool and the 8- and 16-bit types (so mixed with
// OVKSInt32 they compute signed), the type itself for the 32- and 64-bit types
// (an OVKSInt32 right operand is taken as its bits, or sign-extended to 64),
// float for OVKFloat32. The result is cut back to the left type. Integer
// arithmetic wraps, division by zero gives quotient 0 and remainder the left
// value, MIN / -1 gives MIN: no operand makes a callback trap.

namespace {

template <class T> using NativeOf = typename T::Native;

template <class T>
using WorkOf = std::conditional_t<std::is_floating_point_v<NativeOf<T>>, float,
                                  std::conditional_t<(sizeof(NativeOf<T>) < 4), int32_t, NativeOf<T>>>;

template <class T> uint32_t typeId() {
    return T::getOVKStaticTypeInfo().getNameHash();
}

// Operands may sit unaligned (literals inside compiled code). An operand
// without an element reads as 0 and takes no store.
template <class T> NativeOf<T> load(const QorOVKVariable& entry) {
    const void* address = entry.getAddress();
    return address ? loadUnaligned<NativeOf<T>>(address) : NativeOf<T>{};
}

template <class T> void storeAt(void* address, NativeOf<T> value) {
    if (address) storeUnaligned(address, value);
}

template <class T> void pushValue(QorOVKVariableStack& stack, void* result, NativeOf<T> value) {
    storeAt<T>(result, value);
    stack.pushResult(&T::getOVKStaticTypeInfo(), result);
}

template <class L, class R> WorkOf<L> right(const QorOVKVariable& entry) {
    return static_cast<WorkOf<L>>(load<R>(entry));
}

template <class L> WorkOf<L> left(const QorOVKVariable& entry) {
    return static_cast<WorkOf<L>>(load<L>(entry));
}

template <class L> NativeOf<L> cut(WorkOf<L> value) {
    return static_cast<NativeOf<L>>(value);
}

// Two's-complement wrap without signed overflow.
template <class W> using Bits = std::make_unsigned_t<W>;

struct OpAdd {
    template <class W> static W apply(W a, W b) {
        if constexpr (std::is_floating_point_v<W>)
            return a + b;
        else
            return static_cast<W>(static_cast<Bits<W>>(a) + static_cast<Bits<W>>(b));
    }
};
struct OpSub {
    template <class W> static W apply(W a, W b) {
        if constexpr (std::is_floating_point_v<W>)
            return a - b;
        else
            return static_cast<W>(static_cast<Bits<W>>(a) - static_cast<Bits<W>>(b));
    }
};
struct OpMul {
    template <class W> static W apply(W a, W b) {
        if constexpr (std::is_floating_point_v<W>)
            return a * b;
        else
            return static_cast<W>(static_cast<Bits<W>>(a) * static_cast<Bits<W>>(b));
    }
};
struct OpDiv {
    template <class W> static W apply(W a, W b) {
        if constexpr (std::is_floating_point_v<W>) {
            return a / b; // IEEE: infinities and NaN
        } else {
            if (b == 0) return 0;
            if constexpr (std::is_signed_v<W>)
                if (b == -1) return static_cast<W>(Bits<W>{0} - static_cast<Bits<W>>(a));
            return a / b;
        }
    }
};
struct OpMod {
    template <class W> static W apply(W a, W b) {
        if (b == 0) return a;
        if constexpr (std::is_signed_v<W>)
            if (b == -1) return 0;
        return a % b;
    }
};
struct OpAnd {
    template <class W> static W apply(W a, W b) { return a & b; }
};
struct OpXor {
    template <class W> static W apply(W a, W b) { return a ^ b; }
};
struct OpOr {
    template <class W> static W apply(W a, W b) { return a | b; }
};

struct OpGreater {
    template <class W> static bool apply(W a, W b) { return a > b; }
};
struct OpGreaterEqual {
    template <class W> static bool apply(W a, W b) { return a >= b; }
};
struct OpLess {
    template <class W> static bool apply(W a, W b) { return a < b; }
};
struct OpLessEqual {
    template <class W> static bool apply(W a, W b) { return a <= b; }
};
struct OpEqual {
    template <class W> static bool apply(W a, W b) { return a == b; }
};
struct OpNotEqual {
    template <class W> static bool apply(W a, W b) { return a != b; }
};

// Only the low 5 bits of the count (6 for 64-bit values) count; a small type
// shifts within its own width once the result is cut.
struct OpShl {
    template <class W> static W apply(W a, uint32_t count) {
        return static_cast<W>(static_cast<Bits<W>>(a) << count);
    }
};
struct OpShr {
    template <class W> static W apply(W a, uint32_t count) { return a >> count; } // sign-filling when signed
};

template <class L, class R> uint32_t shiftCount(const QorOVKVariable& entry) {
    constexpr uint32_t kMask = sizeof(NativeOf<L>) == 8 ? 63 : 31;
    return static_cast<uint32_t>(load<R>(entry)) & kMask;
}

struct OpBitNot {
    template <class W> static W apply(W a) { return static_cast<W>(~static_cast<Bits<W>>(a)); }
};
struct OpPlus {
    template <class W> static W apply(W a) { return a; }
};
struct OpNeg {
    template <class W> static W apply(W a) {
        if constexpr (std::is_floating_point_v<W>)
            return -a;
        else
            return static_cast<W>(Bits<W>{0} - static_cast<Bits<W>>(a));
    }
};
struct OpNot {
    template <class W> static W apply(W a) { return a == 0 ? W{1} : W{0}; }
};

// Shapes. A stack with fewer entries than the operator takes is left alone
// and answered false; every well-formed call answers true.

template <class L, class R, class Op> struct Binary {
    static bool call(QorOVKVariableStack& stack, void* result) {
        if (stack.getDepth() < 2) return false;
        const WorkOf<L> value = Op::apply(left<L>(stack.at(1)), right<L, R>(stack.at(0)));
        stack.pop();
        stack.pop();
        pushValue<L>(stack, result, cut<L>(value));
        return true;
    }
};

template <class L, class R, class Op> struct Compare {
    static bool call(QorOVKVariableStack& stack, void* result) {
        if (stack.getDepth() < 2) return false;
        const bool value = Op::apply(left<L>(stack.at(1)), right<L, R>(stack.at(0)));
        stack.pop();
        stack.pop();
        pushValue<OVKBool>(stack, result, value ? 1 : 0);
        return true;
    }
};

template <class L, class R, class Op> struct Shift {
    static bool call(QorOVKVariableStack& stack, void* result) {
        if (stack.getDepth() < 2) return false;
        const WorkOf<L> value = Op::apply(left<L>(stack.at(1)), shiftCount<L, R>(stack.at(0)));
        stack.pop();
        stack.pop();
        pushValue<L>(stack, result, cut<L>(value));
        return true;
    }
};

struct OpLogicalAnd {
    static bool apply(bool a, bool b) { return a && b; }
};
struct OpLogicalOr {
    static bool apply(bool a, bool b) { return a || b; }
};

// The whole left value is tested (a float NaN counts as true); the right
// operand is an OVKBool byte.
template <class L, class R, class Op> struct Logical {
    static bool call(QorOVKVariableStack& stack, void* result) {
        if (stack.getDepth() < 2) return false;
        const bool value = Op::apply(load<L>(stack.at(1)) != 0, load<R>(stack.at(0)) != 0);
        stack.pop();
        stack.pop();
        pushValue<OVKBool>(stack, result, value ? 1 : 0);
        return true;
    }
};

template <class L, class R, class Op> struct CompoundAssign {
    static bool call(QorOVKVariableStack& stack, void*) {
        if (stack.getDepth() < 2) return false;
        const QorOVKVariable& target = stack.at(1);
        const WorkOf<L> value = Op::apply(left<L>(target), right<L, R>(stack.at(0)));
        storeAt<L>(target.getAddress(), cut<L>(value));
        stack.pop();
        return true;
    }
};

template <class L, class R, class Op> struct ShiftAssign {
    static bool call(QorOVKVariableStack& stack, void*) {
        if (stack.getDepth() < 2) return false;
        const QorOVKVariable& target = stack.at(1);
        const WorkOf<L> value = Op::apply(left<L>(target), shiftCount<L, R>(stack.at(0)));
        storeAt<L>(target.getAddress(), cut<L>(value));
        stack.pop();
        return true;
    }
};

// From another type than the left one: cut to the left width, bits kept
// into OVKUInt32, sign-extended into the 64-bit types.
template <class L, class R> struct Assign {
    static bool call(QorOVKVariableStack& stack, void*) {
        if (stack.getDepth() < 2) return false;
        storeAt<L>(stack.at(1).getAddress(), cut<L>(right<L, R>(stack.at(0))));
        stack.pop();
        return true;
    }
};

template <class L, class Op> struct Unary {
    static bool call(QorOVKVariableStack& stack, void* result) {
        if (stack.getDepth() < 1) return false;
        const WorkOf<L> value = Op::apply(left<L>(stack.at(0)));
        stack.pop();
        pushValue<L>(stack, result, cut<L>(value));
        return true;
    }
};

// The operand's own entry stays as the result.
template <class L, class Op> struct PreStep {
    static bool call(QorOVKVariableStack& stack, void*) {
        if (stack.getDepth() < 1) return false;
        const QorOVKVariable& target = stack.at(0);
        storeAt<L>(target.getAddress(), cut<L>(Op::apply(left<L>(target), WorkOf<L>{1})));
        return true;
    }
};

// The old value comes back as a new owned entry.
template <class L, class Op> struct PostStep {
    static bool call(QorOVKVariableStack& stack, void* result) {
        if (stack.getDepth() < 1) return false;
        const QorOVKVariable& target = stack.at(0);
        const NativeOf<L> old = load<L>(target);
        storeAt<L>(target.getAddress(), cut<L>(Op::apply(static_cast<WorkOf<L>>(old), WorkOf<L>{1})));
        stack.pop();
        pushValue<L>(stack, result, old);
        return true;
    }
};

// Integer to integer keeps the low bits or extends by the source's
// signedness; integer to float rounds to nearest.
template <class L, class Target> struct Cast {
    static bool call(QorOVKVariableStack& stack, void* result) {
        if (stack.getDepth() < 1) return false;
        const NativeOf<Target> value = convertOVKNumber<NativeOf<Target>, NativeOf<L>>(load<L>(stack.at(0)));
        stack.pop();
        pushValue<Target>(stack, result, value);
        return true;
    }
};

// Registration helpers: one row per key, in the order given.
class Rows {
public:
    explicit Rows(QorOVKTypeInfoImplBase& type) : mType(type) {}

    void add(uint32_t code, uint32_t key, OVKOperatorFunc callback, uint32_t result) {
        mType.registerOperator(code, key, callback, result);
    }

    // A shape with the own type and then a second right-operand type on the
    // right (one row when they are the same type).
    template <template <class, class, class> class Shape, class L, class Op, class Second = OVKSInt32>
    void ownAnd(uint32_t code, uint32_t result) {
        add(code, typeId<L>(), &Shape<L, L, Op>::call, result);
        if constexpr (!std::is_same_v<L, Second>)
            add(code, typeId<Second>(), &Shape<L, Second, Op>::call, result);
    }

    template <class L, class... Targets> void casts() {
        (add(OVKOpCast, typeId<Targets>(), &Cast<L, Targets>::call, typeId<Targets>()), ...);
    }

    template <class L> void logical() {
        const uint32_t boolId = typeId<OVKBool>();
        add(OVKOpLogicalAnd, boolId, &Logical<L, OVKBool, OpLogicalAnd>::call, boolId);
        add(OVKOpLogicalOr, boolId, &Logical<L, OVKBool, OpLogicalOr>::call, boolId);
    }

private:
    QorOVKTypeInfoImplBase& mType;
};

template <class L> void registerIntegerRows(QorOVKTypeInfoImplBase& type) {
    constexpr bool kIsUInt16 = std::is_same_v<L, OVKUInt16>;
    // OVKUInt32 orders only against itself.
    using OrderSecond = std::conditional_t<std::is_same_v<L, OVKUInt32>, L, OVKSInt32>;
    // OVKUInt16 multiply-assigns an OVKUInt32.
    using MulAssignSecond = std::conditional_t<kIsUInt16, OVKUInt32, OVKSInt32>;

    Rows rows(type);
    const uint32_t own = typeId<L>();
    const uint32_t boolId = typeId<OVKBool>();
    const uint32_t s32 = typeId<OVKSInt32>();

    rows.add(OVKOpPreInc, 0, &PreStep<L, OpAdd>::call, own);
    rows.add(OVKOpPostInc, 0, &PostStep<L, OpAdd>::call, own);
    rows.add(OVKOpPreDec, 0, &PreStep<L, OpSub>::call, own);
    rows.add(OVKOpPostDec, 0, &PostStep<L, OpSub>::call, own);
    rows.add(OVKOpBitNot, 0, &Unary<L, OpBitNot>::call, own);
    rows.ownAnd<Binary, L, OpMul>(OVKOpMul, own);
    rows.ownAnd<Binary, L, OpDiv>(OVKOpDiv, own);
    rows.ownAnd<Binary, L, OpMod>(OVKOpMod, own);
    rows.add(OVKOpPlus, 0, &Unary<L, OpPlus>::call, own);
    rows.ownAnd<Binary, L, OpAdd>(OVKOpAdd, own);
    rows.add(OVKOpNeg, 0, &Unary<L, OpNeg>::call, own);
    rows.ownAnd<Binary, L, OpSub>(OVKOpSub, own);
    rows.add(OVKOpNot, 0, &Unary<L, OpNot>::call, own);
    rows.add(OVKOpShl, s32, &Shift<L, OVKSInt32, OpShl>::call, own);
    rows.add(OVKOpShr, s32, &Shift<L, OVKSInt32, OpShr>::call, own);
    rows.ownAnd<Compare, L, OpGreater, OrderSecond>(OVKOpGreater, boolId);
    rows.ownAnd<Compare, L, OpGreaterEqual, OrderSecond>(OVKOpGreaterEqual, boolId);
    rows.ownAnd<Compare, L, OpLess, OrderSecond>(OVKOpLess, boolId);
    rows.ownAnd<Compare, L, OpLessEqual, OrderSecond>(OVKOpLessEqual, boolId);
    rows.ownAnd<Compare, L, OpEqual>(OVKOpEqual, boolId);
    rows.ownAnd<Compare, L, OpNotEqual>(OVKOpNotEqual, boolId);
    rows.ownAnd<Binary, L, OpAnd>(OVKOpBitAnd, own);
    rows.ownAnd<Binary, L, OpXor>(OVKOpBitXor, own);
    rows.ownAnd<Binary, L, OpOr>(OVKOpBitOr, own);
    rows.logical<L>();
    // The own-type assignment is the one every type info registers when made.
    rows.add(OVKOpAssign, own, &assignOVKValue<L>, own);
    if constexpr (!std::is_same_v<L, OVKSInt32>) rows.add(OVKOpAssign, s32, &Assign<L, OVKSInt32>::call, own);
    rows.ownAnd<CompoundAssign, L, OpAdd>(OVKOpAddAssign, own);
    rows.ownAnd<CompoundAssign, L, OpSub>(OVKOpSubAssign, own);
    rows.ownAnd<CompoundAssign, L, OpMul, MulAssignSecond>(OVKOpMulAssign, own);
    rows.ownAnd<CompoundAssign, L, OpDiv>(OVKOpDivAssign, own);
    rows.ownAnd<CompoundAssign, L, OpMod>(OVKOpModAssign, own);
    rows.ownAnd<ShiftAssign, L, OpShl>(OVKOpShlAssign, own);
    rows.ownAnd<ShiftAssign, L, OpShr>(OVKOpShrAssign, own);
    rows.ownAnd<CompoundAssign, L, OpAnd>(OVKOpAndAssign, own);
    rows.ownAnd<CompoundAssign, L, OpXor>(OVKOpXorAssign, own);
    rows.ownAnd<CompoundAssign, L, OpOr>(OVKOpOrAssign, own);

    // Casts in target order; the 16-bit types have none to the 8-bit ones,
    // the 32-bit ones none to float, the 64-bit ones none at all.
    if constexpr (sizeof(NativeOf<L>) == 1)
        rows.casts<L, OVKFloat32, OVKSInt32, OVKUInt32, OVKUInt16, OVKSInt16, OVKUInt8, OVKSInt8>();
    else if constexpr (sizeof(NativeOf<L>) == 2)
        rows.casts<L, OVKFloat32, OVKSInt32, OVKUInt32, OVKUInt16, OVKSInt16>();
    else if constexpr (sizeof(NativeOf<L>) == 4)
        rows.casts<L, OVKSInt32, OVKUInt32, OVKUInt16, OVKSInt16, OVKUInt8, OVKSInt8>();
}

void registerBoolRows(QorOVKTypeInfoImplBase& type) {
    Rows rows(type);
    const uint32_t boolId = typeId<OVKBool>();
    rows.add(OVKOpNot, 0, &Unary<OVKBool, OpNot>::call, boolId);
    // The stored bytes are compared as they are: 2 is not 1.
    rows.add(OVKOpEqual, boolId, &Compare<OVKBool, OVKBool, OpEqual>::call, boolId);
    rows.add(OVKOpNotEqual, boolId, &Compare<OVKBool, OVKBool, OpNotEqual>::call, boolId);
    rows.logical<OVKBool>();
    rows.casts<OVKBool, OVKFloat32, OVKSInt32, OVKUInt32, OVKUInt16, OVKSInt16, OVKUInt8, OVKSInt8>();
}

void registerFloatRows(QorOVKTypeInfoImplBase& type) {
    using F = OVKFloat32;
    Rows rows(type);
    const uint32_t own = typeId<F>();
    const uint32_t boolId = typeId<OVKBool>();
    rows.ownAnd<Binary, F, OpMul>(OVKOpMul, own);
    rows.ownAnd<Binary, F, OpDiv>(OVKOpDiv, own);
    rows.add(OVKOpPlus, 0, &Unary<F, OpPlus>::call, own);
    rows.ownAnd<Binary, F, OpAdd>(OVKOpAdd, own);
    rows.add(OVKOpNeg, 0, &Unary<F, OpNeg>::call, own);
    rows.ownAnd<Binary, F, OpSub>(OVKOpSub, own);
    rows.add(OVKOpNot, 0, &Unary<F, OpNot>::call, own);
    rows.ownAnd<Compare, F, OpGreater>(OVKOpGreater, boolId);
    rows.ownAnd<Compare, F, OpGreaterEqual>(OVKOpGreaterEqual, boolId);
    rows.ownAnd<Compare, F, OpLess>(OVKOpLess, boolId);
    rows.ownAnd<Compare, F, OpLessEqual>(OVKOpLessEqual, boolId);
    rows.ownAnd<Compare, F, OpEqual>(OVKOpEqual, boolId);
    rows.ownAnd<Compare, F, OpNotEqual>(OVKOpNotEqual, boolId);
    rows.logical<F>();
    // Assigning copies the 32 bits; an OVKSInt32 is not assignable.
    rows.add(OVKOpAssign, own, &assignOVKValue<F>, own);
    rows.ownAnd<CompoundAssign, F, OpAdd>(OVKOpAddAssign, own);
    rows.ownAnd<CompoundAssign, F, OpSub>(OVKOpSubAssign, own);
    rows.ownAnd<CompoundAssign, F, OpMul>(OVKOpMulAssign, own);
    rows.ownAnd<CompoundAssign, F, OpDiv>(OVKOpDivAssign, own);
}

} // namespace

void registerOVKPrimitiveOperators(QorOVKTypeInfoImplBase& type, OVKBasicKind kind) {
    switch (kind) {
    case OVKBasicKind::Bool:
        registerBoolRows(type);
        break;
    case OVKBasicKind::UInt8:
        registerIntegerRows<OVKUInt8>(type);
        break;
    case OVKBasicKind::SInt8:
        registerIntegerRows<OVKSInt8>(type);
        break;
    case OVKBasicKind::UInt16:
        registerIntegerRows<OVKUInt16>(type);
        break;
    case OVKBasicKind::SInt16:
        registerIntegerRows<OVKSInt16>(type);
        break;
    case OVKBasicKind::UInt32:
        registerIntegerRows<OVKUInt32>(type);
        break;
    case OVKBasicKind::SInt32:
        registerIntegerRows<OVKSInt32>(type);
        break;
    case OVKBasicKind::UInt64:
        registerIntegerRows<OVKUInt64>(type);
        break;
    case OVKBasicKind::SInt64:
        registerIntegerRows<OVKSInt64>(type);
        break;
    case OVKBasicKind::Float32:
        registerFloatRows(type);
        break;
    }
}
