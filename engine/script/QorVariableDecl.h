#pragma once
// The declaration of one member variable of a script class, or of one
// parameter or local variable of a script function, as the build gives it.

#include "engine/core/QorString.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>

struct QorResTaskScriptScope::QorVariableDecl {
    uint32_t mTypeHash = 0;
    QorString mOwner;         // the declaring class
    QorString mQualifiedName; // unique among one instance's variables
    QorString mName;          // its hash is the declaration's map key
    QorString mText;
    uint32_t mIndex = 0; // place in the instance's variable list
    uint32_t mCount = 1; // array length; 1 for a scalar
    uint32_t mValue0 = 0;
    uint32_t mValue1 = 2;
    uint8_t mFlags[6] = {};

    static constexpr int kFlagReference = 3; // a parameter passed by reference
    bool isReference() const { return mFlags[kFlagReference] != 0; }
};
