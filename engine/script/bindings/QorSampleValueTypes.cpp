#include "engine/script/bindings/QorSampleValueTypes.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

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
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorStruct)

class QorStruct2::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorStruct2> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorStruct2") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorStruct2)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKVarSPtrTypeInfo, QorVar, "QorVar::SPtr")

class QorVar::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorVar> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorVar") {}
    void registerOperators() override {}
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
