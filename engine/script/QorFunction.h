#pragma once
// A compiled script function with the declarations the virtual machine needs
// to run it, and the function info through which a class reaches it at a slot
// index.

#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/table/QorResTaskScriptScope.h"
#include "engine/script/QorVariableDecl.h"

#include <cstdint>
#include <map>
#include <vector>

class QorResTaskScriptScope::QorFunction : public QorTSharedInstance<QorFunction> {
public:
    using SPtr = QorTSharedPointer<QorFunction>;

    QorFunction();
    ~QorFunction() override;
    QorFunction(const QorFunction&) = delete;
    QorFunction& operator=(const QorFunction&) = delete;

    const QorString& getName() const { return mTexts[0]; }
    // The signature holds the result first.
    uint32_t getParamCount() const {
        return mSignature.empty() ? 0 : static_cast<uint32_t>(mSignature.size() - 1);
    }

    int32_t mKind = 2;
    QorString mTexts[10]; // the name, a second text from the build, then unused
    std::map<uint32_t, QorTSharedPointer<QorClassBase>> mReferencedClasses;
    uint64_t mValue64 = 0;
    uint32_t mValue32 = 0;
    std::vector<uint8_t> mCode;
    // Offset of the block run when the coroutine is torn down; 0 for none.
    uint32_t mPostProcessEntry = 0;
    std::map<uint32_t, QorVariableDecl> mLocalVariables;
    // The parameters first, in parameter order; points into mLocalVariables.
    std::vector<QorVariableDecl*> mVariableOrder;
    QorOVKParamList mSignature;
    uint32_t mTemporarySize = 0;
    uint32_t mVariableSize = 0;
    uint32_t mValue32b = 0;
    uint32_t mNameHash = 0; // key of the function's info in its class
    uint8_t mFlag = 0;
};

class QorResTaskScriptScope::QorOVKFuncInfo : public QorTSharedInstance<QorOVKFuncInfo> {
public:
    using SPtr = QorTSharedPointer<QorOVKFuncInfo>;

    QorOVKFuncInfo(QorFunction* function, int32_t index);
    ~QorOVKFuncInfo() override;

    QorFunction::SPtr mFunction;
    int32_t mIndex; // slot within the class
};
