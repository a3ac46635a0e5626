#include "game/event/system/cEventSystemTask.h"

#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWorkCokBeginEnd.h"
#include "game/work/cActWork.h"
#include "game/work/effect/cEffWorkScreen.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

EvCMD bootBanner(int32_t type) {
    return EvCMD(EventCommand::BOOT_HUD_BEGIN_END, 1, type);
}
EvCMD explosion(int32_t word0) {
    return EvCMD(EventCommand::MIDDLE_BOSS_EXPLOSION, word0);
}

struct EventHudCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        manager->createMask(); // fades take their frames only with a mask
        system = boot();
    }
    void clearScreen() {
        manager->startFadeIn(0.0f);
        frame();
        ASSERT_FALSE(manager->isFading() || manager->isFadedOut());
    }
    // The live tasks of the layer that are of the class.
    template <class T> std::vector<T*> onLayer(int32_t layer) const {
        std::vector<T*> found;
        for (const auto& child : scene->mContext.getTaskRoot(layer)->getChildList())
            if (auto* task = dynamic_cast<T*>(child.get()); task && !task->mEnd) found.push_back(task);
        return found;
    }
    // Frames the list takes, calling `each` after every frame with its number.
    int runWatched(const std::vector<EvCMD>& steps, const std::function<void(int)>& each, int limit = 1000) {
        submit(steps);
        for (int frames = 0; frames <= limit; ++frames) {
            frame();
            each(frames);
            if (!isEventRunning()) return frames;
        }
        return -1;
    }

    // The last steps of the banners by type; their layouts are not loaded
    // here, so the end and continue banners have no fade to run.
    static constexpr int kBannerFrames[4] = {134, 134, 108, 39};
    cEventSystemTask* system = nullptr;
};

TEST_F(EventHudCommands, BootHudBeginEndWaitsForTheBannerAndTheEndBannersLeaveTheScreenBlack) {
    const struct {
        int32_t type;
        std::function<bool(cHudWorkCokBeginEnd*)> isClass;
        bool black;
    } cases[] = {
        {0, [](cHudWorkCokBeginEnd* b) { return dynamic_cast<cHudWorkCokBegin*>(b) != nullptr; }, false},
        {1, [](cHudWorkCokBeginEnd* b) { return dynamic_cast<cHudWorkCokBegin*>(b) != nullptr; }, false},
        {2, [](cHudWorkCokBeginEnd* b) { return dynamic_cast<cHudWorkCokEnd*>(b) != nullptr; }, true},
        {3, [](cHudWorkCokBeginEnd* b) { return dynamic_cast<cHudWorkCokContinue*>(b) != nullptr; }, true},
    };
    int beginBeyond = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        clearScreen();
        system->fadedOut = 0;
        bool shown = false;
        const int frames = runWatched({bootBanner(c.type)}, [&](int) {
            const auto banners = onLayer<cHudWorkCokBeginEnd>(19);
            if (banners.size() == 1 && c.isClass(banners[0])) shown = true;
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(manager->isFadedOut(), c.black);
        EXPECT_EQ(system->fadedOut, c.black ? 1 : 0);
        frame();
        EXPECT_TRUE(onLayer<cHudWorkCokBeginEnd>(19).empty()) << "ended with the command";
        // The frames beyond the banner's own.
        const int beyond = frames - kBannerFrames[c.type];
        if (c.type <= 1) {
            EXPECT_GE(beyond, 0);
            beginBeyond = beyond;
        } else {
            EXPECT_GT(beyond, beginBeyond) << "the zero-time fade-out ends a frame later or more";
        }
    }
    EXPECT_EQ(framesToRun({bootBanner(4)}), 0) << "no banner above 3";
    EXPECT_TRUE(onLayer<cHudWorkCokBeginEnd>(19).empty());
}

TEST_F(EventHudCommands, BootHudBeginEndPlaysItsBannerToTheEndInASkip) {
    // framesToRun counts the frames after the first one.
    const int played = framesToRun({bootBanner(1)});
    frame();
    submit({bootBanner(1)});
    system->startSkipEvent();
    int skipped = 0;
    for (; isEventRunning() && skipped < 400; ++skipped) frame();
    EXPECT_EQ(skipped, played + 1);
}

TEST_F(EventHudCommands, MiddleBossExplosionFlashesWhiteAndEndsShownOrBlack) {
    const struct {
        int32_t word0;
        bool black;
    } cases[] = {{0, false}, {5, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word0);
        clearScreen();
        int whiteFrom = -1, panelAt = -1;
        uint8_t kindUnderPanel = 0;
        const int frames = runWatched({explosion(c.word0)}, [&](int frame) {
            if (whiteFrom < 0 && manager->getFadeKind() == cSceneManager::kWhite) whiteFrom = frame;
            const auto panels = onLayer<cEffWorkScreen>(18);
            if (panelAt < 0 && !panels.empty()) {
                panelAt = frame;
                kindUnderPanel = manager->getFadeKind();
                EXPECT_EQ(panels[0]->mDuration, 62.0f);
                EXPECT_EQ(panels[0]->mColor.a, 1.0f);
                EXPECT_EQ(panels[0]->mColor.r + panels[0]->mColor.g + panels[0]->mColor.b, 0.0f);
            }
        });
        EXPECT_EQ(whiteFrom, 1) << "from the scene manager's next update";
        // Fade-out and its wait 61, hold 120, fade-in and its wait 61, wait 60.
        EXPECT_EQ(frames, 302);
        EXPECT_EQ(manager->isFadedOut(), c.black);
        if (c.black) {
            EXPECT_EQ(manager->getFadeKind(), cSceneManager::kBlack);
            EXPECT_EQ(panelAt, 181) << "made as the hold ends";
            EXPECT_EQ(kindUnderPanel, cSceneManager::kWhite) << "before the fade-in";
        } else {
            EXPECT_EQ(panelAt, -1);
        }
        frame(70);
    }
}

TEST_F(EventHudCommands, MiddleBossExplosionInASkipFadesNothingAndStillMakesThePanel) {
    clearScreen();
    submit({waitFrame(3)});
    frame();
    Request nested;
    nested.priority = -1;
    submit({explosion(1)}, nested);
    frame();
    EXPECT_FALSE(has(cEventSystemTask::kNestedRunning)) << "no wait held it";
    EXPECT_FALSE(manager->isFading() || manager->isFadedOut());
    EXPECT_EQ(onLayer<cEffWorkScreen>(18).size(), 1u);
}

TEST_F(EventHudCommands, WarpWorkAndSetFlipHWorkPlaceAndTurnTheWorkOfTheirNumber) {
    QorTSharedPointer<cActWork> work(new cActWork());
    system->workTable[7] = work.get();
    work->mTween.setChannel(QorTween::kScaleX, 2.0f);
    const auto position = [&] { return work->getPos(); };

    EXPECT_EQ(framesToRun({EvCMD(EventCommand::WARP_WORK, 7, 0, 0, 10.0f, -20.0f, 3.0f)}), 0);
    EXPECT_EQ(position().x, 10.0f);
    EXPECT_EQ(position().y, -20.0f);
    EXPECT_EQ(position().z, 3.0f);
    work->mTween.update();
    EXPECT_EQ(work->mTween.getPositionDelta(0), 0.0f) << "the origin moved too";
    EXPECT_EQ(position().x, 10.0f);

    const struct {
        float direction;
        uint8_t flipped;
    } cases[] = {{-0.5f, 1}, {0.0f, 0}, {-3.0f, 1}, {2.0f, 0}, {-1.0f, 1}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(framesToRun({EvCMD(EventCommand::SET_FLIPH_WORK, 7, 0, 0, c.direction)}), 0);
        EXPECT_EQ(work->mFlips[0], c.flipped);
        EXPECT_EQ(work->mTween.getChannel(QorTween::kScaleX), c.flipped ? -2.0f : 2.0f);
    }

    EXPECT_EQ(framesToRun({EvCMD(EventCommand::WARP_WORK, 8, 0, 0, 99.0f, 99.0f),
                           EvCMD(EventCommand::SET_FLIPH_WORK, 8, 0, 0, -1.0f),
                           EvCMD(EventCommand::BOOT_HUD_BS_GAUGE, 7)}),
              0);
    EXPECT_EQ(position().x, 10.0f);
    EXPECT_EQ(work->mFlips[0], 0);
}

} // namespace
