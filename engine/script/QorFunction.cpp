#include "engine/script/QorFunction.h"

#include "engine/script/QorClass.h"

QorResTaskScriptScope::QorFunction::QorFunction() = default;
QorResTaskScriptScope::QorFunction::~QorFunction() = default;

QorResTaskScriptScope::QorOVKFuncInfo::QorOVKFuncInfo(QorFunction* function, int32_t index)
    : mFunction(function), mIndex(index) {}

QorResTaskScriptScope::QorOVKFuncInfo::~QorOVKFuncInfo() = default;
