#include "game/debug/cDebugPrint.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

cDebugPrint::~cDebugPrint() = default;

QorOVKTypeInfo* cDebugPrint::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cDebugPrint)

// No members or functions: assignment (the scene pointer) and select, which
// every type gets when it is made.
class cDebugPrint::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<cDebugPrint> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "cDebugPrint") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(cDebugPrint)
