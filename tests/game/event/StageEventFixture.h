#pragma once
// An action stage with a cockpit and a scene manager that fades, a game
// manager, and a plain action work as the triggering work: the ground on
// which the stage events run as the stage drives them.

#include "engine/runtime/QorTask.h"
#include "game/event/base/cEvent.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWorkCokBeginEnd.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/work/cActWork.h"
#include "tests/game/event/EventSystemFixture.h"

using StageCoArgs = QorTask::QorCoArgs;

class StageFixtureStage : public cSceneActionStageBase {};

struct StageEventFixture : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        manager->createMask(); // fades take their frames only with a mask
        manager->startFadeIn(0.0f);
        manager->update();
        player = new cActWork();
        info = new cEventDelivaryInfo(player.get());
        stage = new StageFixtureStage;
        stage->mSceneManager = manager.get();
        stage->mCamera = camera.get();
        cockpit = new cHudzQCokCtrl;
        cockpit->mCokStateOff = 1;
        stage->mCokCtrl = cockpit.get();
        application->setCurrentScene(stage.get());
        sGameManager::create();
    }
    void TearDown() override {
        sGameManager::destroy();
        camera->mFollowWorks[0] = nullptr;
        application->setCurrentScene(scene.get());
        event.reset();
        manager->removeAllChildren();
        EventSystemFixture::TearDown();
    }
    template <class Event> Event* make() {
        auto* made = new Event(info.get());
        event = made;
        scene->mContext.getTaskRoot(1)->addChild(made);
        return made;
    }
    uint32_t lockBits() const { return event->mEventFlags & 0xFu; }
    bool inputLocked() const { return player->checkWorkFlag(2); }
    bool bannerShown() const {
        for (const auto& child : scene->mContext.getTaskRoot(19)->getChildList())
            if (auto* found = dynamic_cast<cHudWorkCokBegin*>(child.get()); found && !found->mEnd)
                return true;
        return false;
    }
    // A coroutine of the group that has not run yet.
    StageCoArgs::SPtr pending(uint32_t group) {
        StageCoArgs::SPtr args(new cEvent::QorCoArgseventMain);
        event->startCoroutine(&cEvent::eventMain, args.get(), group);
        return args;
    }

    // The begin banner's last step comes at frame 134.
    static constexpr float kBannerFrames = 134.0f;
    cActWork::SPtr player;
    cEventDelivaryInfo::SPtr info;
    QorTSharedPointer<StageFixtureStage> stage;
    QorTSharedPointer<cHudzQCokCtrl> cockpit;
    cEvent::SPtr event;
};

