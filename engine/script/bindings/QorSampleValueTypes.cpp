#include "engine/script/bindings/QorSampleValueTypes.h"

#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/bindings/QorOVKCallThunk.h"

#include <cstddef>
#include <new>

int32_t QorVar::test(const char*, int32_t, int32_t) const {
    return 10;
}

int32_t QorVar::staticTest(const char*, int32_t, int32_t) {
    return 20;
}

namespace {

// The field's offset, measured on a value: QorVar is not a standard-layout class.
uint32_t varValueOffset() {
    const QorVar value;
    return static_cast<uint32_t>(reinterpret_cast<const char*>(&value.mValue) -
                                 reinterpret_cast<const char*>(&value));
}

bool constructStruct(void*, void* result, QorOVKVariable* args) {
    const QorStruct made(readOVKArg<int32_t>(args, 0), readOVKArg<int32_t>(args, 1),
                         readOVKArg<int32_t>(args, 2));
    if (result) *static_cast<QorStruct*>(result) = made;
    return true;
}

bool dumpStruct(void* object, void*, QorOVKVariable*) {
    if (object) static_cast<const QorStruct*>(object)->dump();
    return true;
}

bool callVarTest(void* object, void* result, QorOVKVariable* args) {
    setOVKResult<int32_t>(result, static_cast<const QorVar*>(object)->test(readOVKTextArg(args, 0),
                                                                           readOVKArg<int32_t>(args, 1),
                                                                           readOVKArg<int32_t>(args, 2)));
    return true;
}

bool callVarStaticTest(void*, void* result, QorOVKVariable* args) {
    setOVKResult<int32_t>(result, QorVar::staticTest(readOVKTextArg(args, 0), readOVKArg<int32_t>(args, 1),
                                                     readOVKArg<int32_t>(args, 2)));
    return true;
}

// var = integer: the variable stays on the stack as the result.
bool assignVarFromInt(QorOVKVariableStack& stack, void*) {
    if (stack.getDepth() < 2) return false;
    QorVar* target = stack.getArg<QorVar>(1);
    const int32_t* value = stack.getArg<int32_t>(0);
    if (target && value) *target = *value;
    stack.pop();
    return true;
}

// var * var: both operands go and a new variable is pushed as a temporary.
bool multiplyVars(QorOVKVariableStack& stack, void* result) {
    if (stack.getDepth() < 2 || !result) return false;
    const QorVar* left = stack.getArg<QorVar>(1);
    const QorVar* right = stack.getArg<QorVar>(0);
    const int32_t product = left && right ? (*left * *right).mValue : 0;
    stack.pop();
    stack.pop();
    new (result) QorVar(product);
    stack.pushResult(&QorVar::getOVKStaticTypeInfo(), result);
    return true;
}

} // namespace

// Made in the order scripts expect to find them registered.
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKSharedInstanceSPtrTypeInfo, QorSharedInstance,
                                        "QorSharedInstance::SPtr")

class QorSharedInstance::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorSharedInstance> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorSharedInstance") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorSharedInstance)

class QorStruct::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorStruct> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorStruct") {}
    void registerOperators() override {
        registerFunction("construct", "QorStruct", "sint32 a, sint32 b, sint32 c", true, &constructStruct);
        registerFunction("dump", "void", "", false, &dumpStruct);
        declareMember("mValue1", "sint32", offsetof(QorStruct, mValue1));
        declareMember("mValue2", "sint32", offsetof(QorStruct, mValue2));
        declareMember("mValue3", "sint32", offsetof(QorStruct, mValue3));
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorStruct)

class QorStruct2::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorStruct2> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorStruct2") {}
    void registerOperators() override {
        declareMember("mValue4", "sint32", offsetof(QorStruct2, mValue4));
        declareMember("mValue5", "sint32", offsetof(QorStruct2, mValue5));
        declareMember("mValue6", "sint32", offsetof(QorStruct2, mValue6));
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorStruct2)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKVarSPtrTypeInfo, QorVar, "QorVar::SPtr")

class QorVar::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorVar> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorVar") {}
    void registerOperators() override {
        const uint32_t own = getNameHash();
        registerOperator(OVKOpAssign, OVKSInt32::getOVKStaticTypeInfo().getNameHash(), &assignVarFromInt,
                         own);
        registerOperator(OVKOpMul, own, &multiplyVars, own);
        declareMember("mValue", "sint32", varValueOffset());
        registerFunction("test", "sint32", "sint8& pStr, sint32 b, sint32 c", false, &callVarTest);
        registerFunction("staticTest", "sint32", "sint8& pStr, sint32 b, sint32 c", true, &callVarStaticTest);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorVar)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKVar2SPtrTypeInfo, QorVar2, "QorVar2::SPtr")

class QorVar2::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorVar2> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&QorVar::getOVKStaticTypeInfo(), "QorVar2") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorVar2)

QorSharedInstance::~QorSharedInstance() = default;
QorVar::~QorVar() = default;
QorVar2::~QorVar2() = default;
