#include "game/work/cAdjWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

WORK_DEFINE_DTI(cAdjWork, cWork)

cAdjWork::~cAdjWork() = default;

QorOVKTypeInfo* cAdjWork::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

class cAdjWork::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<cAdjWork> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&cWork::getOVKStaticTypeInfo(), "cAdjWork") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(cAdjWork)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(cAdjWork::getOVKSPtrTypeInfo, cAdjWork, "cAdjWork::SPtr")
