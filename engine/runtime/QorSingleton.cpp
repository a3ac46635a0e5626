#include "engine/runtime/QorSingleton.h"

std::list<QorSingletonBase*>& QorSingletonBase::getList() {
    static std::list<QorSingletonBase*> list;
    return list;
}

QorSingletonBase::QorSingletonBase() {
    auto& list = getList();
    mNode = list.insert(list.end(), this);
}

QorSingletonBase::~QorSingletonBase() { getList().erase(mNode); }
