#include "game/gimmick/cGmkWork14.h"

#include "engine/core/QorDTI.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

using SequenceDisplayWork = GimmickFixture;

TEST_F(SequenceDisplayWork, ShowsMainFromTheFirstFrameUntilEndedFromOutside) {
    QorDTI::buildTree();
    const cWorkDTI* dti = cWorkDTI::fromDTI(QorDTI::findByName("cGmkWork14"));
    ASSERT_NE(dti, nullptr);
    QorTSharedPointer<cGmkWork14> work(dynamic_cast<cGmkWork14*>(dti->createWithArgs(1, 2, 3, 4)));
    ASSERT_TRUE(work);
    EXPECT_EQ(work->mWorkType, 47);
    EXPECT_EQ(work->mNodeType, 0u);
    QorTSharedPointer<QorObjSeq> seq(work->mSeq);
    ASSERT_TRUE(seq);
    EXPECT_EQ(sequenceOf(work.get()), seq.get()) << "a child of the work";
    EXPECT_EQ(seq->getDrawPriority(), 168);
    add(work.get());
    frames(300);
    EXPECT_FALSE(work->mFinished) << "it never ends by itself";
    EXPECT_FALSE(seq->mFinished);
    EXPECT_EQ(seq->getParent(), work.get());

    work->requestDestroy();
    frames(1);
    EXPECT_TRUE(work->mFinished);
    EXPECT_EQ(work->getParent(), nullptr);
    EXPECT_EQ(seq->getParent(), work.get()) << "the sequence leaves the tree with the work";
}

} // namespace
