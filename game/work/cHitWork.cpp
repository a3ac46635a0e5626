#include "game/work/cHitWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

WORK_DEFINE_DTI(cHitWork, cAdjWork)

cHitWork::~cHitWork() = default;

QorOVKTypeInfo* cHitWork::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

class cHitWork::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<cHitWork> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&cAdjWork::getOVKStaticTypeInfo(), "cHitWork") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(cHitWork)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(cHitWork::getOVKSPtrTypeInfo, cHitWork, "cHitWork::SPtr")
