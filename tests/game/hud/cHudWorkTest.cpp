#include "game/hud/cHudWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "tests/game/hud/HudFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// A piece with two actions and a companion of the first, recording the
// announcements and the clean-up steps of its coroutines.
class ActionPiece : public cHudWork {
public:
    void onChangeAction(uint32_t hash, const char* name) override { announced.emplace_back(hash, name); }

    CO_FUNC_PROTO(coActionOpen, int32_t frames = 0;);
    CO_FUNC_PROTO(coActionClose, );
    CO_FUNC_PROTO(coCompanion, );

    QorTSharedPointer<QorCoArgscoActionOpen> open(int32_t frames) {
        auto record = HUD_CHANGE_ACTION(coActionOpen, {.frames = frames});
        startCoroutine(&ActionPiece::coCompanion, new QorCoArgscoCompanion(), kGroupActionCompanion);
        return record;
    }
    QorTSharedPointer<QorCoArgscoActionClose> close() { return HUD_CHANGE_ACTION(coActionClose); }

    std::vector<std::pair<uint32_t, std::string>> announced;
    std::vector<std::string> steps;
    uint32_t actionSeenAtCleanUp = 1;
};

CO_FUNC(ActionPiece, coActionOpen) {
    CO_BEGIN(coActionOpen);
    while (coArgs.frames-- > 0) {
        steps.push_back("open");
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    actionSeenAtCleanUp = mActionHash;
    CO_END;
}

CO_FUNC(ActionPiece, coActionClose) {
    CO_BEGIN(coActionClose);
    steps.push_back("close");
    CO_END;
}

CO_FUNC(ActionPiece, coCompanion) {
    CO_BEGIN(coCompanion);
    for (;;) {
        steps.push_back("companion");
        CO_SLEEP(0);
    }
    CO_END;
}

const uint32_t kRoot = calcNameHash("Root");
const uint32_t kMain = calcNameHash(tools::kSampleHudLayoutSequence);

QorSceneGraph::QorShaderSet* interfaceSet(uint32_t hash) {
    auto* resource =
        dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
    return resource ? resource->findShaderSet(hash) : nullptr;
}

QorSceneGraph::QorShaderSet* rootSet(QorObjSeq* seq) {
    QorObjSeq::QorNode* node = seq->findNode(kRoot);
    return node ? node->mSprite->mShaderSet.get() : nullptr;
}

using HudWork = HudFixture;

TEST_F(HudWork, DescriptorAndFactoriesShapeAWorkWithoutStateOfItsOwn) {
    static_assert(sizeof(cHudWork) == sizeof(cWork));
    EXPECT_STREQ(cHudWork::sMyDTI.getName(), "cHudWork");
    EXPECT_EQ(cHudWork::sMyDTI.getParent(), &cWork::sMyDTI);
    EXPECT_EQ(cHudWork::sMyDTI.getObjectSize(), sizeof(cHudWork));

    QorTSharedPointer<cHudWork> made(static_cast<cHudWork*>(cHudWork::sMyDTI.createWithArgs(1, 2, 3, 4)));
    EXPECT_EQ(made->getDTI(), &cHudWork::sMyDTI);
    EXPECT_EQ(
        (std::vector<int32_t>{made->mCreateArg0, made->mCreateArg1, made->mCreateArg2, made->mCreateArg3}),
        (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(made->mNodeType, 0u);
    QorTSharedPointer<cHudWork> plain(static_cast<cHudWork*>(cHudWork::sMyDTI.create()));
    EXPECT_EQ(plain->mCreateArg0, 0);
    EXPECT_EQ(QorTSharedPointer<cHudWork>(new cHudWork(0, 0, 0, 0, 9))->mNodeType, 9u);
}

TEST_F(HudWork, AfterItsConstructionAPieceRunsAtFullSpeedWithItsOwnColoursAndNoPostProcess) {
    struct Row {
        bool finished;
        bool keepInheritance;
        float timeScale;
        float red;
        float x;
    };
    // The parent runs at a quarter speed, tinted half red; the tween moves x to 50.
    for (const Row& row : {Row{false, false, 0.5f, 0.5f, 50.0f}, Row{true, false, 2.0f, 1.0f, 0.0f},
                           Row{true, true, 0.5f, 0.5f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << row.finished << row.keepInheritance);
        QorObjParams parent;
        parent.mSpeed = 0.25f;
        parent.mModColor = {0.5f, 1.0f, 1.0f, 1.0f};
        QorTSharedPointer<cHudWork> piece(new cHudWork);
        piece->mParentParams = &parent;
        if (row.finished) piece->finishHudConstruction(row.keepInheritance);
        hudRoot()->addChild(piece.get());
        piece->getTween().setChannel(QorTween::kPositionX, 50.0f);
        step(1, 2.0f);
        EXPECT_EQ(piece->getTimeScale(), row.timeScale);
        EXPECT_EQ(piece->getWorldModColor().r, row.red);
        EXPECT_EQ(piece->mLocalMatrix.getPosition().x, row.x) << "only the post-process writes the tween";
        piece->detach(false);
    }
}

TEST_F(HudWork, TheActionSwitchEndsTheActionAndItsCompanionsAndHandsBackTheRecord) {
    auto piece = addTopLevel(new ActionPiece);
    const auto opening = piece->open(5);
    step();
    EXPECT_EQ(piece->steps, (std::vector<std::string>{"open", "companion"}));
    EXPECT_FALSE(opening->isEnd());
    EXPECT_EQ(piece->mActionHash, calcNameHash("coActionOpen"));

    const auto closing = piece->close();
    EXPECT_TRUE(opening->isEnd()) << "the open was ended by the switch";
    EXPECT_EQ(piece->actionSeenAtCleanUp, 0u) << "its clean-up sees no current action";
    EXPECT_EQ(piece->mActionHash, calcNameHash("coActionClose"));
    EXPECT_EQ(piece->announced, (std::vector<std::pair<uint32_t, std::string>>{
                                    {calcNameHash("coActionOpen"), "coActionOpen"},
                                    {calcNameHash("coActionClose"), "coActionClose"}}));
    piece->steps.clear();
    step(2);
    EXPECT_EQ(piece->steps, (std::vector<std::string>{"close"})) << "the companion of 384 ended too";
    EXPECT_TRUE(closing->isEnd());
}

TEST_F(HudWork, ChildPiecesTakeTheOwnersWordLayerAndBlockAsItsLastChild) {
    auto owner = addTopLevel(new cHudWork(0, 0, 0, 0, 0x5A));
    QorTSharedPointer<cHudWork> first(new cHudWork), second(new cHudWork);
    owner->addHudChild(first.get());
    owner->addHudChild(second.get());
    for (cHudWork* piece : {first.get(), second.get()}) {
        EXPECT_EQ(piece->mNodeType, 0x5Au);
        EXPECT_EQ(piece->mRootIndex, cHudWork::kHudLayer);
        EXPECT_EQ(piece->getParent(), owner.get());
        EXPECT_EQ(piece->mParentParams, static_cast<QorObjParams*>(owner.get()));
    }
    EXPECT_EQ(owner->getLast(), second.get());

    // Hiding the owner hides its pieces.
    owner->mVisible = 0;
    step();
    EXPECT_FALSE(second->isWorldVisible());
}

TEST_F(HudWork, TopLevelWorksHangUnderTheInterfaceRootBlockElseTheLayersOwn) {
    auto piece = addTopLevel(new cHudWork);
    EXPECT_EQ(piece->getParent(), hudRoot());
    EXPECT_EQ(hudRoot()->getLast(), piece.get());
    EXPECT_EQ(piece->mRootIndex, 19);
    EXPECT_EQ(piece->mParentParams, scene->mRenderingInfo->getInterfacePassParams());

    setCurrentRenderingInfo(nullptr);
    auto bare = addTopLevel(new cHudWork);
    EXPECT_EQ(bare->mParentParams, static_cast<QorObjParams*>(hudRoot()));
}

TEST_F(HudWork, ALayoutPlaysOnTheInterfaceListWithTheInterfaceShaderOnItsRoot) {
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt);
        auto piece = addTopLevel(new cHudWork);
        QorObjParams layout;
        layout.mParentParams = piece.get();
        const QorString player("main");
        QorObjSeq* seq = piece->createHudLayout(tools::kSampleHudLayoutKey, &layout,
                                                cHudWork::kHudLayoutPriority, kMain, player, alt);
        EXPECT_EQ(seq->getParent(), piece.get());
        EXPECT_EQ(seq->mParentParams, &layout);
        EXPECT_EQ(seq->getDrawList(), scene->mRenderingInfo->getInterfaceGraph());
        EXPECT_EQ(seq->getDrawPriority(), 224);
        ASSERT_NE(seq->getPlayer(), nullptr);
        const uint32_t set = alt ? cHudWork::kInterfaceShaderSetAlt : cHudWork::kInterfaceShaderSet;
        ASSERT_NE(interfaceSet(set), nullptr);
        EXPECT_EQ(rootSet(seq), interfaceSet(set));
        EXPECT_EQ(seq->mInheritFlags & (QorObjParams::kInheritAddColor | QorObjParams::kInheritSpeed), 0);
        EXPECT_NE(seq->mInheritFlags & QorObjParams::kInheritModColor, 0) << "the fade passes down";
        step();
        piece->detach(false);
    }
}

TEST_F(HudWork, ALayoutWithoutItsAnimationOrResourceIsMadeWithoutThatPart) {
    auto piece = addTopLevel(new cHudWork);
    const QorString player("main");
    QorObjSeq* missing = piece->createHudLayout(tools::kSampleHudLayoutKey, nullptr, 224, 0x1234, player);
    EXPECT_EQ(missing->getPlayer(), nullptr);
    EXPECT_EQ(missing->findNode(kRoot), nullptr);
    QorObjSeq* noResource = piece->createHudLayout(0xBAD0BAD0u, nullptr, 224, kMain, player);
    EXPECT_EQ(noResource->getPlayer(), nullptr);
    step(2);
}

TEST_F(HudWork, TheShaderOperationsGiveTheNamedNodeTheirSet) {
    auto piece = addTopLevel(new cHudWork);
    QorObjSeq* seq = piece->createObjSeqUi(tools::kSampleHudLayoutKey, nullptr);
    seq->playSequence(kMain, QorString("main"), 0, 0.0f);
    hudNodeInterfaceShaderAlt(seq, kRoot);
    EXPECT_EQ(rootSet(seq), interfaceSet(0x0E52FF82u));
    hudNodeInterfaceShader(seq, kRoot);
    EXPECT_EQ(rootSet(seq), interfaceSet(0xEE5D2410u));
    hudNodeInterfaceShaderAlt(seq, calcNameHash("Missing"));
    hudNodeInterfaceShader(nullptr, kRoot);
    EXPECT_EQ(rootSet(seq), interfaceSet(0xEE5D2410u));
}

TEST_F(HudWork, TheLanguageIndexIsTheResolversAndFollowsItsChanges) {
    EXPECT_EQ(getCurrentLanguageIndex(), 1);
    suffix->setLanguage(10);
    EXPECT_EQ(getCurrentLanguageIndex(), 10);
}

TEST_F(HudWork, TheFixtureRecordsCuesAndVoiceNumbersAsPiecesPlayThem) {
    auto piece = addTopLevel(new cHudWork);
    cWork::PlayerHandle handle;
    piece->playSe(handle, 0x8000594FEBA9ull, 0.0f, 128, false);
    piece->playVoiceById(handle, 502, 2.0f, 128, false);
    EXPECT_EQ(cues, (std::vector<uint64_t>{0x8000594FEBA9ull}));
    step(4, 0.5f);
    EXPECT_EQ(cues.size(), 1u) << "two frames of HUD time are four steps at half speed";
    step();
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(voiceNumbers(), (std::vector<uint32_t>{502}));
}

} // namespace
