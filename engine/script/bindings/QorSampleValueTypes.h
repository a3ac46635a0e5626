#pragma once
// Five small value types bound to task scripts that do no work of their own:
// they give scripts and the binding machinery one example of each form a bound
// type takes (plain structures, shared instances, a derived shared instance,
// and the shared pointers to them). Only their type infos and layouts live
// here; what each declares to scripts comes with its bindings.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorOVKTypeInfo;

// Plain structures: the default constructors leave the fields unset.
struct QorStruct {
    QOR_DECLARE_OVK_TYPE_INFO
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

    int32_t mValue = 0;
};

// Reflected as a kind of QorVar; declares nothing of its own.
class QorVar2 : public QorVar {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    using SPtr = QorTSharedPointer<QorVar2>;
    ~QorVar2() override;
};

// "QorSharedInstance::SPtr", "QorVar::SPtr" and "QorVar2::SPtr".
QorOVKTypeInfo& getOVKSharedInstanceSPtrTypeInfo();
QorOVKTypeInfo& getOVKVarSPtrTypeInfo();
QorOVKTypeInfo& getOVKVar2SPtrTypeInfo();
