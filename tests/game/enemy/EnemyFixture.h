#pragma once
// Works stepped by whole application frames in a running application with a
// scene and a camera at the origin, and a player work to find.

#include "engine/runtime/QorSApplication.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/work/WorkFixture.h"

struct EnemyFixture : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        app = QorSApplication::getInstance();
        app->update();
    }
    template <class T> T* add(T* work) {
        app->addTask(work);
        return work;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) app->update();
    }
    static void place(cWork* work, float x, float y) {
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().setChannel(QorTween::kPositionY, y);
        work->getTween().commitPosition();
    }
    // A player work at the point, in the player group while it lives.
    static cActWork::SPtr makePlayer(float x, float y) {
        cActWork::SPtr player(new cActWork());
        place(player.get(), x, y);
        QorWorkGroup::add(&getPlWorkGroup(), player.get());
        return player;
    }

    QorSApplication* app = nullptr;
};
