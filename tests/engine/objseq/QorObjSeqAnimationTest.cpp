// Key tracks, node animation, emitters, particles and trails, played frame by
// frame through the application's task tree so the frame counter moves on.
#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorObjSeqHitRect.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTask.h"
#include "engine/scene/QorSceneObjSeq.h"
#include "tools/ObjSeqWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using tools::ObjSeqEmitter;
using tools::ObjSeqKey;
using tools::ObjSeqNode;
using tools::ObjSeqTrack;
using tools::ObjSeqWriter;

constexpr uint32_t kRes = 0x5100;

ObjSeqNode nodeWith(uint32_t name, std::vector<ObjSeqTrack> tracks) {
    ObjSeqNode n;
    n.name = name;
    n.tracks = std::move(tracks);
    return n;
}

// A linear track from (0, from) to (end, to), then the terminator.
ObjSeqTrack ramp(uint32_t channel, float end, float from, float to) {
    return {channel,
            false,
            0,
            {ObjSeqKey::value(0, from), ObjSeqKey::value(end, to), ObjSeqKey::value(end + 1, to)}};
}

class QorObjSeqAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        QorSResPool::create();
        mApp = QorSApplication::create();
        // Parameter blocks take frame 0 for their caches' stamp: start past it.
        if (QorSApplication::getFrameCounter() == 0) frame();
        getEngineRand().seed(123456789u, 362436069u, 521288629u, 88675123u);
    }
    void TearDown() override {
        QorObjSeqHitRectDisplay::setAll(false);
        for (QorObjSeq* seq : mSequences) seq->detach(true);
        mSequences.clear();
        QorSApplication::destroy();
        mRes.reset();
        QorSResPool::destroy();
    }

    void load(ObjSeqWriter& writer) {
        mRes.reset();
        mRes = new QorResObjSeq(kRes);
        const std::string data = writer.sequenceData();
        ASSERT_EQ(mRes->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
                  nullptr);
        const std::string geometry = writer.geometryData();
        ASSERT_EQ(
            mRes->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()), uint32_t(geometry.size())),
            nullptr);
    }

    // A sequence playing <id>, attached under the root task.
    QorObjSeq* start(uint32_t id, QorTaskNode* parent = nullptr) {
        QorObjSeq::SPtr seq = createObjSeq(kRes, nullptr, 0);
        seq->setDrawList(mDraw.get());
        EXPECT_NE(seq->playSequence(id), nullptr);
        (parent ? parent : mApp->rootTask.get())->addChild(seq.get());
        mSequences.push_back(seq.get());
        return seq.get();
    }

    void frame() { mApp->update(); }

    QorSApplication* mApp = nullptr;
    QorResObjSeq::SPtr mRes;
    QorSceneGraph::SPtr mDraw{new QorSceneGraph};
    std::vector<QorObjSeq*> mSequences;
};

// ---------------------------------------------------------------------------
// Key tracks

TEST_F(QorObjSeqAnimationTest, ValueTracksEvaluateBeforeTheFramesDeltaAndHoldTheirEnd) {
    ObjSeqWriter w;
    w.sequences = {{1, 10, 48, {nodeWith(1, {ramp(7, 10, 0, 100)})}}};
    load(w);
    QorObjSeq* seq = start(1);
    QorObjSeq::QorNode* node = seq->getMapNode(1);
    QorObjSeq::QorKeyPlayer& track = seq->getPlayer()->mKeyPlayers[0];

    for (float expected : {0.0f, 10.0f, 20.0f}) {
        frame();
        EXPECT_EQ(node->mChannels[7], expected);
        EXPECT_EQ(node->mLocalMatrix.get(3, 0), expected);
    }
    EXPECT_EQ(track.mTime, 2.0f);
    EXPECT_EQ(track.mPendingDelta, 1.0f);
    EXPECT_FALSE(track.isEnded());

    for (int i = 0; i < 9; ++i) frame();
    EXPECT_EQ(node->mChannels[7], 100.0f);
    EXPECT_EQ(track.mTime, 10.0f);
    EXPECT_TRUE(track.isEnded());
    EXPECT_EQ(seq->getPlayer()->mFinished, 1);

    seq->getPlayer()->seek(2.0f);
    frame();
    EXPECT_FALSE(track.isEnded());
    EXPECT_EQ(seq->getPlayer()->mFinished, 0);
    EXPECT_EQ(node->mChannels[7], 30.0f);

    // Steps between two walks count with the next walk's frame: the first
    // folds the pending delta in, the later ones fold nothing.
    seq->applyValueTracks();
    seq->stepPlayer(1.0f);
    seq->stepPlayer(1.0f);
    EXPECT_EQ(track.mTime, 4.0f);
    EXPECT_EQ(track.mPendingDelta, 2.0f);
    EXPECT_EQ(node->mChannels[7], 40.0f);
    frame();
    EXPECT_EQ(node->mChannels[7], 40.0f);
    frame();
    EXPECT_EQ(node->mChannels[7], 70.0f);
}

TEST_F(QorObjSeqAnimationTest, LoopsWrapFromTheEndToTheLoopStartKey) {
    const ObjSeqTrack loop{7,
                           true,
                           1,
                           {ObjSeqKey::value(0, 0), ObjSeqKey::value(20, 20), ObjSeqKey::value(60, 60),
                            ObjSeqKey::value(61, 60)}};
    // End time 0: the loop has no length and holds.
    const ObjSeqTrack still{8, true, 0, {ObjSeqKey::value(0, 3), ObjSeqKey::value(1, 9)}};
    ObjSeqWriter w;
    w.sequences = {{1, 60, 48, {nodeWith(1, {loop, still})}}};
    load(w);
    QorObjSeq* seq = start(1);
    QorObjSeq::QorNode* node = seq->getMapNode(1);
    struct Case {
        size_t track;
        float time, wrapped, value;
        uint32_t key;
    };
    for (const Case& c : {Case{0, 65, 25, 25, 1}, Case{0, 125, 25, 25, 1}, Case{0, 59, 59, 59, 1},
                          Case{0, 60, 20, 20, 1}, Case{0, 10, 10, 10, 0}, Case{1, 5, 0, 3, 0}}) {
        SCOPED_TRACE(c.time);
        QorObjSeq::QorKeyPlayer& player = seq->getPlayer()->mKeyPlayers[c.track];
        player.setTime(c.time);
        player.stepValue(0.0f);
        EXPECT_EQ(player.mTime, c.wrapped);
        EXPECT_EQ(player.mKeyIndex, c.key);
        EXPECT_EQ(node->mChannels[7 + c.track], c.value);
        EXPECT_FALSE(player.isEnded());
    }
}

TEST_F(QorObjSeqAnimationTest, InterpolationsFollowTheirKeys) {
    struct Case {
        const char* name;
        std::vector<ObjSeqKey> keys;
        float time, value;
    };
    const std::vector<Case> cases = {
        {"step holds until the next key",
         {ObjSeqKey::value(0, 5, 0), ObjSeqKey::value(10, 8), ObjSeqKey::value(20, 18),
          ObjSeqKey::value(21, 18)},
         9.5f,
         5.0f},
        {"then the linear key jumps in",
         {ObjSeqKey::value(0, 5, 0), ObjSeqKey::value(10, 8), ObjSeqKey::value(20, 18),
          ObjSeqKey::value(21, 18)},
         10.0f,
         8.0f},
        {"linear",
         {ObjSeqKey::value(0, 5, 0), ObjSeqKey::value(10, 8), ObjSeqKey::value(20, 18),
          ObjSeqKey::value(21, 18)},
         15.0f,
         13.0f},
        {"hermite, flat",
         {ObjSeqKey::value(0, 0, 2), ObjSeqKey::value(10, 10), ObjSeqKey::value(11, 10)},
         2.5f,
         1.5625f},
        {"hermite with slopes per frame",
         {ObjSeqKey::value(0, 0, 2, 0, 2), ObjSeqKey::value(10, 10, 1, 2), ObjSeqKey::value(11, 10)},
         2.5f,
         3.4375f},
        {"unknown leaves the channel",
         {ObjSeqKey::value(0, 5, 7), ObjSeqKey::value(10, 8), ObjSeqKey::value(11, 8)},
         3.0f,
         0.0f},
        // The end key and the terminator share a time: the end value, not 0 / 0.
        {"end on the terminator's time",
         {ObjSeqKey::value(0, 1), ObjSeqKey::value(5, 2), ObjSeqKey::value(5, 3)},
         5.0f,
         2.0f},
    };
    ObjSeqWriter w;
    for (uint32_t i = 0; i < cases.size(); ++i)
        w.sequences.push_back({i + 1, 20, 48, {nodeWith(1, {{9, false, 0, cases[i].keys}})}});
    load(w);
    QorObjSeq* seq = start(1);
    for (uint32_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_NE(seq->playSequence(i + 1), nullptr);
        QorObjSeq::QorKeyPlayer& player = seq->getPlayer()->mKeyPlayers[0];
        player.setTime(cases[i].time);
        player.stepValue(0.0f);
        EXPECT_FLOAT_EQ(seq->getMapNode(1)->mChannels[9], cases[i].value);
    }
}

TEST_F(QorObjSeqAnimationTest, LaterTracksOnOneChannelWinAndColourTracksLeaveTheMatrix) {
    ObjSeqWriter w;
    w.sequences = {
        {1, 10, 48, {nodeWith(1, {ramp(13, 5, 1, 0), ramp(10, 5, 2, 2), ramp(10, 5, 0.5f, 0.5f)})}}};
    load(w);
    QorObjSeq* seq = start(1);
    QorObjSeq::QorNode* node = seq->getMapNode(1);
    frame();
    const uint32_t revision = node->mLocalMatrix.getRevision();
    frame();
    EXPECT_EQ(node->mModColor.r, 0.5f);
    EXPECT_FLOAT_EQ(node->mModColor.a, 0.8f);
    EXPECT_EQ(node->mLocalMatrix.getRevision(), revision);
}

TEST_F(QorObjSeqAnimationTest, PatternTrackSwitchesMeshAndRectanglesAndFeedsTheSink) {
    ObjSeqWriter w;
    w.meshes = {tools::makeQuadMesh(4, 4), tools::makeQuadMesh(8, 8)};
    w.patterns = {{{{0, 0, 10, 20, 0}}, {}}, {{{1, 2, 4, 6, 0}}, {{3, 3, 3, 3, 0}}}};
    const ObjSeqTrack patterns{
        0, false, 0, {ObjSeqKey::pattern(0, 0), ObjSeqKey::pattern(2, 1), ObjSeqKey::pattern(4, 1)}};
    w.sequences = {{1, 4, 48, {nodeWith(1, {patterns})}}};
    load(w);
    QorObjSeqHitRectSink sink;
    QorObjSeq::SPtr seq = createObjSeq(kRes, nullptr, 0);
    seq->setHitRectSink(&sink);
    ASSERT_NE(seq->playSequence(1), nullptr);
    mApp->rootTask->addChild(seq.get());
    mSequences.push_back(seq.get());
    QorObjSeq::QorNode* node = seq->getMapNode(1);
    QorObjSeqHitRectDisplay::setList1(true);

    frame();
    EXPECT_EQ(node->mPattern, 0u);
    EXPECT_EQ(node->mSprite->getGeometry(), mRes->getGeometryData().get());
    EXPECT_EQ(node->mSprite->getMeshRecord(), mRes->getGeometryData()->getData() + 4);
    ASSERT_EQ(sink.mList1.size(), 1u);
    EXPECT_EQ(sink.mList1[0].owner, node);
    EXPECT_EQ(sink.mList1[0].count, 1u);
    EXPECT_TRUE(sink.mList2.empty());
    // The outlines need the window toolkit's texture set, which is absent.
    EXPECT_EQ(node->mDebugSprite->getGeometry(), nullptr);

    frame();
    frame();
    EXPECT_EQ(node->mPattern, 1u);
    EXPECT_EQ(node->mPatternKey, 0u);
    EXPECT_EQ(node->mSprite->getMeshRecord(), mRes->getGeometryData()->getData() + 4 + 24);
    // Unchanged patterns still reach the sink every frame.
    EXPECT_EQ(sink.mList1.size(), 3u);
    EXPECT_EQ(sink.mList2.size(), 1u);
    EXPECT_EQ(sink.mList2[0].count, 1u);

    // Past the end: the pattern stays and the track reports ended.
    frame();
    frame();
    EXPECT_TRUE(seq->getPlayer()->mKeyPlayers[0].isEnded());
    EXPECT_EQ(node->mPattern, 1u);
    QorObjSeqHitRectDisplay::setAll(false);
    frame();
    EXPECT_EQ(node->mDebugSprite->getGeometry(), nullptr);
}

TEST_F(QorObjSeqAnimationTest, ASinkAndItsSequencesMayGoInEitherOrder) {
    ObjSeqWriter w;
    w.meshes = {tools::makeQuadMesh(4, 4)};
    w.patterns = {{{{0, 0, 10, 20, 0}}, {{1, 1, 2, 2, 0}}}};
    w.sequences = {
        {1, 4, 48, {nodeWith(1, {{0, true, 0, {ObjSeqKey::pattern(0, 0), ObjSeqKey::pattern(4, 0)}}})}}};
    load(w);
    auto sink = std::make_unique<QorObjSeqHitRectSink>();
    QorObjSeq* kept = start(1);
    QorObjSeq* going = start(1);
    kept->setHitRectSink(sink.get());
    going->setHitRectSink(sink.get());
    frame();
    ASSERT_EQ(sink->mList1.size(), 2u);
    ASSERT_EQ(sink->mList2.size(), 2u);

    // The records of a sequence that goes would point into its nodes.
    const QorObjParams* goingNode = going->getMapNode(1);
    going->detach(true);
    std::erase(mSequences, going);
    ASSERT_EQ(sink->mList1.size(), 1u);
    EXPECT_NE(sink->mList1[0].owner, goingNode);
    EXPECT_EQ(sink->mList2.size(), 1u);

    sink.reset();
    EXPECT_EQ(kept->getHitRectSink(), nullptr);
    frame();
}

// ---------------------------------------------------------------------------
// Emitters, particles and trails

ObjSeqEmitter emitter(float rate, uint32_t flags = 2) {
    ObjSeqEmitter e;
    e.resourceKey = kRes;
    e.sequenceId = 2;
    e.rate = rate;
    e.fadeOut = 100;
    e.flags = flags;
    return e;
}

ObjSeqNode emitting(const ObjSeqEmitter& e) {
    ObjSeqNode n = nodeWith(1, {ramp(7, 100, 0, 0)});
    n.hasEmitter = true;
    n.emitter = e;
    return n;
}

// Particles a sequence has emitted under itself (local ones).
size_t particlesUnder(const QorObjSeq* seq) {
    size_t count = 0;
    for (const auto& child : seq->getChildList())
        if (auto* particle = dynamic_cast<QorObjSeq*>(child.get()); particle && particle->getParticleRecord())
            ++count;
    return count;
}

TEST_F(QorObjSeqAnimationTest, EmittersSpendTheirAccumulatorByWholeIntervals) {
    ObjSeqWriter w;
    w.sequences = {{1, 100, 48, {emitting(emitter(30))}}, {2, 100, 48, {nodeWith(5, {ramp(7, 10, 0, 1)})}}};
    load(w);

    // Rate 30 is an interval of 2 frames.
    QorObjSeq* seq = start(1);
    std::vector<size_t> counts;
    for (int i = 0; i < 6; ++i) {
        frame();
        counts.push_back(particlesUnder(seq));
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 1, 1, 2, 2}));

    // Delta 3: 3, 1, -1, then 2 left for the next step.
    QorObjSeq* fast = start(1);
    fast->mSpeed = 3.0f;
    frame();
    frame();
    EXPECT_EQ(particlesUnder(fast), 2u);
    EXPECT_EQ(fast->getMapNode(1)->mEmitAccumulator, 2.0f);
}

TEST_F(QorObjSeqAnimationTest, EmittersThatCannotEmitStillStayBounded) {
    struct Case {
        const char* name;
        float rate;
        float nodeSpeed;
        size_t particles;
        float accumulator;
    };
    for (const Case& c :
         {Case{"rate 0", 0.0f, 1, 0, 3}, Case{"negative rate", -30.0f, 1, 0, 3},
          Case{"stopped node drains without particles", 30.0f, 0, 0, 1},
          Case{"huge rate is capped per step", 1e30f, 1, QorObjSeq::QorNode::kMaxEmitPerStep, 1}}) {
        SCOPED_TRACE(c.name);
        ObjSeqWriter w;
        w.sequences = {{1, 100, 48, {emitting(emitter(c.rate))}}, {2, 100, 48, {}}};
        load(w);
        QorObjSeq* seq = start(1);
        QorObjSeq::QorNode* node = seq->getMapNode(1);
        node->mSpeed = c.nodeSpeed;
        node->mEmitAccumulator = 2.0f;
        frame();
        EXPECT_EQ(particlesUnder(seq), c.particles);
        EXPECT_NEAR(node->mEmitAccumulator, c.accumulator, 1e-3f);
        seq->detach(true);
        mSequences.pop_back();
    }
}

TEST_F(QorObjSeqAnimationTest, LocalParticlesDrawTheirConeBoxAndSpeedInOrder) {
    ObjSeqEmitter e = emitter(60);
    e.spread = 0.5f;
    e.box[0] = 2;
    e.box[1] = 4;
    e.box[2] = 6;
    e.speedMin = 1;
    e.speedRange = 3;
    e.accel[1] = -0.25f;
    ObjSeqWriter w;
    w.sequences = {{1, 100, 48, {emitting(e)}}, {2, 100, 48, {}}};
    load(w);
    QorObjSeq* seq = start(1);
    seq->getMapNode(1)->mEmitAccumulator = 1.0f;

    QorRand expected;
    const auto r = [&expected] { return static_cast<float>((expected.next() >> 8) / 16777215.0); };
    const float theta = r() * 0.5f - 0.25f;
    const float phi = r() * 6.2831855f;
    const float box[3] = {r() * 2 - 1, r() * 4 - 2, r() * 6 - 3};
    const float speed = r() * 3 + 1;
    const float velocity[3] = {std::cos(theta) * speed, std::sin(theta) * std::sin(phi) * speed,
                               std::sin(theta) * std::cos(phi) * speed};

    // Captured by the particle's first motion step in the same frame.
    frame();
    ASSERT_EQ(particlesUnder(seq), 1u);
    auto* particle = static_cast<QorObjSeq*>(seq->getChildList().back().get());
    EXPECT_EQ(particle->mParentParams, seq->getMapNode(1));
    EXPECT_EQ(particle->getSequenceId(), 2u);
    const float dt = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float a = i == 1 ? -0.25f : 0.0f;
        EXPECT_FLOAT_EQ(particle->getParticlePosition()[i], box[i] + velocity[i] * dt + 0.5f * a);
        EXPECT_FLOAT_EQ(particle->getParticleVelocity()[i], velocity[i] + a);
    }
    // The particle's chain holds its own (resource, sequence) key.
    EXPECT_EQ(particle->getEmissionGuard()->mKeys,
              (std::set<uint64_t>{QorObjSeq::QorGenerateStack::makeKey(kRes, 2)}));
    EXPECT_EQ(seq->getEmissionGuard(), nullptr);
}

TEST_F(QorObjSeqAnimationTest, WorldParticlesLiveInTheEmissionSpaceUnderTheEmissionParent) {
    ObjSeqEmitter e = emitter(60, 1);
    e.speedMin = 2;
    ObjSeqWriter w;
    ObjSeqNode n = nodeWith(1, {ramp(7, 100, 30, 30), ramp(8, 100, 5, 5)});
    n.hasEmitter = true;
    n.emitter = e;
    w.sequences = {{1, 100, 48, {n}}, {2, 100, 48, {}}};
    load(w);
    QorObjParams space;
    space.mLocalMatrix.setTranslation(10, 0, 0);
    space.mSpeed = 0.5f;
    QorTask::SPtr holder(new QorTask);

    QorObjSeq::SPtr seq = createObjSeq(kRes, nullptr, 7);
    seq->setEmissionSpace(&space);
    seq->setEmissionParent(holder.get());
    seq->mModColor = QorColor{0.5f, 1.0f, 1.0f, 1.0f};
    ASSERT_NE(seq->playSequence(1), nullptr);
    mApp->rootTask->addChild(seq.get());
    mSequences.push_back(seq.get());
    seq->getMapNode(1)->mEmitAccumulator = 1.0f;
    frame();

    ASSERT_EQ(holder->getChildList().size(), 1u);
    auto* particle = static_cast<QorObjSeq*>(holder->getChildList().front().get());
    EXPECT_EQ(particle->mParentParams, &space);
    EXPECT_EQ(particle->mNodeType, 7u);
    EXPECT_EQ(particle->getEmissionParent(), holder.get());
    EXPECT_EQ(particle->mModColor.r, 0.5f);
    // Its world time scale is the node's: 2 under a space at 0.5.
    EXPECT_EQ(particle->mSpeed, 2.0f);
    // The node stands at (30, 5) in the world, (20, 5) in the space; the
    // cone opens along the node's x axis.
    EXPECT_NEAR(particle->getParticlePosition()[0], 20.0f, 1e-5f);
    EXPECT_NEAR(particle->getParticlePosition()[1], 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(particle->getParticleVelocity()[0], 2.0f);
    // Flag bit 0: the particle carries the node's orientation, its
    // translation driven by the motion (not stepped yet: not in the tree walk).
    EXPECT_EQ(particle->mLocalMatrix.get(0, 0), 1.0f);
    holder->removeAllChildren();
}

TEST_F(QorObjSeqAnimationTest, AParticleChainNeverEmitsItsOwnSequenceAgain) {
    // Sequence 2 emits sequence 2: its particles are refused.
    ObjSeqEmitter self = emitter(60);
    ObjSeqWriter w;
    ObjSeqNode inner = emitting(self);
    inner.name = 2;
    w.sequences = {{1, 100, 48, {emitting(emitter(60))}}, {2, 100, 48, {inner}}};
    load(w);
    QorObjSeq* seq = start(1);
    seq->getMapNode(1)->mEmitAccumulator = 1.0f;
    frame();
    ASSERT_EQ(particlesUnder(seq), 1u);
    auto* particle = static_cast<QorObjSeq*>(seq->getChildList().back().get());
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(particlesUnder(particle), 0u);
    EXPECT_EQ(particle->getMapNode(2)->mEmitAccumulator, 1.0f);
}

TEST_F(QorObjSeqAnimationTest, ParticlesFadeInHoldFadeOutAndEndEvenWhilePaused) {
    ObjSeqEmitter e = emitter(0);
    e.fadeIn = 10;
    e.hold = 0;
    e.fadeOut = 10;
    ObjSeqWriter w;
    w.sequences = {{1, 100, 48, {emitting(e)}}};
    load(w);
    QorObjSeq::SPtr seq = createObjSeq(kRes, nullptr, 0);
    const QorObjSeqData view(mRes->getSequenceData().get());
    const uint8_t* record =
        view.getData() +
        QorObjSeqData::readNode(view.getNode(QorObjSeqData::readSequence(view.findSequence(1)), 0), 48)
            .emitter;
    seq->setParticle(record, 0, 0, 0, 1, 0, 0, 0, 2, 0);
    seq->pause();
    int steps = 0;
    float alphaAt5 = 0.0f, alphaAt15 = 0.0f;
    while (!seq->update() && steps < 100) {
        ++steps;
        if (steps == 5) alphaAt5 = seq->mModColor.a;
        if (steps == 15) alphaAt15 = seq->mModColor.a;
    }
    EXPECT_EQ(steps + 1, 21);
    EXPECT_FLOAT_EQ(alphaAt5, 0.4f);
    EXPECT_FLOAT_EQ(alphaAt15, 0.6f);
    // 21 steps of x = t and y = t^2.
    EXPECT_FLOAT_EQ(seq->getParticlePosition()[0], 21.0f);
    EXPECT_FLOAT_EQ(seq->getParticlePosition()[1], 441.0f);
    EXPECT_EQ(seq->mLocalMatrix.get(3, 1), 441.0f);
}

TEST_F(QorObjSeqAnimationTest, TrailsRestartOnANewNodeAndThenFollowIt) {
    ObjSeqWriter w;
    ObjSeqNode n = nodeWith(1, {ramp(7, 100, 0, 100)});
    n.trailPoints = 3;
    n.trailWidth = 2;
    ObjSeqNode huge = n;
    huge.name = 2;
    huge.trailPoints = 5000;
    w.sequences = {{1, 100, 60, {n, huge}}};
    load(w);
    QorObjParams space;
    space.mLocalMatrix.setTranslation(0, 50, 0);
    QorObjSeq::SPtr seq = createObjSeq(kRes, nullptr, 0);
    seq->setEmissionSpace(&space);
    ASSERT_NE(seq->playSequence(1), nullptr);
    mApp->rootTask->addChild(seq.get());
    mSequences.push_back(seq.get());
    QorObjSeq::QorNode* node = seq->getMapNode(1);
    ASSERT_EQ(node->mTrailPoints.size(), 4u);
    EXPECT_EQ(seq->getMapNode(2)->mTrailPoints.size(), 1025u);
    EXPECT_EQ(node->mSprite->mParentParams, &space);

    const auto xs = [node] {
        std::vector<float> out;
        for (const auto& point : node->mTrailPoints) out.push_back(point.position[0]);
        return out;
    };
    frame();
    EXPECT_EQ(xs(), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(node->mTrailPoints[0].position[1], -50.0f);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(xs(), (std::vector<float>{3, 2, 1, 0}));
    // A quad a segment; without normals the ribbon has no width.
    const QorSharedBuffer* ribbon = node->mSprite->getGeometry();
    ASSERT_NE(ribbon, nullptr);
    const QorObjSeqData::MeshRecord mesh = QorObjSeqData::readMesh(ribbon->getData() + 4);
    EXPECT_EQ(mesh.vertexCount, 12u);
    EXPECT_EQ(mesh.indexCount, 18u);
    float y = 0.0f;
    std::memcpy(&y, ribbon->getData() + 4 + mesh.vertexOffset + 4, 4);
    EXPECT_EQ(y, -50.0f);

    // Paused: the trail stands still.
    seq->pause();
    frame();
    EXPECT_EQ(xs(), (std::vector<float>{3, 2, 1, 0}));
}

} // namespace
