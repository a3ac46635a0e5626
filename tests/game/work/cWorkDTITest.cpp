#include "game/work/cWorkDTI.h"
#include "engine/core/QorObject.h"

#include <gtest/gtest.h>

namespace {

// A stand-in work: the real work chain keeps its four creation values the same way.
class TestWork : public QorObject {
    WORK_DECLARE_DTI(TestWork)
    TestWork() : mDefaulted(true) {}
    TestWork(int32_t a, int32_t b, int32_t c, int32_t d) : mArgs{a, b, c, d} {}
    int32_t mArgs[4] = {};
    bool mDefaulted = false;
};

} // namespace

WORK_DEFINE_DTI(TestWork, QorObject)

namespace {

cWorkDTI gPlainWorkDTI("TestPlainWork", &QorObject::sMyDTI, 0);

TEST(cWorkDTI, FactoriesBuildByClassName) {
    QorDTI::buildTree();
    const cWorkDTI* dti = cWorkDTI::fromDTI(QorDTI::findByName("TestWork"));
    ASSERT_EQ(dti, &TestWork::sMyDTI);
    EXPECT_EQ(dti->getExtra(), 0u);
    EXPECT_TRUE(dti->isKindOf(&QorObject::sMyDTI));

    QorTSharedPointer<TestWork> made(QorDTI::castTo<TestWork>(dti->createWithArgs(1, -2, 3, 0x7FFFFFFF)));
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made->mArgs[0], 1);
    EXPECT_EQ(made->mArgs[1], -2);
    EXPECT_EQ(made->mArgs[2], 3);
    EXPECT_EQ(made->mArgs[3], 0x7FFFFFFF);
    EXPECT_FALSE(made->mDefaulted);

    QorTSharedPointer<TestWork> plain(QorDTI::castTo<TestWork>(dti->create()));
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(plain->mDefaulted);
    EXPECT_EQ(plain->mArgs[0], 0);
}

TEST(cWorkDTI, PlainDescriptorMakesNothing) {
    EXPECT_EQ(gPlainWorkDTI.create(), nullptr);
    EXPECT_EQ(gPlainWorkDTI.createWithArgs(1, 2, 3, 4), nullptr);
    // Descriptors of other classes are not work descriptors.
    EXPECT_EQ(cWorkDTI::fromDTI(&QorObject::sMyDTI), nullptr);
    EXPECT_EQ(cWorkDTI::fromDTI(nullptr), nullptr);
}

} // namespace
