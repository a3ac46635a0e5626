#include "game/work/DefeatReward.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/data/cEMHitParamDB.h"
#include "game/enemy/cEmWork.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWorkIndicator.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/item/cItmWork01.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class NamedEnemy : public cEmWork {
public:
    explicit NamedEnemy(const char* name) : mName(name) {}
    const char* getParamName() override { return mName; }
    const char* mName;
};

void storeLE32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}

// An action stage with its cockpit as the running scene, a save manager and
// the player's status.
struct DefeatReward : EnemyFixture {
    void SetUp() override {
        EnemyFixture::SetUp();
        stage = new cSceneActionStageBase();
        stage->mCokCtrl = &cockpit;
        application->setCurrentScene(stage.get());
        sGameManager::create()->mPlStatusControl.mStatus = status;
        Save::cManager::create();
        QorSSceneContext::create()->makeCurrent(&context);
    }
    void TearDown() override {
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        Save::cManager::destroy();
        sGameManager::destroy();
        application->setCurrentScene(scene.get());
        EnemyFixture::TearDown();
    }
    // A fresh slot state: no change marked yet.
    void setSlot(uint32_t slot, uint8_t level, uint32_t exp, uint32_t obtained, uint32_t switchedOn) {
        Save::cManager::destroy();
        Save::cManager* save = Save::cManager::create();
        save->setCurrentSlot(slot);
        uint8_t* data = save->getCurrentGameData();
        data[Save::kLevelOffset] = level;
        storeLE32(data + Save::kLevelOffset + 4, exp);
        storeLE32(data + Save::kAbilityOffset, obtained);
        storeLE32(data + Save::kAbility2Offset, switchedOn);
    }
    static uint8_t level() { return Save::cManager::getInstance()->getCurrentGameData()[Save::kLevelOffset]; }
    static uint32_t exp() {
        return loadLE32(Save::cManager::getInstance()->getCurrentGameData() + Save::kLevelOffset + 4);
    }
    // The energy cores the drops made, taken off their layer.
    std::vector<QorTSharedPointer<cItmWork01>> takeCores() {
        std::vector<QorTSharedPointer<cItmWork01>> cores;
        for (const auto& child : context.getTaskRoot(cItmWork::kLayer)->getChildList())
            if (auto* core = dynamic_cast<cItmWork01*>(child.get())) cores.emplace_back(core);
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
        return cores;
    }
    static bool changed() { return Save::cManager::getInstance()->isSlotDirty(Save::cManager::kCurrentSlot); }

    QorSSceneContext::QorContext context;
    QorTSharedPointer<cSceneActionStageBase> stage;
    cHudzQCokCtrl cockpit;
    cPlStatusBase::SPtr status{new cPlStatusBase};
};

constexpr uint32_t kDoubleExp = 1u << 12;
constexpr uint32_t kLevelling = 1u << 0;

TEST_F(DefeatReward, ExpAndItemsComeFromTheEnemyRecord) {
    const int32_t bs01Exp = cEMHitParamDB::getExp(cEMHitParamDB::findByName("BS01"));
    ASSERT_EQ(bs01Exp, 30);
    struct Case {
        const char* what;
        const char* name;
        uint32_t slot;
        uint32_t obtained, switchedOn;
        uint32_t gained;
        size_t drops;
    };
    const Case cases[] = {
        {"no record: nothing", "NO_SUCH_ENEMY", 0, 0, 0, 0, 0},
        {"EXP and the drop row", "ZK05", 0, 0, 0, 3, 1},
        {"slot 10 or above: items only", "ZK05", 12, 0, 0, 0, 1},
        {"doubling obtained but switched off", "BS01", 0, kDoubleExp, 0, 30, 0},
        {"doubling active", "BS01", 0, kDoubleExp, kDoubleExp, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSlot(c.slot, 1, 0, c.obtained, c.switchedOn);
        NamedEnemy enemy(c.name);
        enemy.giveDefeatReward({10.0f, 20.0f, 0.0f});
        uint32_t total = exp();
        for (uint32_t l = 1; l < level(); ++l) total += LvDB::getNextExp(l);
        EXPECT_EQ(total, c.gained);
        // Row 1 makes one or two cores at the point.
        const auto cores = takeCores();
        EXPECT_EQ(!cores.empty(), c.drops != 0);
        EXPECT_LE(cores.size(), 2u);
        for (const auto& core : cores) EXPECT_EQ(core->getPos().y, 20.0f);
        EXPECT_EQ(changed(), c.gained != 0);
    }
}

TEST_F(DefeatReward, LevelUpsStopAt99AndAreAnnouncedOnce) {
    const uint32_t need98 = LvDB::getNextExp(98);
    struct Case {
        const char* what;
        uint8_t level;
        uint32_t exp;
        uint32_t amount;
        uint8_t levelAfter;
        uint32_t expAfter;
        size_t announcements;
    };
    const uint32_t need5 = LvDB::getNextExp(5), need6 = LvDB::getNextExp(6);
    const Case cases[] = {
        {"one short of 99", 98, need98 - 1, 1000, 99, 0, 1},
        {"two thresholds at once", 5, 0, need5 + need6 + 1, 7, 1, 1},
        {"below the next level", 5, 0, need5 - 1, 5, need5 - 1, 0},
        {"at 99 nothing moves", 99, 0, 500, 99, 0, 0},
        // A wrapped sum would end low; the saturated one carries through every level.
        {"the sum saturates", 1, UINT32_MAX - 1000, 2000, 99, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSlot(0, c.level, c.exp, 0, 0);
        cockpit.mIndicator->resetEffects();
        addPlayerExp(c.amount);
        EXPECT_EQ(level(), c.levelAfter);
        EXPECT_EQ(exp(), c.expAfter);
        EXPECT_EQ(cockpit.mIndicator->getShowing(),
                  c.announcements ? cHudWorkIndicator::kLevelUp : cHudWorkIndicator::kNone);
        EXPECT_TRUE(changed()) << "also when nothing moved";
    }
    setSlot(0, 5, 0, 0, 0);
    addPlayerExp(0);
    EXPECT_FALSE(changed()) << "an amount of 0 changes nothing";
}

TEST_F(DefeatReward, TheLevellingAbilityRefillsThePlayerOnTheNextFrame) {
    cActWork::SPtr player = makePlayer(0.0f, 0.0f);
    player->hitInitialize(cHitWork::HitInitializeParams(cHitWork::kHitKindGeneric, nullptr, 0, nullptr, 0,
                                                        {100.0f}, nullptr, 0));
    player->setVital(40.0f, 100.0f);
    status->setVitalAndMax(123.0f);

    setSlot(0, 5, 0, kLevelling, 0);
    addPlayerExp(LvDB::getNextExp(5));
    EXPECT_EQ(level(), 6);
    EXPECT_EQ(status->mVital, 123.0f) << "levelling obtained but not switched on";
    stage->update();
    stage->update();
    EXPECT_EQ(player->getVitalTotal(), 40.0f);

    setSlot(0, 5, 0, kLevelling, kLevelling);
    addPlayerExp(LvDB::getNextExp(5));
    EXPECT_EQ(status->mVital, LvDB::getVitality(6));
    EXPECT_EQ(status->mVitalMax, LvDB::getVitality(6));
    stage->update();
    EXPECT_EQ(player->getVitalTotal(), 40.0f) << "not before the next frame";
    stage->update();
    EXPECT_EQ(player->getVitalTotal(), 100.0f);

    // Outside the action stage the level still rises.
    application->setCurrentScene(scene.get());
    setSlot(0, 5, 0, kLevelling, kLevelling);
    addPlayerExp(LvDB::getNextExp(5));
    EXPECT_EQ(level(), 6);
}

} // namespace
