#include "game/enemy/ZakoRush.h"

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorResContainer.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "game/data/cDataTables.h"
#include "game/data/cZakoRushDB.h"
#include "game/work/cWork.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

const cDataTableImage& cmds() {
    return cDataTables::getZakoRushCmdListDB();
}

TEST(ZakoRushTables, RushRowsNameTheListsOfTheirSlots) {
    const cDataTableImage& rushes = cDataTables::getZakoRushDB();
    const uint8_t* rush = findZakoRush("TEST_01");
    ASSERT_NE(rush, nullptr);
    EXPECT_STREQ(rushes.readString(rush, ZakoRushRow::kSlotList[0]), "TEST_01_00_00");
    EXPECT_STREQ(rushes.readString(rush, ZakoRushRow::kSlotList[1]), "TEST_01_01_00");
    EXPECT_STREQ(rushes.readString(rush, ZakoRushRow::kSlotList[2]), "-");
    EXPECT_EQ(findZakoRush("TEST_02"), nullptr);
    EXPECT_EQ(findZakoRush(""), nullptr);
    EXPECT_EQ(findZakoRushCmdRow("ST_04_00_19"), nullptr);

    const uint8_t* st04 = findZakoRushCmdRow("ST_04_00_00");
    EXPECT_EQ(st04, cmds().get(42));
    EXPECT_EQ(cDataTableImage::readU32(st04, ZakoRushRow::kRowNumber), 42u);
}

// Each list: numbered rows keyed by its stem, its own row numbers, one end
// command as its last row, no jump.
TEST(ZakoRushTables, ListsRunFromTheirFirstRowToTheirEnd) {
    struct List {
        const char* stem;
        uint32_t first;
        uint32_t size;
    };
    for (const List& list : {List{"TEST_00_00_", 1, 8}, List{"TEST_01_00_", 9, 8}, List{"TEST_01_01_", 17, 8},
                             List{"ST_06_00_", 25, 17}, List{"ST_04_00_", 42, 19}}) {
        for (uint32_t i = 0; i < list.size; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02u", list.stem, i);
            const uint8_t* row = findZakoRushCmdRow(name);
            ASSERT_EQ(row, cmds().get(list.first + i)) << name;
            EXPECT_EQ(cDataTableImage::readU32(row, ZakoRushRow::kRowNumber), list.first + i) << name;
            const uint32_t code = cDataTableImage::readU32(row, ZakoRushRow::kCode);
            EXPECT_EQ(code == 0, i + 1 == list.size) << name;
            EXPECT_NE(code, 7u) << name;
        }
    }
    EXPECT_EQ(cmds().size(), 61u);
}

// A common enemy of the test: it plays a destroy action of three frames when
// asked to destroy itself.
class TestEnemy : public cWork {
public:
    bool update() override {
        if (mDestroying && ++mDestroyFrames >= 3) end();
        return cWork::update();
    }
    void requestDestroy() override { mDestroying = true; }
    bool mDestroying = false;
    int mDestroyFrames = 0;
};

// Not a cWork: made and placed, but not tracked.
class PlainWork : public QorWorkBase {};

std::vector<QorTWeakPointer<cWork>> gMade;
// Where the factory was asked to place each made enemy.
std::vector<math::Vector3> gPoints;

QorWorkBase* makeEnemy(const math::Vector3* point, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    TestEnemy* enemy = new TestEnemy();
    gMade.emplace_back(enemy);
    gPoints.push_back(*point);
    return enemy;
}

QorWorkBase* makePlain(const math::Vector3*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return new PlainWork();
}

// Common enemies 01 to 04 and 10; enemy 03 is no cWork and enemy 04 needs two containers.
const QorSSetEng::QorKind kKinds[] = {
    {0x10032, 6, "#Zk01", makeEnemy, 64.0f},
    {0x10033, 6, "#Zk02", makeEnemy, 64.0f},
    {0x10034, 6, "#Zk03", makePlain, 96.0f},
    {0x10035, 6, "#Zk04a|#Zk04b", makeEnemy, 64.0f},
    {0x1003B, 6, "#Zk10|Zk10.osb|x.bin", makeEnemy, 128.0f},
};

struct ZakoRushModule : ::testing::Test {
    void SetUp() override {
        gMade.clear();
        gPoints.clear();
        QorSApplication::create();
        savedKinds = QorSSetEng::getKindTable();
        QorSSetEng::setKindTable(kKinds);
        QorSSetEng::create()->registerKinds();
        QorSSceneContext::create()->makeCurrent(&scene);
        ZakoRush::create();
        ASSERT_TRUE(ZakoRush::exists());
        manager = ZakoRush::get();
    }
    void TearDown() override {
        ZakoRush::release();
        QorSSceneContext::destroy();
        QorSSetEng::destroy();
        QorSSetEng::setKindTable(savedKinds);
        QorSApplication::destroy();
        gMade.clear();
    }

    void frame() {
        scene.getTaskRoot(2)->updateTree();
        scene.getTaskRoot(6)->updateTree();
    }
    uint32_t alive() const {
        uint32_t count = 0;
        for (const auto& work : gMade) count += work ? 1 : 0;
        return count;
    }
    // Every live enemy is beaten and removed.
    void beatAll() {
        for (const auto& work : gMade)
            if (work) work.get()->end();
        scene.getTaskRoot(6)->updateTree();
    }
    // Frames until the count of made enemies grows (0: not within the limit).
    int framesUntilSpawn(int limit = 1000) {
        const size_t before = gMade.size();
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (gMade.size() != before) return i;
        }
        return 0;
    }
    math::Vector3 positionOf(size_t i) const { return gPoints.at(i); }

    std::span<const QorSSetEng::QorKind> savedKinds;
    QorSSceneContext::QorContext scene;
    ZakoRush::cManager* manager = nullptr;
};

TEST_F(ZakoRushModule, OperationsWithoutAManagerDoNothing) {
    ZakoRush::release();
    EXPECT_FALSE(ZakoRush::exists());
    EXPECT_FALSE(ZakoRush::startLoad());
    EXPECT_FALSE(ZakoRush::isBusy());
    EXPECT_FALSE(ZakoRush::startRush({}, "TEST_01"));
    EXPECT_FALSE(ZakoRush::hasRush("TEST_01"));
    EXPECT_STREQ(ZakoRush::getStageRushName(8), "");
    EXPECT_EQ(ZakoRush::countAlive(ZakoRush::kAllSlots), 0u);
    EXPECT_EQ(ZakoRush::getRemaining(), 0);
    ZakoRush::killAll();
    ZakoRush::registerResources("ST_04");
    // Without a scene-context holder none is made.
    QorSSceneContext::destroy();
    ZakoRush::create();
    EXPECT_FALSE(ZakoRush::exists());
    QorSSceneContext::create()->makeCurrent(&scene);
}

TEST_F(ZakoRushModule, NamesAndCounts) {
    EXPECT_TRUE(ZakoRush::hasRush("ST_06"));
    EXPECT_FALSE(ZakoRush::hasRush("ST_07"));
    EXPECT_STREQ(ZakoRush::getStageRushName(8), "ST_04");
    EXPECT_STREQ(ZakoRush::getStageRushName(999), "");
    EXPECT_FALSE(ZakoRush::startRush({}, "ST_07"));
    EXPECT_FALSE(ZakoRush::startSlots({}, "-", "NOPE", nullptr));
    EXPECT_FALSE(ZakoRush::isBusy());
}

TEST_F(ZakoRushModule, ResourcesAreRegisteredOnceAndLoadedByKind) {
    // ST_06 spawns enemy 01 five times, 02 twice and 03 three times.
    ZakoRush::registerResources("ST_06");
    EXPECT_EQ(manager->mResourceNames.size(), 3u);
    ZakoRush::registerResources("ST_04");
    const std::map<uint32_t, std::string> expected = {
        {calcNameHash("#Zk01"), "#Zk01"},       {calcNameHash("#Zk02"), "#Zk02"},
        {calcNameHash("#Zk03"), "#Zk03"},       {calcNameHash("#Zk04a"), "#Zk04a"},
        {calcNameHash("#Zk04b"), "#Zk04b"},     {calcNameHash("#Zk10"), "#Zk10"},
        {calcNameHash("Zk10.osb"), "Zk10.osb"}, {calcNameHash("x.bin"), "x.bin"},
    };
    EXPECT_EQ(manager->mResourceNames, expected);
    manager->mResourceNames.erase(calcNameHash("Zk10.osb")); // no file to read here

    ASSERT_TRUE(ZakoRush::startLoad());
    EXPECT_TRUE(ZakoRush::isBusy());
    EXPECT_FALSE(ZakoRush::startRush({}, "TEST_01")); // still loading
    EXPECT_TRUE(gMade.empty());
    for (int i = 0; i < 10 && ZakoRush::isBusy(); ++i) frame();
    EXPECT_FALSE(ZakoRush::isBusy());
    ASSERT_EQ(manager->mContainers.size(), 6u);
    const auto& twoB = manager->mContainers.at(calcNameHash("#Zk04b"));
    EXPECT_EQ(twoB->getKeys(), std::vector<uint32_t>{calcNameHash("Zk04b")});
    EXPECT_TRUE(manager->mOsbResources.empty());

    ZakoRush::clearResources();
    EXPECT_TRUE(manager->mResourceNames.empty());
    EXPECT_TRUE(manager->mContainers.empty());
}

TEST_F(ZakoRushModule, ARushIsBusyUntilEverySlotHasEnded) {
    ASSERT_TRUE(ZakoRush::startRush({0, 0, 0}, "TEST_01"));
    EXPECT_FALSE(ZakoRush::startRush({0, 0, 0}, "TEST_01"));
    EXPECT_TRUE(manager->mSlots[0]);
    EXPECT_TRUE(manager->mSlots[1]);
    EXPECT_FALSE(manager->mSlots[2]);
    // Both are game tasks by their descriptors, as kind tests find them.
    EXPECT_TRUE(manager->getDTI()->isKindOf(&cOz3Task::sMyDTI));
    EXPECT_TRUE(manager->mSlots[0].get()->getDTI()->isKindOf(&cOz3Task::sMyDTI));
    int frames = 0;
    while (ZakoRush::isBusy() && frames < 2000) {
        frame();
        beatAll();
        ++frames;
        if (manager->mSlots[0] || manager->mSlots[1]) {
            EXPECT_TRUE(ZakoRush::isBusy()) << frames;
        }
    }
    EXPECT_FALSE(ZakoRush::isBusy());
    EXPECT_FALSE(manager->mSlots[0] || manager->mSlots[1]);
    // TEST_01_00_00 and TEST_01_01_00 spawn three enemies each (one no cWork).
    EXPECT_EQ(gMade.size(), 5u);
    // It may run again.
    EXPECT_TRUE(ZakoRush::startRush({0, 0, 0}, "TEST_00"));
}

TEST_F(ZakoRushModule, SpawnsInWavesAfterTheSlotIsClear) {
    ASSERT_TRUE(ZakoRush::startSlots({100, 50, 0}, "ST_06_00_00", nullptr, nullptr));
    frame();
    ASSERT_EQ(gMade.size(), 2u);
    EXPECT_EQ(positionOf(0).x, 100 - 144.0f);
    EXPECT_EQ(positionOf(0).y, 50 + 320.0f);
    EXPECT_EQ(positionOf(1).x, 100 + 144.0f);
    EXPECT_EQ(manager->mTrackedAlive, 2);
    EXPECT_EQ(ZakoRush::countAlive(0), 2u);
    EXPECT_EQ(framesUntilSpawn(50), 0); // waits while they live

    // Beaten: counted as gone at once, the pause of 20 frames follows.
    manager->mRemaining = 10;
    beatAll();
    EXPECT_EQ(ZakoRush::countAlive(0), 0u);
    EXPECT_EQ(ZakoRush::getRemaining(), 8);
    EXPECT_EQ(manager->mTrackedAlive, 0);
    EXPECT_EQ(framesUntilSpawn(), 21);
    EXPECT_EQ(gMade.size(), 4u);
    EXPECT_EQ(manager->mSlots[0].get()->mSpawned.size(), 4u);
    EXPECT_TRUE(manager->mSlots[0].get()->mSpawned.at(0).isNull());
}

TEST_F(ZakoRushModule, CountWaitsTimedWaitsAndOffsets) {
    QorSApplication::getInstance()->speed = 0.5f;
    // TEST_01_00_00: base (−6, 0); spawn 01 at the base; wait for a clear slot;
    // spawn 04 at (−11, 16); wait 100; spawn 02 at the base; wait for a clear rush + 150.
    ASSERT_TRUE(ZakoRush::startSlots({1000, 0, 0}, "TEST_01_00_00", nullptr, nullptr));
    frame();
    ASSERT_EQ(gMade.size(), 1u);
    EXPECT_EQ(positionOf(0).x, 1000 - 96.0f);
    EXPECT_EQ(positionOf(0).y, 0.0f);

    beatAll();
    frame(); // the first frame with no live enemy: the next spawn follows in it
    ASSERT_EQ(gMade.size(), 2u);
    EXPECT_EQ(positionOf(1).x, 1000 - 176.0f); // the base offset does not apply
    EXPECT_EQ(positionOf(1).y, 256.0f);
    EXPECT_EQ(framesUntilSpawn(), 200);
    EXPECT_EQ(positionOf(2).x, 1000 - 96.0f);
    EXPECT_EQ(ZakoRush::countAlive(0), 2u);
    EXPECT_EQ(manager->mSlots[0].get()->mSpawned.size(), 3u);
}

TEST_F(ZakoRushModule, DestroyAllPlaysDestroyActionsKillAllRemovesAtOnce) {
    struct Case {
        void (*end)();
        uint32_t aliveAfterOneFrame;
    };
    for (const Case& c : {Case{ZakoRush::destroyAll, 2}, Case{ZakoRush::killAll, 0}}) {
        gMade.clear();
        gPoints.clear();
        ASSERT_TRUE(ZakoRush::startRush({}, "ST_06"));
        frame();
        ASSERT_EQ(alive(), 2u);
        manager->mRemaining = 5;
        c.end();
        EXPECT_EQ(manager->mRemaining, 0);
        EXPECT_EQ(manager->mTrackedAlive, 0);
        frame();
        EXPECT_EQ(alive(), c.aliveAfterOneFrame);
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(alive(), 0u);
        EXPECT_FALSE(ZakoRush::isBusy());
        EXPECT_FALSE(manager->mSlots[0]);
    }
}

TEST_F(ZakoRushModule, ReleasingTheManagerEndsItsSlotsAndEnemies) {
    ASSERT_TRUE(ZakoRush::startRush({}, "ST_06"));
    frame();
    ASSERT_EQ(alive(), 2u);
    ZakoRush::release();
    EXPECT_FALSE(ZakoRush::exists());
    frame();
    frame();
    EXPECT_EQ(alive(), 0u);
}

TEST_F(ZakoRushModule, AListThatLoopsWithoutWaitingEndsInItsFrame) {
    // Row 1 is a base offset, or a wait of 0 frames; row 2 spawns; row 3 jumps back to row 1.
    for (const uint32_t firstCode : {1u, 4u}) {
        gMade.clear();
        TableImageWriter writer = TableImageWriter::forDataTable(44);
        const char* labels[] = {"INVALID", "L_00", "L_01", "L_02"};
        const uint32_t codes[] = {0, firstCode, 3, 7};
        for (uint32_t i = 0; i < 4; ++i) {
            writer.addRecord(labels[i]);
            writer.putString(i, 0, "-");
            writer.putU32(i, ZakoRushRow::kRowNumber, i);
            writer.putU32(i, ZakoRushRow::kCode, codes[i]);
            writer.putU32(i, ZakoRushRow::kKind, 50);
            writer.putString(i, ZakoRushRow::kJump, i == 3 ? "L_00" : "-");
        }
        const std::vector<uint8_t> image = writer.write();
        cDataTableImage table;
        ASSERT_TRUE(table.setup(image.data(), image.size()));

        ZakoRush::cSlotManager::SPtr slot(new ZakoRush::cSlotManager(manager, 0, 1, &table));
        scene.getTaskRoot(2)->addChild(slot.get());
        frame();
        EXPECT_EQ(slot->mEnd, 1) << firstCode;
        EXPECT_EQ(gMade.size(), 1u) << firstCode;
        slot->end();
        frame();
    }
}

} // namespace
