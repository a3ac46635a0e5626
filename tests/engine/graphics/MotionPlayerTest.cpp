#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorMotionPlayer.h"
#include "engine/graphics/QorResMotion.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorSkeleton.h"
#include "engine/runtime/QorSApplication.h"
#include "tools/ModelFileWriter.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint32_t kBone = 0xB0u;

QorSharedBuffer::SPtr playerBuffer(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

QorResMotion::SPtr motionOf(const std::vector<tools::MotionTrack>& tracks, bool loop = false) {
    QorResMotion::SPtr motion(new QorResMotion("motion"));
    motion->setData(playerBuffer(tools::writeMotion(tracks, loop)).get());
    return motion;
}

// Constant values on the one bone, one curve per channel.
QorResMotion::SPtr poseOf(std::vector<std::pair<uint32_t, float>> channels) {
    tools::MotionTrack track{kBone, {}};
    for (auto [channel, value] : channels) track.curves.push_back({channel, 0, 0, 0, 0, {{0, 0, value}}});
    return motionOf({track});
}

class MotionPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mApp = QorSApplication::create();
        mApp->update();
    }
    void TearDown() override { QorSApplication::destroy(); }
    void frame(QorMotionPlayer& player, float delta = 1.0f) {
        player.update(delta);
        mApp->update();
    }
    QorSApplication* mApp = nullptr;
};

TEST_F(MotionPlayerTest, PlayersBlendByWeightAndRotationsThroughTheirLogarithms) {
    struct Case {
        const char* name;
        std::vector<std::pair<QorResMotion::SPtr, float>> players;
        uint32_t channel;
        float expected;
    };
    const Case cases[] = {
        {"translations 4 and 8 at 0.25 and 0.75",
         {{poseOf({{6, 4}}), 0.25f}, {poseOf({{6, 8}}), 0.75f}},
         6,
         7},
        {"rotations 0 and pi/2 at 0.5 each",
         {{poseOf({{5, 0}}), 0.5f}, {poseOf({{5, kPi / 2}}), 0.5f}},
         5,
         kPi / 4},
        {"scale at 0.5", {{poseOf({{0, 3}}), 0.5f}}, 0, 1.5f},
        {"translation at 0.5", {{poseOf({{8, -6}}), 0.5f}}, 8, -3},
        {"angle about x at 0.5", {{poseOf({{3, 1.2f}}), 0.5f}}, 3, 0.6f},
        {"angle about y at 1", {{poseOf({{4, 0.7f}}), 1.0f}}, 4, 0.7f},
        {"translation at 1", {{poseOf({{7, 5}}), 1.0f}}, 7, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorMotionPlayer::SPtr player(new QorMotionPlayer);
        for (auto& [motion, weight] : c.players) player->play(0, motion.get())->mWeight = weight;
        frame(*player);
        QorMotionPlayer::QorChannelValues* values = player->findChannels(kBone);
        ASSERT_NE(values, nullptr);
        EXPECT_NEAR(values->getChannel(c.channel), c.expected, 1e-5f);
        EXPECT_TRUE(values->mMask & (1u << c.channel));
    }
}

// One curve on its own, read at a time.
class KeyCase {
public:
    explicit KeyCase(tools::MotionCurve curve) : mMotion(motionOf({{kBone, {curve}}})) {
        const QorSectionTable curves = mMotion->getCurveTable(0);
        mKeys.emplace(curves.getElement(0, QorResMotion::kCurveSize), mMotion->getKeys(curves, 0), &mValues);
    }
    float at(float time) {
        mKeys->setTime(time);
        mKeys->update(0.0f);
        return mKeys->getValue();
    }
    QorMotionPlayer::QorKeyPlayer& keys() { return *mKeys; }

private:
    QorResMotion::SPtr mMotion;
    QorMotionPlayer::QorChannelValues mValues;
    std::optional<QorMotionPlayer::QorKeyPlayer> mKeys;
};

TEST_F(MotionPlayerTest, KeysInterpolateAndExtrapolateByTheirModes) {
    struct Case {
        const char* name;
        uint32_t interpolation, preMode, postMode;
        int32_t repeat;
        float time, mapped, value;
        float secondTime = 10;
        float outTangent = 0;
    };
    const Case cases[] = {
        {"linear", 1, 0, 0, 0, 4, 4, 40},
        {"constant", 0, 0, 0, 0, 4, 4, 0},
        {"Hermite with flat tangents", 2, 0, 0, 0, 5, 5, 50},
        // Tangents are slopes per frame: scaled by the segment length.
        {"Hermite with an out-tangent", 2, 0, 0, 0, 5, 5, 62.5f, 10, 10},
        {"held before the first key", 1, 0, 0, 0, -5, 0, 0},
        {"held after the last key", 1, 0, 0, 0, 15, 10, 100},
        {"cycling two spans on", 1, 0, 1, 3, 25, 5, 50},
        {"cycling past its repeats holds the end", 1, 0, 1, 3, 45, 10, 100},
        {"oscillating one span on is mirrored", 1, 0, 2, 3, 13, 7, 70},
        {"oscillating two spans on is not", 1, 0, 2, 3, 25, 5, 50},
        {"cycling before the first key", 1, 1, 0, 3, -3, 7, 70},
        {"oscillating before the first key", 1, 2, 0, 3, -3, 3, 30},
        // Keys at one time have no span: the lower key's value.
        {"linear over keys at one time", 1, 0, 0, 0, 0, 0, 0, 0},
        {"cycling over keys at one time", 1, 0, 1, 3, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyCase keys({1,
                      c.preMode,
                      c.repeat,
                      c.postMode,
                      c.repeat,
                      {{0, c.interpolation, 0, 0, c.outTangent}, {c.secondTime, c.interpolation, 100}}});
        EXPECT_NEAR(keys.at(c.time), c.value, 1e-4f);
        EXPECT_NEAR(keys.keys().getMappedTime(), c.mapped, 1e-5f);
    }
}

TEST_F(MotionPlayerTest, SegmentsAreFoundForwardAndBack) {
    KeyCase keys({1, 0, 0, 0, 0, {{0, 1, 0}, {10, 1, 10}, {20, 0, 30}, {30, 1, 0}}});
    EXPECT_FLOAT_EQ(keys.at(15), 20);
    EXPECT_FLOAT_EQ(keys.at(25), 30);
    EXPECT_FLOAT_EQ(keys.at(5), 5);
    // At the last key exactly the value freezes until the time changes.
    EXPECT_FLOAT_EQ(keys.at(30), 30);
    EXPECT_FLOAT_EQ(keys.at(29), 30);
    EXPECT_FLOAT_EQ(keys.at(28), 30);
}

TEST_F(MotionPlayerTest, AFrameDeltaTakesEffectAtTheNextFrame) {
    QorResMotion::SPtr motion = motionOf({{kBone, {{6, 0, 0, 0, 0, {{0, 1, 0}, {100, 1, 100}}}}}});
    QorMotionPlayer::SPtr player(new QorMotionPlayer);
    player->play(0, motion.get());
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        frame(*player, 2.0f);
        seen.push_back(player->findChannels(kBone)->getChannel(6));
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 2, 4}));
}

TEST_F(MotionPlayerTest, PlayersFadeEndAndLeave) {
    QorResMotion::SPtr once = poseOf({{6, 1}});
    QorResMotion::SPtr looping = motionOf({{kBone, {{6, 0, 0, 0, 0, {{0, 1, 0}}}}}}, true);
    QorMotionPlayer::SPtr player(new QorMotionPlayer);

    QorMotionPlayer::QorPlayer* paused = player->play(0, once.get(), 30);
    paused->fadeIn(20);
    paused->mPaused = 1;
    QorMotionPlayer::QorPlayer* ends = player->play(1, once.get(), 30);
    QorMotionPlayer::QorPlayer* loops = player->play(2, looping.get(), 10, 4);
    QorMotionPlayer::QorPlayer* emptyLoop = player->play(3, looping.get(), 10, 10);
    QorMotionPlayer::QorPlayer* atOnce = player->play(4, once.get(), 30);
    atOnce->fadeOut(0);
    EXPECT_EQ(atOnce->mWeight, 0.0f);
    EXPECT_EQ(atOnce->mFadeState, QorMotionPlayer::QorPlayer::kSteady);

    for (int i = 0; i < 10; ++i) frame(*player);
    EXPECT_FLOAT_EQ(paused->mWeight, 0.5f);
    EXPECT_EQ(paused->mTime, 0.0f);
    EXPECT_EQ(player->getLayers().count(4) ? player->getLayers().at(4).size() : 0u, 0u);

    for (int i = 0; i < 30; ++i) frame(*player);
    EXPECT_EQ(ends->mTime, 30.0f);
    EXPECT_EQ(ends->mFinishCount, 1u);
    // 40 frames over a loop from 4 to 10: 10 to reach its end, then five
    // loops of 6.
    EXPECT_FLOAT_EQ(loops->mTime, 4.0f);
    EXPECT_EQ(loops->mFinishCount, 6u);
    EXPECT_EQ(emptyLoop->mTime, 10.0f);
    EXPECT_EQ(emptyLoop->mFinishCount, 1u);

    ends->fadeOut(2);
    frame(*player);
    frame(*player);
    EXPECT_EQ(ends->mWeight, 0.0f);
    EXPECT_EQ(player->getLayers().at(1).size(), 1u);
    frame(*player);
    EXPECT_TRUE(player->getLayers().at(1).empty());
    EXPECT_EQ(player->getLayers().at(0).size(), 1u);
}

TEST_F(MotionPlayerTest, ASkeletonBuildsItsBonesAndShowsTheirObjects) {
    QorResSkeleton::SPtr data(new QorResSkeleton("skeleton"));
    QorSharedBuffer::SPtr file = playerBuffer(tools::writeSkeleton({{0xA0, -1}, {kBone, 0}}));
    data->setData(file.get());
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    QorSkeleton::SPtr skeleton(new QorSkeleton(data.get(), graph.get(), 7));
    ASSERT_EQ(skeleton->getNodes().size(), 2u);
    QorSkeleton::QorNode& bone = skeleton->getNodes()[1];
    EXPECT_EQ(bone.mParentParams, &skeleton->getNodes()[0]);
    EXPECT_EQ(skeleton->getNodes()[0].mParentParams, static_cast<QorObjParams*>(skeleton.get()));
    EXPECT_EQ((*skeleton->getBones())[1], &bone);

    QorSceneGraph::QorSO::SPtr object(new QorSceneGraph::QorSO(3));
    bone.attach(object.get());
    QorMotionPlayer::SPtr player(new QorMotionPlayer);
    skeleton->setMotionPlayer(player.get());
    EXPECT_EQ(bone.mChannels, nullptr);
    QorResMotion::SPtr motion = poseOf({{0, 2}, {1, 2}, {2, 2}, {3, 0}, {5, kPi / 2}, {6, 5}, {9, 0.5f}});
    player->play(0, motion.get());
    ASSERT_EQ(bone.mChannels, player->findChannels(kBone));
    EXPECT_EQ(skeleton->getNodes()[0].mChannels, nullptr);

    // Its world time scale times the frame step: 1 at 60 frames a second,
    // 2 at 30, 0.5 at any other rate.
    skeleton->mSpeed = 3.0f;
    mApp->framesPerSecond = 30;
    EXPECT_FALSE(skeleton->update());
    EXPECT_EQ(skeleton->mFrameDelta, 6.0f);
    mApp->framesPerSecond = 50;
    EXPECT_EQ(mApp->getFrameStep(), 0.5f);
    mApp->framesPerSecond = 60;
    EXPECT_EQ(mApp->getFrameStep(), 1.0f);
    QorMatrix expected;
    expected.setScaling(2, 2, 2);
    expected.rotateZ(kPi / 2);
    expected.translate(5, 0, 0);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(bone.mLocalMatrix.get(r, col), expected.get(r, col), 1e-5f);
    EXPECT_TRUE(object->isLinked());
    EXPECT_EQ(graph->getDrawLists().count(7), 1u);

    // Below 0.5 the bone and its objects are hidden.
    player->play(0, poseOf({{9, -0.25f}}).get())->mWeight = 1.0f;
    player->getLayers().at(0).front()->mWeight = 0.0f;
    EXPECT_FALSE(skeleton->update());
    EXPECT_EQ(bone.mVisible, 0);
    EXPECT_FALSE(object->isLinked());

    skeleton->mEnded = 1;
    bone.mVisible = 1;
    EXPECT_TRUE(skeleton->update());
    EXPECT_FALSE(object->isLinked());
}

} // namespace
