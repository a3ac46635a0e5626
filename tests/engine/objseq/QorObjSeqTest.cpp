#include "engine/objseq/QorObjSeq.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjSeqHitRect.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorDefaultSeqSetup.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/graphics/QorPaletteAnimePlayer.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorScroll.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSceneObjSeq.h"
#include "tests/engine/graphics/RecordedCommands.h"
#include "tools/ObjSeqWriter.h"
#include "tools/ScrollMapWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using tools::ObjSeqKey;
using tools::ObjSeqNode;
using tools::ObjSeqWriter;

constexpr uint32_t kSeqRes = 0x5000;
constexpr uint32_t kScrollRes = 0x6000;

// The priority of the draw list that holds the object in the graph, if any.
std::optional<uint32_t> priorityIn(const QorSceneGraph& graph, const QorSceneGraph::QorSO* object) {
    for (const auto& [priority, head] : graph.getDrawLists())
        for (const QorSceneGraph::QorSO* o = head->getNext(); o != head.get(); o = o->getNext())
            if (o == object) return priority;
    return std::nullopt;
}
bool contains(const QorSceneGraph::SPtr& graph, const QorSceneGraph::QorSO* object) {
    return priorityIn(*graph, object).has_value();
}

ObjSeqNode node(uint32_t name, uint32_t parent = 0) {
    ObjSeqNode n;
    n.name = name;
    n.parent = parent;
    n.tracks = {{7, false, 0, {ObjSeqKey::value(0, 0), ObjSeqKey::value(10, 5), ObjSeqKey::value(11, 5)}}};
    return n;
}

class QorObjSeqTest : public ::testing::Test {
protected:
    void SetUp() override { QorSResPool::create(); }
    void TearDown() override {
        mRes.reset();
        QorSResPool::destroy();
    }

    void load(const ObjSeqWriter& writer) {
        mRes = new QorResObjSeq(kSeqRes);
        const std::string data = writer.sequenceData();
        ASSERT_EQ(mRes->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
                  nullptr);
    }

    QorObjSeq::SPtr make() {
        QorObjSeq::SPtr seq = createObjSeq(kSeqRes, nullptr, 9);
        seq->setDrawList(mDraw.get());
        seq->setLightList(mLights.get());
        return seq;
    }

    QorResObjSeq::SPtr mRes;
    QorSceneGraph::SPtr mDraw{new QorSceneGraph};
    QorSceneGraph::SPtr mLights{new QorSceneGraph};
};

TEST_F(QorObjSeqTest, NodeRecordSizeDecidesLightTrailShaderSetAndSecondBlend) {
    ObjSeqWriter w;
    ObjSeqNode full = node(1);
    full.lightRadius = 20.0f;
    full.flags = 1;
    full.trailPoints = 4;
    full.trailWidth = 3.0f;
    full.blend2 = 0x22;
    full.shaderKey = kSeqRes;
    full.shaderSet = 0x43;
    full.hasEmitter = true;
    ObjSeqNode child = full;
    child.name = 2;
    child.parent = 1;
    ObjSeqNode plain = full;
    plain.hasEmitter = false;
    w.sequences = {{72, 10, 72, {full, child}}, {48, 10, 48, {plain}}, {56, 10, 56, {child}}};
    load(w);
    QorSceneGraph::QorShaderSet::SPtr own(new QorSceneGraph::QorShaderSet);
    auto* pass = new QorSceneGraph::QorResRenderingPass(0x7000u);
    pass->setShaderSet(0x43, own.get());
    mRes->setRenderingPass(pass);

    QorObjSeq::SPtr seq = make();
    ASSERT_NE(seq->playSequence(72), nullptr);
    QorObjSeq::QorNode* root = seq->findNode(1);
    QorObjSeq::QorNode* leaf = seq->findNode(2);
    ASSERT_TRUE(root && leaf);
    EXPECT_EQ(leaf->mParentParams, root);
    EXPECT_EQ(root->mParentParams, seq.get());
    EXPECT_EQ(root->mSprite->mAlphaBlendMode, 0x22);
    EXPECT_EQ(root->mTrailWidth, 3.0f);
    EXPECT_EQ(root->mSprite->mShaderSet.get(), own.get());
    const uint8_t* emitter = root->mEmitter;
    ASSERT_NE(emitter, nullptr);

    // 48: no light and no trail; the second blend and the emitter stay.
    ASSERT_NE(seq->playSequence(48), nullptr);
    EXPECT_EQ(root->mLight.get(), nullptr);
    EXPECT_EQ(root->mLightFlag, 0u);
    EXPECT_EQ(root->mTrailWidth, 0.0f);
    EXPECT_EQ(root->mSprite->mAlphaBlendMode, 0x22);
    EXPECT_EQ(root->mEmitter, emitter);
    EXPECT_EQ(root->mSprite->mShaderSet.get(), nullptr) << "the engine's default set, not built here";

    // 56 with a positive radius: a light and its flag, trail width 0, and the
    // shader set of the parent node, which is in the map from before.
    root->mSprite->mShaderSet = own.get();
    ASSERT_NE(seq->playSequence(56), nullptr);
    ASSERT_NE(leaf->mLight.get(), nullptr);
    EXPECT_EQ(leaf->mLight->mRadius, 20.0f);
    EXPECT_EQ(leaf->mLight->mParentParams, leaf);
    EXPECT_EQ(leaf->mLightFlag, 1u);
    EXPECT_EQ(leaf->mTrailWidth, 0.0f);
    EXPECT_EQ(leaf->mSprite->mShaderSet.get(), own.get());
}

TEST_F(QorObjSeqTest, NestingStopsWhereASequenceWouldHangItselfAgain) {
    ObjSeqWriter w;
    ObjSeqNode a = node(10), b = node(20);
    a.attachKey = b.attachKey = kSeqRes;
    a.attachSequence = 2;
    b.attachSequence = 1;
    w.sequences = {{1, 10, 48, {a}}, {2, 10, 48, {b}}};
    load(w);

    QorObjSeq::SPtr top = make();
    ASSERT_NE(top->playSequence(1), nullptr);
    QorObjSeq* seqB = top->getMapNode(10)->mSubSequence.get();
    ASSERT_NE(seqB, nullptr);
    EXPECT_EQ(seqB->getParent(), top.get());
    EXPECT_EQ(seqB->mParentParams, top->getMapNode(10));
    EXPECT_EQ(seqB->getDrawList(), mDraw.get());
    QorObjSeq* innerA = seqB->getMapNode(20)->mSubSequence.get();
    ASSERT_NE(innerA, nullptr);
    EXPECT_EQ(innerA->getSequenceId(), 1u);
    EXPECT_EQ(innerA->getMapNode(10)->mSubSequence.get(), nullptr);
    EXPECT_EQ(top->getSubSequences().size(), 1u);
    // The guard is empty again once the chain is built.
    EXPECT_TRUE(seqB->getNestingGuard()->mKeys.empty());
    EXPECT_EQ(innerA->getNestingGuard(), seqB->getNestingGuard());

    // Pausing reaches down the chain.
    top->pause();
    EXPECT_FALSE(innerA->isRunning());
    top->resume();
    EXPECT_TRUE(innerA->isRunning());
}

TEST_F(QorObjSeqTest, ANodeMadeInactiveLeavesTheSubSequenceList) {
    ObjSeqWriter w;
    ObjSeqNode a = node(10), b = node(20);
    a.attachKey = kSeqRes;
    a.attachSequence = 2;
    w.sequences = {{1, 10, 48, {a, b}}, {2, 10, 48, {node(30)}}};
    load(w);
    QorObjSeq::SPtr top = make();
    ASSERT_NE(top->playSequence(1), nullptr);
    ASSERT_EQ(top->getSubSequences().size(), 1u);
    top->getMapNode(10)->mFlags &= ~QorObjSeq::QorNode::kActive;
    top->update();
    EXPECT_EQ(top->getMapNode(10)->mSubSequence.get(), nullptr);
    EXPECT_TRUE(top->getSubSequences().empty());
    // The player's next step reads no ended sub-sequence.
    top->update();
}

TEST_F(QorObjSeqTest, EndedFinishesWithoutSteppingAndPlayersAreReusedOnlyForZero) {
    ObjSeqWriter w;
    w.sequences = {{1, 30, 48, {node(1)}}, {2, 40, 48, {node(1)}}};
    load(w);
    QorObjSeq::SPtr seq = make();
    QorObjSeq::QorPlayer* first = seq->playSequence(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mLength, 30.0f);
    EXPECT_FALSE(seq->update());
    EXPECT_EQ(first->mTime, 1.0f);
    EXPECT_EQ(seq->getFrameDelta(), 1.0f);

    seq->pause();
    EXPECT_FALSE(seq->update());
    EXPECT_EQ(first->mTime, 1.0f);
    EXPECT_EQ(seq->getFrameDelta(), 1.0f);
    seq->resume();

    seq->mEnded = 1;
    EXPECT_TRUE(seq->update());
    EXPECT_EQ(first->mTime, 1.0f);
    seq->mEnded = 0;

    EXPECT_EQ(seq->playSequence(2, getMainNameString(), 0, 0.0f), first);
    EXPECT_EQ(first->mTime, 0.0f);
    EXPECT_EQ(first->mLength, 40.0f);
    EXPECT_EQ(first->mKeyPlayers.size(), 1u);

    QorTWeakPointer<QorObjSeq::QorPlayer> old(first);
    QorObjSeq::QorPlayer* second = seq->playSequence(1, getMainNameString(), 0, 1.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(seq->getPlayer(), second);
}

TEST_F(QorObjSeqTest, UnknownIdsAndMissingDataFindNothing) {
    QorObjSeq::SPtr unbound = createObjSeq(kSeqRes, nullptr, 0);
    EXPECT_EQ(unbound->playSequence(1), nullptr);
    EXPECT_FALSE(unbound->hasSequence(1));

    ObjSeqWriter w;
    w.sequences = {{1, 30, 48, {node(1)}}};
    load(w);
    QorObjSeq::SPtr seq = make();
    QorObjSeq::QorPlayer* player = seq->playSequence(1);
    ASSERT_NE(seq->findNode(1), nullptr);
    EXPECT_EQ(seq->findNode(2), nullptr);
    EXPECT_EQ(seq->playSequence(99), nullptr);
    EXPECT_EQ(seq->getPlayer(), player);
    EXPECT_EQ(seq->findNode(1), nullptr);
    EXPECT_EQ(seq->setNodeSubSequence(7, kSeqRes, 1, getMainNameString(), 0), nullptr);
}

TEST_F(QorObjSeqTest, NodesLeftOutOfTheNextSequenceLeaveTheDrawListsAfterAnUpdate) {
    ObjSeqWriter w;
    ObjSeqNode lit = node(1), other = node(2);
    lit.lightRadius = 5;
    other.attachKey = kSeqRes;
    other.attachSequence = 2;
    w.sequences = {{1, 30, 52, {lit, other}}, {2, 30, 52, {node(3)}}};
    load(w);
    QorObjSeq::SPtr seq = make();
    ASSERT_NE(seq->playSequence(1), nullptr);
    QorObjSeq::QorNode* first = seq->getMapNode(1);
    QorObjSeq::QorNode* second = seq->getMapNode(2);
    QorTWeakPointer<QorObjSeq> sub(second->mSubSequence.get());
    ASSERT_FALSE(sub.isNull());
    seq->update();
    EXPECT_TRUE(contains(mDraw, first->mSprite.get()));
    EXPECT_TRUE(contains(mDraw, second->mSprite.get()));
    EXPECT_TRUE(contains(mLights, first->mLight.get()));
    EXPECT_FALSE(contains(mDraw, first->mDebugSprite.get()));

    // Hidden: the sprite leaves, the light stays.
    first->mVisible = 0;
    seq->update();
    EXPECT_FALSE(contains(mDraw, first->mSprite.get()));
    EXPECT_TRUE(contains(mLights, first->mLight.get()));
    first->mVisible = 1;

    QorObjSeqHitRectDisplay::setList2(true);
    seq->update();
    EXPECT_TRUE(contains(mDraw, first->mDebugSprite.get()));
    EXPECT_EQ(priorityIn(*mDraw, first->mDebugSprite.get()), 0xFFFFFFFEu) << "after all but the last";
    QorObjSeqHitRectDisplay::setAll(false);

    ASSERT_NE(seq->playSequence(2), nullptr);
    EXPECT_EQ(seq->getMapNode(1), first);
    seq->update();
    EXPECT_FALSE(contains(mDraw, first->mSprite.get()));
    EXPECT_FALSE(contains(mLights, first->mLight.get()));
    EXPECT_FALSE(contains(mDraw, second->mSprite.get()));
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(contains(mDraw, seq->getMapNode(3)->mSprite.get()));
}

TEST_F(QorObjSeqTest, AGraphThatGoesFirstLeavesTheSequenceDrawingNowhere) {
    ObjSeqWriter w;
    w.sequences = {{1, 30, 48, {node(1), node(2)}}};
    load(w);
    QorObjSeq::SPtr seq = make();
    ASSERT_NE(seq->playSequence(1), nullptr);
    QorSOSprite* sprite = seq->getMapNode(1)->mSprite.get();
    seq->setDrawPriority(-3);
    seq->update();
    EXPECT_EQ(priorityIn(*mDraw, sprite), 0xFFFFFFFDu);

    // The two sprites stay linked to each other once the head node goes.
    mDraw.reset();
    EXPECT_EQ(seq->getDrawList(), nullptr);
    EXPECT_TRUE(sprite->isLinked());
    seq->update();
    EXPECT_FALSE(sprite->isLinked());
}

TEST_F(QorObjSeqTest, ScrollMapsNeedAKeyAnIdAndMapData) {
    QorResScroll::SPtr scrollRes(new QorResScroll(kScrollRes));
    scrollRes->mMapData = new QorSharedBuffer(16);
    ObjSeqWriter w;
    ObjSeqNode noId = node(1), withMap = node(2);
    noId.attachKind = withMap.attachKind = 1;
    noId.attachKey = withMap.attachKey = kScrollRes;
    withMap.attachSequence = 5;
    w.sequences = {{1, 30, 48, {noId, withMap}}};
    load(w);
    QorObjSeq::SPtr seq = make();
    ASSERT_NE(seq->playSequence(1), nullptr);
    EXPECT_EQ(seq->getMapNode(1)->mScroll.get(), nullptr);
    QorScroll* scroll = seq->getMapNode(2)->mScroll.get();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getParent(), seq.get());
    EXPECT_EQ(scroll->mParams.mParentParams, seq->getMapNode(2));
    EXPECT_EQ(scroll->mDrawList.get(), mDraw.get());
    EXPECT_EQ(seq->getMapNode(2)->setScroll(0x1), nullptr);
    EXPECT_TRUE(seq->getChildList().empty());
}

TEST_F(QorObjSeqTest, CreateTakesTheSceneContextsListsWhenOneIsSet) {
    ObjSeqWriter w;
    w.sequences = {{1, 30, 48, {node(1)}}};
    load(w);
    QorObjParams parent;
    QorObjSeq::SPtr alone = createObjSeq(kSeqRes, &parent, 3);
    EXPECT_EQ(alone->getDrawList(), nullptr);
    EXPECT_EQ(alone->getEmissionSpace(), nullptr);
    EXPECT_EQ(alone->mParentParams, &parent);
    EXPECT_EQ(alone->mNodeType, 3u);
    EXPECT_EQ(alone->getSampler1(), 0);
    EXPECT_EQ(alone->getResource(), mRes.get());

    QorSSceneContext* engine = QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    engine->setContext(&context);
    QorObjSeq::SPtr inScene = createObjSeq(kSeqRes, nullptr, 0);
    ASSERT_NE(context.mDrawList.get(), nullptr);
    ASSERT_NE(context.mLightList.get(), context.mDrawList.get());
    EXPECT_EQ(inScene->getDrawList(), context.mDrawList.get());
    EXPECT_EQ(inScene->getLightList(), context.mLightList.get());
    EXPECT_EQ(inScene->getEmissionSpace(), &context.mCamera);
    engine->setContext(nullptr);
    QorSSceneContext::destroy();
}

} // namespace

namespace {

TEST_F(QorObjSeqTest, PaletteAnimationsWriteTheirFramesIntoThePaletteTexture) {
    getEngineSettings().reset();
    QorSGraEng* graphics = QorSGraEng::create();
    graphics->newCmdBuffer();
    ObjSeqWriter w;
    w.sequences = {{1, 30, 48, {node(1)}}};
    load(w);
    QorObjSeq::SPtr seq = make();
    QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet);
    QorSGraEng::QorResTexture::SPtr palette(new QorSGraEng::QorResTexture);
    set->setTexture(calcNameHash("PALETTE"), palette.get());
    seq->setTextureSet(set.get());
    const std::string table =
        tools::writePaletteAnimeTable({{5, 2, 16, 3, {1, 2, 3, 4, 5, 6}, {{6, 0, {{1, 2}}}}}});
    QorSharedBuffer::SPtr data(QorSharedBuffer::createCopy(table.data(), uint32_t(table.size())));
    // Object sequences take the record's default row.
    seq->addPaletteAnime(new QorPaletteAnimePlayer(data.get(), data->getData(), 5, 6, 0xFFFF));
    graphics->newCmdBuffer();
    seq->update();
    seq->update();
    std::vector<const QorSGraEng::CmdWriteTex*> writes;
    for (const QorGraCmd::Cmd* cmd : recordedCommands(*graphics))
        if (cmd->mCode == QorSGraEng::CmdWriteTex::kCode)
            writes.push_back(static_cast<const QorSGraEng::CmdWriteTex*>(cmd));
    ASSERT_EQ(writes.size(), 1u) << "a frame that stays is not written again";
    EXPECT_EQ(writes[0]->mHandle, palette->getHandle());
    EXPECT_EQ(std::vector<int32_t>({writes[0]->mX, writes[0]->mY, writes[0]->mWidth, writes[0]->mHeight}),
              std::vector<int32_t>({16, 2, 3, 1}));
    EXPECT_EQ(loadLE32(writes[0]->mPixels.mBuffer->getData() + 8), 6u);
    seq.reset();
    palette.reset();
    set.reset();
    QorSGraEng::destroy();
}

} // namespace
