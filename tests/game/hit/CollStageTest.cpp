#include "engine/core/QorNameHash.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/cCollInfo.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace OzrcCollEx;

constexpr float kStageClear = 1.0f / 256.0f;
constexpr uint32_t kFixedCell = 0x08000000u;

// A material byte on a full block.
constexpr uint32_t material(uint32_t m) {
    return (m << 8) | 0x10;
}

class CollStage : public ::testing::Test {
protected:
    void SetUp() override {
        sGameManager::create();
        OzrcCollSys::create()->setCollInfo(new cCollInfo());
    }
    void TearDown() override {
        OzrcCollSys::destroy();
        sGameManager::destroy();
    }

    cCollInfo& info() { return *asCollInfo(OzrcCollSys::getInstance()->getCollInfo()); }
    void enterMap(const char* name) {
        sGameManager::getInstance()->mScrollInfo.mMapNameHash = calcNameHash(name);
        refreshCollInfo();
    }
};

TEST_F(CollStage, MapNamesChooseTheMaterialSetGravityAndRegion) {
    struct Case {
        const char* map;
        int32_t set;
        uint8_t gravity;
        bool region;
    };
    const Case cases[] = {
        {"CgAssets_MAP_St_08_01_St_08_01_scb", 9, 1, false},
        {"CgAssets_MAP_St_08_03_St_08_03_scb", 9, 0, false},
        {"CgAssets_MAP_St_01_01_St_01_01_scb", 2, 0, true},
        {"Addon_6_MAP_St_29_01_St_02_01_scb", 3, 0, false},
        {"CgAssets_MAP_St_12_02_St_12_02_scb", 13, 0, false},
        {"CgAssets_MAP_St_13_01_St_13_01_scb", 0, 0, false},
        {"", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        info().setMaterialOverride(1);
        enterMap(c.map);
        EXPECT_EQ(info().getMaterialSet(), c.set);
        EXPECT_EQ(info().getGravityKind(), c.gravity);
        EXPECT_EQ(getGravityKind(), c.gravity);
        EXPECT_EQ(info().isAlternateRegion(), c.region);
        EXPECT_EQ(info().getMaterialOverride(), 0);
    }
}

TEST_F(CollStage, FootstepAndSmokeFollowTheSetOrTheFixedCell) {
    enterMap("CgAssets_MAP_St_02_01_St_02_01_scb"); // set 3
    EXPECT_EQ(info().getMaterial(0x12340156u), 1);
    EXPECT_EQ(info().getFootStepKind(material(1)), 9);
    EXPECT_EQ(info().getSmokeKind(material(1)), 5);
    EXPECT_EQ(info().getFootStepKind(material(0)), 0);
    EXPECT_EQ(info().getFootStepKind(kFixedCell | material(6)), 13);
    EXPECT_EQ(info().getSmokeKind(kFixedCell | material(6)), 3);
    // Past the tables: smoke 1, no footstep.
    EXPECT_EQ(info().getFootStepKind(material(200)), 0);
    EXPECT_EQ(info().getSmokeKind(kFixedCell | material(19)), 1);
    enterMap("unlisted");
    EXPECT_EQ(info().getFootStepKind(material(1)), 0);
    EXPECT_EQ(info().getSmokeKind(material(1)), 1);
}

TEST_F(CollStage, TheSpecialRegionAndTheOverrideReplaceFootsteps) {
    enterMap("CgAssets_MAP_St_01_01_St_01_01_scb");
    struct Case {
        const char* name;
        float x;
        uint32_t code;
        bool override;
        uint8_t kind;
    };
    const Case cases[] = {
        {"region start", 7984.0f, material(1), false, 1},
        {"region, material 5", 10000.0f, material(5), false, 21},
        {"before the region", 7984.0f - kStageClear * 4, material(1), false, 7},
        {"region end", 12960.0f, material(1), false, 7},
        {"fixed cell in the region", 8000.0f, kFixedCell | material(1), false, 7},
        {"override", 100.0f, material(1), true, 34},
        {"override in the region", 8000.0f, material(1), true, 1},
        {"override on a fixed cell", 100.0f, kFixedCell | material(1), true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t flag = c.override ? 1 : 0;
        setMaterialOverride(flag);
        const uint8_t given = 7;
        EXPECT_EQ(info().resolveMaterial(given, QorVector3(c.x, 0.0f, 0.0f), c.code), c.kind);
    }
    // Another map has no region.
    enterMap("CgAssets_MAP_St_01_02_St_01_02_scb");
    EXPECT_EQ(info().resolveMaterial(7, QorVector3(8000.0f, 0.0f, 0.0f), material(1)), 7);
}

TEST_F(CollStage, FloorValuesStayZeroUntilSettingsAreApplied) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap({"<>s#"}, {"."}));
    QorSScrollEng::QorStage stage;
    QorSScrollEng::create()->setStage(&stage);
    stage.mScroll = map.get();
    const QorVector3 left(8.0f, 16.0f, 0.0f), right(24.0f, 16.0f, 0.0f), sink(40.0f, 16.0f, 0.0f);
    EXPECT_EQ(getConveyorSpeed(left), 0.0f);
    EXPECT_EQ(getSinkDelay(sink), 0.0f);
    EXPECT_EQ(getSinkSpeed(sink), 0.0f);
    refreshCollInfo();
    EXPECT_EQ(getConveyorSpeed(left), -2.0f);
    EXPECT_EQ(getConveyorSpeed(right), 2.0f);
    EXPECT_EQ(getSinkDelay(sink), 6.0f);
    EXPECT_EQ(getSinkSpeed(sink), -0.75f);
    EXPECT_EQ(getSinkDelay(right), 0.0f);
    QorSScrollEng::destroy();
}

TEST_F(CollStage, InstallingOrRefreshingTheInfoResetsTheAreaLines) {
    OzrcCollSys& sys = *OzrcCollSys::getInstance();
    ASSERT_EQ(sys.getAreaLine().getBlockCount(), 2u);
    sys.getAreaLine().getBlock(1)->set(Right, 300.0f);
    refreshCollInfo();
    sys.getAreaLine().getBlock(0)->set(Up, 100.0f);
    sys.setCollInfo(new cCollInfo());
    for (uint32_t block = 0; block < 2; ++block)
        for (uint8_t side = 0; side < 4; ++side) {
            float bound = 0.0f;
            EXPECT_FALSE(sys.getAreaLine().getBlock(block)->get(side, bound)) << block << " " << int(side);
        }
    sys.getAreaLine().getBlock(1)->set(Right, 300.0f);
    refreshCollInfo();
    EXPECT_FALSE(sys.getAreaLine().getBlock(1)->isSet(Right));
}

TEST(CollInfoMissing, GravityIsZeroAndRefreshDoesNothing) {
    EXPECT_EQ(getGravityKind(), 0);
    refreshCollInfo();
    setMaterialOverride(1);

    OzrcCollSys::create();
    OzrcCollSys::getInstance()->getAreaLine().setBlockCount(1);
    OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->set(Left, 10.0f);
    refreshCollInfo();
    EXPECT_TRUE(OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->isSet(Left));
    EXPECT_EQ(getGravityKind(), 0);

    // An info of the library's own has no stage settings.
    OzrcCollSys::getInstance()->setCollInfo(new OzrcCollInfo());
    EXPECT_EQ(asCollInfo(OzrcCollSys::getInstance()->getCollInfo()), nullptr);
    EXPECT_EQ(asCollInfo(nullptr), nullptr);
    setMaterialOverride(1);
    refreshCollInfo();
    EXPECT_EQ(getGravityKind(), 0);
    OzrcCollSys::destroy();
}

// Columns: a wall at 0, open ground at y = 16 from 1 to 5, a raised floor at
// y = 32 over 6 and 7, open ground again over 8 and 9, a tall wall at 10.
const std::vector<std::string> kStageGround = {
    "..........#", //
    "..........#", //
    "#.....##..#", //
    "###########", //
};

class GroundWalk : public ::testing::Test {
protected:
    void SetUp() override {
        mMap = new TestChipMap(kStageGround, {"."});
        mStage = std::make_unique<TestCollisionStage>(mMap.get());
    }

    QorTSharedPointer<TestChipMap> mMap;
    std::unique_ptr<TestCollisionStage> mStage;
};

TEST_F(GroundWalk, MovesFollowTheFloorAndStopAtWalls) {
    struct Case {
        const char* name;
        QorVector3 start;
        float dx;
        bool stopped;
        float x, y;
    };
    const Case cases[] = {
        {"open walk to the right", {24.0f, 16.0f, 3.0f}, 40.0f, false, 64.0f, 16.0f},
        {"down a step to the left", {104.0f, 32.0f, 3.0f}, -60.0f, false, 44.0f, 16.0f},
        {"up onto the raised floor", {88.0f, 16.0f, 3.0f}, 16.0f, false, 104.0f, 32.0f},
        {"into the wall on the left", {104.0f, 32.0f, 3.0f}, -100.0f, true, 0.0f, 16.0f},
        {"into the wall on the right", {136.0f, 16.0f, 3.0f}, 60.0f, true, 176.0f - kStageClear, 16.0f},
        {"starting in a wall column", {164.0f, 40.0f, 3.0f}, -20.0f, true, 160.0f, 40.0f},
        {"starting in a wall column, rightwards",
         {8.0f, 20.0f, 3.0f},
         20.0f,
         true,
         16.0f - kStageClear,
         20.0f},
        {"within the column", {40.0f, 16.0f, 3.0f}, 5.0f, false, 45.0f, 16.0f},
        {"within the column, floor too far", {40.0f, 40.0f, 3.0f}, -5.0f, false, 35.0f, 32.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorVector3 out;
        const int32_t mask = 0;
        EXPECT_EQ(moveAlongMapX(c.start, c.dx, mask, out), c.stopped);
        EXPECT_EQ(out.x, c.x);
        EXPECT_EQ(out.y, c.y);
        EXPECT_EQ(out.z, 3.0f);
    }
}

TEST_F(GroundWalk, AMoveWithinItsColumnOnlySearchesDownHalfACell) {
    QorVector3 out;
    mMap->mCeilingProbes.clear();
    EXPECT_FALSE(moveAlongMapX(QorVector3(40.0f, 16.0f, 0.0f), 0.0f, 0, out));
    EXPECT_EQ(out.x, 40.0f);
    EXPECT_EQ(out.y, 16.0f);
    ASSERT_FALSE(mMap->mCeilingProbes.empty());
    for (const QorVector3& probe : mMap->mCeilingProbes) {
        EXPECT_EQ(probe.x, 40.0f);
        EXPECT_GE(probe.y, 16.0f - 8.0f - 16.0f);
        EXPECT_LE(probe.y, 8.0f);
    }
}

// Records where the cell control looks and finds every cell open, so each
// break stops at its first probe: the cell's snapped point.
class ProbeRecorder : public QorScrollCollision {
public:
    uint32_t getChipAttr(const QorVector3& point) const override {
        probes.push_back(point);
        return 0;
    }
    float getCeilingOffset(const QorVector3&, uint32_t, bool& found) const override { return found = false; }
    float getFloorOffset(const QorVector3&, uint32_t, bool& found) const override { return found = false; }
    float getLeftWallOffset(const QorVector3&, uint32_t, bool& found) const override { return found = false; }
    float getRightWallOffset(const QorVector3&, uint32_t, bool& found) const override {
        return found = false;
    }
    uint32_t getCellCode(const QorVector3&) const override { return 0; }
    mutable std::vector<QorVector3> probes;
};

TEST_F(GroundWalk, RectanglesBreakEveryCoveredCell) {
    sGameManager::create();
    QorTSharedPointer<ProbeRecorder> recorder(new ProbeRecorder);
    sGameManager::getInstance()->mScrollCellControl.setScroll(recorder.get());
    const auto& breaks = recorder->probes;
    struct Case {
        const char* name;
        Rect rect;
        std::vector<std::pair<float, float>> cells; // column centre, row bottom
    };
    const Case cases[] = {
        {"32 by 16", {100.0f, 50.0f, 32.0f, 16.0f}, {{88.0f, 32.0f}, {104.0f, 32.0f}}},
        {"no size", {100.0f, 50.0f, 0.0f, 0.0f}, {{104.0f, 48.0f}}},
        {"33 by 17",
         {100.0f, 50.0f, 33.0f, 17.0f},
         {{88.0f, 32.0f},
          {104.0f, 32.0f},
          {120.0f, 32.0f},
          {88.0f, 48.0f},
          {104.0f, 48.0f},
          {120.0f, 48.0f}}},
        {"outside the map", {-1000.0f, -1000.0f, 16.0f, 0.0f}, {{-1000.0f, -992.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->probes.clear();
        breakMapCellsInRect(c.rect, 5);
        ASSERT_EQ(breaks.size(), c.cells.size());
        for (size_t i = 0; i < breaks.size(); ++i) {
            EXPECT_EQ(breaks[i].x, c.cells[i].first) << i;
            EXPECT_EQ(breaks[i].y, c.cells[i].second) << i;
            EXPECT_EQ(breaks[i].z, 0.0f);
        }
    }
    sGameManager::destroy();
    recorder->probes.clear();
    breakMapCellsInRect(Rect{0.0f, 0.0f, 16.0f, 16.0f}, 1); // without a manager nothing breaks
    EXPECT_TRUE(recorder->probes.empty());
}

} // namespace
