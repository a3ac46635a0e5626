#pragma once
// A native type as the script compiler sees it: its name, layout, members,
// functions and operators, without the means to make a value. The class
// table keeps a map of them that nothing fills; a value of the type can be
// neither created, copied nor destroyed through it.

#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorString.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>

class QorResTaskScriptScope::QorBuildCPPTypeInfo : public QorOVKTypeInfoImplBase {
public:
    QorBuildCPPTypeInfo(QorOVKTypeInfo* parent, const char* name) : QorOVKTypeInfoImplBase(parent, name) {}
    ~QorBuildCPPTypeInfo() override;

    void registerOperators() override {}
    // Null: there is no native constructor to call.
    void* newValue() const override { return nullptr; }
    void deleteValue(void*) const override {}
    void constructValues(void*, uint32_t) const override {}
    void destructValues(void*, uint32_t) const override {}
    void copyValue(void*, const void*) const override {}
    // The stored layout, held to the 32 bits of the type-info interface.
    uint32_t getSize() const override { return clampTo32(mSize); }
    uint32_t getAlignedSize() const override { return clampTo32(mStride); }

    QorString mText;
    uint64_t mSize = 0;
    uint64_t mStride = 0;

private:
    static uint32_t clampTo32(uint64_t value) { return value > UINT32_MAX ? UINT32_MAX : uint32_t(value); }
};
