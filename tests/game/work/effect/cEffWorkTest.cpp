#include "engine/core/QorOVKTypeRegistry.h"
#include "game/work/effect/cEffWork00.h"
#include "game/work/effect/cEffWork01.h"
#include "game/work/effect/cEffWork04.h"
#include "game/work/effect/cEffWork06.h"
#include "game/work/effect/cEffWorkPlCommon.h"
#include "game/work/effect/cEffWorkScreen.h"
#include "tests/game/work/effect/EffectFixture.h"

namespace {

using EffectBase = EffectFixture;

TEST_F(EffectBase, ClassFactoriesKeepTheCreationValuesAndClearTheFifthWord) {
    struct Case {
        const cWorkDTI* dti;
        const char* name;
        const QorDTI* parent;
        int32_t fourth;
    };
    // The effects made from three values take 0 as the fourth.
    const Case cases[] = {{&cEffWork::sMyDTI, "cEffWork", &cActWork::sMyDTI, 4},
                          {&cEffWork00::sMyDTI, "cEffWork00", &cEffWork::sMyDTI, 0},
                          {&cEffWork01::sMyDTI, "cEffWork01", &cEffWork::sMyDTI, 0},
                          {&cEffWork04::sMyDTI, "cEffWork04", &cEffWork::sMyDTI, 4},
                          {&cEffWork06::sMyDTI, "cEffWork06", &cEffWork::sMyDTI, 0},
                          {&cEffWorkPlCommon::sMyDTI, "cEffWorkPlCommon", &cEffWork::sMyDTI, 0},
                          {&cEffWorkScreen::sMyDTI, "cEffWorkScreen", &cEffWork::sMyDTI, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.dti->getName(), c.name);
        EXPECT_EQ(c.dti->getParent(), c.parent);
        QorTSharedPointer<cEffWork> made(QorDTI::castTo<cEffWork>(c.dti->createWithArgs(1, 2, 3, 4)));
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made->getDTI(), c.dti);
        EXPECT_EQ(made->mCreateArg0, 1);
        EXPECT_EQ(made->mCreateArg1, 2);
        EXPECT_EQ(made->mCreateArg2, 3);
        EXPECT_EQ(made->mCreateArg3, c.fourth);
        EXPECT_EQ(made->mNodeType, 0u);
        QorTSharedPointer<cEffWork> plain(QorDTI::castTo<cEffWork>(c.dti->create()));
        EXPECT_EQ(plain->mCreateArg0, 0);
    }
}

TEST_F(EffectBase, EveryEffectReflectsAsTheBaseAndTheFirstRegistrationStays) {
    initOVKTypeSystem();
    QorOVKTypeInfo* type = findOVKTypeInfo("cEffWork");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getParent(), findOVKTypeInfo("cActWork"));
    EXPECT_NE(findOVKTypeInfo("cEffWork::SPtr"), nullptr);
    const cWorkDTI* const dtis[] = {&cEffWork::sMyDTI,   &cEffWork00::sMyDTI, &cEffWork01::sMyDTI,
                                    &cEffWork04::sMyDTI, &cEffWork06::sMyDTI, &cEffWorkPlCommon::sMyDTI,
                                    &cEffWorkScreen::sMyDTI};
    for (const cWorkDTI* dti : dtis) {
        SCOPED_TRACE(dti->getName());
        QorTSharedPointer<cEffWork> made(QorDTI::castTo<cEffWork>(dti->create()));
        EXPECT_EQ(static_cast<QorTaskNode*>(made.get())->getOVKTypeInfo(), type);
    }

    static QorOVKTypeNode again{nullptr, calcNameHash("cEffWork"), findOVKTypeInfo("cActWork")};
    registerOVKTypeNode(again);
    EXPECT_EQ(findOVKTypeInfo("cEffWork"), type);
}

TEST_F(EffectBase, WithoutTaskRootsAnEffectIsMadeButHangsNowhere) {
    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    QorTSharedPointer<cEffWork01> effect =
        Eff::createEffWork01(cEffWork01::CreateParams(2, {5.0f, 6.0f, 0.0f}));
    ASSERT_FALSE(effect.isNull());
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(effect->mParentParams, nullptr);
    EXPECT_EQ(effect->mRootIndex, 8);
    frame();
    EXPECT_EQ(effect->mActionHash, 0u) << "never stepped";
    EXPECT_TRUE(sequencesOf(effect.get()).empty());
}

TEST_F(EffectBase, ASequenceTheResourceLacksEndsTheEffectInItsFirstUpdate) {
    load(tools::sampleEffectResources()[0], "ガードエフェクト");
    QorTSharedPointer<cEffWork01> effect = Eff::createEffWork01(cEffWork01::CreateParams(2, {}));
    QorSSceneContext::QorTaskRoot* root = context.getTaskRoot(8);
    ASSERT_EQ(effect->getParent(), root);
    frame();
    ASSERT_NE(sequenceOf(effect.get()), nullptr);
    EXPECT_EQ(sequenceOf(effect.get())->getPlayer(), nullptr);
    EXPECT_EQ(effect->mEnd, 1);
    EXPECT_EQ(effect->getParent(), root) << "still there for this frame";
    frame();
    EXPECT_EQ(effect->getParent(), nullptr);
}

} // namespace
