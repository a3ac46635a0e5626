#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorObject.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorOVKSharedVariable.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptVariables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Counted : public QorObject {
public:
    explicit Counted(int* deaths) : mDeaths(deaths) {}
    ~Counted() override { ++*mDeaths; }
    int* mDeaths;
};
using CountedPtr = QorTSharedPointer<Counted>;

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(countedPtrType, Counted, "test::ScriptVariable::Counted::SPtr")

QorOVKTypeInfo* sint32Type() {
    return &OVKSInt32::getOVKStaticTypeInfo();
}

int32_t elementAt(const QorOVKVariable& variable, uint32_t index) {
    return *static_cast<const int32_t*>(variable.getElementAddress(index));
}

TEST(QorOVKSharedVariableTest, BorrowedVariableNeitherOwnsNorFreesItsData) {
    int32_t values[3] = {4, 5, 6};
    QorOVKVariable value{sint32Type(), 3, 2, values, 0};
    QorOVKSharedVariable::SPtr borrowed(new QorOVKSharedVariable(value));
    EXPECT_TRUE(borrowed->isBorrowed());
    EXPECT_EQ(borrowed->mData, values);
    EXPECT_EQ(borrowed->mIndex, 0u);
    EXPECT_EQ(borrowed->mReference, 1);
    borrowed.reset();
    EXPECT_EQ(values[0], 4);
    EXPECT_EQ(values[2], 6);

    QorOVKVariable empty{sint32Type(), 0, 0, values, 0};
    QorOVKSharedVariable::SPtr none(new QorOVKSharedVariable(empty));
    EXPECT_EQ(none->mData, nullptr);
    EXPECT_EQ(none->getAddress(), nullptr);
}

TEST(QorOVKSharedVariableTest, OwnedVariableConstructsAndDestroysItsElements) {
    int deaths = 0;
    CountedPtr held(new Counted(&deaths));
    {
        QorOVKSharedVariable::SPtr owned(new QorOVKSharedVariable(&countedPtrType(), 2));
        EXPECT_FALSE(owned->isBorrowed());
        auto* pointers = static_cast<CountedPtr*>(owned->mData);
        EXPECT_TRUE(pointers[0].isNull());
        EXPECT_TRUE(pointers[1].isNull());
        pointers[1] = held;
    }
    EXPECT_EQ(held->getRefCount(), 1);
    held.reset();
    EXPECT_EQ(deaths, 1);

    QorOVKSharedVariable::SPtr empty(new QorOVKSharedVariable(sint32Type(), 0));
    EXPECT_EQ(empty->mData, nullptr);
}

TEST(QorOVKSharedVariableTest, AssignElementsCopiesTheSmallerCount) {
    struct Case {
        uint32_t destination;
        uint32_t source;
    };
    for (const Case& c : {Case{3, 5}, Case{5, 3}}) {
        QorOVKSharedVariable::SPtr source(new QorOVKSharedVariable(sint32Type(), c.source));
        for (uint32_t i = 0; i < c.source; ++i) static_cast<int32_t*>(source->mData)[i] = int32_t(i) + 10;
        QorOVKSharedVariable::SPtr destination(new QorOVKSharedVariable(sint32Type(), c.destination));
        std::memset(destination->mData, 0xFF, c.destination * sizeof(int32_t));
        assignElements(*destination, *source);
        for (uint32_t i = 0; i < c.destination; ++i)
            EXPECT_EQ(elementAt(*destination, i), i < 3 ? int32_t(i) + 10 : -1) << c.destination << " " << i;
    }
}

TEST(QorOVKSharedVariableTest, ClonesCopyAllElementsOrTheFirstWhateverTheIndex) {
    int32_t values[3] = {7, 8, 9};
    QorOVKVariable value{sint32Type(), 3, 2, values, 1};

    QorOVKSharedVariable::SPtr all = cloneVariable(value);
    ASSERT_EQ(all->mCount, 3u);
    EXPECT_NE(all->mData, values);
    EXPECT_EQ(elementAt(*all, 0), 7);
    EXPECT_EQ(elementAt(*all, 2), 9);

    QorOVKSharedVariable::SPtr first = cloneFirstElement(value);
    ASSERT_EQ(first->mCount, 1u);
    EXPECT_FALSE(first->isBorrowed());
    EXPECT_EQ(elementAt(*first, 0), 7);

    QorOVKVariable empty{sint32Type(), 0, 0, nullptr, 1};
    EXPECT_TRUE(cloneFirstElement(empty).isNull());
    EXPECT_EQ(getVariable(nullptr), nullptr);
}

TEST(QorStaticVariableTest, NamesJoinClassAndVariableWithNothingBetween) {
    QorResTaskScript::QorStaticVariable::SPtr variable(
        new QorResTaskScript::QorStaticVariable(sint32Type(), 4, "Enemy", "hp"));
    EXPECT_STREQ(variable->getQualifiedName().getText(), "Enemy::hp");
    EXPECT_STREQ(variable->getInitializerName().getText(), "hpOVKStaticInitializer");
    EXPECT_FALSE(variable->isBorrowed());
    EXPECT_EQ(variable->mCount, 4u);
    EXPECT_EQ(variable->mValue32, -1);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(elementAt(*variable, i), 0);
}

} // namespace
