#include "tests/game/enemy/EnemyFixture.h"

#include <vector>

namespace {

// Keeps the requests instead of shaking.
class Shaker : public cActWork {
public:
    void requestCameraShakeRaw(cShake::Request request) override { requests.push_back(request); }
    std::vector<cShake::Request> requests;
};

struct Shake : EnemyFixture {};

TEST_F(Shake, TheDirectionPicksWhichAmplitudeIsScaled) {
    struct Case {
        int32_t direction;
        float x, y;
    };
    for (const Case& c : {Case{0, 2.0f, 8.0f}, Case{1, 8.0f, 3.0f}, Case{2, 1.5f, 8.0f}}) {
        SCOPED_TRACE(c.direction);
        Shaker work;
        work.shakeCamera(8.0f, c.direction, 2, {0, 0, 0, 0});
        ASSERT_EQ(work.requests.size(), 1u);
        const cShake::Request& r = work.requests[0];
        EXPECT_FLOAT_EQ(r.mNearX, c.x);
        EXPECT_FLOAT_EQ(r.mNearY, c.y);
        EXPECT_FLOAT_EQ(r.mNearXRange, c.x / 8.0f);
        EXPECT_FLOAT_EQ(r.mNearYRange, c.y / 8.0f);
        EXPECT_EQ(r.mDuration, -1.0f);
        EXPECT_TRUE(r.mAttenuate);
    }
}

TEST_F(Shake, OnlyTheBaseAmplitudesGetARandomSpan) {
    Shaker work;
    cWork::ShakeParams params;
    params.power = 8.0f;
    params.directionIndex = 1;
    params.anchorMode = 2;
    params.secondPower = 4.0f;
    params.amplitudeFactor = 0.5f;
    work.requestCameraShake(params);
    const cShake::Request& r = work.requests.at(0);
    EXPECT_EQ(r.mNearXRange, 1.0f);
    EXPECT_EQ(r.mNearYRange, 0.5f);
    EXPECT_EQ(r.mFarX, 4.0f);
    EXPECT_EQ(r.mFarY, 2.0f);
    EXPECT_EQ(r.mFarXRange, 0.0f);
    EXPECT_EQ(r.mFarYRange, 0.0f);
}

TEST_F(Shake, AreasFollowTheAnchorAndTheFadeAreaGrowsWithThePower) {
    Shaker work;
    place(&work, 100.0f, 50.0f);
    work.setFlip(0, 1);
    work.shakeCamera(2.0f, 0, 0, {10, 20, 30, 40});
    const cShake::Request& r = work.requests.at(0);
    EXPECT_EQ(r.mSourceBox[0], 90.0f) << "mirrored with the work";
    EXPECT_EQ(r.mSourceBox[1], 70.0f);
    EXPECT_EQ(r.mSourceBox[2], 30.0f);
    EXPECT_EQ(r.mOuterBox[2], 270.0f) << "240 wider";
    EXPECT_EQ(r.mOuterBox[3], 280.0f) << "240 taller";

    work.shakeCamera(2.0f, 0, 3, {10, 20, 30, 40});
    EXPECT_EQ(work.requests.at(1).mSourceBox[0], 10.0f) << "absolute";
    EXPECT_FALSE(work.requests.at(1).mAttenuate);
}

TEST_F(Shake, ARepeatedShakeEasesToItsTargetAndASecondReplacesIt) {
    struct Case {
        const char* what;
        cWork::ShakeRepeatParams repeat;
        std::vector<float> powers;
    };
    const Case cases[] = {
        {"no target keeps the power", {1, 0.0f, -1.0f, 0.0f}, {8.0f, 8.0f, 8.0f}},
        {"fade time 0 jumps to the target", {1, 0.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 2.0f}},
        {"eases over the fade time", {1, 0.0f, 0.0f, 2.0f}, {8.0f, 4.0f, 0.0f}},
        {"a limited time", {0, 2.0f, -1.0f, 0.0f}, {8.0f, 8.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shaker* work = add(new Shaker());
        work->shake(8.0f, 2, 2, {0, 0, 0, 0}, c.repeat);
        frames(3);
        std::vector<float> powers;
        for (const cShake::Request& r : work->requests) powers.push_back(r.mNearY);
        EXPECT_EQ(powers, c.powers);
        work->end();
    }

    Shaker* work = add(new Shaker());
    work->shake(8.0f, 2, 2, {0, 0, 0, 0}, {});
    work->shake(4.0f, 2, 2, {0, 0, 0, 0}, {});
    frames(1);
    ASSERT_EQ(work->requests.size(), 1u);
    EXPECT_EQ(work->requests[0].mNearY, 4.0f);
    work->end();
    frames(1);
}

} // namespace
