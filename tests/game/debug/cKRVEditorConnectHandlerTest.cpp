#include "game/debug/cKRVEditorConnectHandler.h"

#include "engine/core/QorDTI.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Handler = QorKRVEditorConnectTask::QorConnectHandler;

TEST(cKRVEditorConnectHandlerTest, IsFoundByNameAsAHandlerOfTheEditorLink) {
    QorDTI::buildTree();
    const QorDTI* dti = QorDTI::findByName("cKRVEditorConnectHandler");
    ASSERT_NE(dti, nullptr);
    EXPECT_EQ(dti->getParent(), &Handler::sMyDTI);
    EXPECT_EQ(dti->getExtra(), 0u);
    EXPECT_EQ(Handler::sMyDTI.getParent(), &QorTaskNode::sMyDTI);
    QorTSharedPointer<Handler> handler(dynamic_cast<Handler*>(dti->create()));
    ASSERT_TRUE(handler);
    EXPECT_NE(dynamic_cast<cKRVEditorConnectHandler*>(handler.get()), nullptr);
}

TEST(cKRVEditorConnectHandlerTest, ItsExportFunctionEndsInItsFirstStepAddingNothing) {
    QorTSharedPointer<cKRVEditorConnectHandler> handler(new cKRVEditorConnectHandler());
    handler->stopAllCoroutines();
    QorTSharedPointer<Handler::QorCoArgscoExportFunc> args(new Handler::QorCoArgscoExportFunc());
    args->ext = "keep";
    handler->startCoroutine(&Handler::coExportFunc, args.get(), 1);
    handler->update();
    EXPECT_TRUE(args->isEnd());
    EXPECT_FALSE(args->data);
    EXPECT_STREQ(args->ext.getText(), "keep");
    EXPECT_TRUE(args->isCommon);
    // The edit hooks take anything and change nothing.
    handler->onValueChange(nullptr, "hp");
    handler->onItemSelect(nullptr, "", "");
    handler->onEraseMapElement(nullptr, "m", "k");
}

} // namespace
