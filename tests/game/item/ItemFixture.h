#pragma once
// Items stepped by whole application frames on a floor whose top is at y 16,
// with the hit system, a save manager in slot 0, the game manager, the
// item parameter sets and the gimmicks' sound recorder; layer 10 runs.

#include "game/app/GameParamTables.h"
#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"
#include "game/item/cItmWork.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <memory>
#include <string>
#include <vector>

inline std::vector<std::string> itemTestFloor() {
    std::vector<std::string> rows(9, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

struct ItemFixture : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        app->addTask(context.getTaskRoot(cItmWork::kLayer));
        registerGameParamTables();
        manager = sGameManager::create();
        Save::cManager::create();
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    void TearDown() override {
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
        context.getTaskRoot(cItmWork::kLayer)->detach(false);
        app->rootTask->removeAllChildren();
        stage.reset();
        Save::cManager::destroy();
        sGameManager::destroy();
        GimmickFixture::TearDown();
    }

    // The live works of the class on the item layer.
    template <class T> std::vector<T*> itemsOf() {
        std::vector<T*> found;
        for (const auto& child : context.getTaskRoot(cItmWork::kLayer)->getChildList())
            if (auto* item = dynamic_cast<T*>(child.get()); item && !item->mEnd) found.push_back(item);
        return found;
    }
    template <class T> QorTSharedPointer<T> hold(T* item) { return QorTSharedPointer<T>(item); }
    static uint8_t* slot() { return Save::cManager::getInstance()->getCurrentGameData(); }
    static void setSlot(uint32_t index) { Save::cManager::getInstance()->setCurrentSlot(index); }
    static bool slotChanged() {
        return Save::cManager::getInstance()->isSlotDirty(Save::cManager::kCurrentSlot);
    }
    // The item touched something this frame, as the hit pass reports it.
    static void touch(cItmWork& item) { item.mHitParams->mHitState.mAttackResult.mCommon.mFlags |= 1u; }

    sGameManager* manager = nullptr;
    QorTSharedPointer<TestChipMap> map{new TestChipMap(itemTestFloor(), {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
};
