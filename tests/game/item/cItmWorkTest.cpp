#include "game/item/cItmWork.h"

#include "game/hit/HitRect.h"
#include "game/player/PlDefaultHitParams.h"
#include "game/player/cPlWork.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cHitParams.h"
#include "tests/game/item/ItemFixture.h"

#include <bit>
#include <optional>

namespace {

// A bare item that counts its collections; with a hit it is collected by touch.
class CountingItem : public cItmWork {
public:
    explicit CountingItem(int32_t tag = 0, bool hit = true) : cItmWork(0, 0, 0, 0, tag) {
        if (hit) initItemHit(&getAttackParams(), 1);
    }
    void onGet() override { ++gets; }
    int gets = 0;
};

// A bare item that falls and rests on the floor.
class FallingItem : public cItmWork {
public:
    FallingItem() : cItmWork(0, 0, 0, 0, 0) { adjustInitialize(makeAdjustParams(0, 16, 16, 0, 1)); }
};

struct ItemBase : ItemFixture {
    // Frames until the test holds, at most the limit; -1 when it never does.
    template <class Test> int framesUntil(int limit, Test test) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            frames(1);
        }
        return -1;
    }
};

TEST_F(ItemBase, LifeTimeBlinksFromTheBlinkStartAndEndsTheItem) {
    struct Case {
        const char* what;
        float life;
        std::optional<int> blinkBy; // frames until the first hidden frame
        std::optional<int> endBy;   // frames until the end
    };
    const Case cases[] = {
        {"never set: never blinks nor ends", -1.0f, std::nullopt, std::nullopt},
        {"0: ends at the next check without blinking", 0.0f, std::nullopt, 3},
        {"below the blink start: blinks on the first counted frame", 30.0f, 3, 34},
        {"above it: blinks once 60 are left", 100.0f, 43, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = hold(new CountingItem());
        item->setLifeTime(c.life);
        bool hidden = false;
        const int ended = framesUntil(400, [&] {
            if (!item->mVisible && !hidden) {
                hidden = true;
                if (c.blinkBy) {
                    EXPECT_LE(frame, *c.blinkBy) << "blinked late";
                }
            }
            return item->mEnd != 0;
        });
        EXPECT_EQ(hidden, c.blinkBy.has_value());
        if (c.endBy) {
            EXPECT_GE(ended, *c.endBy - 3);
            EXPECT_LE(ended, *c.endBy);
        } else {
            EXPECT_EQ(ended, -1);
        }
        frame = 0;
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(ItemBase, SetLifeTimeMinusTwoTakesTheParameter) {
    auto item = hold(new CountingItem());
    item->setLifeTime(-2.0f);
    EXPECT_EQ(item->mLifeTime, 300.0f);
    EXPECT_EQ(cItmWork::getDefaultLifeTime(), 300.0f);
}

TEST_F(ItemBase, TouchCollectsOnceEvenInTheFirstActiveFrame) {
    auto item = hold(new CountingItem());
    EXPECT_TRUE(item->mHitParams->mAttackEnabled) << "touch mode: first party";
    EXPECT_FALSE(item->isDefenseEnable());
    for (int i = 0; i < 5; ++i) {
        touch(*item);
        frames(1);
    }
    EXPECT_EQ(item->gets, 1);
    EXPECT_TRUE(item->mItemFlags & cItmWork::kFlagCollected);

    auto bare = hold(new CountingItem(0, false));
    frames(3);
    EXPECT_EQ(bare->gets, 0) << "without hit parameters never collected";
}

TEST_F(ItemBase, APlacedItemComesBackUnlessItWasCollected) {
    struct Case {
        const char* what;
        bool linked;
        bool collectedBefore;
        bool shown;
        int gets;
    };
    const Case cases[] = {
        {"collected before: ended when re-created", true, true, false, 0},
        {"expired or fell out before: back and collectable", true, false, true, 1},
        {"record never linked: never collectable", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
        if (c.collectedBefore) record->mSlots[0] = std::bit_cast<uint32_t>(1.0f);
        auto item = hold(new CountingItem(5));
        if (c.linked) item->mSetLayerControlData = QorTWeakPointer<cSetLayerControlData>(record.get());
        frames(2);
        EXPECT_EQ(item->mEnd == 0, c.shown);
        touch(*item);
        frames(1);
        EXPECT_EQ(item->gets, c.gets);
        item->end();
        frames(1);
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
        item.reset();
        // A collected placed item marks its record as it goes.
        EXPECT_EQ(record->mSlots[0] == std::bit_cast<uint32_t>(1.0f), c.collectedBefore || c.gets == 1);
    }
}

TEST_F(ItemBase, ALandingAtTwoOrFasterBouncesASlowerOneRests) {
    struct Case {
        float vy;
        bool bounces;
    };
    for (const Case& c : {Case{-2.0f, true}, Case{-1.9f, false}, Case{-6.0f, true}}) {
        SCOPED_TRACE(c.vy);
        auto item = hold(new FallingItem());
        place(item.get(), 100.0f, 24.0f);
        frames(3);
        ASSERT_TRUE(item->isTouching());
        item->startDrop(1.0f, c.vy, 0.0f);
        frames(1);
        EXPECT_EQ(item->hasTween(QorTween::kPositionY), c.bounces);
        if (c.bounces) {
            EXPECT_NEAR(item->getTweenValue(QorTween::kPositionY), -0.6f * c.vy - 0.375f, 1e-4f);
            EXPECT_NEAR(item->getTweenValue(QorTween::kPositionX), 0.5f, 1e-4f) << "x halves";
        }
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(ItemBase, ARestingItemFallsFromRestWhenItsGroundGoes) {
    auto item = hold(new FallingItem());
    place(item.get(), 100.0f, 24.0f);
    frames(3);
    item->startDrop(0.0f, -1.0f, 0.0f);
    frames(2);
    ASSERT_FALSE(item->hasTween(QorTween::kPositionY)) << "resting";
    place(item.get(), 100.0f, 80.0f);
    frames(2);
    EXPECT_TRUE(item->hasTween(QorTween::kPositionY));
    EXPECT_LT(item->getTweenValue(QorTween::kPositionY), 0.0f);
    EXPECT_GT(item->getTweenValue(QorTween::kPositionY), -1.0f) << "from rest, not from its old speed";
}

} // namespace

namespace {

// The hit pass itself reports the touch of a work with the player's defence.
TEST_F(ItemBase, ThePlayersBodyCollectsATouchItem) {
    cActWork::SPtr body(new cPlWork());
    place(body.get(), 100.0f, 64.0f);
    body->hitInitialize(cHitWork::HitInitializeParams(cHitWork::kHitKindPlayer, nullptr, 0,
                                                      &getPlayerDefenseParams(), 1, {10.0f}, nullptr, 0));
    static const HitRect kBodyRect{0, 0, 32, 32, 0};
    body->setDefenseRects(&kBodyRect, 1);
    add(body.get());
    auto item = hold(new CountingItem());
    static const HitRect kItemRect{0, 0, 16, 16, 0};
    item->setAttackRects(&kItemRect, 1);
    item->placeAt({300.0f, 64.0f, 0.0f});
    frames(3);
    EXPECT_EQ(item->gets, 0) << "out of reach";
    item->placeAt({104.0f, 64.0f, 0.0f});
    frames(3);
    EXPECT_EQ(item->gets, 1);
    EXPECT_EQ(body->getVitalTotal(), 10.0f) << "a touch does no damage";
    app->rootTask->removeAllChildren();
}

} // namespace
