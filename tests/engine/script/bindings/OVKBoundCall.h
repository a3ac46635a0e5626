#pragma once
// Calls into bound classes as the script machine makes them: the function is
// found under the key a call with arguments of the given registered types
// gives, and every argument is a value reference to its element.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

inline const QorOVKFunctionEntry* findBoundFunction(const QorOVKTypeInfo& type, const std::string& name,
                                                    const std::vector<const char*>& argTypes) {
    std::string key = name;
    for (const char* argType : argTypes) key += std::string(" ") + findOVKTypeInfo(argType)->getNameText();
    return type.findFunction(calcNameHash(key.c_str()), nullptr);
}

inline QorOVKVariable refTo(const char* type, void* data) {
    return QorOVKVariable{findOVKTypeInfo(type), 1, 0, data, 1};
}

// One call; the arguments are given as (type, address) pairs.
struct BoundArg {
    const char* type;
    void* data;
};
inline void callBound(const QorOVKTypeInfo& type, void* object, const char* name, void* result,
                      std::initializer_list<BoundArg> args = {}) {
    std::vector<QorOVKVariable> refs;
    std::string key = name;
    for (const BoundArg& arg : args) {
        refs.push_back(refTo(arg.type, arg.data));
        key += std::string(" ") + findOVKTypeInfo(arg.type)->getNameText();
    }
    const QorOVKFunctionEntry* entry = type.findFunction(calcNameHash(key.c_str()), nullptr);
    ASSERT_NE(entry, nullptr) << key;
    entry->mCallback(object, result, refs.empty() ? nullptr : refs.data());
}

// Checks the declared function: found by its key, with its result type and static flag.
struct BoundFunction {
    const char* name;
    std::vector<const char*> argTypes;
    const char* resultType;
    bool isStatic;
};
inline void expectBoundFunctions(const QorOVKTypeInfo& type, std::initializer_list<BoundFunction> functions) {
    for (const BoundFunction& f : functions) {
        SCOPED_TRACE(f.name);
        const QorOVKFunctionEntry* entry = findBoundFunction(type, f.name, f.argTypes);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->mParams.size(), f.argTypes.size() + 1);
        EXPECT_EQ(entry->mParams[0].mTypeHash, calcNameHash(f.resultType));
        EXPECT_EQ(entry->mStatic, f.isStatic ? 1 : 0);
    }
}

// Checks the declared "sint32" members: name, offset and the value they hold.
struct BoundMember {
    const char* name;
    uint32_t offset;
    int32_t value;
};
inline void expectLocationMembers(const QorOVKTypeInfo& type, const void* object,
                                  std::initializer_list<BoundMember> members) {
    for (const BoundMember& m : members) {
        SCOPED_TRACE(m.name);
        const QorOVKMemberEntry* entry = type.findMember(calcNameHash(m.name), nullptr);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mTypeHash, calcNameHash("sint32"));
        EXPECT_EQ(entry->mConst, 0);
        EXPECT_EQ(entry->mCount, 1u);
        EXPECT_EQ(entry->mOffset, m.offset);
        int32_t held = 0;
        std::memcpy(&held, static_cast<const char*>(object) + entry->mOffset, sizeof held);
        EXPECT_EQ(held, m.value);
    }
}
