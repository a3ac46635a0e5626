#include "game/gimmick/cGmkWork.h"

#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/runtime/QorColor.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/gimmick/cGmkWork13.h"
#include "game/gimmick/cGmkWorkEvBlock.h"
#include "game/player/cPlWork.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cElectricBlinkEff.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/WorkFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Records the blink colours it is given and the node tag its constructor saw.
class BlinkRecorder : public cGmkWork {
    GMK_DECLARE_DTI(BlinkRecorder)
    BlinkRecorder() = default;
    BlinkRecorder(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
        : cGmkWork(a, b, c, d, nodeTag), mTagInConstructor(mNodeType) {}
    void setBlinkColor(const QorColor& color) override {
        mColors.push_back(color);
        if (mOnBlink) mOnBlink();
    }

    uint32_t mTagInConstructor = 0;
    std::vector<QorColor> mColors;
    std::function<void()> mOnBlink;
};

} // namespace

GMK_DEFINE_DTI(BlinkRecorder, cGmkWork)

namespace {

bool inGimmickGroup(const QorWorkBase* work) {
    const auto& list = getGmkWorkGroup().getWorkList();
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.mWork == work; });
}

template <class T> QorTSharedPointer<T> made(QorObjectBase* object) {
    return QorTSharedPointer<T>(QorDTI::castTo<T>(object));
}

using GmkWork = WorkFixture;

TEST_F(GmkWork, TheFactoriesDifferInNodeTagAndGroupMembership) {
    QorDTI::buildTree();
    EXPECT_EQ(QorDTI::findByName("cGmkWork"), &cGmkWork::sMyDTI);
    EXPECT_EQ(cGmkWork::sMyDTI.getParent(), &cActWork::sMyDTI);

    cGmkWork::SPtr withArgs = made<cGmkWork>(cGmkWork::sMyDTI.createWithArgs(1, 2, 3, 4));
    ASSERT_FALSE(withArgs.isNull());
    EXPECT_EQ(withArgs->getDTI(), &cGmkWork::sMyDTI);
    EXPECT_EQ(withArgs->mCreateArg0, 1);
    EXPECT_EQ(withArgs->mCreateArg3, 4);
    EXPECT_EQ(withArgs->mNodeType, 0u);
    EXPECT_TRUE(inGimmickGroup(withArgs.get()));
    EXPECT_STREQ(withArgs->getParamName(), "DEFAULT_00");

    cGmkWork::SPtr plain = made<cGmkWork>(cGmkWork::sMyDTI.create());
    ASSERT_FALSE(plain.isNull());
    EXPECT_FALSE(inGimmickGroup(plain.get()));

    // A placement hands the row's node tag to the constructor itself.
    QorTSharedPointer<BlinkRecorder> placed =
        made<BlinkRecorder>(BlinkRecorder::sMyDTI.createForPlacement(5, 6, 7, 8, 0xC0FFEEu));
    ASSERT_FALSE(placed.isNull());
    EXPECT_EQ(placed->mTagInConstructor, 0xC0FFEEu);
    EXPECT_EQ(placed->mCreateArg1, 6);
    EXPECT_TRUE(inGimmickGroup(placed.get()));
    EXPECT_STREQ(placed->getParamName(), "DEFAULT_00") << "not overridden";
}

TEST_F(GmkWork, ReflectionNamesTheBaseAndItsSharedPointer) {
    initOVKTypeSystem();
    const QorOVKTypeInfo* type = findOVKTypeInfo("cGmkWork");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getParent(), findOVKTypeInfo("cActWork"));
    EXPECT_NE(findOVKTypeInfo("cGmkWork::SPtr"), nullptr);
    cGmkWork::SPtr work(new cGmkWork());
    EXPECT_EQ(static_cast<QorTaskNode*>(work.get())->getOVKTypeInfo(), type);
}

TEST_F(GmkWork, TheBlinkReachesEveryGimmickOfTheGroupWhileMembersLeave) {
    EXPECT_EQ(cElectricBlinkEff::sBroadcastBlinkColor, &cGmkWork::broadcastBlinkColor) << "installed";
    QorTSharedPointer<QorTaskNode> root(new QorTaskNode());
    QorTSharedPointer<BlinkRecorder> gimmicks[4];
    for (auto& gimmick : gimmicks) {
        gimmick = new BlinkRecorder(0, 0, 0, 0, 0);
        root->addChild(gimmick.get());
    }
    // Outside the group, and a member that is no gimmick.
    QorTSharedPointer<BlinkRecorder> ungrouped(new BlinkRecorder());
    cActWork::SPtr stranger(new cActWork());
    QorWorkGroup::add(&getGmkWorkGroup(), stranger.get());
    root->addChild(stranger.get());
    // The first member ends itself and the third while it is called.
    gimmicks[0]->mOnBlink = [&] {
        gimmicks[2]->detach(true);
        gimmicks[0]->detach(true);
    };

    const QorColor grey{0.3f, 0.3f, 0.3f, 1.0f};
    cGmkWork::broadcastBlinkColor(grey);
    EXPECT_EQ(gimmicks[0]->mColors, std::vector<QorColor>{grey});
    EXPECT_EQ(gimmicks[1]->mColors, std::vector<QorColor>{grey});
    EXPECT_TRUE(gimmicks[2]->mColors.empty()) << "left before its turn";
    EXPECT_EQ(gimmicks[3]->mColors, std::vector<QorColor>{grey}) << "the walk went on";
    EXPECT_TRUE(ungrouped->mColors.empty());
    EXPECT_FALSE(inGimmickGroup(gimmicks[0].get()));

    cGmkWork::broadcastBlinkColor({1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(gimmicks[0]->mColors.size(), 1u);
    EXPECT_EQ(gimmicks[3]->mColors.size(), 2u);
    root->removeAllChildren();
}

// Nothing but the blocks: the map is empty.
const std::vector<std::string> kOpenSky = {"..........", ".........."};

// Falls dy each frame at the movement's place, onto whatever solid box lies below.
class Faller : public cActWork {
public:
    Faller(float x, float y) {
        setMaxSpeed(0.0f, 0.0f, 0.0f);
        mTween.setChannel(QorTween::kPositionX, x);
        mTween.setChannel(QorTween::kPositionY, y);
        AdjustInitializeParams p;
        p.box = {0, 16, 32, 32};
        p.terrainOn = 1;
        p.objectsOn = 1;
        adjustInitialize(p);
        startCoroutine(&Faller::coFall, new QorCoArgscoFall(), kOrderMove);
    }
    CO_FUNC_PROTO(coFall, );
};

CO_FUNC(Faller, coFall) {
    CO_BEGIN(coFall);
    for (;;) {
        mTween.setChannel(QorTween::kPositionY, mTween.getChannel(QorTween::kPositionY) - 20.0f);
        CO_SLEEP(0);
    }
    CO_END;
}

struct GmkWorkEvBlock : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    void TearDown() override {
        stage.reset();
        WorkFixture::TearDown();
    }
    QorTSharedPointer<cGmkWorkEvBlock> makeBlock(int32_t width, int32_t height) {
        QorTSharedPointer<cGmkWorkEvBlock> block(new cGmkWorkEvBlock(9, width, height, 9, 0));
        block->getTween().setChannel(QorTween::kPositionX, 100.0f);
        block->getTween().setChannel(QorTween::kPositionY, 40.0f);
        block->update();
        return block;
    }
    // Where a work falling 20 units from y 70 comes to: 50 in the open.
    float dropAt(float x) {
        QorTSharedPointer<Faller> faller(new Faller(x, 70.0f));
        faller->update();
        return faller->getPos().y;
    }

    QorTSharedPointer<TestChipMap> map{new TestChipMap(kOpenSky, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
};

TEST_F(GmkWorkEvBlock, ASolidBoxOfBByCAtItsPosition) {
    QorTSharedPointer<cGmkWorkEvBlock> block = makeBlock(500, 32);
    EXPECT_EQ(block->mWorkType, 241);
    EXPECT_TRUE(inGimmickGroup(block.get()));
    const QorObjAdjust* box = block->getOwnObjAdjust();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getKindBits(), 0x08000010u);
    // The box is centred on the block: its top at 40 + 16.
    EXPECT_EQ(dropAt(100.0f), 56.0f);
    EXPECT_EQ(dropAt(340.0f), 56.0f) << "the body reaches within 250 of the centre";
    EXPECT_EQ(dropAt(370.0f), 50.0f) << "beside the box it falls on";
}

TEST_F(GmkWorkEvBlock, AZeroSizeStopsNothing) {
    for (const auto& [width, height] : {std::pair{0, 32}, std::pair{500, 0}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        QorTSharedPointer<cGmkWorkEvBlock> block = makeBlock(width, height);
        EXPECT_EQ(dropAt(100.0f), 50.0f);
        EXPECT_EQ(dropAt(300.0f), 50.0f);
    }
}

TEST_F(GmkWorkEvBlock, ItNeverEndsByItself) {
    QorTSharedPointer<cGmkWorkEvBlock> block = makeBlock(64, 64);
    for (int frame = 0; frame < 600; ++frame) ASSERT_FALSE(block->update());
    EXPECT_EQ(block->mEnd, 0);
    QorTSharedPointer<cGmkWorkEvBlock> plain = made<cGmkWorkEvBlock>(cGmkWorkEvBlock::sMyDTI.create());
    EXPECT_EQ(plain->getOwnObjAdjust(), nullptr);
    EXPECT_FALSE(inGimmickGroup(plain.get()));
    EXPECT_EQ(cGmkWorkEvBlock::sMyDTI.getParent(), &cGmkWork::sMyDTI);
}

// The player's hold prompt makes its board through the hook the gimmicks install.
struct GmkWork13 : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create()->makeCurrent(&scene->mContext);
    }
    void TearDown() override {
        scene->mContext.detachRootChildren();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
};

TEST_F(GmkWork13, ThePlayersBoardShowsItsEntryOnTheLayerUntilItIsEnded) {
    ASSERT_EQ(cPlWork::sCreateTutorialBoard, &cGmkWork13::createBoard);
    const QorTSharedPointer<cWork> made = cPlWork::sCreateTutorialBoard(cPlWork::kHoldPromptEntry, 3, 1);
    cGmkWork13* board = QorDTI::castTo<cGmkWork13>(static_cast<QorObjectBase*>(made.get()));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getEntry(), 10);
    EXPECT_EQ(board->mDisplayMode, 1);
    EXPECT_TRUE(inGimmickGroup(board));
    ASSERT_EQ(board->getParent(), scene->mContext.getTaskRoot(3));

    board->end();
    EXPECT_TRUE(board->mEnd != 0);
}

} // namespace
