#include "game/gimmick/cGmkShutterWork.h"

#include "engine/runtime/QorColor.h"
#include "tests/game/work/WorkFixture.h"

#include <vector>

namespace {

std::vector<int32_t> gShutterSkips;

// Answers its creation value b as its identifier and reports its skips by it.
class IdShutter : public cGmkShutterWork {
public:
    using cGmkShutterWork::cGmkShutterWork;
    int32_t getShutterId() override { return mCreateArg1; }
    void skipMove() override { gShutterSkips.push_back(mCreateArg1); }
};

struct GmkShutterWork : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        gShutterSkips.clear();
    }
    void TearDown() override {
        cGmkShutterWork::clearRegistry();
        WorkFixture::TearDown();
    }
};

TEST_F(GmkShutterWork, TheBaseIgnoresRequestsAndIsAlwaysStill) {
    QorDTI::buildTree();
    EXPECT_EQ(QorDTI::findByName("cGmkShutterWork"), &cGmkShutterWork::sMyDTI);
    EXPECT_EQ(cGmkShutterWork::sMyDTI.getParent(), &cGmkWork::sMyDTI);

    QorTSharedPointer<cGmkShutterWork> shutter(new cGmkShutterWork(1, 2, 3, 4, 0));
    shutter->requestOpen({1});
    shutter->requestClose({0});
    shutter->skipMove();
    EXPECT_TRUE(shutter->isStill());
    EXPECT_FALSE(shutter->checkFlag());
    EXPECT_EQ(shutter->getShutterId(), 0);
    EXPECT_EQ(shutter->mEnd, 0);

    // The blink reaches it through the gimmick broadcast.
    const QorColor dim{0.25f, 0.5f, 0.75f, 1.0f};
    cGmkWork::broadcastBlinkColor(dim);
    EXPECT_EQ(shutter->mModColor, dim);
}

TEST_F(GmkShutterWork, FindByIdTakesTheFirstShutterOfTheGroup) {
    QorTSharedPointer<cGmkWork> plain(new cGmkWork(0, 3, 0, 0, 0));
    QorTSharedPointer<IdShutter> outside(new IdShutter());
    outside->mCreateArg1 = 3;
    QorTSharedPointer<IdShutter> first(new IdShutter(0, 3, 0, 0, 0));
    QorTSharedPointer<IdShutter> second(new IdShutter(0, 3, 0, 0, 0));
    QorTSharedPointer<IdShutter> other(new IdShutter(0, 5, 0, 0, 0));

    EXPECT_EQ(cGmkShutterWork::findById(3), first.get())
        << "not the plain gimmick, nor the one outside the group";
    EXPECT_EQ(cGmkShutterWork::findById(5), other.get());
    EXPECT_EQ(cGmkShutterWork::findById(4), nullptr);
    first.reset();
    EXPECT_EQ(cGmkShutterWork::findById(3), second.get()) << "an ended shutter leaves the group";
}

TEST_F(GmkShutterWork, SkipAllReachesTheLiveShuttersAndErasesTheDead) {
    QorTSharedPointer<IdShutter> a(new IdShutter(0, 1, 0, 0, 0));
    QorTSharedPointer<IdShutter> c(new IdShutter(0, 3, 0, 0, 0));
    {
        QorTSharedPointer<IdShutter> b(new IdShutter(0, 2, 0, 0, 0));
        cGmkShutterWork::registerShutter(c.get());
        cGmkShutterWork::registerShutter(b.get());
        cGmkShutterWork::registerShutter(a.get());
        cGmkShutterWork::registerShutter(c.get());
        cGmkShutterWork::registerShutter(nullptr);
        EXPECT_EQ(cGmkShutterWork::getRegistryEntryCount(), 3u) << "registering again keeps one entry";
    }
    EXPECT_EQ(cGmkShutterWork::getRegistryEntryCount(), 3u) << "the ended shutter leaves a dead entry";
    cGmkShutterWork::skipAll();
    EXPECT_EQ(gShutterSkips, (std::vector<int32_t>{3, 1})) << "registration order";
    EXPECT_EQ(cGmkShutterWork::getRegistryEntryCount(), 2u);

    cGmkShutterWork::clearRegistry();
    cGmkShutterWork::skipAll();
    EXPECT_EQ(gShutterSkips.size(), 2u);
}

} // namespace
