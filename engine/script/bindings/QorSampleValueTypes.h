#pragma once
// Five small value types bound to task scripts that do no work of their own:
// they give scripts and the binding machinery one example of each form a bound
// type takes (plain structures, shared instances, a derived shared instance,
// and the shared pointers to them). Nothing in the engine or the game uses them.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorOVKTypeInfo;

// Plain structures: the default constructors leave the fields unset.
struct QorStruct {
    QOR_DECLARE_OVK_TYPE_INFO
    QorStruct() = default;
    QorStruct(int32_t a, int32_t b, int32_t c) : mValue1(a), mValue2(b), mValue3(c) {}
    // Does nothing.
    void dump() const {}

    int32_t mValue1;
    int32_t mValue2;
    int32_t mValue3;
};

struct QorStruct2 {
    QOR_DECLARE_OVK_TYPE_INFO
    int32_t mValue4;
    int32_t mValue5;
    int32_t mValue6;
};

// A shared instance without data.
class QorSharedInstance : public QorTSharedInstance<QorSharedInstance> {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    using SPtr = QorTSharedPointer<QorSharedInstance>;
    ~QorSharedInstance() override;
};

// Copies take the value only: a copy's count and weak references are its own.
class QorVar : public QorTSharedInstance<QorVar> {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    using SPtr = QorTSharedPointer<QorVar>;
    QorVar() = default;
    explicit QorVar(int32_t value) : mValue(value) {}
    ~QorVar() override;
    QorVar(const QorVar&) = default;
    QorVar& operator=(const QorVar&) = default;
    QorVar& operator=(int32_t value) {
        mValue = value;
        return *this;
    }
    // A 32-bit product: the high bits are lost.
    QorVar operator*(const QorVar& other) const {
        return QorVar(
            static_cast<int32_t>(static_cast<uint32_t>(mValue) * static_cast<uint32_t>(other.mValue)));
    }
    // Both return a fixed number and touch neither the object nor the arguments.
    int32_t test(const char* text, int32_t b, int32_t c) const;
    static int32_t staticTest(const char* text, int32_t b, int32_t c);

    int32_t mValue = 0;
};

// Reflected as a kind of QorVar; declares nothing of its own.
class QorVar2 : public QorVar {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    using SPtr = QorTSharedPointer<QorVar2>;
    using QorVar::QorVar;
    using QorVar::operator=;
    QorVar2() = default;
    QorVar2(const QorVar2&) = default;
    QorVar2& operator=(const QorVar2&) = default;
    ~QorVar2() override;
};

// "QorSharedInstance::SPtr", "QorVar::SPtr" and "QorVar2::SPtr".
QorOVKTypeInfo& getOVKSharedInstanceSPtrTypeInfo();
QorOVKTypeInfo& getOVKVarSPtrTypeInfo();
QorOVKTypeInfo& getOVKVar2SPtrTypeInfo();
