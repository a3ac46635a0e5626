#pragma once
// The type infos of the task types' shared pointers. The task classes' own
// type infos are reached through their getOVKStaticTypeInfo.

class QorOVKTypeInfo;

QorOVKTypeInfo& getOVKTaskNodeSPtrTypeInfo();       // "QorTaskNode::SPtr"
QorOVKTypeInfo& getOVKTaskNodeAtomicSPtrTypeInfo(); // "QorTaskNodeAtomic::SPtr"
QorOVKTypeInfo& getOVKTaskSPtrTypeInfo();           // "QorTask::SPtr"
QorOVKTypeInfo& getOVKTaskCoArgsSPtrTypeInfo();     // "QorTask::QorCoArgs::SPtr"
