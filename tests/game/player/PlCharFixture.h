#pragma once
// The player character on a small map of its own, with its body sequence
// loaded from the sample writer, logging its action switches.

#include "game/player/cPlWork00.h"

#include "engine/core/QorDTI.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorSResPool.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hit/cHitState.h"
#include "game/player/Pl00MotionTable.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlStatusVorav.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/HeldResources.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SampleData.h"

#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

// Each test source has its own copy (the coroutines are defined here).
namespace {

// A player that logs its action switches and carries a few coroutines of
// its own to watch the groups the switch stops.
class LoggingPlayer : public cPlWork00 {
public:
    void onChangeAction(uint32_t hash, const char* name) override {
        actions.emplace_back(name);
        cPlWork00::onChangeAction(hash, name);
    }
    CO_FUNC_PROTO(coLogAction, );
    CO_FUNC_PROTO(coLogNext, );
    CO_FUNC_PROTO(coLogger, const char* tag = "";);

    void playSe(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow) override {
        sounds.push_back(cue);
        cPlWork00::playSe(out, cue, delay, order, pitchFollow);
    }
    void playSePos(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow) override {
        sounds.push_back(cue);
        cPlWork00::playSePos(out, cue, delay, order, pitchFollow);
    }
    void playVoiceByIdPos(PlayerHandle& out, uint32_t number, float delay, int32_t order,
                          bool pitchFollow) override {
        voices.push_back(number);
        cPlWork00::playVoiceByIdPos(out, number, delay, order, pitchFollow);
    }
    void playVoiceById(PlayerHandle& out, uint32_t number, float delay, int32_t order, bool pitchFollow) override {
        voices.push_back(number);
        cPlWork00::playVoiceById(out, number, delay, order, pitchFollow);
    }

    void requestCameraShakeRaw(cShake::Request request) override {
        ++shakes;
        cPlWork00::requestCameraShakeRaw(request);
    }

    std::vector<std::string> actions;
    std::vector<std::string> log;
    int shakes = 0;
    std::vector<uint64_t> sounds;
    std::vector<uint32_t> voices;
    bool switchNow = false;
};

CO_FUNC(LoggingPlayer, coLogAction) {
    CO_BEGIN(coLogAction);
    CO_CALL_ASYNC(coLogger, kOrderActionCompanion, {"mover"});
    for (;;) {
        if (switchNow) {
            CHANGE_ACTION(coLogNext);
            CO_RETURN();
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    log.emplace_back("action exit");
    CO_END;
}

CO_FUNC(LoggingPlayer, coLogNext) {
    CO_BEGIN(coLogNext);
    log.emplace_back("next");
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(LoggingPlayer, coLogger) {
    CO_BEGIN(coLogger);
    for (;;) {
        log.emplace_back(coArgs.tag);
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    log.push_back(std::string(coArgs.tag) + " exit");
    CO_END;
}

// Ground at y = 32; a one-way floor from x 160 to 224 with its top at 64.
const std::vector<std::string> kPlCharGround = {
    "......................", "......................", "..........====........",
    "......................", "######################", "######################",
};

constexpr uint32_t kPlCharStayHash = 0x556CD0B6u;

struct PlayerCharacter : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        Save::cManager::create()->setCurrentSlot(0);
        game = sGameManager::create();
        game->mPlStatusControl.createStatus(0, 100.0f, 100.0f);
        useMap(kPlCharGround);
        QorSResPool::create();
        body = held_resources::loadObjSeq(tools::kSamplePlayerKey, tools::makeSamplePlayerWriter());
    }
    void TearDown() override {
        QorSApplication::getInstance()->rootTask->removeAllChildren();
        player.reset();
        body.reset();
        QorSResPool::destroy();
        stage.reset();
        map.reset();
        sGameManager::destroy();
        Save::cManager::destroy();
        WorkFixture::TearDown();
    }
    void useMap(const std::vector<std::string>& chips) {
        stage.reset();
        map = new TestChipMap(chips, {"o"});
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    // Made at the point and run for its first frame.
    LoggingPlayer& make(float x, float y) {
        QorSApplication::getInstance()->rootTask->removeAllChildren();
        player = new LoggingPlayer();
        QorSApplication::getInstance()->addTask(player.get());
        player->getTween().setChannel(QorTween::kPositionX, x);
        player->getTween().setChannel(QorTween::kPositionY, y);
        frame();
        return *player;
    }
    // One frame; pressed buttons count as triggered in it.
    void frame(std::initializer_list<int32_t> pressed = {}) {
        application->triggered = pressed;
        for (int32_t b : pressed) application->held.insert(b);
        QorSApplication::getInstance()->update();
        application->triggered.clear();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void release(int32_t button) { application->held.erase(button); }
    // The logging action, whose mover logs every frame.
    void startLogAction() {
        player->changeAction("coLogAction", &LoggingPlayer::coLogAction, new LoggingPlayer::QorCoArgscoLogAction());
    }
    float x() const { return player->getPos().x; }
    float y() const { return player->getPos().y; }
    bool isAction(const char* name) const { return player->isAction(name); }
    float vy() const { return player->getTweenValue(QorTween::kPositionY); }
    float vx() const { return player->getTweenValue(QorTween::kPositionX); }
    // Obtained and equipped alike.
    static void setAbilities(uint32_t bits) {
        uint8_t* data = Save::cManager::getInstance()->getCurrentGameData();
        for (uint32_t offset : {Save::kAbilityOffset, Save::kAbility2Offset})
            for (int i = 0; i < 4; ++i) data[offset + i] = uint8_t(bits >> (8 * i));
    }
    cPlStatusVorav& status() { return *dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus()); }
    // The map of gravity kind 1.
    void useLowGravity() {
        game->mScrollInfo.mMapNameHash = calcNameHash("CgAssets_MAP_St_08_01_St_08_01_scb");
        OzrcCollEx::refreshCollInfo();
        ASSERT_EQ(OzrcCollEx::getMapVariant(), 1);
    }

    sGameManager* game = nullptr;
    QorTSharedPointer<TestChipMap> map;
    std::unique_ptr<TestCollisionStage> stage;
    QorTSharedPointer<LoggingPlayer> player;
    QorResObjSeq::SPtr body;
};

} // namespace
