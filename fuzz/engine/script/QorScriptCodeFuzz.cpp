// Runs any bytes as the code of a script function: the load check, then (even
// for refused code) three frames of the interpreter and a stop.

#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorFunction.h"
#include "engine/script/QorOVKCode.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptVariables.h"

#include <cstring>

using Scope = QorResTaskScriptScope;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sReady = [] {
        initOVKTypeSystem();
        // Give the first indexes to a few operators, so code can name them.
        for (uint32_t code = OVKOpPreInc; code <= OVKOpOrAssign; ++code) {
            const uint32_t key = QorOVKNativeTable::getOperandCount(code) == 2
                                     ? OVKSInt32::getOVKStaticTypeInfo().getNameHash()
                                     : 0;
            QorOVKNativeTable::addOperator(OVKSInt32::getOVKStaticTypeInfo(), code, key);
        }
        return true;
    }();
    (void)sReady;
    if (size < 8) return 0;
    Scope::QorFunction::SPtr function(new Scope::QorFunction());
    function->mTemporarySize = data[0];
    function->mVariableSize = data[1];
    function->mPostProcessEntry = static_cast<uint32_t>(data[2]) * 8;
    function->mSignature.push_back(
        {OVKSInt32::getOVKStaticTypeInfo().getNameHash(), 0, static_cast<uint8_t>(data[3] & 1), 0});
    function->mCode.assign(data + 8, data + size);
    QorString error;
    checkOVKFunctionCode(*function, error);

    QorTSharedPointer<Scope::QorTaskScript> task(new Scope::QorTaskScript());
    QorTSharedPointer<Scope::QorSharedVarList> members(new Scope::QorSharedVarList());
    members->mVariables.push_back(new QorOVKSharedVariable(&OVKSInt32::getOVKStaticTypeInfo(), 2));
    QorTSharedPointer<Scope::QorTaskScript::QorCoArgscoProcFunc> record(
        new Scope::QorTaskScript::QorCoArgscoProcFunc());
    record->pThis = task.get();
    record->pFunction = function;
    record->pMemberVarList = members;
    int32_t result = 0;
    record->retValue = {&OVKSInt32::getOVKStaticTypeInfo(), 1, 0, &result, 1};
    task->startCoroutine(&Scope::QorTaskScript::coProcFunc, record.get(), 0, false);
    for (int frame = 0; frame < 3; ++frame) task->update();
    task->stopAllCoroutines();
    task->update();
    return 0;
}
