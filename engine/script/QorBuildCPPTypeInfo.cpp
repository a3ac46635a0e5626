#include "engine/script/QorBuildCPPTypeInfo.h"

QorResTaskScriptScope::QorBuildCPPTypeInfo::~QorBuildCPPTypeInfo() = default;
