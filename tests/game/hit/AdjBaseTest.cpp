#include "engine/core/QorDTI.h"
#include "engine/runtime/QorTween.h"
#include "engine/scene/QorObjAdjust.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcCollEx.h"
#include "tests/game/hit/TestChipMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OzrcCollEx;

constexpr float kClear = 1.0f / 256.0f;

const std::vector<std::string> kWallMap = {
    "..........", //
    "....#.....", //
    "....#.....", // wall: x 64 to 80, y 32 to 64
    "##########", //
    "##########", //
};

// A stage and a bare owner: a transform with a position and a scale, and the
// adjuster of a 32 by 32 body standing on its position.
class Adjuster {
public:
    explicit Adjuster(const std::vector<std::string>& chips, float x, float y, bool start = true)
        : mMap(new TestChipMap(chips, {"o"})), mStage(std::make_unique<TestCollisionStage>(mMap.get())),
          mTween(nullptr) {
        moveTo(x, y);
        if (start) make();
    }
    void make() {
        mAdj = std::make_unique<OzrcAdjBase>(nullptr, &mTween);
        mAdj->setBox(0, 16, 32, 32);
        mAdj->setGravityMode(0);
        mAdj->setTerrainOn(1);
    }
    void moveTo(float x, float y) {
        mTween.setChannel(QorTween::kPositionX, x);
        mTween.setChannel(QorTween::kPositionY, y);
    }
    float x() const { return mTween.getChannel(QorTween::kPositionX); }
    float y() const { return mTween.getChannel(QorTween::kPositionY); }
    OzrcAdjBase& adj() { return *mAdj; }
    TestCollisionStage& stage() { return *mStage; }
    QorTween& tween() { return mTween; }
    void frame() {
        mAdj->preUpdate(1.0f);
        mAdj->update();
    }

private:
    QorTSharedPointer<TestChipMap> mMap;
    std::unique_ptr<TestCollisionStage> mStage;
    QorTween mTween;
    std::unique_ptr<OzrcAdjBase> mAdj;
};

TEST(TerrainAdjuster, StartsWithItsDescriptorAndDefaults) {
    OzrcAdjBase bare;
    EXPECT_STREQ(bare.getDTI()->getName(), "OzrcAdjBase");
    EXPECT_FALSE(bare.overlapsRect({0, 0, 10, 10})) << "no transform";
    EXPECT_FALSE(bare.checkAreaUp());
    bare.requestDrop();
    bare.update();
    EXPECT_FALSE(bare.hasDropRequest());
}

TEST(TerrainAdjuster, BodiesStandOnFloorsAndStopAtWalls) {
    Adjuster a(kWallMap, 20, 40);
    a.frame();
    a.moveTo(20, 30); // fell 10 into the ground
    a.adj().update();
    EXPECT_EQ(a.y(), 32.0f);
    EXPECT_TRUE(a.adj().getContacts().contacts[Up].isTerrain());

    a.frame();
    a.moveTo(50, 32);
    a.adj().update();
    EXPECT_EQ(a.x(), 48.0f) << "the right edge rests on the wall";
    EXPECT_TRUE(a.adj().getContacts().contacts[Left].isTerrain());
    EXPECT_TRUE(a.adj().getContacts().contacts[Up].isTerrain());
}

// A solid object placed with its box; moveTo places it again.
class Platform : public QorObjAdjust {
public:
    Platform(float minX, float minY, float maxX, float maxY)
        : QorObjAdjust(nullptr, Box{0.0f, 0.0f, maxX - minX, maxY - minY}, 0) {
        moveTo((minX + maxX) / 2.0f, (minY + maxY) / 2.0f);
        update();
    }
    void moveTo(float x, float y) {
        mLocalMatrix.setTranslation(x, y, 0.0f);
        update();
    }
};

TEST(TerrainAdjuster, ABodyRidesThePlatformItStandsOn) {
    Adjuster a({".........."}, 40, 32);
    Platform platform(0, 16, 80, 32);
    a.stage().add(platform);
    a.adj().setTerrainOn(0);
    a.adj().setObjectsOn(1);
    a.moveTo(40, 30);
    a.adj().update();
    EXPECT_TRUE(a.adj().isStandingOn(&platform));
    const float standing = a.y();

    platform.moveTo(45, 26); // 5 right, 2 up
    a.frame();
    EXPECT_EQ(a.x(), 45.0f);
    EXPECT_EQ(a.y(), standing + 2.0f);
    EXPECT_TRUE(a.adj().isStandingOn(&platform));
}

TEST(TerrainAdjuster, WithTheAllSidesFlagClearedOnlyTerrainStopsTheBody) {
    for (const uint8_t all : {1, 0}) {
        SCOPED_TRACE(int(all));
        Adjuster a(kWallMap, 40, 60);
        EXPECT_EQ(a.adj().getAllContactKinds(), 1) << "set at construction";
        Platform platform(0, 36, 80, 48);
        a.stage().add(platform);
        a.adj().setObjectsOn(1);
        a.adj().setAllContactKinds(all);
        a.frame();
        a.moveTo(40, 40); // fell into the platform
        a.adj().update();
        EXPECT_EQ(a.y(), all ? 48.0f : 40.0f);
        EXPECT_EQ(a.adj().getContacts().contacts[Up].isObject(), all == 1);
        if (all) continue;
        a.frame();
        a.moveTo(40, 20); // and into the ground
        a.adj().update();
        EXPECT_EQ(a.y(), 32.0f);
    }
}

TEST(TerrainAdjuster, WithEverySweepOffUpdateOnlyClearsTheContactsAndFollowsTheDrop) {
    Adjuster a(kWallMap, 20, 40);
    a.adj().update();
    a.moveTo(20, 20);
    a.adj().setTerrainOn(0);
    a.adj().update();
    EXPECT_EQ(a.y(), 20.0f);
    for (const auto& contact : a.adj().getContacts().contacts) EXPECT_FALSE(contact.hasContact());
    EXPECT_EQ(a.adj().getDropAnchor().lastPosition.y, 20.0f);
}

TEST(TerrainAdjuster, ADropRequestSurvivesAdjustAndEndsWithTheUpdate) {
    Adjuster a(kWallMap, 20, 72);
    a.adj().requestDrop();
    a.adj().adjust(Down, 64.0f);
    EXPECT_EQ(a.y(), 32.0f) << "dropped onto the floor 40 below";
    EXPECT_TRUE(a.adj().hasDropRequest());
    a.adj().update();
    EXPECT_FALSE(a.adj().hasDropRequest());

    a.moveTo(20, 112);
    a.adj().adjust(Down, 64.0f);
    EXPECT_EQ(a.y(), 112.0f) << "no floor within reach: the body stays";
}

TEST(TerrainAdjuster, ASinkingFloorStartsOnceTheTimerReachedItsDelay) {
    Adjuster a({"..........", "ssssssssss", "##########"}, 40, 32);
    a.adj().setSinkSpeedOn(1);
    std::vector<float> ys;
    for (int i = 0; i < 10; ++i) {
        a.frame();
        ys.push_back(a.y());
    }
    // Frame 1 finds the floor; frames 2 to 7 count to 6; frame 8 sinks.
    const std::vector<float> expected = {32, 32, 32, 32, 32, 32, 32, 31.25f, 30.5f, 29.75f};
    EXPECT_EQ(ys, expected);
    EXPECT_TRUE(a.adj().isSunk());
    EXPECT_TRUE(a.adj().isInSink());

    a.moveTo(40, 100); // leaves the floor
    a.adj().update();
    a.adj().preUpdate(1.0f);
    EXPECT_EQ(a.adj().getSinkTimer(), 0.0f);
    EXPECT_FALSE(a.adj().isSunk());
}

TEST(TerrainAdjuster, MoveScaleScalesTheFramesHorizontalMotion) {
    for (const float scale : {0.5f, 1.0f}) {
        SCOPED_TRACE(scale);
        Adjuster a(kWallMap, 10, 32);
        a.adj().setMoveScaleX(scale);
        a.frame();
        a.moveTo(20, 32);
        a.adj().update();
        EXPECT_EQ(a.x(), 10.0f + 10.0f * scale);
    }
}

TEST(TerrainAdjuster, ABodyMadeInsideAWallReportsWallsOnBothSidesOnItsFirstUpdateOnly) {
    Adjuster a(kWallMap, 72, 36, false);
    a.make();
    a.adj().setBox(0, 8, 8, 16);
    a.adj().setSqueezeCheck(1);
    a.adj().update();
    for (const uint8_t facing : {Right, Left}) {
        const OzrcAdjBase::Contact& wall = a.adj().getContacts().contacts[facing];
        EXPECT_EQ(wall.found, 1);
        EXPECT_TRUE(wall.isTerrain());
    }
    a.adj().update();
    EXPECT_FALSE(a.adj().getContacts().contacts[Right].hasContact());
    EXPECT_FALSE(a.adj().getContacts().contacts[Left].hasContact());
}

TEST(TerrainAdjuster, OverlapsRectTestsOnlyTheAxesWithASize) {
    Adjuster a(kWallMap, 20, 32);
    // The body spans x 4 to 36, y 32 to 64.
    EXPECT_TRUE(a.adj().overlapsRect({1000, 1000, -1, -1}));
    EXPECT_TRUE(a.adj().overlapsRect({1000, 40, -1, 4})) << "x ignored";
    EXPECT_FALSE(a.adj().overlapsRect({1000, 40, 4, 4}));
    // The body's right edge lies at 36 - 1/256.
    EXPECT_TRUE(a.adj().overlapsRect({37.99f, 40, 4, 4}));
    EXPECT_FALSE(a.adj().overlapsRect({38, 40, 4, 4}));
}

TEST(TerrainAdjuster, ProbeTerrainFindsAWallJustAhead) {
    struct Case {
        const char* name;
        std::vector<std::string> chips;
        float x;
        bool found;
    };
    const std::vector<std::string> rising = {
        "..........", //
        "...../####", //
        "..../#####", // rising 1:1 from (64, 32)
        "##########", //
        "##########", //
    };
    // The right edge is x + 16 - 1/256.
    const Case cases[] = {{"a wall 10 ahead", kWallMap, 38.0f + kClear, true},
                          {"a wall 20 ahead", kWallMap, 28.0f + kClear, false},
                          {"a rising slope", rising, 38.0f + kClear, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adjuster a(c.chips, c.x, 32);
        QorVector3 point;
        QorObjAdjust* object = nullptr;
        EXPECT_EQ(a.adj().probeTerrain(Right, point, object, false, 0), c.found);
        EXPECT_EQ(object, nullptr);
        if (c.found) {
            EXPECT_EQ(point.x, 64.0f - kClear);
        }
    }
}

TEST(TerrainAdjuster, AreaChecksHoldInOpenAreas) {
    Adjuster a(kWallMap, 20, 32);
    EXPECT_TRUE(a.adj().checkAreaUp());
    EXPECT_TRUE(a.adj().checkAreaDown(-10.0f, 100.0f));
    EXPECT_FALSE(a.adj().checkAreaDown(-10.0f, 0.0f)) << "the position lies above the highest y";
}

TEST(TerrainAdjuster, AMirroredOwnerMirrorsTheBoxOffsets) {
    Adjuster a(kWallMap, 20, 32);
    a.adj().setBox(5, 16, 32, 32);
    EXPECT_EQ(a.adj().getBodyCentreX(), 25.0f);
    a.tween().setChannel(QorTween::kScaleX, -1.0f);
    EXPECT_EQ(a.adj().getBox().offsetX, -5);
    EXPECT_EQ(a.adj().getBox().offsetY, 16);
    EXPECT_EQ(a.adj().getBodyCentreX(), 15.0f);
    EXPECT_EQ(a.adj().getBodyEdge(Left), -1.0f);
}

} // namespace
