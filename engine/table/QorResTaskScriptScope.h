#pragma once
// The scope that every task-script type is declared in. QorResTaskScript (the
// source resource) derives from it, so the script records are named
// QorResTaskScript::QorClass and so on, while the script core includes only
// this header and never the resource layer.

class QorResTaskScriptScope {
public:
    class QorTaskScript;
    class QorClassBase;
    class QorClass;
    class QorClassSPtr;
    class QorClassTable;
    class QorFunction;
    class QorOVKFuncInfo;
    struct QorVariableDecl;
    class QorStaticVariable;
    class QorSharedVarList;
    class QorTableAccessor;
    class QorTable;
    class QorMacro;
    class QorBuildCPPTypeInfo;
    // The base of inspector event handlers, defined with the window toolkit.
    class QorInspectorHandler;
};
