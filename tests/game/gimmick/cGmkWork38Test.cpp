#include "game/gimmick/cGmkWork38.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

struct TeleportSign : GimmickFixture {
    static constexpr uint64_t kMusic = 0x80001234ABCDull;

    void SetUp() override {
        GimmickFixture::SetUp();
        picture = loadGimmickPicture(tools::makeSampleTeleportSignWriter(), tools::kSampleTeleportSignKey);
        sign = new cGmkWork38(0, 0, 0, 0, 0);
        add(sign.get());
        frames(1);
        QorDTI::buildTree();
        music = application->getSoundManager();
        if (!music) {
            music = new cSoundManager;
            music->setSEController(&cSoundSEController::sMyDTI);
            application->setSoundManager(music.get());
        }
        music->setBGMController(&cOZR2SoundBGMController::sMyDTI);
        scene->mContext.mApplication = application;
        bgm = cSoundManager::getBGMController(music.get());
        ASSERT_NE(bgm, nullptr);
        scene->playBGM(kMusic, 0, 0, 0);
    }
    void TearDown() override {
        app->rootTask->removeAllChildren();
        application->setSoundManager(nullptr);
        sign.reset();
        picture.reset();
        GimmickFixture::TearDown();
    }
    void request(const char* action, bool skipping) {
        cWork::EventActionParams params;
        params.actionId = calcNameHash(action);
        params.flag = skipping ? 1 : 0;
        sign->requestEventAction(params);
    }
    std::vector<uint64_t> codes() const {
        std::vector<uint64_t> all;
        for (const Sound& sound : sounds) all.push_back(sound.code);
        return all;
    }
    bool musicPlaying() const { return bgm->getSlotBgmCode(1) == kMusic; }
    bool showing(int picture, const char* name) const {
        return sign->mPictures[picture].mSeq->getSequenceId() == calcNameHash(name);
    }
    float time(int picture) const { return sign->mPictures[picture].mSeq->getPlayer()->mTime; }
    // Frames until the sign is no longer busy, at most the limit; -1 past it.
    int busyFrames(int limit = 400) {
        for (int n = 0; n <= limit; ++n) {
            if (!sign->isEventActionBusy()) return n;
            frames(1);
        }
        return -1;
    }

    QorResObjSeq::SPtr picture;
    QorTSharedPointer<cGmkWork38> sign;
    QorTSharedPointer<cSoundManager> music;
    cOZR2SoundBGMController* bgm = nullptr;
};

TEST_F(TeleportSign, IdlesOnPictureZeroWithTheFlashPictureAboveEverything) {
    EXPECT_EQ(sign->mWorkType, 71);
    EXPECT_EQ(sign->mPictures[0].mSeq->getDrawPriority(), 40);
    EXPECT_EQ(sign->mPictures[1].mSeq->getDrawPriority(), 212);
    EXPECT_TRUE(showing(0, "Teleport"));
    EXPECT_FALSE(sign->isEventActionBusy());
    EXPECT_EQ(sign->getEventStatus(), 0u);
}

TEST_F(TeleportSign, ActionsStayBusyUntilTheirHoldAfterThePictureEnds) {
    struct Case {
        const char* action;
        int picture;
        const char* sequence;
        uint64_t sound;
        float length, hold;
        bool musicStops;
    };
    const Case cases[] = {
        {"Sign", 0, "Teleport_Start", cGmkWork38::kSignSound, tools::kSampleTeleportStartFrames, 30.0f, false},
        {"Flash", 1, "Flash", cGmkWork38::kFlashSound, tools::kSampleTeleportFlashFrames, 60.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        scene->playBGM(kMusic, 0, 0, 0);
        sounds.clear();
        request(c.action, false);
        EXPECT_TRUE(sign->isEventActionBusy());
        EXPECT_EQ(sign->mActionHash, calcNameHash(c.action[0] == 'S' ? "coActionSign" : "coActionFlash"));
        frames(1);
        EXPECT_EQ(codes(), std::vector<uint64_t>{c.sound});
        EXPECT_TRUE(showing(c.picture, c.sequence));
        if (c.picture == 1) {
            EXPECT_TRUE(showing(0, "Teleport_Start")) << "picture 0 runs on";
        }
        EXPECT_EQ(musicPlaying(), !c.musicStops);
        const int busy = busyFrames();
        // The picture's length, then the hold; a frame either way for the steps' order.
        EXPECT_NEAR(float(busy), c.length + c.hold, 2.0f);
        EXPECT_FALSE(sign->isEventActionBusy());
    }
}

TEST_F(TeleportSign, WhileTheEventSkipsAnActionOnlyShowsItsEndPicture) {
    request("Sign", true);
    EXPECT_TRUE(showing(0, "Teleport_Start"));
    EXPECT_FLOAT_EQ(time(0), 36.0f);
    request("Flash", true);
    EXPECT_TRUE(showing(1, "Flash"));
    EXPECT_FLOAT_EQ(time(1), 30.0f);
    EXPECT_FALSE(sign->isEventActionBusy()) << "no coroutine was started";
    EXPECT_EQ(sign->mActionHash, 0u);
    frames(2);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(musicPlaying()) << "the music is left alone";

    // A running action keeps its busy answer through skipped requests and
    // requests of other names.
    request("Sign", false);
    frames(1);
    request("Flash", true);
    request("Jump", false);
    EXPECT_TRUE(sign->isEventActionBusy());
    EXPECT_EQ(sign->mActionHash, calcNameHash("coActionSign"));
}

TEST_F(TeleportSign, SkippingTheEventStopsTheActionAndTheMusic) {
    request("Sign", false);
    frames(3);
    ASSERT_TRUE(sign->isEventActionBusy());
    sign->skipEventAction();
    EXPECT_FALSE(sign->isEventActionBusy());
    EXPECT_EQ(sign->mActionHash, 0u);
    EXPECT_FALSE(musicPlaying());
}

} // namespace
