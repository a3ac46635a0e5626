// The experience orb, the 1UP, the panel and the debug item box.
#include "engine/core/QorLittleEndian.h"
#include "game/data/LvDB.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/item/cItmDebugWork01.h"
#include "game/item/cItmWork01.h"
#include "game/item/cItmWork02.h"
#include "game/item/cItmWork03.h"
#include "game/item/cItmWorkEXP.h"
#include "tests/game/item/ItemFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gItemNavis;

// An action stage whose cockpit only records the navigator messages.
class ItemNaviStage : public cSceneActionStageBase {
public:
    ItemNaviStage() { mCokCtrl = reinterpret_cast<cHudzQCokCtrl*>(&cockpitStandIn); }
    char cockpitStandIn[sizeof(void*)] = {};
};

struct ItemKinds : ItemFixture {
    void SetUp() override {
        ItemFixture::SetUp();
        gItemNavis.clear();
        savedOps = cSceneActionStageBase::sCokCtrlOps;
        cSceneActionStageBase::sCokCtrlOps.playNavi = [](cHudzQCokCtrl&, const char* name) {
            gItemNavis.emplace_back(name);
        };
    }
    void TearDown() override {
        cSceneActionStageBase::sCokCtrlOps = savedOps;
        application->setCurrentScene(scene.get());
        navi.reset();
        ItemFixture::TearDown();
    }
    void enterStage() {
        navi = new ItemNaviStage();
        navi->mCamera = camera.get();
        application->setCurrentScene(navi.get());
    }
    static uint32_t totalExp() {
        const uint8_t* data = slot();
        uint32_t total = loadLE32(data + Save::kLevelOffset + 4);
        for (uint32_t l = 1; l < data[Save::kLevelOffset]; ++l) total += LvDB::getNextExp(l);
        return total;
    }
    static void setOrbAmount(int32_t amount) {
        registerParamTable(cItmWorkEXP::kParamTitle, {cParamDef("経験値量", amount)}, "ItmEXPParam");
    }
    int soundCount(uint64_t code) const {
        return int(
            std::count_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.code == code; }));
    }

    cSceneActionStageBase::CokCtrlOps savedOps;
    QorTSharedPointer<ItemNaviStage> navi;
};

TEST_F(ItemKinds, OrbsGrantOutsideHardModeDoubledByTheAbilityAndEndAtOnce) {
    struct Case {
        const char* what;
        bool scene, save;
        uint32_t slotIndex;
        bool doubling;
        uint32_t gained;
    };
    const Case cases[] = {
        {"slot 0", true, true, 0, false, 1},           {"doubling ability", true, true, 0, true, 2},
        {"hard slot 12", true, true, 12, false, 0},    {"no scene", false, true, 0, false, 0},
        {"no save manager", true, false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::cManager::destroy();
        Save::cManager::create()->setCurrentSlot(c.slotIndex);
        slot()[Save::kLevelOffset] = 1;
        const uint32_t bits = c.doubling ? 1u << 12 : 0u;
        storeUnaligned<uint32_t>(slot() + Save::kAbilityOffset, bits);
        storeUnaligned<uint32_t>(slot() + Save::kAbility2Offset, bits);
        const uint32_t before = totalExp();
        if (!c.save) Save::cManager::destroy();
        if (!c.scene) application->setCurrentScene(nullptr);
        auto orb = hold(cItmWorkEXP::createAt({10.0f, 20.0f, 0.0f}));
        application->setCurrentScene(scene.get());
        EXPECT_TRUE(orb->mEnd);
        if (!c.save) Save::cManager::create();
        EXPECT_EQ(totalExp() - before, c.gained);
        frames(1);
        EXPECT_TRUE(itemsOf<cItmWorkEXP>().empty());
    }
}

TEST_F(ItemKinds, SpawnOrbsHandsOutTwentyInOrbsOfTheAmount) {
    struct Case {
        int32_t amount;
        size_t orbs;
    };
    for (const Case& c : {Case{1, 20}, Case{3, 7}, Case{25, 1}, Case{0, 1}, Case{-4, 1}}) {
        SCOPED_TRACE(c.amount);
        setOrbAmount(c.amount);
        cItmWorkEXP::spawnOrbs({10.0f, 20.0f, 0.0f}, 99);
        size_t made = 0;
        for (const auto& child : context.getTaskRoot(cItmWork::kLayer)->getChildList())
            made += dynamic_cast<cItmWorkEXP*>(child.get()) != nullptr;
        EXPECT_EQ(made, c.orbs);
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(ItemKinds, OneUpsLiveInHardModeAndAddALifeUpTo255) {
    struct Case {
        const char* what;
        bool save;
        uint32_t slotIndex;
        bool stays;
    };
    for (const Case& c : {Case{"slot 3", true, 3, false}, Case{"slot 12", true, 12, true},
                          Case{"no save manager", false, 0, true}}) {
        SCOPED_TRACE(c.what);
        setSlot(c.slotIndex);
        if (!c.save) Save::cManager::destroy();
        auto oneUp = hold(cItmWork03::createPlaced({40.0f, 64.0f, 0.0f}, 0, 0, 0, 0, 0));
        frames(2);
        EXPECT_EQ(oneUp->mEnd == 0, c.stays);
        if (!c.save) Save::cManager::create();
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }

    setSlot(12);
    for (uint8_t lives : {uint8_t(2), uint8_t(254), uint8_t(255)}) {
        SCOPED_TRACE(int(lives));
        slot()[Save::kLivesOffset] = lives;
        auto oneUp = hold(cItmWork03::createPlaced({40.0f, 64.0f, 0.0f}, 0, 0, 0, 0, 0));
        frames(2);
        touch(*oneUp);
        frames(1);
        EXPECT_EQ(slot()[Save::kLivesOffset], std::min(255, lives + 1));
        EXPECT_EQ(soundCount(cItmWork03::kGetSound), 1);
        EXPECT_TRUE(gItemNavis.empty()) << "outside an action stage no navigator";
        frames(2);
        EXPECT_TRUE(oneUp->mEnd) << "both pickup motions over at once without the pictures";
        sounds.clear();
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(ItemKinds, OneUpPickupOnTheStageTellsTheNavigator) {
    setSlot(12);
    enterStage();
    auto oneUp = hold(cItmWork03::createPlaced({40.0f, 64.0f, 0.0f}, 1, 0, 0, 0, 0));
    frames(2);
    touch(*oneUp);
    frames(1);
    EXPECT_EQ(gItemNavis, std::vector<std::string>{"ZaRuNavi_43"});
}

TEST_F(ItemKinds, PanelsInHardModeVanishOrLeaveAOneUp) {
    setSlot(12);
    for (int32_t b : {0, 1}) {
        SCOPED_TRACE(b);
        auto panel = hold(cItmWork02::create({40.0f, 64.0f, 0.0f}, 1, b, cItmWork02::kSoundAtStart));
        frames(1);
        EXPECT_TRUE(panel->mEnd);
        EXPECT_FALSE(panel->mSeq.mSeq->mVisible) << "never shown";
        EXPECT_EQ(itemsOf<cItmWork03>().size(), size_t(b));
        for (cItmWork03* oneUp : itemsOf<cItmWork03>()) EXPECT_EQ(oneUp->getPos().y, 64.0f);
        EXPECT_EQ(soundCount(cItmWork02::kAppearSound), 0);
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(ItemKinds, PanelAppearSoundFollowsItsMode) {
    struct Case {
        uint8_t mode;
        int atStart;
        int total;
    };
    for (const Case& c : {Case{cItmWork02::kSoundNone, 0, 0}, Case{cItmWork02::kSoundAtStart, 1, 1},
                          Case{cItmWork02::kSoundAtLanding, 0, 1}}) {
        SCOPED_TRACE(int(c.mode));
        sounds.clear();
        auto panel = hold(cItmWork02::create({40.0f, 80.0f, 0.0f}, 4, 0, c.mode));
        frames(1);
        EXPECT_TRUE(panel->mSeq.mSeq->mVisible);
        EXPECT_EQ(soundCount(cItmWork02::kAppearSound), c.atStart);
        frames(120);
        EXPECT_TRUE(panel->isTouching()) << "landed after its bounces";
        EXPECT_FALSE(panel->hasTween(QorTween::kPositionY)) << "and rests";
        EXPECT_EQ(soundCount(cItmWork02::kAppearSound), c.total);
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(ItemKinds, PanelPickupsCountTheLettersAndStartTheShow) {
    enterStage();
    QorTSharedPointer<cHudWorkPanel> hud(new cHudWorkPanel());
    cHudzQCokCtrl cockpit;
    cockpit.mPanel = hud.get();
    navi->mCokCtrl = &cockpit;
    struct Case {
        int32_t kind;
        const char* navi;
        uint64_t sound;
    };
    const Case cases[] = {{0, "ZaRuNavi_44", cItmWork02::kGetSound},
                          {0, "ZaRuNavi_44", cItmWork02::kGetSound},
                          {5, "ZaRuNavi_45", cItmWork02::kGetSound},
                          {2, "ZaRuNavi_46", cItmWork02::kGetSound},
                          {7, "ZaRuNavi_47", cItmWork02::kCompleteSound}};
    int32_t bonuses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        gItemNavis.clear();
        sounds.clear();
        hud->mPickupArgs.reset();
        auto panel = hold(cItmWork02::createPlaced({40.0f, 64.0f, 0.0f}, c.kind, 0, 0, 0, 0));
        frames(2);
        touch(*panel);
        frames(1);
        EXPECT_EQ(manager->mPanelFlags & (1u << (c.kind & 3)), 1u << (c.kind & 3));
        EXPECT_EQ(manager->mScoreControl.kudosCtrl.itemBonuses, ++bonuses);
        EXPECT_EQ(gItemNavis, std::vector<std::string>{c.navi});
        EXPECT_EQ(soundCount(c.sound), 1);
        EXPECT_EQ(panel->mActionHash, calcNameHash("co_disappear"));
        // The effects set off after 10 frames, the HUD 22 frames later.
        frames(10 + 21);
        EXPECT_FALSE(hud->mPickupArgs) << "not yet";
        frames(1);
        EXPECT_TRUE(hud->mPickupArgs);
        const int ended = [&] {
            for (int n = 0; n < 60; ++n, frames(1))
                if (panel->mEnd) return n;
            return -1;
        }();
        EXPECT_GE(ended, 15) << "after the slowest effect's flight of 40 frames";
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
    navi->mCokCtrl = nullptr;
}

TEST_F(ItemKinds, TheBoxReleasesItsContentWhenBrokenAndVanishes) {
    registerParamTable(
        cItmDebugWork01::kParamTitle,
        {cParamDef("耐久値", 20.0f), cParamDef("EC(小量)の合計額", 130), cParamDef("EC(大量)の合計額", 1000)},
        "ItmDebug01Param");
    struct Case {
        int32_t kind;
        int cores;
        int supers;
        uint32_t exp;
        int oneUps;
        int32_t panelKind;
        int32_t panelB;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, -1, 0},  {2, 2, 0, 0, 0, -1, 0}, {3, 10, 0, 0, 0, -1, 0}, {4, 0, 1, 0, 0, -1, 0},
        {5, 0, 0, 20, 0, -1, 0}, {6, 0, 0, 0, 1, -1, 0}, {7, 0, 0, 0, 0, 4, 0},   {8, 0, 0, 0, 0, 5, 1},
        {9, 0, 0, 0, 0, 6, 0},   {10, 0, 0, 0, 0, 7, 1}, {11, 0, 0, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sounds.clear();
        auto box = hold(new cItmDebugWork01(c.kind, 0, 0, 0, 0));
        box->placeAt({200.0f, 80.0f, 0.0f});
        frames(2);
        EXPECT_EQ(box->getVitalTotal(), 20.0f) << "the durability";
        EXPECT_FALSE(box->mHitParams->mAttackEnabled) << "break mode";
        slot()[Save::kLevelOffset] = 1;
        const uint32_t expBefore = totalExp();
        box->setVital(0.0f, 20.0f);
        frames(1);
        int cores = 0, supers = 0, oneUps = 0;
        const cItmWork02* panel = nullptr;
        for (const auto& child : context.getTaskRoot(cItmWork::kLayer)->getChildList()) {
            if (auto* core = dynamic_cast<cItmWork01*>(child.get()))
                (core->getKind() == 2 ? supers : cores)++;
            oneUps += dynamic_cast<cItmWork03*>(child.get()) != nullptr;
            if (auto* found = dynamic_cast<cItmWork02*>(child.get())) panel = found;
        }
        EXPECT_EQ(cores, c.cores);
        EXPECT_EQ(supers, c.supers);
        EXPECT_EQ(totalExp() - expBefore, c.exp) << "the orbs paid out and ended at once";
        EXPECT_EQ(oneUps, c.oneUps);
        EXPECT_EQ(panel ? panel->getItemKind() : -1, c.panelKind);
        if (panel) {
            EXPECT_EQ(panel->mLeavesOneUp, c.panelB);
        }
        EXPECT_EQ(soundCount(cItmDebugWork01::kOpenSound), 1);
        EXPECT_EQ(box->mActionHash, calcNameHash("co_open"));
        frames(2);
        EXPECT_TRUE(box->mEnd) << "the opening motion is over at once without the picture";
        EXPECT_EQ(soundCount(cItmDebugWork01::kOpenSound), 1);
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(ItemKinds, TheBoxsGaugeSitsAboveItAndItsRecordStaysBroken) {
    auto box = hold(new cItmDebugWork01(0, 0, 0, 0, 0));
    box->placeAt({200.0f, 80.0f, 0.0f});
    math::Vector3 gauge;
    box->getVitalGaugePos(gauge);
    EXPECT_EQ(gauge.y, 104.0f);
    EXPECT_EQ(box->createSetLayerControlData()->mFlag, 0);
    auto core = hold(new cItmWork01(3, 0, 0, 0, 0));
    EXPECT_EQ(core->createSetLayerControlData()->mFlag, 1);
}

} // namespace

namespace {

// With the sample's pictures, whose motions last 12 frames, the pickups and
// the opening wait for their motions.
struct ItemPictures : ItemKinds {
    void SetUp() override {
        ItemKinds::SetUp();
        for (const tools::SampleEffectResource& resource : tools::sampleEffectResources())
            if (resource.key == cItmWork::kResourceHash)
                picture = loadGimmickPicture(tools::makeSampleEffectWriter(resource), resource.key);
        ASSERT_TRUE(picture);
    }
    void TearDown() override {
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
        picture.reset();
        ItemKinds::TearDown();
    }
    // Frames from now until the item ends, at most 60.
    int framesToEnd(cItmWork& item) {
        for (int n = 0; n < 60; ++n, frames(1))
            if (item.mEnd) return n;
        return -1;
    }
    QorResObjSeq::SPtr picture;
};

TEST_F(ItemPictures, PickupsAndTheOpeningEndWithTheirMotions) {
    setSlot(12);
    auto oneUp = hold(cItmWork03::createPlaced({40.0f, 64.0f, 0.0f}, 0, 0, 0, 0, 0));
    frames(2);
    touch(*oneUp);
    frames(1);
    EXPECT_TRUE(oneUp->mGetEffect.mSeq->mVisible) << "the flash plays";
    const int oneUpEnd = framesToEnd(*oneUp);
    EXPECT_GE(oneUpEnd, 10);
    EXPECT_LE(oneUpEnd, 16);
    EXPECT_FALSE(oneUp->mGetEffect.mSeq->mVisible) << "the flash hidden when it is over";

    setSlot(0);
    registerParamTable(cItmDebugWork01::kParamTitle, {cParamDef("耐久値", 5.0f)}, "ItmDebug01Param");
    auto box = hold(new cItmDebugWork01(1, 0, 0, 0, 0));
    box->placeAt({200.0f, 80.0f, 0.0f});
    frames(2);
    box->setVital(0.0f, 5.0f);
    frames(1);
    const int boxEnd = framesToEnd(*box);
    EXPECT_GE(boxEnd, 10);
    EXPECT_LE(boxEnd, 16);
    EXPECT_EQ(soundCount(cItmDebugWork01::kOpenSound), 1);
}

} // namespace
