#include "game/gimmick/cGmkWork32.h"

#include "engine/core/QorNameHash.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cTaskCamera.h"
#include "game/sound/cSoundManager.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

using Player = QorSSoundEng::QorPlayer;

struct Blizzard : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        picture = loadGimmickPicture(tools::makeSampleBlizzardWriter(), tools::kSampleBlizzardKey);
        storm = registerToneBank({cGmkWork32::kStormSound});
        if (!application->getSoundManager()) {
            manager = new cSoundManager;
            manager->setSEController(&cSoundSEController::sMyDTI);
            application->setSoundManager(manager.get());
        }
        camera->mPos = {0.0f, 0.0f, 0.0f};
    }
    void TearDown() override {
        app->speed = 1.0f;
        app->rootTask->removeAllChildren();
        blizzard.reset();
        application->setSoundManager(nullptr);
        picture.reset();
        storm.reset();
        GimmickFixture::TearDown();
    }
    // The area from (0, 0) to (400, 200), the camera far away.
    void make(int32_t look = 0) {
        camera->mPos = {-1000.0f, -1000.0f, 0.0f};
        blizzard = new cGmkWork32(look, 0, 0, 0, 5);
        const float area[4] = {0.0f, 0.0f, 400.0f, 200.0f};
        std::copy(area, area + 4, blizzard->mArea);
        add(blizzard.get());
        frames(1);
    }
    float alpha(int layer) const { return blizzard->mLayers[layer].mSeq->mModColor.a; }
    bool visible(int layer) const { return blizzard->mLayers[layer].mSeq->mVisible != 0; }
    int stormPlays() const {
        int n = 0;
        for (const Sound& sound : sounds) n += sound.code == cGmkWork32::kStormSound;
        return n;
    }
    // Frames until layer 1 reaches the alpha, at most the limit; -1 past it.
    int framesUntilLayer1(float target, int limit = 300) {
        for (int n = 0; n <= limit; ++n) {
            if (alpha(0) == target) return n;
            frames(1);
        }
        return -1;
    }

    QorResObjSeq::SPtr picture;
    QorSharedBuffer::SPtr storm;
    QorTSharedPointer<cSoundManager> manager;
    QorTSharedPointer<cGmkWork32> blizzard;
};

TEST_F(Blizzard, ItsLayersFollowTheViewAndStartHidden) {
    make(1);
    EXPECT_EQ(blizzard->mNodeType, 0u);
    EXPECT_EQ(blizzard->mLayers[0].mSeq->getDrawPriority(), 191);
    EXPECT_EQ(blizzard->mLayers[1].mSeq->getDrawPriority(), 3);
    EXPECT_EQ(blizzard->mLayers[0].mSeq->getSequenceId(), calcNameHash("blizzard_layer1_flip"));
    EXPECT_EQ(blizzard->mLayers[1].mSeq->getSequenceId(), calcNameHash("blizzard_layer2_flip"));
    EXPECT_FALSE(visible(0));
    EXPECT_FALSE(visible(1));
    EXPECT_FALSE(blizzard->mSound);

    // Another first value plays no layer.
    QorTSharedPointer<cGmkWork32> other(new cGmkWork32(2, 0, 0, 0));
    EXPECT_EQ(other->mLayers[0].mSeq->getSequenceId(), 0u);
}

TEST_F(Blizzard, LayerOneFadesInOverASecondOfGameTimeWhileTheCameraIsInside) {
    struct Case {
        float speed;
        int frames;
    };
    for (const Case& c : {Case{1.0f, 60}, Case{0.5f, 120}}) {
        SCOPED_TRACE(c.speed);
        make();
        app->speed = c.speed;
        camera->mPos = {400.0f, 0.0f, 0.0f}; // on the corner: inside
        EXPECT_NEAR(float(framesUntilLayer1(1.0f)), float(c.frames), 1.0f);
        EXPECT_TRUE(visible(0));
        camera->mPos = {400.5f, 100.0f, 0.0f};
        EXPECT_NEAR(float(framesUntilLayer1(0.0f)), float(c.frames), 1.0f);
        EXPECT_FALSE(visible(0));
        app->speed = 1.0f;
        blizzard->requestDestroy();
        frames(1);
    }
}

TEST_F(Blizzard, LayerTwoAndTheSoundFadeWithTheDistanceFromTheArea) {
    make();
    struct Case {
        float x, y, alpha;
    };
    const Case cases[] = {{200.0f, 100.0f, 1.0f}, {520.0f, 100.0f, 0.5f}, {-120.0f, 320.0f, 0.25f},
                          {640.0f, 100.0f, 0.0f}, {200.0f, -60.0f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        camera->mPos = {c.x, c.y, 0.0f};
        frames(1);
        EXPECT_FLOAT_EQ(alpha(1), c.alpha);
        EXPECT_EQ(visible(1), c.alpha > 0.0f);
        EXPECT_EQ(bool(blizzard->mSound), c.alpha > 0.0f) << "the handle goes at 0";
    }
    EXPECT_EQ(stormPlays(), 2) << "approaching again starts the sound anew";
}

TEST_F(Blizzard, TheSoundFollowsTheGameSpeedOnlyWhileItPlays) {
    make();
    app->speed = 0.5f;
    frames(1);
    EXPECT_FLOAT_EQ(blizzard->mTimeFactor, 1.0f) << "silent: the last value stays";
    EXPECT_FLOAT_EQ(blizzard->mLayers[0].mSeq->mSpeed, 1.0f);
    camera->mPos = {100.0f, 100.0f, 0.0f};
    frames(1);
    EXPECT_FLOAT_EQ(blizzard->mTimeFactor, 0.5f);
    EXPECT_FLOAT_EQ(blizzard->mLayers[0].mSeq->mSpeed, 0.5f);
    EXPECT_FLOAT_EQ(blizzard->mLayers[1].mSeq->mSpeed, 0.5f);
    app->speed = 1.0f;
}

TEST_F(Blizzard, RemovingItFadesAPlayingStormOut) {
    make();
    camera->mPos = {100.0f, 100.0f, 0.0f};
    frames(1);
    QorTSharedPointer<Player> sound = blizzard->mSound;
    ASSERT_TRUE(sound);
    ASSERT_TRUE(sound->isPlaying());
    blizzard->requestDestroy();
    frames(1);
    EXPECT_TRUE(sound->getFlags() & Player::kStopping);
    EXPECT_TRUE(sound->getFlags() & Player::kFadingOut);
}

} // namespace
